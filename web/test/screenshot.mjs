// Writes the README's picture of the page, docs/web-page.png (or the file named as its argument):
// the diner has placed a dish, and the pancake house's fourth hasNext() walks from its head, with
// the Waiter's line and the iterator's code beside it.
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
  const callLine = () => tab.$eval(at("call"), (line) => line.textContent);
  const stepTurnedOff = () => tab.$eval(at("step"),
    (button) => button.disabled || button.getAttribute("aria-disabled") === "true");
  for (let seen = 0; seen < 4;) {
    if (await stepTurnedOff()) {
      throw new Error("the run ended before the pancake house's fourth hasNext(): " +
        await callLine());
    }
    await tab.click(at("step"));
    if (/calls PancakehouseMenuIterator::hasNext\(\)/.test(await callLine())) ++seen;
  }
  await tab.screenshot({ path: target, fullPage: true });
  if (problems.length > 0) throw new Error(problems.join("\n"));
  console.log(`screenshot: wrote ${target}`);
} finally {
  await browser.close();
}
