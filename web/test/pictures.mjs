// The pictures of the page in docs/: for each, the window it is taken in, the steps that bring a
// fresh page to the point it shows, the region it captures and the elements it is of. The
// refresh (tools/refresh-demo.sh, through screenshot.mjs) writes each picture as NAME.png and the
// text of its elements beside it as NAME.txt; the page's test takes each again by the same steps and compares the text with the
// saved one, so a change to what the page says there fails until the pictures are made again,
// whichever fonts the machine draws it with.
import { writeFileSync } from "node:fs";
import path from "node:path";

import { openPage } from "./browser.mjs";

export const remakeCommand = "tools/refresh-demo.sh";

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

const partSelector = (part) => `[data-part="${part}"]`;

// What a picture of a prediction is of: the call line, the question with its verdict, the part asked
// about and the call stack.
const aPrediction = [at("call"), at("prediction"), partSelector("pancakehouse"), at("stack")];

// A region is a part of the page ({ part }), the whole page ({ wholePage: true }), or the window
// where the page stands ({}). What a picture shows is the elements it is of (selectors, each
// matching one or more, in the page's order), each of which its region must show a part of.
export const pictures = [
  // The diner just after "Chicken ToGo" was added: places 8 and then 1 tried, and the key worked
  // out under its grid.
  { name: "diner-probe", width: 1280, height: 900, region: { part: "diner" },
    shows: [partSelector("diner")], reach: chickenToGoAdded },
  // The pancake house at its fourth hasNext(), walking from its head to node 3.
  { name: "pancake-walk", width: 1280, height: 900, region: { part: "pancakehouse" },
    shows: [partSelector("pancakehouse")], reach: atFourthPancakeHasNext },
  // The whole page at that point, the Waiter's line and the iterator's code beside the parts.
  { name: "web-page", width: 1280, height: 900, region: { wholePage: true }, shows: ["body"],
    reach: atFourthPancakeHasNext },
  // A prediction of the pancake house's first dish, answered right, and of the next dish asked,
  // answered wrong.
  { name: "predict-right", width: 1400, height: 1000, region: {}, shows: aPrediction,
    reach: answeredRight },
  { name: "predict-wrong", width: 1400, height: 1000, region: {}, shows: aPrediction,
    reach: answeredWrong },
];

async function shoot(tab, { name, region }, file) {
  if (region.part === undefined) {
    await tab.screenshot({ path: file, fullPage: region.wholePage === true });
    return;
  }
  const part = await tab.$(partSelector(region.part));
  if (part === null) throw new Error(`${name}: the page draws no ${region.part}`);
  await part.screenshot({ path: file });
}

// The text a picture shows: the text the page renders in each element the picture is of, as
// innerText gives it, so that it holds what the page says there whatever the fonts, the window's
// size or the scrolling of a pane (a line wrapped, cut at the window's edge or scrolled out of the
// source pane is there whole). Left out are what no font could show: text made visually hidden
// for a screen reader, and of a drop-down every option but the one chosen (what is typed into a
// field is no text of the page, and is left out too). Lines are trimmed at the end and blank ones
// dropped. The page shows no time or other figure that changes between runs, so the text is the
// same each time the page is brought to the same point. It fails, naming the picture and the
// element, when an element is missing or lies wholly outside the picture's region.
function shownText(tab, { name, region, shows }) {
  return tab.evaluate((pictureName, selectors, part, wholePage) => {
    const area = part !== null ? document.querySelector(part).getBoundingClientRect()
      : wholePage ? new DOMRect(-scrollX, -scrollY, document.documentElement.scrollWidth,
        document.documentElement.scrollHeight)
        : new DOMRect(0, 0, innerWidth, innerHeight);
    const elements = [...document.querySelectorAll(selectors.join(", "))];
    for (const selector of selectors) {
      const found = elements.filter((element) => element.matches(selector));
      if (found.length === 0) throw new Error(`${pictureName}: the page shows no ${selector}`);
      const inArea = found.some((element) => {
        const box = element.getBoundingClientRect();
        return box.right > area.left && box.left < area.right && box.bottom > area.top &&
          box.top < area.bottom;
      });
      if (!inArea) throw new Error(`${pictureName}: ${selector} lies outside the picture`);
    }
    const hidden = [];
    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node !== null; node = walker.nextNode()) {
      const option = node.parentElement.closest("option");
      const unchosen = option !== null && !option.selected;
      if (unchosen || node.parentElement.closest(".visually-hidden") !== null) {
        hidden.push([node, node.data]);
      }
    }
    for (const [node] of hidden) node.data = "";
    // An element inside another the picture is of is told once, with the one around it.
    const outermost = elements.filter((element) =>
      !elements.some((other) => other !== element && other.contains(element)));
    const text = outermost.map((element) => element.innerText).join("\n");
    for (const [node, data] of hidden) node.data = data;
    return text;
  }, name, shows, region.part === undefined ? null : partSelector(region.part),
  region.wholePage === true)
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
    const lines = await shownText(tab, picture);
    writeFileSync(path.join(folder, `${picture.name}.txt`),
      lines.map((line) => `${line}\n`).join(""));
    return { lines, problems };
  } finally {
    await tab.close();
  }
}
