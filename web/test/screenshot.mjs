// Writes the README's pictures of the page into docs/ (or the folder named as its argument), in a
// window 1,280 px wide:
//   diner-probe.png  the diner just after "Chicken ToGo" was added: places 8 and then 1 tried,
//                    and the key worked out under its grid;
//   pancake-walk.png the pancake house at its fourth hasNext(), walking from its head to node 3;
//   web-page.png     the whole page at that point, the Waiter's line and the iterator's code
//                    beside the parts.
import path from "node:path";
import { statSync } from "node:fs";

import { openPage, repository, startBrowser } from "./browser.mjs";

const folder = path.resolve(process.argv[2] ?? path.join(repository, "docs"));
const at = (id) => `[data-testid="${id}"]`;

// Waits for the probe's animation to be drawn to its end, so the picture shows every mark.
function animationsDone(tab) {
  return tab.evaluate(() => Promise.race([
    Promise.all(document.getAnimations().map((animation) => animation.finished)),
    new Promise((resolve) => { setTimeout(resolve, 5000); }),
  ]));
}

async function sectionShot(tab, part, file) {
  const section = await tab.$(`[data-part="${part}"]`);
  if (section === null) throw new Error(`the page draws no ${part}`);
  await section.screenshot({ path: path.join(folder, file) });
}

const browser = await startBrowser();
try {
  const { tab, problems } = await openPage(browser.browser);
  await tab.setViewport({ width: 1280, height: 900 });
  await tab.type(at("dish-name"), "Chicken ToGo");
  await tab.type(at("dish-description"), "1/2 Roast Chicken with 2 veggies, dessert");
  await tab.click(at("add-dish"));
  await animationsDone(tab);
  await sectionShot(tab, "diner", "diner-probe.png");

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
  await sectionShot(tab, "pancakehouse", "pancake-walk.png");
  await tab.screenshot({ path: path.join(folder, "web-page.png"), fullPage: true });
  if (problems.length > 0) throw new Error(problems.join("\n"));
  for (const file of ["web-page.png", "diner-probe.png", "pancake-walk.png"]) {
    const written = path.join(folder, file);
    console.log(`screenshot: wrote ${written} (${statSync(written).size} bytes)`);
  }
} finally {
  await browser.close();
}
