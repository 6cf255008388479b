// The pictures of the page in docs/: for each, the window it is taken in, the steps that bring a
// fresh page to the point it shows, and the region it captures. The screenshot command writes each
// picture as NAME.png and the text shown in its region beside it as NAME.txt; the page's test takes
// each again by the same steps and compares the text with the saved one, so a change to what the
// page says fails there until the pictures are made again.
import { writeFileSync } from "node:fs";
import path from "node:path";

import { openPage } from "./browser.mjs";

export const remakeCommand = "cd web/test && npm run screenshot";

const at = (id) => `[data-testid="${id}"]`;
const choiceAt = (value) => `${at("choice")}[data-choice="${value}"]`;

const stepTurnedOff = (tab) => tab.$eval(at("step"),
  (button) => button.disabled || button.getAttribute("aria-disabled") === "true");

// Steps until the nth call line that matches pattern, counted from where the page stands.
export async function stepToCall(tab, pattern, nth = 1) {
  let seen = 0;
  while (!(await stepTurnedOff(tab))) {
    await tab.click(at("step"));
    const call = await tab.$eval(at("call"), (line) => line.textContent);
    if (pattern.test(call) && ++seen === nth) return call;
  }
  throw new Error(`the run ended after ${seen} of ${nth} calls like ${pattern}`);
}

// With predicting on: steps to the next question whose prompt matches pattern, answering the
// questions before it with their first choice, then answers it with the choice of value and checks
// the verdict is the one expected ("true" for right, "false" for wrong).
async function answerQuestion(tab, pattern, value, right) {
  while (!(await stepTurnedOff(tab))) {
    await tab.click(at("step"));
    const first = await tab.$eval(at("question"), (question) => {
      const choices = [...question.querySelectorAll('[data-testid="choice"]')];
      const open = choices.some((choice) => choice.getAttribute("aria-disabled") !== "true");
      if (question.hidden || !open) return null;
      return { prompt: question.querySelector('[data-role="prompt"]').textContent,
        value: choices[0].dataset.choice };
    });
    if (first === null) continue;
    if (!pattern.test(first.prompt)) {
      await tab.click(choiceAt(first.value));
      continue;
    }
    await tab.click(choiceAt(value));
    const verdict = await tab.$eval(at("verdict"),
      (shown) => ({ right: shown.dataset.right, text: shown.textContent }));
    if (verdict.right !== right) {
      throw new Error(`choice ${value} was to be judged ${right === "true" ? "right" : "wrong"}, ` +
        `and the page says: ${verdict.text}`);
    }
    return;
  }
  throw new Error(`the run ended with no question like ${pattern}`);
}

// Waits for the probe's animation to be drawn to its end, so the picture shows every mark.
function animationsDone(tab) {
  return tab.evaluate(() => Promise.race([
    Promise.all(document.getAnimations().map((animation) => animation.finished)),
    new Promise((resolve) => { setTimeout(resolve, 5000); }),
  ]));
}

async function chickenToGoAdded(tab) {
  await tab.type(at("dish-name"), "Chicken ToGo");
  await tab.type(at("dish-description"), "1/2 Roast Chicken with 2 veggies, dessert");
  // Named, not left to the form's first choice, which is whichever menu the table lists last.
  await tab.select(at("dish-menu"), "diner");
  await tab.click(at("add-dish"));
  await animationsDone(tab);
}

async function atFourthPancakeHasNext(tab) {
  await chickenToGoAdded(tab);
  await stepToCall(tab, /calls PancakehouseMenuIterator::hasNext\(\)/, 4);
}

const nextDish = /next\(\) hand out\?$/;

async function answeredRight(tab) {
  await tab.click(at("predict"));
  await answerQuestion(tab, nextDish, 0, "true");
}

async function answeredWrong(tab) {
  await answeredRight(tab);
  await answerQuestion(tab, nextDish, 5, "false");
}

// A region is a part of the page ({ part }), the whole page ({ wholePage: true }), or the window
// where the page stands ({}).
export const pictures = [
  // The diner just after "Chicken ToGo" was added: places 8 and then 1 tried, and the key worked
  // out under its grid.
  { name: "diner-probe", width: 1280, height: 900, region: { part: "diner" },
    reach: chickenToGoAdded },
  // The pancake house at its fourth hasNext(), walking from its head to node 3.
  { name: "pancake-walk", width: 1280, height: 900, region: { part: "pancakehouse" },
    reach: atFourthPancakeHasNext },
  // The whole page at that point, the Waiter's line and the iterator's code beside the parts.
  { name: "web-page", width: 1280, height: 900, region: { wholePage: true },
    reach: atFourthPancakeHasNext },
  // A prediction of the pancake house's first dish, answered right, and of the next dish asked,
  // answered wrong.
  { name: "predict-right", width: 1400, height: 1000, region: {}, reach: answeredRight },
  { name: "predict-wrong", width: 1400, height: 1000, region: {}, reach: answeredWrong },
];

