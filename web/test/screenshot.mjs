// Writes the README's picture of the page, docs/web-page.png (or the file named as its argument):
// the diner has just placed a dish, and the pancake house's fourth hasNext() walks from its head.
import path from "node:path";

import { openPage, repository, startBrowser } from "./browser.mjs";

const target = path.resolve(process.argv[2] ?? path.join(repository, "docs/web-page.png"));
const at = (id) => `[data-testid="${id}"]`;

const browser = await startBrowser();
try {
  const { tab, problems } = await openPage(browser.browser);
  await tab.type(at("dish-name"), "Chicken ToGo");
  await tab.type(at("dish-description"), "1/2 Roast Chicken with 2 veggies, dessert");
  await tab.click(at("add-dish"));
  for (let call = 1; call <= 13; ++call) await tab.click(at("step"));
  await tab.screenshot({ path: target, fullPage: true });
  if (problems.length > 0) throw new Error(problems.join("\n"));
  console.log(`screenshot: wrote ${target}`);
} finally {
  await browser.close();
}