const partSelector = (part) => `[data-part="${part}"]`;

async function shoot(tab, { name, region }, file) {
  if (region.part === undefined) {
    await tab.screenshot({ path: file, fullPage: region.wholePage === true });
    return;
  }
  const part = await tab.$(partSelector(region.part));
  if (part === null) throw new Error(`${name}: the page draws no ${region.part}`);
  await part.screenshot({ path: file });
}

// The text a picture shows: the page's innerText less every text node of which no part is drawn
// inside the region and inside each box that clips it (so the source lines scrolled out of the
// source pane are left out, and a line cut at the window's edge is kept whole); of a drop-down, the
// option chosen (what is typed into a field is no text of the page, and is left out too). Lines
// are trimmed at the end and blank ones dropped. The page shows no time or other figure that
// changes between runs, so the text is the same each time the page is brought to the same point.
function shownText(tab, region) {
  return tab.evaluate((selector, wholePage) => {
    const root = document.documentElement;
    const inDocument = (box) =>
      new DOMRect(box.x + scrollX, box.y + scrollY, box.width, box.height);
    let area = new DOMRect(scrollX, scrollY, innerWidth, innerHeight);
    if (selector !== null) {
      area = inDocument(document.querySelector(selector).getBoundingClientRect());
    } else if (wholePage) {
      area = new DOMRect(0, 0, root.scrollWidth, root.scrollHeight);
    }
    const overlaps = (box, outer) => box.right > outer.left + 1 && box.left < outer.right - 1 &&
      box.bottom > outer.top + 1 && box.top < outer.bottom - 1;
    const clipping = new Map();
    const clipsOf = (element) => {
      if (element === null || element === root) return [];
      if (!clipping.has(element)) {
        const style = getComputedStyle(element);
        const clips = style.overflowX !== "visible" || style.overflowY !== "visible";
        const own = clips ? [inDocument(element.getBoundingClientRect())] : [];
        clipping.set(element, [...own, ...clipsOf(element.parentElement)]);
      }
      return clipping.get(element);
    };
    const drawn = (boxes, element) => boxes.some((box) =>
      overlaps(box, area) && clipsOf(element).every((clip) => overlaps(box, clip)));
    const shown = (node) => {
      const select = node.parentElement.closest("select");
      if (select !== null) {
        return node.parentElement.closest("option")?.selected === true &&
          drawn([inDocument(select.getBoundingClientRect())], select.parentElement);
      }
      const range = document.createRange();
      range.selectNodeContents(node);
      const boxes = [...range.getClientRects()].filter((box) => box.width > 0 && box.height > 0);
      return drawn(boxes.map(inDocument), node.parentElement);
    };
    const hidden = [];
    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node !== null; node = walker.nextNode()) {
      if (node.data.trim() !== "" && !shown(node)) hidden.push([node, node.data]);
    }
    for (const [node] of hidden) node.data = "";
    const text = document.body.innerText;
    for (const [node, data] of hidden) node.data = data;
    return text;
  }, region.part === undefined ? null : partSelector(region.part), region.wholePage === true)
    .then((text) => text.split("\n").map((line) => line.trimEnd()).filter((line) => line !== ""));
}

// Opens the page in a window of the picture's size, brings it to the picture's point, and writes
// the picture and its text into folder as NAME.png and NAME.txt. Returns the text, line by line,
// and the tab's problems (console errors, uncaught exceptions, failed requests).
export async function takePicture(browser, picture, folder) {
  const { tab, problems } = await openPage(browser);
  try {
    await tab.setViewport({ width: picture.width, height: picture.height });
    await picture.reach(tab);
    await shoot(tab, picture, path.join(folder, `${picture.name}.png`));
    const lines = await shownText(tab, picture.region);
    writeFileSync(path.join(folder, `${picture.name}.txt`),
      lines.map((line) => `${line}\n`).join(""));
    return { lines, problems };
  } finally {
    await tab.close();
  }
}
