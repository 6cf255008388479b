// The browser page in a real Chromium, driven through the controls a person uses. Run it from this
// folder with `npm test` once `cmake --workflow --preset web` has built build/web/index.html.
import assert from "node:assert/strict";
import { existsSync, readdirSync, readFileSync, statSync } from "node:fs";
import path from "node:path";
import { after, before, test } from "node:test";

import { AxePuppeteer } from "@axe-core/puppeteer";

import {
  fixturePagePath, idle, openPage, pagePath, repository, startBrowser,
} from "./browser.mjs";
import { say } from "../page/sentences.mjs";
import { addressOf, readAddress } from "../page/session.mjs";
import { cells as cellsAt, indexTrace } from "../page/trace.mjs";
import { addressMadeAgain, endAt, madeAgain, pointOf } from "./format3.mjs";
import { dumped, runLog } from "./native.mjs";
import { pictures, remakeCommand, stepToCall, takePicture } from "./pictures.mjs";

const expectedOutput = readFileSync(path.join(repository, "tests/expected_output.txt"), "utf8");
const expectedTree = readFileSync(path.join(repository, "tests/expected_tree_output.txt"), "utf8");
const screenshotPath = process.env.MENU_TEST_SCREENSHOT ??
  path.join(repository, "build/web/page-test.png");
const runs = { components: expectedOutput, tree: expectedTree };

// The page's address of a log of actions (web/page/session.mjs), standing at [run, position].
const addressFor = (actions, point = [actions.length, 0]) =>
  addressOf({ actions, answers: [], predict: false }, point);
// The log and point an address of the page holds, read as the page reads them.
const heldBy = (hash) => readAddress(hash.slice(1));
const held = (actions, point) => ({ log: { actions, answers: [], predict: false }, point });
const dish = (name, price = 4.95) => ({ name, description: "", price, vegetarian: false });
const demoLog = { layout: "components", edits: [], adds: [] };
const header = "\nOn this menu we have...\n";
// The demo's tree as the native dump runs it, its object that holds the others, and the calls
// made to that object, of which the one at index (negative counts from the end).
const nativeTree = () => runLog({ ...demoLog, layout: "tree" }).trace;
const treeObjectOf = (run) => run.objects.findIndex((object) => object.holdsChildren &&
  object.treeRow === 0);
const treeCall = (run, index) => run.events.filter((event) => event.type === "call" &&
  event.object === treeObjectOf(run)).at(index);
const nothingRun = "Nothing run yet: press Forward, Play or Run to the end.";
const format3 = JSON.parse(readFileSync(path.join(repository, "web/test/format3-address.json"),
  "utf8"));

// The program's source files, line by line, as the page's source pane must show them.
const sourceFiles = new Map(["app", "model", "menus"].flatMap((folder) =>
  readdirSync(path.join(repository, folder)).filter((name) => /\.(cpp|h)$/.test(name)).map((name) => {
    const file = `${folder}/${name}`;
    return [file, readFileSync(path.join(repository, file), "utf8").split("\n")];
  })));

// Where a function is defined: every line in the first column that names it followed by "(" and
// is no declaration. Of overloads there are several.
function definitionsOf(name) {
  const escaped = name.replace(/[^\w]/g, "\\$&");
  const names = new RegExp(`(^|[^\\w:])${escaped}\\(`);
  const found = [];
  for (const [file, lines] of sourceFiles) {
    lines.forEach((text, index) => {
      if (/^[A-Za-z]/.test(text) && names.test(text) && !/;\s*$/.test(text)) {
        found.push({ file, line: index + 1 });
      }
    });
  }
  return found;
}

let browser;
before(async () => { browser = await startBrowser(); });
after(async () => { await browser?.close(); });

const at = (id) => `[data-testid="${id}"]`;

function freshPage(fragment = "") {
  return openPage(browser.browser, fragment);
}

function textOf(tab, id) {
  return tab.$eval(at(id), (found) => found.textContent);
}

function callLine(tab) {
  return textOf(tab, "call");
}

// The page's address, once it has written it: it does so when the learner pauses.
async function addressIn(tab) {
  await tab.waitForFunction(() => document.body.dataset.addressPending === undefined);
  return tab.evaluate(() => location.hash);
}

// Everything the page shows of the history where it stands: output, call line, address, layout,
// call stack, source pane and every part's drawing.
async function snapshot(tab) {
  await addressIn(tab);
  return tab.evaluate(() => {
    const byTestId = (id) => document.querySelector(`[data-testid="${id}"]`);
    return {
      output: byTestId("output").textContent,
      call: byTestId("call").textContent,
      hash: location.hash,
      layout: byTestId("layout").value,
      stack: [...byTestId("stack").children].map((frame) => frame.textContent),
      source: [...byTestId("source").children].map((block) => ({
        caption: block.firstElementChild.textContent,
        lines: [...block.querySelectorAll("[data-line]")].map((line) => ({
          line: Number(line.dataset.line),
          text: line.textContent.replace(/\n$/, ""),
          current: line.dataset.current === "true",
        })),
      })),
      parts: [...byTestId("parts").querySelectorAll("[data-part]")].map((part) => {
        const cells = part.querySelector('[data-role="cells"]');
        const state = part.querySelector('[data-role="state"]');
        return {
          kind: cells.dataset.testid ?? "",
          describe: part.querySelector('[data-role="describe"]').textContent,
          state: state.textContent,
          added: part.querySelector('[data-role="added"]').textContent,
          countRead: state.classList.contains("touched"),
          cells: [...cells.querySelectorAll("[data-place]")].map((cell) => ({
            place: Number(cell.dataset.place),
            text: cell.textContent,
            depth: Number(cell.style.getPropertyValue("--depth") || 0),
            name: cell.querySelector(".name")?.textContent ?? "",
            free: cell.classList.contains("free"),
            touched: cell.classList.contains("touched"),
            handedOut: cell.classList.contains("handed-out"),
            frame: cell.classList.contains("frame"),
          })),
        };
      }),
    };
  });
}

// What a snapshot holds but the marks of the last call or add on the cells.
function unmarked(shown) {
  return { ...shown, parts: shown.parts.map((part) => ({ ...part,
    cells: part.cells.map(({ place, text, name, free }) => ({ place, text, name, free })) })) };
}

function partOf(shown, kind) {
  const part = shown.parts.find((found) => found.kind === kind);
  assert.ok(part, `no part drawn as ${kind}; parts: ${shown.parts.map((found) => found.kind)}`);
  return part;
}

const placesWhere = (part, flag) =>
  part.cells.filter((cell) => cell[flag]).map((cell) => cell.place);
const dishNames = (part) => part.cells.filter((cell) => !cell.free).map((cell) => cell.name);

// The entry count the call line gives: "Event 12 of 74. ..." is 74.
function lengthOf(call) {
  const found = /^Event \d+ of (\d+)\. /.exec(call);
  assert.ok(found, `the call line names no event: ${call}`);
  return Number(found[1]);
}

// A button the page has turned off: disabled, or marked so and left to keep the focus.
function turnedOff(tab, id) {
  return tab.$eval(at(id),
    (button) => button.disabled || button.getAttribute("aria-disabled") === "true");
}

const stepDisabled = (tab) => turnedOff(tab, "step");

// Steps to the end; what the page showed at every point from where it stood, one a step.
async function walkToEnd(tab) {
  const points = [await snapshot(tab)];
  while (!(await stepDisabled(tab))) {
    await tab.click(at("step"));
    points.push(await snapshot(tab));
  }
  return points;
}

async function clickTimes(tab, id, times) {
  for (let click = 0; click < times; ++click) await tab.click(at(id));
}

async function setField(tab, id, text) {
  await tab.$eval(at(id), (field) => { field.value = ""; });
  if (text !== "") await tab.type(at(id), text);
}

async function addDish(tab, { name, description = "", price = "4.95", vegetarian = false,
                              menu = "diner" }) {
  await tab.$eval(at("dish-name"), (field, value) => { field.value = value; }, name);
  await tab.$eval(at("dish-description"), (field, value) => { field.value = value; }, description);
  await setField(tab, "dish-price", price);
  const checked = await tab.$eval(at("dish-vegetarian"), (box) => box.checked);
  if (checked !== vegetarian) await tab.click(at("dish-vegetarian"));
  await tab.select(at("dish-menu"), menu);
  await tab.click(at("add-dish"));
  return textOf(tab, "message");
}

// The lines a block of the listing lists: "   Pea Soup - ...    $4.95" gives "Pea Soup".
function listed(block) {
  return block.split("\n").filter((line) => line.startsWith("   "))
    .map((line) => line.slice(3, line.indexOf(" - ")));
}

test("page.LoadsWithNoConsoleError", async (t) => {
  const { tab, problems } = await freshPage();
  assert.deepEqual(problems, []);
  const shown = await snapshot(tab);
  assert.equal(shown.output, "");
  assert.equal(shown.call, nothingRun);
  assert.deepEqual(shown.stack, []);
  assert.deepEqual(shown.source, []);
  assert.deepEqual(await heldBy(shown.hash), held([], [0, 0]));
  const demoKinds = ["pancakehouse", "cafe", "diner", "dish"];
  assert.deepEqual(shown.parts.map((part) => part.kind).filter((kind) => demoKinds.includes(kind)),
    demoKinds, "the demo's kinds, in the order of its list");
  // The diner's places as the native run keeps them.
  const { objects } = runLog(demoLog).trace;
  const places = objects.find((object) => object.kind.name === "diner").cells;
  assert.deepEqual(partOf(shown, "diner").cells.map(({ name, free }) => ({ name, free })),
    places.map((cell) => ({ name: cell.name, free: !cell.occupied })));

  const bytes = statSync(pagePath).size;
  assert.ok(bytes < 1_000_000, `the page is ${bytes} bytes`);
  const ready = await tab.evaluate(
    () => performance.getEntriesByName("menu-page-ready")[0].startTime);
  t.diagnostic(`page ${bytes} bytes, ready ${ready.toFixed(0)} ms after navigation began`);
  await tab.close();
});

// Functions each run shows, and the files the page must show them from.
const shownIn = {
  components: [
    ["Waiter::printMenu", "app/Waiter.cpp"],
    ["CafeMenuIterator::hasNext", "menus/CafeMenu.cpp"],
    ["DinerMenuIterator::next", "menus/DinerMenu.cpp"],
  ],
  tree: [
    ["Waiter::printMenu", "app/Waiter.cpp"],
    ["MenuGroupIterator::hasNext", "model/MenuGroup.cpp"],
    ["CafeMenuIterator::hasNext", "menus/CafeMenu.cpp"],
  ],
};

for (const [layout, expected] of Object.entries(runs)) {
  test(`page.RunToTheEndWritesTheProgramsOutput/${layout}`, async () => {
    const { tab, problems } = await freshPage();
    if (layout !== "components") await tab.select(at("layout"), layout);
    await tab.click(at("run-all"));
    assert.equal(await textOf(tab, "output"), expected);
    const call = await callLine(tab);
    const length = lengthOf(call);
    assert.ok(call.startsWith(`Event ${length} of ${length}. `), call);
    assert.equal(await stepDisabled(tab), true);
    assert.deepEqual(problems, []);
    await tab.close();
  });

  test(`page.BackAndForwardShowTheSame/${layout}`, async () => {
    const { tab, problems } = await freshPage();
    if (layout !== "components") await tab.select(at("layout"), layout);
    const points = await walkToEnd(tab);
    assert.equal(points.length - 1, lengthOf(points.at(-1).call), "events to the end");
    assert.equal(points.at(-1).output, expected);
    points.slice(1).forEach((shown, step) => {
      assert.ok(shown.output.startsWith(points[step].output),
        `event ${step + 1} changed what was written before`);
      assert.ok(shown.call.startsWith(`Event ${step + 1} of `), shown.call);
    });

    for (let position = points.length - 2; position >= 0; --position) {
      await tab.click(at("back"));
      assert.deepEqual(await snapshot(tab), points[position], `back at ${position}`);
    }
    // At the start of the demo's run nothing is left to undo; of the tree's, its choice.
    assert.equal(await turnedOff(tab, "back"), layout === "components");
    assert.deepEqual(await walkToEnd(tab), points);
    assert.deepEqual(problems, []);
    await tab.close();
  });

  test(`page.SourcePaneShowsTheFilesLines/${layout}`, async () => {
    const { tab } = await freshPage();
    if (layout !== "components") await tab.select(at("layout"), layout);
    const points = (await walkToEnd(tab)).slice(1);
    const waiter = sourceFiles.get("app/Waiter.cpp");
    for (const { call, stack, source } of points) {
      assert.deepEqual(source.map((block) => block.caption.split(" · ")[0]), stack,
        `${call}: one block per frame of the stack, in its order`);
      source.forEach((block, depth) => {
        const frame = stack[depth];
        const caption = /^(\S+) · (\S+), line (\d+)$/.exec(block.caption);
        assert.ok(caption, `${call}: caption ${JSON.stringify(block.caption)}`);
        const [, , file, line] = caption;
        const first = block.lines[0]?.line;
        assert.ok(definitionsOf(frame).some((found) => found.file === file && found.line === first),
          `${call}: ${frame} shown from ${file}:${first}, defined at ` +
          JSON.stringify(definitionsOf(frame)));
        assert.equal(Number(line), first, `${call}: ${block.caption}`);
        const lines = sourceFiles.get(file);
        block.lines.forEach(({ line: number, text }, index) => {
          assert.equal(number, first + index, `${call}: ${frame} skips a line`);
          assert.equal(text, lines[number - 1], `${call}: ${file}:${number} as shown`);
        });
        const last = block.lines.at(-1).text;
        assert.ok(last === "}" || (block.lines.length === 1 && /}\s*$/.test(last)),
          `${call}: ${frame} ends at ${JSON.stringify(last)}`);
        assert.ok(block.lines.slice(0, -1).every(({ text }) => text !== "}"),
          `${call}: ${frame} runs past its closing brace`);
      });

      // The Waiter's marked line is the one that makes the call, or writes, in its own file.
      if (stack[0] !== "Waiter::printMenu" || stack.length > 2) continue;
      const marked = source[0].lines.filter((shown) => shown.current);
      assert.equal(marked.length, 1, `${call}: lines marked in Waiter::printMenu`);
      const method = stack.length === 2 ? stack[1].slice(stack[1].lastIndexOf("::") + 2) : null;
      const makes = method === null ? "<<" : `->${method}(`;
      assert.ok(waiter[marked[0].line - 1].includes(makes),
        `${call}: marks app/Waiter.cpp:${marked[0].line} ${JSON.stringify(marked[0].text)}, ` +
        `which does not hold ${makes}`);
    }
    const shownFrom = new Map(points.flatMap(({ source }) =>
      source.map(({ caption }) => caption.split(/ · |, line /).slice(0, 2))));
    for (const [name, file] of shownIn[layout]) {
      assert.equal(shownFrom.get(name), file, `where ${name} is shown from`);
    }
    await tab.close();
  });
}

// The lines of the source pane that reach past the right of the pane's visible box, by the text
// they show, and how far.
function cutSourceLines(tab) {
  return tab.$eval(at("source"), (pane) => {
    const box = pane.getBoundingClientRect();
    const right = box.left + pane.clientLeft + pane.clientWidth;
    return [...pane.querySelectorAll("[data-line]")].flatMap((line) => {
      const range = document.createRange();
      range.selectNodeContents(line);
      const reach = Math.max(...[...range.getClientRects()].map((rect) => rect.right));
      return reach > right + 0.5 ? [`${line.textContent.trim()} reaches ${reach} of ${right}`] : [];
    });
  });
}

// At 1280 px the code pane shows every line of each function it shows whole, at every point of
// each run: none is cut at the pane's right edge, to be scrolled to.
test("page.SourceLinesShowWhole", async () => {
  const { tab, problems } = await freshPage();
  await tab.setViewport({ width: 1280, height: 900 });
  for (const layout of ["components", "tree"]) {
    await tab.select(at("layout"), layout);
    const cut = new Set();
    while (!(await stepDisabled(tab))) {
      await tab.click(at("step"));
      for (const line of await cutSourceLines(tab)) cut.add(line);
    }
    assert.deepEqual([...cut], [], `in ${layout}`);
  }
  assert.deepEqual(problems, []);
  await tab.close();
});

// A kind the page has no row for (the tests' fixture menu, in a page built for this test alone):
// it is listed, called and drawn as the dishes its iterator handed out, with its own steps.
// The page writes its trace with the same C++ as the native dump: for each layout, and a session
// that adds a dish to the diner after the diner's first hasNext(), both write the same trace.
// The page's WebAssembly writes the trace the native build does, for each layout and an add.
test("page.TraceIsTheNativeDumps", async () => {
  const { tab } = await freshPage();
  const firstHasNext = runLog(demoLog).trace.events.findIndex((event) =>
    event.function === "DinerMenuIterator::hasNext") + 1;
  const list = [[0, "cafe", ""], [0, "group", "Lunch"], [2, "diner", ""], [2, "dish", ""]]
    .map(([into, kind, title]) => ({ add: { into, kind, title } }));
  const logs = [demoLog, { ...demoLog, layout: "tree" }, { ...demoLog, layout: "custom", edits: list },
    { ...demoLog, adds: [{ after: firstHasNext, to: "diner", dish: dish("Chicken ToGo", 2) }] }];
  for (const log of logs) {
    const inPage = await tab.evaluate(async (text) =>
      new TextDecoder().decode((await globalThis.createMenuModule()).run(text)), JSON.stringify(log));
    assert.deepEqual(JSON.parse(inPage), runLog(log), JSON.stringify(log));
  }
  await tab.close();
});

test("page.KindWithNoRowIsListedAndDrawn", async () => {
  assert.ok(existsSync(fixturePagePath),
    `no ${fixturePagePath}: build it with cmake --workflow --preset web`);
  const { tab, problems } = await openPage(browser.browser, "", fixturePagePath);
  // Every kind with no row is drawn as "component"; the fixture menu is listed after the demo's own.
  const tastingOf = (shown) => {
    const part = shown.parts.filter((found) => found.kind === "component").at(-1);
    assert.ok(part, `no part drawn as component; parts: ${shown.parts.map((found) => found.kind)}`);
    return part;
  };
  const drawnAs = async () => tastingOf(await snapshot(tab));
  assert.deepEqual((await drawnAs()).cells, []);
  const seen = [];
  const stacks = new Set();
  while (!(await stepDisabled(tab))) {
    await tab.click(at("step"));
    const shown = await snapshot(tab);
    const names = tastingOf(shown).cells.map((cell) => cell.name).join(" ");
    if (seen.at(-1) !== names) seen.push(names);
    if (shown.stack.at(-1)?.includes("TastingMenu")) stacks.add(shown.stack.join(" › "));
  }
  assert.deepEqual(seen, ["", "Amuse-bouche", "Amuse-bouche Sorbet"]);
  assert.deepEqual([...stacks], [
    "Waiter::printMenu › TastingMenu::createIterator",
    "Waiter::printMenu › TastingMenu::CourseIterator::hasNext",
    "Waiter::printMenu › TastingMenu::CourseIterator::next",
  ]);
  assert.match((await drawnAs()).state, /^pass done: 5 steps, 5 calls/);
  assert.equal(await textOf(tab, "output"),
    readFileSync(path.join(repository, "tests/web/expected_fixture_output.txt"), "utf8"));
  assert.deepEqual(problems, []);
  await tab.close();
});

test("page.CallsMarkWhatTheyReadAndCountTheirSteps", async () => {
  const { tab } = await freshPage();
  // The pancake house's second hasNext walks from the head to node 1.
  assert.match(await stepToCall(tab, /PancakehouseMenuIterator::hasNext/, 2),
    /: true\. Steps: 2; this pass: 4\.$/);
  let shown = await snapshot(tab);
  assert.deepEqual(placesWhere(partOf(shown, "pancakehouse"), "touched"), [0, 1]);
  assert.equal(shown.stack.at(-1), "PancakehouseMenuIterator::hasNext");

  // The cafe's last hasNext reads its count, and no place.
  assert.match(await stepToCall(tab, /CafeMenuIterator::hasNext\(\): false/),
    /Steps: 1; this pass: 13\.$/);
  shown = await snapshot(tab);
  assert.equal(partOf(shown, "cafe").countRead, true);
  assert.deepEqual(placesWhere(partOf(shown, "cafe"), "touched"), []);

  // The diner's first hasNext scans from place 0 to its first dish, in place 3.
  assert.match(await stepToCall(tab, /DinerMenuIterator::hasNext/),
    /: true\. Steps: 4; this pass: 4\.$/);
  assert.deepEqual(placesWhere(partOf(await snapshot(tab), "diner"), "touched"), [0, 1, 2, 3]);
  assert.match(await stepToCall(tab, /DinerMenuIterator::next/),
    /hands out "BBQ chicken"\. Steps: 4; this pass: 8\.$/);
  assert.deepEqual(placesWhere(partOf(await snapshot(tab), "diner"), "handedOut"), [3]);

  await tab.click(at("run-all"));
  shown = await snapshot(tab);
  // Each of the demo's kinds, whatever else the list may hold.
  const passes = ["pancakehouse", "cafe", "diner", "dish"].map((kind) =>
    [kind, /^pass done: \d+ steps?\b/.exec(partOf(shown, kind).state)?.[0]]);
  assert.deepEqual(passes, [
    ["pancakehouse", "pass done: 48 steps"],
    ["cafe", "pass done: 13 steps"],
    ["diner", "pass done: 40 steps"],
    ["dish", "pass done: 3 steps"],
  ]);
  await tab.close();
});

test("page.TreeShowsTheGroupIteratorsOwnWalk", async () => {
  const { tab, problems } = await freshPage();
  await tab.select(at("layout"), "tree");
  let shown = await snapshot(tab);
  // The console's outline, each line as its part's words and how deep they are indented.
  const outline = expectedTree.split("\n\n")[1].split("\n").map((line) => {
    const branches = /^(?:[| ] {3})*[`|]-- /.exec(line)?.[0] ?? "";
    return { text: line.slice(branches.length), depth: branches.length / 4 };
  });
  assert.deepEqual(partOf(shown, "tree").cells.map(({ text, depth }) => ({ text, depth })), outline);

  // The group's first next hands out the pancake house's first dish: its row and its node.
  assert.match(await stepToCall(tab, /\. MenuGroupIterator::next\(\) returns to Waiter::printMenu/),
    /handing out "Stack-O-3"\./);
  shown = await snapshot(tab);
  assert.deepEqual(placesWhere(partOf(shown, "tree"), "handedOut"), [1]);
  assert.deepEqual(placesWhere(partOf(shown, "pancakehouse"), "handedOut"), [0]);

  // Inside the group Lunch: the Waiter, the group's iterator, then the cafe's. The group's call
  // is shown first where it begins, under the Waiter, with the tree the part called.
  const inCafe = ["Waiter::printMenu", "MenuGroupIterator::hasNext", "CafeMenuIterator::hasNext"];
  let begun = null;
  while (JSON.stringify(shown.stack) !== JSON.stringify(inCafe)) {
    assert.equal(await stepDisabled(tab), false, `the stack never was ${inCafe.join(" › ")}`);
    await tab.click(at("step"));
    shown = await snapshot(tab);
    if (shown.stack.length === 2 && shown.stack[1] === "MenuGroupIterator::hasNext") begun = shown;
  }
  assert.match(begun.call, /\. Waiter::printMenu calls MenuGroupIterator::hasNext\(\), which begins/);
  assert.equal(partOf(begun, "tree").cells.some((cell) => cell.touched || cell.handedOut), false);
  assert.match(shown.call,
    /MenuGroupIterator::hasNext calls CafeMenuIterator::hasNext\(\): true\./);
  const tree = partOf(shown, "tree");
  assert.deepEqual(tree.cells.filter((cell) => cell.frame).map((cell) => cell.text),
    [outline[0].text, outline[2].text]);
  assert.match(tree.state, /frames: row 0, next child 2 › row 2, next child 1$/);

  // The tree's last pass costs what the native run's last call of it counted.
  await tab.click(at("run-all"));
  assert.match(partOf(await snapshot(tab), "tree").state,
    new RegExp(`^pass done: ${treeCall(nativeTree(), -1).steps[1]} steps\\b`));
  assert.deepEqual(problems, []);
  await tab.close();
});

test("page.TreeMarksTheLineRunInEveryFrame", async () => {
  const { tab } = await freshPage();
  await tab.select(at("layout"), "tree");
  const waiter = sourceFiles.get("app/Waiter.cpp");
  for (const { call, stack, source } of (await walkToEnd(tab)).slice(1)) {
    if (stack[0] !== "Waiter::printMenu" || stack.length < 2) continue;
    source.slice(0, -1).forEach((block, depth) => {
      const marked = block.lines.filter((line) => line.current);
      assert.equal(marked.length, 1, `${call}: lines marked in ${stack[depth]}`);
    });
    const method = stack[1].slice(stack[1].lastIndexOf("::") + 2);
    const marked = source[0].lines.find((line) => line.current);
    assert.ok(waiter[marked.line - 1].includes(`->${method}(`),
      `${call}: the Waiter marks ${JSON.stringify(marked.text)}`);
  }
  await tab.close();
});

test("page.DinerDishesLandAndAreListedWhereTheMenuPutsThem", async () => {
  const { tab, problems } = await freshPage();
  // The same first six characters as "Chicken-fried Steak", in place 8: 8 + 13 is place 1.
  assert.equal(await addDish(tab, { name: "Chicken ToGo" }),
    'DinerMenu::addItem put "Chicken ToGo" in place 1.');
  assert.equal(await textOf(tab, "probe"), "key 1,100,110,268" + "first place 8" +
    "jump 55,005,513, which moves 13 places round the table" + "places tried: 8, 1" +
    "lands in place 1");
  // A step that is a multiple of 20 never leaves place 19, which is taken.
  assert.equal(await addDish(tab, { name: "Super Veggie Lunch" }),
    'DinerMenu::addItem put "Super Veggie Lunch" in place 0.');
  assert.match(await textOf(tab, "probe"),
    /places tried: 19none of them free: falls back to the first free place from 0, 0$/);

  let diner = partOf(await snapshot(tab), "diner");
  assert.equal(diner.cells[1].name, "Chicken ToGo");
  assert.equal(diner.cells[0].name, "Super Veggie Lunch");
  await tab.click(at("run-all"));
  assert.deepEqual(listed((await textOf(tab, "output")).split(header)[3]), dishNames(diner));

  for (let dish = 1; dish <= 12; ++dish) {
    assert.match(await addDish(tab, { name: `Dish ${dish}` }), /^DinerMenu::addItem put /);
  }
  diner = partOf(await snapshot(tab), "diner");
  assert.deepEqual(diner.cells.filter((cell) => cell.free), []);
  // A refusal changes nothing on screen but its message: the last add's probe and marks stay.
  const before = await snapshot(tab);
  const probeBefore = await textOf(tab, "probe");
  assert.equal(await addDish(tab, { name: "One too many" }),
    'DinerMenu::addItem refused "One too many": all 20 places are taken.');
  assert.equal(await textOf(tab, "probe"), probeBefore);
  assert.deepEqual(await snapshot(tab), before);
  assert.deepEqual(problems, []);
  await tab.close();
});

// The price is read by the page from the text typed; names and descriptions by MenuItem.
const priceRule = "A price is dollars written with up to four digits and, if you like, a point " +
  "and one or two more, from 0 to 9999.99: 4, 4.5 or 4.95.";
const notAPrice = () => priceRule;
const tooLong = (field, bytes) => `MenuItem ${field} is longer than ${bytes} bytes (at most ` +
  `${bytes} bytes of UTF-8: é counts two)`;
const refusals = [
  { label: "NameOf64Characters", dish: { name: "N".repeat(64) },
    message: tooLong("name", 63) },
  { label: "DescriptionOf128Characters", dish: { name: "Soup", description: "d".repeat(128) },
    message: tooLong("description", 127) },
  { label: "NegativePrice", dish: { name: "Soup", price: "-1" }, message: notAPrice("-1") },
  { label: "NoPrice", dish: { name: "Soup", price: "" }, message: notAPrice("") },
  { label: "CommaForThePoint", dish: { name: "Soup", price: "3,5" }, message: notAPrice("3,5") },
];

for (const { label, dish, message } of refusals) {
  for (const menu of ["pancakehouse", "cafe", "diner"]) {
    test(`page.RefusalSaysWhyAndChangesNothing/${label}/${menu}`, async () => {
      const { tab, problems } = await freshPage();
      await tab.click(at("step"));
      const before = await snapshot(tab);
      assert.equal(await addDish(tab, { ...dish, menu }), message);
      assert.deepEqual(await snapshot(tab), before);
      assert.equal(await textOf(tab, "probe"), "");
      assert.deepEqual(problems, []);
      await tab.close();
    });
  }
}

test("page.FullCafeRefusesTheDishAndChangesNothing", async () => {
  const { tab } = await freshPage();
  for (let dish = 7; dish <= 20; ++dish) {
    assert.equal(await addDish(tab, { name: `Dish ${dish}`, menu: "cafe" }),
      `CafeMenu::addItem copied "Dish ${dish}" into place ${dish - 1}.`);
  }
  const before = unmarked(await snapshot(tab));
  assert.equal(await addDish(tab, { name: "Dish 21", menu: "cafe" }),
    'CafeMenu::addItem refused "Dish 21": all 20 places are in use.');
  assert.deepEqual(unmarked(await snapshot(tab)), before);
  await tab.close();
});

test("page.TypedTextIsShownAsText", async () => {
  const { tab, problems } = await freshPage();
  const markup = "<img src=x onerror=\"document.title='changed'\"><b>bold</b>";
  assert.match(await addDish(tab, { name: markup, description: markup, menu: "pancakehouse" }),
    /^PancakehouseMenu::addItem appended /);
  await tab.click(at("run-all"));
  assert.equal(await tab.$$eval("main img, main b", (found) => found.length), 0);
  assert.ok(dishNames(partOf(await snapshot(tab), "pancakehouse")).includes(markup));
  const output = await textOf(tab, "output");
  assert.ok(output.includes(`   ${markup} - ${markup}    $4.95\n`), output);
  assert.notEqual(await tab.title(), "changed");
  assert.deepEqual(problems, []);
  await tab.close();
});

test("page.WorksWithTheKeyboardAlone", async () => {
  const { tab } = await freshPage();
  const focused = () => tab.evaluate(() => document.activeElement?.dataset.testid ?? "");
  async function tabTo(id, key = "Tab") {
    for (let presses = 0; presses < 40; ++presses) {
      if (await focused() === id) return;
      await tab.keyboard.press(key);
    }
    assert.fail(`${key} never reached ${id}`);
  }
  const position = async () => /^Event (\d+) of /.exec(await callLine(tab))?.[1];
  await tabTo("step");
  await tab.keyboard.press("Enter");
  assert.equal(await position(), "1");
  await tab.keyboard.press("Space");
  assert.equal(await position(), "2");
  const output = await textOf(tab, "output");
  assert.ok(output !== "" && expectedOutput.startsWith(output), output);
  // In the source pane, a region that scrolls, the arrows are the browser's; outside the
  // controls and the regions they step.
  await tabTo("source");
  await tab.keyboard.press("ArrowRight");
  assert.equal(await position(), "2");
  await tab.evaluate(() => document.activeElement.blur());
  await tab.keyboard.press("ArrowRight");
  await tab.keyboard.press("ArrowRight");
  assert.equal(await position(), "4");
  await tab.keyboard.press("ArrowLeft");
  assert.equal(await position(), "3");
  await tab.keyboard.down("Shift");
  await tabTo("run-all");
  await tab.keyboard.up("Shift");
  await tab.keyboard.press("Enter");
  assert.equal(await textOf(tab, "output"), expectedOutput);
  await tab.keyboard.down("Shift");
  await tabTo("back");
  await tab.keyboard.up("Shift");
  await tab.keyboard.press("Enter");
  assert.notEqual(await textOf(tab, "output"), expectedOutput);
  const length = lengthOf(await callLine(tab));
  assert.equal(await position(), String(length - 1));

  await tabTo("dish-name");
  await tab.keyboard.type("Pea Soup");
  // In a field the arrows move the caret, not the history.
  await tab.keyboard.press("ArrowLeft");
  assert.equal(await position(), String(length - 1));
  await tab.keyboard.press("Tab");
  await tab.keyboard.type("Green peas, mint and cream");
  await tabTo("dish-vegetarian");
  await tab.keyboard.press("Space");
  // The cafe chosen by typing its label, as a keyboard user picks an option, whatever its place.
  await tabTo("dish-menu");
  await tab.keyboard.type("Cafe");
  await tabTo("add-dish");
  await tab.keyboard.press("Enter");
  assert.equal(await textOf(tab, "message"), 'CafeMenu::addItem copied "Pea Soup" into place 6.');
  // The cafe's pass is over: list again from the start, the new dish kept.
  await tab.keyboard.down("Shift");
  await tabTo("restart");
  await tab.keyboard.up("Shift");
  await tab.keyboard.press("Enter");
  await tabTo("run-all");
  await tab.keyboard.press("Enter");
  assert.ok((await textOf(tab, "output")).includes(
    "   Pea Soup - Green peas, mint and cream (Vegetarian)    $4.95\n"));
  await tab.close();
});

// A call line without the history's length, which an add changes: "Event 12. ...".
const atPoint = (call) => call.replace(/^(Event \d+) of \d+\./, "$1.");

test("page.HistoryIsTheOneTheRunPassedThrough", async () => {
  const { tab, problems } = await freshPage();
  const cafeListing = (output) => listed(output.split(header)[2]);
  const calls = [atPoint(await callLine(tab))];
  const record = async () => { calls.push(atPoint(await callLine(tab))); };
  // Into the cafe's pass, at its third hasNext, and on to before the diner's.
  const pattern = /CafeMenuIterator::hasNext/;
  for (let seen = 0; seen < 3;) {
    assert.equal(await stepDisabled(tab), false, "the cafe's third hasNext never came");
    await tab.click(at("step"));
    await record();
    if (pattern.test(calls.at(-1))) ++seen;
  }
  const beforeCafe = await snapshot(tab);
  const cafeAt = calls.length - 1;
  assert.equal(await addDish(tab, { name: "Pea Soup", menu: "cafe" }),
    'CafeMenu::addItem copied "Pea Soup" into place 6.');
  await record();
  assert.match(calls.at(-1), /^Event \d+\. CafeMenu::addItem copied "Pea Soup" into place 6\.$/);
  for (let step = 0; step < 3; ++step) {
    await tab.click(at("step"));
    await record();
  }
  const beforeDiner = await snapshot(tab);
  assert.equal(await addDish(tab, { name: "Chicken ToGo" }),
    'DinerMenu::addItem put "Chicken ToGo" in place 1.');
  await record();
  const dinerAt = calls.length - 1;
  const rest = await walkToEnd(tab);
  calls.push(...rest.slice(1).map((point) => atPoint(point.call)));
  const end = rest.at(-1);
  assert.deepEqual(cafeListing(end.output).slice(-2), ["Steak Sandwich", "Pea Soup"]);
  assert.equal(listed(end.output.split(header)[3])[0], "Chicken ToGo");

  // Back from the end to the diner's dish, then once more: that undoes the dish, and not the
  // call made before it.
  await clickTimes(tab, "back", calls.length - 1 - dinerAt);
  let shown = await snapshot(tab);
  assert.equal(atPoint(shown.call), calls[dinerAt]);
  assert.ok(dishNames(partOf(shown, "diner")).includes("Chicken ToGo"));
  await tab.click(at("back"));
  shown = await snapshot(tab);
  assert.equal(atPoint(shown.call), atPoint(beforeDiner.call));
  assert.equal(shown.output, beforeDiner.output);
  assert.ok(!dishNames(partOf(shown, "diner")).includes("Chicken ToGo"));
  assert.ok(dishNames(partOf(shown, "cafe")).includes("Pea Soup"));
  const cellsOf = (point) => point.parts.map((part) => part.cells);
  assert.deepEqual(cellsOf(shown), cellsOf(beforeDiner));

  // Back over the cafe's dish: the drawing is the one before it was added, and so further back.
  await clickTimes(tab, "back", dinerAt - 1 - cafeAt);
  shown = await snapshot(tab);
  assert.equal(atPoint(shown.call), atPoint(beforeCafe.call));
  assert.deepEqual(cellsOf(shown), cellsOf(beforeCafe));
  await clickTimes(tab, "back", 10);
  shown = await snapshot(tab);
  assert.equal(dishNames(partOf(shown, "cafe")).length, 6);
  assert.ok(!dishNames(partOf(shown, "cafe")).includes("Pea Soup"));

  // Forward again makes the calls made before, the two dishes added where they were.
  const again = await walkToEnd(tab);
  assert.deepEqual(again.map((point) => atPoint(point.call)), calls.slice(cafeAt - 10));
  assert.deepEqual(again.at(-1), end);
  assert.deepEqual(problems, []);
  await tab.close();
});

test("page.BackShowsTheDishCountOfThatPoint", async () => {
  const { tab } = await freshPage();
  await stepToCall(tab, /CafeMenuIterator::hasNext/, 3);
  assert.equal(partOf(await snapshot(tab), "cafe").describe, "CafeMenu: 6 dishes");
  await addDish(tab, { name: "Pea Soup", menu: "cafe" });
  assert.equal(partOf(await snapshot(tab), "cafe").describe, "CafeMenu: 7 dishes");
  await tab.click(at("back"));
  assert.equal(partOf(await snapshot(tab), "cafe").describe, "CafeMenu: 6 dishes");
  await tab.close();
});

const shared = [
  { layout: "components", into: /CafeMenuIterator::hasNext/ },
  { layout: "tree", into: /MenuGroupIterator::hasNext calls CafeMenuIterator::hasNext/ },
];

for (const { layout, into } of shared) {
  test(`page.AddressBringsBackTheHistory/${layout}`, async () => {
    const { tab, problems } = await freshPage();
    if (layout !== "components") await tab.select(at("layout"), layout);
    await stepToCall(tab, into, 2);
    assert.match(await addDish(tab, { name: "Pea Soup", description: "Green; peas, 100% mint",
      price: "3.5", vegetarian: true, menu: "cafe" }), /^CafeMenu::addItem copied /);
    await clickTimes(tab, "step", 5);
    assert.match(await addDish(tab, { name: "Chicken ToGo" }), /^DinerMenu::addItem put /);
    await clickTimes(tab, "step", 2);
    const shown = await snapshot(tab);

    // A shared link opens the same point of the same history.
    const link = await freshPage(shown.hash.slice(1));
    assert.deepEqual(await snapshot(link.tab), shown);
    assert.equal(await textOf(link.tab, "message"), "");

    // A tab in the background runs no animation frame, which a click waits for.
    await tab.bringToFront();
    await tab.reload();
    await tab.waitForSelector('body[data-ready="true"]', { timeout: 10000 });
    assert.deepEqual(await snapshot(tab), shown);
    await tab.click(at("back"));
    await link.tab.bringToFront();
    await link.tab.click(at("back"));
    const linked = await snapshot(link.tab);
    // A tab in the background may put off the timer that writes its address.
    await tab.bringToFront();
    assert.deepEqual(linked, await snapshot(tab));
    await tab.click(at("run-all"));
    const output = await textOf(tab, "output");
    assert.ok(output.includes("   Pea Soup - Green; peas, 100% mint (Vegetarian)    $3.5\n"),
      output);
    assert.ok(output.includes("   Chicken ToGo -     $4.95\n"), output);
    assert.deepEqual(problems, []);
    assert.deepEqual(link.problems, []);
    await link.tab.close();
    await tab.close();
  });
}

const unreadable = [
  { label: "Garbage", fragment: "garbage" },
  { label: "NoSuchLayout", fragment: await addressFor([{ do: "layout", layout: "menus", from: 0 }]) },
  { label: "PositionPastTheEnd", fragment: await addressFor([], [0, 100000]) },
  { label: "ActionWithoutItsFields", fragment: await addressFor([{ do: "add", after: 0, to: "cafe" }]) },
  { label: "NotDeflated", fragment: `${Buffer.from("v1;components").toString("base64url")}.0.0` },
  { label: "DishTheMenuItemRefuses",
    fragment: await addressFor([{ do: "add", after: 0, keep: 0, to: "cafe", dish: dish("N".repeat(64)) }]) },
  { label: "PositionPast2To64",
    fragment: (await addressFor([], [0, 0])).replace(/\.0$/, ".18446744073709551617") },
];

let startSnapshot = null;

for (const { label, fragment } of unreadable) {
  test(`page.UnreadableAddressIsIgnored/${label}`, async () => {
    if (startSnapshot === null) {
      const start = await freshPage();
      startSnapshot = await snapshot(start.tab);
      await start.tab.close();
    }
    const { tab, problems } = await freshPage(fragment);
    assert.match(await textOf(tab, "message"), /^The page's address holds no history it can read/);
    // The address stays as it was given, to be read and mended, until the learner acts.
    assert.deepEqual(await snapshot(tab), { ...startSnapshot, hash: `#${fragment}` });
    await tab.click(at("step"));
    assert.match(await callLine(tab), /^Event 1 of \d+\. /);
    assert.deepEqual(await heldBy(await addressIn(tab)), held([], [0, 1]));
    assert.deepEqual(problems, []);
    await tab.close();
  });
}

test("page.ForwardAndBackAtEvent2000WithAThousandPancakeDishes", async (t) => {
  const adds = Array.from({ length: 1000 }, (_, keep) =>
    ({ do: "add", after: 0, keep, to: "pancakehouse", dish: dish(`Dish ${keep + 1}`) }));
  const fragment = await addressFor(adds, [adds.length, adds.length]);
  const { tab, problems } = await freshPage(fragment);
  assert.equal(await textOf(tab, "message"),
    'PancakehouseMenu::addItem appended "Dish 1000" as node 1005.', "the add the history stands on");
  assert.equal(await addressIn(tab), `#${fragment}`);
  assert.match(await callLine(tab),
    /^Event 1000 of \d+\. PancakehouseMenu::addItem appended "Dish 1000" as node 1005\.$/);
  await tab.evaluate(() => {
    const step = document.querySelector('[data-testid="step"]');
    for (let click = 0; click < 1000; ++click) step.click();
  });
  const call = await callLine(tab);
  assert.match(call, /^Event 2000 of \d+\. Waiter::printMenu calls /);
  assert.equal(await tab.$$eval(`${at("pancakehouse")} [data-place]`, (cells) => cells.length),
    1006);

  // Each click timed in the page: to the end of the forced layout, and to the next frame.
  const clicks = 20;
  const timings = await tab.evaluate(async (count) => {
    const frame = () =>
      new Promise((resolve) => requestAnimationFrame(() => resolve(performance.now())));
    const measured = {};
    for (const id of ["step", "back"]) {
      const button = document.querySelector(`[data-testid="${id}"]`);
      const layout = [];
      const toFrame = [];
      for (let click = 0; click < count; ++click) {
        await frame();
        const start = performance.now();
        button.click();
        void document.body.offsetHeight;
        layout.push(performance.now() - start);
        toFrame.push(await frame() - start);
      }
      measured[id] = { layout, toFrame };
    }
    return measured;
  }, clicks);
  assert.equal(await callLine(tab), call);
  const median = (times) => [...times].sort((a, b) => a - b)[Math.floor(times.length / 2)];
  const figures = (times) =>
    `median ${median(times).toFixed(1)} ms, max ${Math.max(...times).toFixed(1)} ms`;
  for (const [id, { layout, toFrame }] of Object.entries(timings)) {
    t.diagnostic(`${id} at entry 2,000 of ${lengthOf(call)} (1,000 pancake dishes), ${clicks} ` +
      `clicks: click and layout ${figures(layout)}; to the next frame ${figures(toFrame)}`);
  }
  assert.deepEqual(problems, []);
  await tab.close();
});

test("page.SavesAScreenshotMidPass", async () => {
  const { tab, problems } = await freshPage();
  await addDish(tab, { name: "Chicken ToGo" });
  await stepToCall(tab, /PancakehouseMenuIterator::hasNext/, 4);
  await tab.screenshot({ path: screenshotPath, fullPage: true });
  // The picture saved is of the whole page at this point: as tall as the page, and each of the
  // pancake house's places drawn in the colour of a place read where the walk read it, and in
  // that of the dish found at node 3, where it stopped.
  const picture = `data:image/png;base64,${readFileSync(screenshotPath).toString("base64")}`;
  const seen = await tab.evaluate(async (source) => {
    const image = new Image();
    image.src = source;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext("2d");
    context.drawImage(image, 0, 0);
    const scale = devicePixelRatio;
    const style = getComputedStyle(document.documentElement);
    const colours = ["touched", "handed-out"].map((name) => {
      const hex = style.getPropertyValue(`--${name}`).trim();
      return { name, rgb: [1, 3, 5].map((at) => Number.parseInt(hex.slice(at, at + 2), 16)) };
    });
    const cells = [...document.querySelectorAll('[data-part="pancakehouse"] [data-place]')];
    return {
      heights: [image.height, Math.round(document.documentElement.scrollHeight * scale)],
      drawn: cells.map((cell) => {
        const box = cell.getBoundingClientRect();
        const pixels = context.getImageData(Math.round((box.left + scrollX) * scale),
          Math.round((box.top + scrollY) * scale), Math.round(box.width * scale),
          Math.round(box.height * scale)).data;
        const most = colours.find(({ rgb }) => {
          let same = 0;
          for (let at = 0; at < pixels.length; at += 4) {
            if (rgb.every((value, channel) => pixels[at + channel] === value)) same += 1;
          }
          return same * 4 > pixels.length / 2;
        });
        return most?.name ?? "";
      }),
    };
  }, picture);
  assert.equal(seen.heights[0], seen.heights[1], "the picture is of the whole page, not a window");
  assert.deepEqual(seen.drawn, ["touched", "touched", "touched", "handed-out", "", ""],
    "the fourth hasNext() walked from the head to node 3, which the picture shows");
  assert.deepEqual(problems, []);
  await tab.close();
});

// The diner's marks where the page stands, in the order of their numbers: each place tried, its
// number (none for a place the dish fell back to), whether the dish or the call landed there, and
// the delay of its animation.
function probeMarks(tab) {
  return tab.$$eval(`${at("diner")} [data-place]`, (cells) => cells
    .filter((cell) => cell.dataset.probe !== undefined || cell.dataset.lands !== undefined)
    .map((cell) => ({ place: Number(cell.dataset.place),
      probe: cell.dataset.probe === undefined ? null : Number(cell.dataset.probe),
      lands: cell.dataset.lands === "true", delay: cell.style.animationDelay }))
    .sort((one, other) => (one.probe ?? Infinity) - (other.probe ?? Infinity)));
}

test("page.DinerProbesAreNumberedWhereTheyWereTried", async () => {
  const { tab, problems } = await freshPage();
  await addDish(tab, { name: "Chicken ToGo" });
  const added = await probeMarks(tab);
  assert.deepEqual(added.map(({ place, probe, lands }) => ({ place, probe, lands })), [
    { place: 8, probe: 1, lands: false }, { place: 1, probe: 2, lands: true }]);
  // An add is animated: each later place tried is drawn later, one call's time apart.
  assert.equal(added[0].delay, "0s");
  assert.ok(parseFloat(added[1].delay) > 0, `place 1 drawn after ${added[1].delay}`);
  // The run's first step writes the banner: the diner is not read, and the add's marks go.
  await tab.click(at("step"));
  assert.deepEqual(await probeMarks(tab), []);
  // The pass's first hasNext reads place 0 (free) and stops at the dish in 1, shown at once.
  assert.match(await stepToCall(tab, /DinerMenuIterator::hasNext/), /: true\./);
  assert.deepEqual(await probeMarks(tab), [
    { place: 0, probe: 1, lands: false, delay: "" }, { place: 1, probe: 2, lands: true, delay: "" }]);
  // Back to the point before the add and on again: the marks are those of the point shown.
  await stepToCall(tab, /DinerMenuIterator::hasNext/);
  const marks = await probeMarks(tab);
  assert.ok(marks.length > 0 && marks.at(-1).lands && marks.every((mark) => !mark.delay), marks);
  await tab.click(at("back"));
  await tab.click(at("step"));
  assert.deepEqual(await probeMarks(tab), marks);
  assert.deepEqual(problems, []);
  await tab.close();
  // The demo's diner: places 0, 1 and 2 are free, so the first hasNext reads up to 3.
  const demo = await freshPage();
  await stepToCall(demo.tab, /DinerMenuIterator::hasNext/);
  assert.deepEqual(await probeMarks(demo.tab), [0, 1, 2, 3].map((place) =>
    ({ place, probe: place + 1, lands: place === 3, delay: "" })));
  await demo.tab.close();
});

const keyCases = [
  { label: "SharesAKeyWithChickenFriedSteak", name: "Chicken ToGo",
    sum: "1,100,110,268", firstPlace: "8", step: "55,005,513", moves: "13" },
  { label: "JumpMovesNoPlace", name: "Super Veggie Lunch", sum: "6,200,459,219",
    firstPlace: "19", step: "310,022,960", moves: "0" },
  { label: "JumpSharesAFactorWith20", name: "Nachos" },
  { label: "BlankFirst", name: " Soup" },
  { label: "DigitFirst", name: "7 Up float" },
  { label: "ShorterThanSix", name: "Pie" },
  { label: "Accented", name: "Éclair" },
];

for (const { label, name, ...given } of keyCases) {
  test(`page.KeyIsWorkedOutUnderTheDiner/${label}`, async () => {
    const { tab, problems } = await freshPage();
    await addDish(tab, { name });
    const shown = await tab.$eval(at("key"), (box) => ({
      caption: box.querySelector("caption")?.textContent,
      rows: [...box.querySelectorAll("tr")].slice(1)
        .map((row) => [...row.children].map((cell) => cell.textContent)),
      notes: [...box.querySelectorAll("p")].map((note) => note.textContent),
    }));
    // The page shows the table the native run makes of the same add, and the README's worked
    // values where it gives them.
    const added = runLog({ ...demoLog, adds: [{ after: 0, to: "diner", dish: dish(name) }] }).trace;
    const { detail } = added.events[0];
    const { capacity } = added.objects[added.events[0].object].kind;
    assert.equal(shown.caption, `The key of "${name}", from its first six characters`);
    assert.deepEqual(shown.rows, detail.table.rows);
    assert.deepEqual(shown.notes, detail.table.notes);
    const [sum, first, step, ...others] = shown.notes;
    assert.match(sum, /^key = the sum = -?[\d,]+$/);
    assert.ok(new RegExp(`^first place = key mod ${capacity} = \\d+$`).test(first), first);
    if (given.sum !== undefined) {
      assert.ok(sum.endsWith(given.sum) && first.endsWith(given.firstPlace), `${sum}; ${first}`);
      assert.ok(step.includes(`${given.step}, which moves ${given.moves} places`), step);
    }
    // A value below zero has its note, and so has a jump that reaches only some of the places.
    const negative = others.filter((note) => /counts below zero.*negative/.test(note));
    assert.equal(negative.length, shown.rows.some(([, value]) => value.startsWith("-")) ? 1 : 0,
      `notes: ${others.join(" | ")}`);
    const moves = Number(/which moves (\d+) places? round/.exec(detail.steps[2])[1]);
    const gcd = (one, other) => (other === 0 ? one : gcd(other, one % other));
    const short = others.filter((note) => /^The jump (moves 0 places|shares a factor with)/
      .test(note));
    assert.equal(short.length, gcd(moves, capacity) > 1 ? 1 : 0, `notes: ${others.join(" | ")}`);
    // The first place numbered on the grid is the one the key gives.
    const marks = await probeMarks(tab);
    assert.equal(marks.find((mark) => mark.probe === 1)?.place, Number(/\d+$/.exec(first)[0]),
      JSON.stringify(marks));
    assert.deepEqual(problems, []);
    await tab.close();
  });
}

// The steps a part's state line gives: "this pass so far: 9 steps, 5 calls" is 9, and a pass
// just begun, with no call yet, 0.
function passStepsOf(state) {
  if (state.startsWith("pass begun by createIterator()")) return 0;
  const found = /(?:this pass so far|pass done): (\d+) steps?, /.exec(state);
  return found === null ? null : Number(found[1]);
}

test("page.CostChartDrawsEachKindAndRingsThePassShown", async () => {
  const { tab, problems } = await freshPage();
  const curves = await tab.$$eval(`${at("cost-chart")} svg polyline`, (lines) =>
    lines.map((line) => ({ kind: line.dataset.kind,
      points: line.getAttribute("points").split(" ") })));
  // A line for each curve of the native facts that has more than one point, in their order.
  const lines = dumped("--facts").costCurves.filter((curve) => curve.points.length > 1);
  assert.deepEqual(curves.map((curve) => [curve.kind, curve.points.length]),
    lines.map((curve) => [curve.kind, curve.points.length]));
  const vertexOf = (kind) => curves.find((curve) => curve.kind === kind).points;
  // A pancake dish more than the demo's: the ring follows that pass too. The dishes each part
  // holds are counted in the native run's drawing of it once the dish is in, and for a kind with
  // no drawing (no row, named "") in the dishes its pass has handed out by then, which is how the
  // page draws it; the parts of the components are drawn in the order of the run's objects.
  await addDish(tab, { name: "Waffle", menu: "pancakehouse" });
  const added = runLog({ ...demoLog, adds: [{ after: 0, to: "pancakehouse", dish: dish("Waffle") }] })
    .trace;
  const dishesHeld = added.objects.map((object, id) => {
    let cells = object.cells;
    for (const event of added.events.filter((one) => one.type === "add")) {
      for (const change of event.changes.filter((one) => one.object === id)) {
        cells = change.type === "insert"
          ? [...cells.slice(0, change.cell), ...change.cells, ...cells.slice(change.cell)]
          : cells.map((one, at) => (at === change.cell ? change.cells[0] : one));
      }
    }
    return cells.filter((cell) => cell.occupied).length;
  });
  const indexed = indexTrace(added);
  const heldAt = (component, position) => (added.objects[component].kind.name === ""
    ? cellsAt(indexed, component, position).length : dishesHeld[component]);
  // A curve is a class's, and the ring is a pass of that class; a kind with no row is named by it.
  const chartedClasses = lines.map((curve) => curve.className);
  const kindOfCurve = new Map(lines.map((curve) => [curve.className, curve.kind]));
  const seen = new Set();
  const ended = new Map();
  while (!(await stepDisabled(tab))) {
    await tab.click(at("step"));
    const now = await tab.evaluate(() => {
      const ring = document.querySelector('[data-testid="cost-chart"] [data-role="current"]');
      const part = document.querySelector("[data-part].active");
      return { call: document.querySelector('[data-testid="call"]').textContent,
        visible: ring.getAttribute("visibility") === "visible", kind: part?.dataset.part,
        component: [...document.querySelectorAll("[data-part]")].indexOf(part),
        className: part?.querySelector('[data-role="title"]').textContent,
        ringKind: ring.dataset.kind, at: `${ring.getAttribute("cx")},${ring.getAttribute("cy")}`,
        dishes: ring.dataset.dishes, steps: ring.dataset.steps,
        state: part?.querySelector('[data-role="state"]').textContent };
    });
    const charted = chartedClasses.includes(now.className) && passStepsOf(now.state) !== null;
    if (!charted) {
      if (now.kind !== "dish") {
        assert.equal(now.visible, false, `${now.call}: the ring is shown for ${now.className}`);
      }
      continue;
    }
    seen.add(now.className);
    const position = Number(/^Event (\d+) of /.exec(now.call)[1]);
    assert.ok(now.visible, `${now.call}: no ring for ${now.className}`);
    assert.equal(now.ringKind, kindOfCurve.get(now.className), `${now.call}: ${now.className}`);
    assert.deepEqual([Number(now.dishes), Number(now.steps)],
      [heldAt(now.component, position), passStepsOf(now.state)],
      `${now.call}: the ring of ${now.className} against "${now.state}"`);
    if (now.state.startsWith("pass done")) ended.set(now.kind, now);
  }
  assert.deepEqual([...seen], [...new Set(added.objects.map((object) => object.className)
    .filter((className) => chartedClasses.includes(className)))],
  "each charted class the demo lists, in its order");
  // A whole pass of an array or a list costs what its curve says at that number of dishes.
  for (const kind of ["pancakehouse", "cafe"]) {
    const end = ended.get(kind);
    assert.ok(end, `the ${kind}'s pass never ended`);
    assert.equal(vertexOf(kind)[Number(end.dishes) - 1], end.at,
      `${kind}: ${end.steps} steps for ${end.dishes} dishes is not on its line`);
  }
  assert.equal(ended.get("pancakehouse").steps, String(7 * 7 + 2 * 7));
  assert.deepEqual(problems, []);
  await tab.close();
});

test("page.NameLimitIsCountedInBytes", async () => {
  const { tab, problems } = await freshPage();
  assert.match(await tab.$eval("#price-rule", (rule) => rule.textContent.replace(/\s+/g, " ")),
    /at most 63 bytes of UTF-8 .*é counts two/);
  await tab.click(at("step"));
  const before = await snapshot(tab);
  // 32 letters of two bytes each are 64 bytes: refused, and the message counts bytes.
  assert.equal(await addDish(tab, { name: "é".repeat(32) }), tooLong("name", 63));
  assert.deepEqual(await snapshot(tab), before);
  assert.equal(await tab.$(at("key")), null, "a refused name is worked out nowhere");
  const fits = "é".repeat(31);
  assert.match(await addDish(tab, { name: fits }),
    new RegExp(`^DinerMenu::addItem put "${fits}" in place \\d+\\.$`));
  assert.ok(dishNames(partOf(await snapshot(tab), "diner")).includes(fits));
  await tab.click(at("run-all"));
  assert.ok((await textOf(tab, "output")).includes(`   ${fits} -     $4.95\n`));
  assert.deepEqual(problems, []);
  await tab.close();
});

test("page.SpacePlaysAndPausesAndButtonsKeepTheFocus", async () => {
  const { tab, problems } = await freshPage();
  const focused = () => tab.evaluate(() => document.activeElement?.dataset.testid ?? "");
  const pressed = () => tab.$eval(at("play"), (button) => button.getAttribute("aria-pressed"));
  const position = async () => Number(/^Event (\d+) of /.exec(await callLine(tab))?.[1] ?? 0);
  assert.equal(await tab.$eval(at("call"), (line) => line.getAttribute("aria-live")), "polite");
  await tab.select(at("speed"), "30");
  // In the output, a region that scrolls, Space is the browser's; elsewhere it plays.
  await tab.focus(at("output"));
  await tab.keyboard.press("Space");
  assert.equal(await pressed(), "false");
  await tab.evaluate(() => document.activeElement.blur());
  await tab.keyboard.press("Space");
  assert.equal(await pressed(), "true");
  await tab.waitForFunction(() => /^Event [3-9]\d* of /.test(
    document.querySelector('[data-testid="call"]').textContent), { timeout: 5000 });
  await tab.keyboard.press("Space");
  assert.equal(await pressed(), "false");
  const paused = await position();
  await new Promise((resolve) => setTimeout(resolve, 300));
  assert.equal(await position(), paused, "the run went on after the second Space");
  assert.equal(await focused(), "");
  // Enter on a button runs it and leaves the focus on it, even once it is turned off.
  await tab.focus(at("run-all"));
  await tab.keyboard.press("Enter");
  assert.equal(await textOf(tab, "output"), expectedOutput);
  assert.equal(await focused(), "run-all");
  assert.equal(await turnedOff(tab, "run-all"), true);
  await tab.keyboard.press("Enter");
  assert.equal(await focused(), "run-all");
  await tab.focus(at("back"));
  await tab.keyboard.press("Enter");
  assert.equal(await focused(), "back");
  assert.equal(await position(), lengthOf(await callLine(tab)) - 1);
  assert.deepEqual(problems, []);
  await tab.close();
});

// The WCAG 2.0 and 2.1 rules of levels A and AA that axe checks, on the page as it stands; each
// violation with its impact and the elements it was found on.
async function accessibilityViolations(tab) {
  const result = await new AxePuppeteer(tab)
    .withTags(["wcag2a", "wcag2aa", "wcag21a", "wcag21aa"]).analyze();
  return result.violations.map((violation) => `${violation.id} (${violation.impact}): ` +
    violation.nodes.map((node) => node.target.join(" ")).join(", "));
}

// What only a browser shows: the address followed in an open tab, a new run undone by Back, an add
// as a point of the history, the keyboard reaching every dish's description, and the end shown.
test("page.AddressIsFollowedInAnOpenTab", async () => {
  const { tab, problems } = await freshPage();
  await clickTimes(tab, "step", 3);
  const actions = [{ do: "layout", layout: "tree", from: 3 },
    { do: "add", after: 1, keep: 0, to: "diner", dish: dish("Dosa") }];
  const shared = await addressFor(actions, [2, 2]);
  await tab.evaluate((fragment) => { location.hash = fragment; }, shared);
  await tab.waitForFunction(() => document.querySelector('[data-testid="layout"]').value === "tree");
  assert.equal(await addressIn(tab), `#${shared}`);
  assert.match(await callLine(tab), /^Event 2 of \d+\. DinerMenu::addItem put "Dosa" in place /);
  const followed = await snapshot(tab);
  // One it cannot read is not followed: the session stays on screen, the message says why, and
  // the page's own address comes back, so a reload keeps the work.
  const pastTheEnd = await addressFor(actions, [2, 99999]);
  await tab.evaluate((fragment) => { location.hash = fragment; }, pastTheEnd);
  await tab.waitForFunction(() =>
    document.querySelector('[data-testid="message"]').textContent.startsWith("The address given"));
  assert.match(await textOf(tab, "message"), /did not follow it: it stays where it was/);
  assert.deepEqual(await snapshot(tab), followed, "the session and its own address");
  // A good address later clears the message.
  await tab.evaluate((fragment) => { location.hash = fragment; }, await addressFor(actions, [2, 1]));
  await tab.waitForFunction(() => /^Event 1 of /.test(document.querySelector('[data-testid="call"]').textContent));
  await idle(tab);
  assert.equal(await textOf(tab, "message"), "");
  await tab.click(at("step"));
  assert.deepEqual(await heldBy(await addressIn(tab)), held(actions, [2, 2]));
  assert.deepEqual(problems, []);
  await tab.close();
});

// The slider goes straight to a point of the run and shows what stepping there shows.
test("page.SliderGoesStraightToAPoint", async () => {
  const { tab, problems } = await freshPage();
  await clickTimes(tab, "step", 12);
  const stepped = await snapshot(tab);
  await tab.click(at("run-all"));
  await tab.$eval(at("seek"), (slider) => {
    slider.value = "12";
    slider.dispatchEvent(new Event("input", { bubbles: true }));
  });
  assert.deepEqual(await snapshot(tab), stepped);
  assert.match(await textOf(tab, "seek-at"), /^12 of \d+$/);
  assert.deepEqual(problems, []);
  await tab.close();
});

test("page.NewRunIsUndoneByBack", async () => {
  const { tab, problems } = await freshPage();
  await clickTimes(tab, "step", 4);
  assert.match(await addDish(tab, { name: "Dosa" }), /^DinerMenu::addItem put "Dosa"/);
  const withTheDish = await snapshot(tab);
  await tab.select(at("layout"), "tree");
  assert.equal(await textOf(tab, "message"), "The Waiter now lists the demo's tree of MenuGroups " +
    "as one component. The 1 dish added before is not in this run: Back brings it back.");
  assert.equal(await turnedOff(tab, "back"), false, "Back can undo the new run");
  // Back stands where the dish was added; the address keeps the new run, for Forward to redo it.
  const { hash, ...stillWithTheDish } = withTheDish;
  await tab.click(at("back"));
  const { hash: backHash, ...shownBack } = await snapshot(tab);
  assert.deepEqual(shownBack, stillWithTheDish);
  assert.equal((await heldBy(backHash)).log.actions.at(-1).layout, "tree");
  assert.equal(await turnedOff(tab, "back"), false);
  await tab.click(at("reset"));
  assert.match(await textOf(tab, "message"), /^Back to the demo's contents\. The 1 dish /);
  await tab.evaluate(() => document.activeElement.blur());
  await tab.keyboard.press("ArrowLeft");
  const { hash: arrowHash, ...shownByArrow } = await snapshot(tab);
  assert.deepEqual(shownByArrow, stillWithTheDish, "← undoes it as Back does");
  assert.deepEqual(problems, []);
  await tab.close();
});

test("page.BackOverAnAddShowsTheStateBeforeIt", async () => {
  const { tab, problems } = await freshPage();
  await clickTimes(tab, "step", 2);
  const beforeTheAdd = await snapshot(tab);
  assert.match(await addDish(tab, { name: "Chicken ToGo" }), /put "Chicken ToGo" in place 1\./);
  const added = { shown: await snapshot(tab), probe: await textOf(tab, "probe"),
    key: await textOf(tab, "key") };
  assert.ok(added.probe.includes("lands in place 1"));
  assert.ok(partOf(added.shown, "diner").cells[1].handedOut, "the place it landed is marked");
  assert.equal(partOf(added.shown, "diner").added,
    "The page's form added \"Chicken ToGo\" here during this run, at event 3.");
  await tab.click(at("back"));
  // The same state as before the add; only the history's length and address know of it.
  const { call, hash, ...shownBack } = await snapshot(tab);
  const { call: callBefore, hash: hashBefore, ...shownBefore } = beforeTheAdd;
  assert.deepEqual(shownBack, shownBefore);
  assert.equal(call.replace(/ of \d+/, ""), callBefore.replace(/ of \d+/, ""));
  assert.deepEqual((await heldBy(hash)).log.actions.slice(0, -1),
    (await heldBy(hashBefore)).log.actions, "the log before it, and the add after");
  assert.equal(await textOf(tab, "message"), "");
  assert.equal(await textOf(tab, "probe"), "");
  assert.equal(await tab.$(at("key")), null);
  await tab.click(at("step"));
  assert.deepEqual({ shown: await snapshot(tab), probe: await textOf(tab, "probe"),
    key: await textOf(tab, "key") }, added, "Forward redoes the add, its marks and words included");
  assert.deepEqual(problems, []);
  await tab.close();
});

test("page.RefusalKeepsPlaying", async () => {
  const { tab, problems } = await freshPage();
  await tab.click(at("play"));
  assert.equal(await addDish(tab, { name: "Soup", price: "3,5" }), priceRule);
  assert.equal(await tab.$eval(at("play"), (button) => button.getAttribute("aria-pressed")), "true");
  await tab.click(at("play"));
  assert.deepEqual(problems, []);
  await tab.close();
});

test("page.TreePartsAreInTheOrderTheWalkMeetsThem", async () => {
  const { tab } = await freshPage();
  await tab.select(at("layout"), "tree");
  const titles = await tab.$$eval(`${at("parts")} [data-part]`, (parts) => parts.map((part) =>
    `${part.querySelector('[data-role="title"]').textContent} ` +
    part.querySelector('[data-role="describe"]').textContent));
  // The rows of the native run's outline, less the groups the run does not watch: each part the
  // run watches, with its class, where the outline names it.
  const run = nativeTree();
  const { objects } = run;
  const outline = objects[treeObjectOf(run)].cells.map((row) => row.name);
  const expected = outline.flatMap((line) => objects.filter((object) => object.describe === line)
    .map((object) => `${object.className} ${line}`));
  assert.equal(expected.length, objects.length, "each part once in the outline");
  assert.deepEqual(titles, expected);
  await tab.close();
});

test("page.DescriptionsAreReachedFromTheKeyboard", async () => {
  const { tab, problems } = await freshPage();
  const summary = `[data-part="cafe"] [data-role="dishes"] summary`;
  let reached = false;
  for (let press = 0; press < 60 && !reached; ++press) {
    await tab.keyboard.press("Tab");
    reached = await tab.$eval(summary, (found) => found === document.activeElement);
  }
  assert.ok(reached, "Tab never reached the cafe's list of dishes");
  await tab.keyboard.press("Enter");
  await tab.waitForFunction(() =>
    document.querySelectorAll('[data-part="cafe"] [data-role="dishes"] li').length > 0);
  const listed = await tab.$$eval(`[data-part="cafe"] [data-role="dishes"] li`,
    (items) => items.map((item) => item.textContent));
  assert.equal(listed.length, 6);
  assert.equal(listed[0], "Double Burger Basket: Two flame-broiled burgers with large fries");
  assert.deepEqual(problems, []);
  await tab.close();
});

test("page.ForwardIsShownDisabledAtTheEnd", async () => {
  const { tab } = await freshPage();
  const look = () => tab.$eval(at("step"), (button) => {
    const style = getComputedStyle(button);
    return `${style.color} ${style.borderStyle}`;
  });
  const enabled = await look();
  await tab.click(at("run-all"));
  assert.equal(await stepDisabled(tab), true);
  assert.notEqual(await look(), enabled, "Forward looks the same at the end");
  await tab.close();
});

// A list of one's own, built through the builder's controls: each part added into a place (0 for
// the list itself), a group with its title. Answers the message of the last change.
async function buildList(tab, parts) {
  if (await tab.$eval(at("layout"), (select) => select.value) !== "custom") {
    await tab.select(at("layout"), "custom");
  }
  for (const { kind, into = 0, title = "" } of parts) {
    await tab.select(at("part-kind"), kind);
    await setField(tab, "group-title", title);
    await tab.select(at("part-into"), String(into));
    await tab.click(at("add-part"));
  }
  return textOf(tab, "message");
}

const listRowsOf = (tab) =>
  tab.$$eval(`${at("list-rows")} > li`, (rows) => rows.map((row) => row.firstChild.textContent));

const oops = "Oops!  It thinks I'm a generic Menu.\n";

test("page.OwnListIsListedAsTheWaiterListsIt", async () => {
  const { tab, problems } = await freshPage();
  assert.equal(await tab.$eval(at("list-builder"), (shown) => shown.hidden), true);
  await buildList(tab, [{ kind: "menu" }, { kind: "group", title: "Lunch" },
    { kind: "cafe", into: 2 }, { kind: "cafe" }]);
  assert.deepEqual(await listRowsOf(tab), ["1. Menu: no dishes", "2. Lunch (MenuGroup)",
    "3. CafeMenu: 6 dishes", "4. CafeMenu: 6 dishes"]);
  await tab.click(at("run-all"));
  const output = await textOf(tab, "output");
  const listing = output.slice(output.indexOf("?\n\n") + 3, output.indexOf("\n\nThank you"));
  const cafe = expectedOutput.split(header)[2];
  assert.equal(listing, oops + header + header + cafe + header + cafe.replace(/\n\n$/, ""),
    "the plain Menu's line before its header, then the group's one header, then the cafe's");
  const { tab: shared } = await freshPage((await addressIn(tab)).slice(1));
  assert.deepEqual(await listRowsOf(shared), await listRowsOf(tab), "the address keeps the list");
  assert.equal(await textOf(shared, "output"), output);
  assert.deepEqual(problems, []);
  await tab.close();
  await shared.close();
});

test("page.OwnListRefusesPastItsLimitsAndChangesNothing", async () => {
  const { tab, problems } = await freshPage();
  const deepest = [{ kind: "group", title: "1" }];
  for (let depth = 2; depth <= 6; ++depth) deepest.push({ kind: "group", title: `${depth}`, into: depth - 1 });
  await buildList(tab, deepest);
  const rows = await listRowsOf(tab);
  assert.match(await buildList(tab, [{ kind: "cafe", into: 6 }]), /at most 6 deep/);
  assert.match(await buildList(tab, [{ kind: "group", title: " " }]), /empty or blank/);
  assert.deepEqual(await listRowsOf(tab), rows, "a refusal leaves the list as it was");
  const more = Array.from({ length: 24 - rows.length }, () => ({ kind: "dish" }));
  await buildList(tab, more);
  assert.equal(await buildList(tab, [{ kind: "dish" }]),
    "The list holds 24 parts, groups included, which is as many as it may.");
  assert.equal((await listRowsOf(tab)).length, 24);
  assert.match(await textOf(tab, "list-builder"), /at most 24 parts, groups included, and a part lies at most 6 deep/);
  assert.deepEqual(problems, []);
  await tab.close();
});

// A group moved into itself or into a group it holds is refused by MenuGroup::add, in its words;
// a part moved into a group goes there with all it holds, and the Waiter lists it there.
test("page.OwnListMovesAPartAndTheProductRefusesACycle", async () => {
  const { tab, problems } = await freshPage();
  await buildList(tab, [{ kind: "cafe" }, { kind: "group", title: "Lunch" },
    { kind: "group", title: "Sweet", into: 2 }]);
  const rows = await listRowsOf(tab);
  const move = async (place, into) => {
    await tab.select(at("move-part"), String(place));
    await tab.select(at("move-into"), String(into));
    await tab.click(at("move"));
    return textOf(tab, "message");
  };
  assert.equal(await move(2, 2), 'MenuGroup "Lunch" cannot hold itself');
  assert.equal(await move(2, 3), 'MenuGroup "Sweet" cannot hold "Lunch", a group it is inside');
  assert.deepEqual(await listRowsOf(tab), rows, "a refusal leaves the list as it was");
  assert.match(await move(1, 3), /^The Waiter now lists your list/);
  assert.deepEqual(await listRowsOf(tab),
    ["1. Lunch (MenuGroup)", "2. Sweet (MenuGroup)", "3. CafeMenu: 6 dishes"]);
  await tab.click(at("run-all"));
  assert.ok((await textOf(tab, "output")).includes("Double Burger Basket"), "the cafe is listed");
  assert.deepEqual(problems, []);
  await tab.close();
});

// Predicting: what the question shows where the page stands, its choices with their marks, the
// verdict and the score.
function prediction(tab) {
  return tab.evaluate(() => {
    const byTestId = (id) => document.querySelector(`[data-testid="${id}"]`);
    const question = byTestId("question");
    return {
      shown: !byTestId("prediction").hidden,
      asked: !question.hidden,
      prompt: question.hidden ? "" : question.querySelector('[data-role="prompt"]').textContent,
      choices: question.hidden ? [] : [...question.querySelectorAll('[data-testid="choice"]')]
        .map((choice) => ({ value: Number(choice.dataset.choice), label: choice.textContent,
          open: choice.getAttribute("aria-disabled") !== "true",
          chosen: choice.dataset.chosen === "true", answer: choice.dataset.answer === "true" })),
      verdict: byTestId("verdict").textContent,
      right: byTestId("verdict").dataset.right ?? null,
      score: byTestId("score").textContent,
      focused: document.activeElement?.dataset.testid ?? "",
      focusedChoice: document.activeElement?.dataset.choice ?? null,
    };
  });
}

// Steps, with predicting on, until the page asks a question whose prompt matches pattern.
async function stepToQuestion(tab, pattern) {
  for (let steps = 0; !(await stepDisabled(tab)); ++steps) {
    await tab.click(at("step"));
    const shown = await prediction(tab);
    if (shown.asked && shown.choices.some((choice) => choice.open)) {
      if (pattern.test(shown.prompt)) return shown;
      await tab.click(`${at("choice")}[data-choice="${shown.choices[0].value}"]`);
    }
  }
  return assert.fail(`the run ended with no question like ${pattern}`);
}

const choiceAt = (value) => `${at("choice")}[data-choice="${value}"]`;

test("page.PredictAsksInAListOfYourOwn", async () => {
  const { tab, problems } = await freshPage();
  await buildList(tab, [{ kind: "menu" }, { kind: "group", title: "Lunch" },
    { kind: "cafe", into: 2 }]);
  await tab.click(at("predict"));
  const next = await stepToQuestion(tab, /CafeMenuIterator::next\(\) hand out\?$/);
  assert.equal(next.choices[0].label, "place 0: Double Burger Basket");
  await tab.click(choiceAt(next.choices[0].value));
  const answered = await prediction(tab);
  assert.equal(answered.right, "true", answered.verdict);
  assert.match(answered.verdict, /^Right: /);
  assert.match(await callLine(tab), /CafeMenuIterator::next\(\), which hands out "Double Burger Basket"/);
  assert.deepEqual(problems, []);
  await tab.close();
});

test("page.PredictAsksBeforeItShowsAndCountsRightAnswers", async () => {
  const { tab, problems } = await freshPage();
  assert.equal((await prediction(tab)).shown, false);
  await tab.click(at("predict"));
  assert.equal((await prediction(tab)).score, "No predictions yet.");
  const hasNext = await stepToQuestion(tab, /hasNext\(\) answer\?$/);
  assert.equal(hasNext.prompt, "Predict: what will PancakehouseMenuIterator::hasNext() answer?");
  assert.deepEqual(hasNext.choices.map((choice) => choice.label), ["true", "false"]);
  assert.equal(hasNext.focusedChoice, "1", "the first choice takes the focus");
  const before = await callLine(tab);
  assert.match(before, /^Event 4 of /, "asking does not move the history");
  // Forward again while the question waits says so and moves nothing.
  await tab.click(at("step"));
  assert.match((await prediction(tab)).verdict, /^Answer the question first/);
  assert.equal(await callLine(tab), before);
  // Right, by the mouse.
  await tab.click(choiceAt(1));
  let shown = await prediction(tab);
  assert.match(await callLine(tab), /^Event 5 of .*hasNext\(\): true\./);
  assert.equal(shown.verdict, "Right: PancakehouseMenuIterator::hasNext() answers true: it finds " +
    "\"Stack-O-3\" in node 0, still to hand out.");
  assert.equal(shown.right, "true");
  assert.equal(shown.score, "1 of 1 right");
  assert.equal(shown.focused, "step");
  // Wrong, by the keyboard: Enter asks, Tab moves to the second dish, Enter answers.
  await tab.keyboard.press("Enter");
  shown = await prediction(tab);
  assert.equal(shown.prompt, "Predict: which dish will PancakehouseMenuIterator::next() hand out?");
  assert.deepEqual(shown.choices.map((choice) => choice.label).slice(0, 2),
    ["node 0: Stack-O-3", "node 1: Sausage Stack"]);
  await tab.keyboard.press("Tab");
  await tab.keyboard.press("Enter");
  shown = await prediction(tab);
  assert.equal(shown.verdict, "Not right, you chose node 1: Sausage Stack: " +
    "PancakehouseMenuIterator::next() hands out \"Stack-O-3\" from node 0.");
  assert.equal(shown.right, "false");
  assert.equal(shown.score, "1 of 2 right");
  assert.deepEqual(shown.choices.filter((choice) => choice.chosen).map((choice) => choice.value),
    [1]);
  assert.deepEqual(shown.choices.filter((choice) => choice.answer).map((choice) => choice.value),
    [0]);
  assert.ok(shown.choices.every((choice) => !choice.open), "an answered question is closed");
  assert.match(await callLine(tab), /^Event 6 of .*hands out "Stack-O-3"/);
  assert.deepEqual(problems, []);
  await tab.close();
});

test("page.DishGoesToThePlaceOfTheListChosen", async () => {
  const { tab, problems } = await freshPage();
  await buildList(tab, [{ kind: "cafe" }, { kind: "group", title: "G" }, { kind: "cafe", into: 2 }]);
  const choices = await tab.$$eval(`${at("dish-menu")} option`,
    (options) => options.map((option) => `${option.value} ${option.textContent}`));
  assert.deepEqual(choices, ["1 1. CafeMenu: 6 dishes", "3 3. CafeMenu: 6 dishes"]);
  assert.equal(await addDish(tab, { name: "Dosa", menu: "3" }),
    'CafeMenu::addItem copied "Dosa" into place 6.');
  const shown = await snapshot(tab);
  const cafes = shown.parts.filter((part) => part.kind === "cafe");
  assert.deepEqual(cafes.map((part) => dishNames(part).includes("Dosa")), [false, true]);
  await tab.click(at("remove-part"));
  assert.match(await textOf(tab, "message"), /The 1 dish added before is not in this run: Back brings it back/);
  assert.deepEqual(await listRowsOf(tab), ["1. G (MenuGroup)", "2. CafeMenu: 6 dishes"]);
  await tab.click(at("back"));
  assert.deepEqual(await listRowsOf(tab), ["1. CafeMenu: 6 dishes", "2. G (MenuGroup)",
    "3. CafeMenu: 7 dishes"], "Back brings the list and its dish back, counted as the run has it");
  await tab.click(at("back"));
  assert.deepEqual((await listRowsOf(tab)).at(-1), "3. CafeMenu: 6 dishes", "before the dish");
  assert.deepEqual(problems, []);
  await tab.close();
});

test("page.PredictBackShowsTheAnswerGivenAndAsksOnce", async () => {
  const { tab, problems } = await freshPage();
  await tab.click(at("predict"));
  await stepToQuestion(tab, /hasNext\(\) answer\?$/);
  await tab.click(choiceAt(0));
  const given = await prediction(tab);
  await stepToQuestion(tab, /next\(\) hand out\?$/);
  await tab.click(choiceAt(0));
  await tab.click(at("back"));
  const back = await prediction(tab);
  assert.equal(back.verdict, given.verdict);
  assert.deepEqual(back.choices, given.choices);
  assert.deepEqual(back.choices.find((choice) => choice.chosen)?.label, "false");
  assert.equal(back.score, "1 of 2 right");
  // Back before the first answer, and Forward again: the point answered is shown, not asked.
  await tab.click(at("back"));
  assert.equal((await prediction(tab)).asked, false);
  await tab.click(at("step"));
  assert.deepEqual(await prediction(tab), { ...back, focused: "step" });
  assert.match(await callLine(tab), /^Event 5 of /);
  assert.deepEqual(problems, []);
  await tab.close();
});

// A question belongs to the run it was asked in: a change of layout closes it and starts the new
// run's count, and Back to the run before finds its answers where they were, asked no more.
test("page.PredictQuestionBelongsToItsRunAndIsAskedOnce", async () => {
  const { tab, problems } = await freshPage();
  await tab.click(at("predict"));
  await stepToQuestion(tab, /hasNext\(\) answer\?$/);
  await tab.click(choiceAt(0));
  const answered = await prediction(tab);
  assert.match(answered.score, / of 1 right$/);
  await stepToQuestion(tab, /next\(\) hand out\?$/);
  await tab.select(at("layout"), "tree");
  const tree = await prediction(tab);
  assert.equal(tree.asked, false, "the open question went with its run");
  assert.equal(tree.score, "No predictions yet.");
  await tab.click(at("step"));
  assert.doesNotMatch((await prediction(tab)).prompt, /PancakehouseMenuIterator::next/);
  await tab.click(at("back"));
  await tab.click(at("back"));
  assert.equal((await prediction(tab)).score, answered.score, "the first run's answers are kept");
  await tab.click(at("back"));
  assert.equal((await prediction(tab)).asked, false);
  await tab.click(at("step"));
  const again = await prediction(tab);
  assert.deepEqual([again.verdict, again.score], [answered.verdict, answered.score],
    "the point answered is shown with its answer, not asked again");
  assert.deepEqual(problems, []);
  await tab.close();
});

test("page.TreeCountsThroughTheRangeAdapter", async () => {
  const { tab, problems } = await freshPage();
  await tab.select(at("layout"), "tree");
  await stepToCall(tab, /^Event \d+ of \d+\. ItemRange::begin calls/);
  let shown = await snapshot(tab);
  assert.deepEqual(shown.stack, ["countVegetarian", "ItemRange::begin", "MenuGroup::createIterator"]);
  const client = shown.source[0];
  assert.match(client.caption, /^countVegetarian · app\/DemoRun\.h, line \d+$/);
  assert.match(client.lines.find((line) => line.current).text, /std::count_if\(dishes\.begin\(\)/);
  await stepToCall(tab, /ItemRange::Iterator::operator\+\+ calls MenuGroupIterator::next/);
  shown = await snapshot(tab);
  assert.deepEqual(shown.stack.slice(0, 3),
    ["countVegetarian", "ItemRange::Iterator::operator++", "MenuGroupIterator::next"]);
  assert.match(shown.source[1].caption, /^ItemRange::Iterator::operator\+\+ · model\/ItemRange\.cpp/);
  assert.match(shown.source[1].lines.find((line) => line.current).text, /pass_->next\(\)/);
  await tab.click(at("run-all"));
  assert.ok((await textOf(tab, "output")).endsWith(expectedTree.split("\n").slice(-2).join("\n")));
  assert.deepEqual(problems, []);
  await tab.close();
});

test("page.PredictPlayAndRunToTheEndDoNotAsk", async () => {
  const { tab, problems } = await freshPage();
  await tab.click(at("predict"));
  await tab.select(at("speed"), "30");
  await tab.click(at("play"));
  await tab.waitForFunction(() => /^Event (1\d|[2-9]\d)\d* of /.test(
    document.querySelector('[data-testid="call"]').textContent), { timeout: 5000 });
  await tab.click(at("play"));
  assert.equal((await prediction(tab)).asked, false, "Play asked");
  // Stepping again asks again.
  await stepToQuestion(tab, /./);
  await tab.click(at("run-all"));
  assert.equal(await textOf(tab, "output"), expectedOutput);
  const shown = await prediction(tab);
  assert.equal(shown.asked, false, "Run to the end asked");
  assert.equal(shown.score, "No predictions yet.");
  assert.deepEqual(problems, []);
  await tab.close();
});

test("page.PredictAsksWhereADinerDishLands", async () => {
  const { tab, problems } = await freshPage();
  await tab.click(at("predict"));
  // An add while a question waits asks about the add in its place.
  await stepToQuestion(tab, /hasNext\(\) answer\?$/);
  assert.match(await callLine(tab), /^Event 4 of /);
  assert.equal(await addDish(tab, { name: "Chicken ToGo" }), "", "the add is told before asked");
  const asked = await prediction(tab);
  assert.equal(asked.prompt, "Predict: in which place will DinerMenu::addItem put \"Chicken ToGo\"?");
  const offered = asked.choices.map((choice) => choice.value);
  const { objects } = runLog(demoLog).trace;
  const free = objects.find((object) => object.kind.name === "diner").cells
    .flatMap((cell, place) => (cell.occupied ? [] : [place]));
  assert.deepEqual(offered, free, "every free place, and no other");
  assert.match(await callLine(tab), /^Event 4 of /, "the add is not shown before it is answered");
  // The place itself, clicked in the diner's drawing, is the answer.
  await tab.click(`${at("diner")} [data-place="1"]`);
  const shown = await prediction(tab);
  assert.match(shown.verdict, /^Right: DinerMenu::addItem put "Chicken ToGo" in place 1: its key /);
  assert.equal(await textOf(tab, "message"), "DinerMenu::addItem put \"Chicken ToGo\" in place 1.");
  // An add to the cafe goes where its count says: nothing to guess.
  assert.equal(await addDish(tab, { name: "Pea Soup", menu: "cafe" }),
    "CafeMenu::addItem copied \"Pea Soup\" into place 6.");
  assert.equal((await prediction(tab)).asked, false);
  assert.deepEqual(problems, []);
  await tab.close();
});

test("page.PredictAsksWhichChildTheTreeTurnsTo", async () => {
  const { tab, problems } = await freshPage();
  await tab.select(at("layout"), "tree");
  await tab.click(at("predict"));
  const asked = await stepToQuestion(tab, /which child/);
  assert.equal(asked.prompt, "Predict: which child will MenuGroupIterator::hasNext turn to next?");
  assert.deepEqual(asked.choices.map((choice) => choice.label).slice(0, 3),
    ["row 0: All menus (MenuGroup)", "row 1: PancakehouseMenu: 6 dishes",
      "row 2: Lunch (MenuGroup)"]);
  await tab.keyboard.press("Tab");
  await tab.keyboard.press("Enter");
  const shown = await prediction(tab);
  assert.match(shown.verdict, /^Right: MenuGroupIterator::hasNext turns to "PancakehouseMenu: 6 /);
  assert.match(await callLine(tab), /calls PancakehouseMenu::createIterator\(\)/);
  // The next child is asked about when the walk turns to it: the cafe, inside Lunch.
  const cafe = await stepToQuestion(tab, /which child/);
  await tab.click(choiceAt(2));
  assert.match((await prediction(tab)).verdict,
    /^Not right, you chose row 2: Lunch \(MenuGroup\): .* "CafeMenu: 6 dishes" \(row 3\)/);
  assert.equal(cafe.choices.length, nativeTree().objects[treeObjectOf(nativeTree())].cells.length,
    "a choice for each row of the outline");
  assert.deepEqual(problems, []);
  await tab.close();
});

// In the tree, what the group's hasNext() answers is asked where it returns, once the child it
// asked has answered, never where it begins.
test("page.PredictAsksWhatTheGroupAnswersWhereItReturns", async () => {
  const { tab, problems } = await freshPage();
  await tab.select(at("layout"), "tree");
  await tab.click(at("predict"));
  const asked = await stepToQuestion(tab, /MenuGroupIterator::hasNext\(\) answer\?$/);
  assert.deepEqual(asked.choices.map((choice) => choice.label), ["true", "false"]);
  assert.match(await callLine(tab),
    /MenuGroupIterator::hasNext calls PancakehouseMenuIterator::hasNext\(\): true\./);
  await tab.click(choiceAt(1));
  assert.match((await prediction(tab)).verdict, /^Right: MenuGroupIterator::hasNext\(\) answers true/);
  assert.match(await callLine(tab),
    /\. MenuGroupIterator::hasNext\(\) returns to Waiter::printMenu: true\./);
  assert.deepEqual(problems, []);
  await tab.close();
});

// An address the page wrote before a call that makes others had a point where it begins (log
// format 3) opens where it did: just after the same end of the same run, its call line and output
// those of that point of the run's trace in the native dump; the page then writes it in its own
// format, which opens the same. The address is the old session over the demo made again
// (web/test/format3.mjs), and the one that page wrote (format3-address.json) standing in its last
// run, a list of one's own that holds no menu of the demo.
test("page.Format3AddressOpensAsItDid", async () => {
  const old = madeAgain();
  // In the last run, just after the group's second hasNext().
  const lists = old.runs.length - 1;
  const listsAt = endAt(old.runs[lists], { function: "MenuGroupIterator::hasNext", nth: 2 }) + 1;
  const addresses = [
    [addressMadeAgain(old), old.point],
    [`${format3.address.split(".")[0]}.${lists}.${listsAt}`, [lists, listsAt]],
  ];
  for (const [address, [run, ends]] of addresses) {
    // Just after the same end, before any call that begins after it.
    const made = indexTrace(old.runs[run].trace);
    const position = pointOf(old.runs[run], ends);
    const { tab, problems } = await freshPage(address);
    assert.equal(await textOf(tab, "message"), "", address);
    const shown = await snapshot(tab);
    const stoodAt = old.runs[run].ends[ends - 1];
    assert.equal(shown.call, say("callLine", { entry: stoodAt, position,
      length: made.events.length, objects: made.objects }));
    assert.ok(shown.call.includes(`${stoodAt.function}()`), shown.call);
    assert.equal(shown.output, made.events.slice(0, position)
      .filter((event) => event.type === "write").map((event) => event.text).join(""));
    assert.equal(shown.layout, old.runs[run].config.layout);
    const written = await heldBy(shown.hash);
    assert.ok(written.log.actions.every((action) => action.after === undefined &&
      action.from === undefined), "its numbers count ends, as the address's did");
    const again = await freshPage(shown.hash.slice(1));
    assert.deepEqual(await snapshot(again.tab), shown);
    assert.deepEqual(problems, []);
    assert.deepEqual(again.problems, []);
    await again.tab.close();
    await tab.close();
  }
});

test("page.AnswersWhatALearnerAsks", async () => {
  const { tab, problems } = await freshPage();
  const answer = (id) => tab.$eval(at(id), (found) => {
    found.open = true;
    return found.textContent;
  });
  assert.match(await answer("answer-no-iterator"), /writes a line to\s+standard output and returns null/);
  assert.equal(await tab.$eval('[data-role="plain-menu-listing"]', (found) => found.textContent),
    oops + header);
  const adapter = await answer("answer-adapter");
  assert.match(adapter, /countVegetarian · app\/DemoRun\.h, line \d+/);
  assert.match(adapter, /return std::count_if\(dishes\.begin\(\), dishes\.end\(\),/);
  assert.match(await answer("answer-loop"), /one type known only at run time,\s+MenuIterator/);
  assert.deepEqual(problems, []);
  await tab.close();
});

// A line of a text as a failure quotes it: in quotes, tabs shown as \t; past its end, said so.
const quoted = (line) =>
  (line === undefined ? "(no line: the text has ended)" : JSON.stringify(line));

// Each picture in docs/ taken again by the steps that made it, into the folder of the page test's
// screenshot: the text shown in it must be the text saved beside the picture in docs/.
for (const picture of pictures) {
  test(`page.PictureShowsTodaysText/${picture.name}`, async () => {
    const today = path.dirname(screenshotPath);
    const { lines, problems } = await takePicture(browser.browser, picture, today);
    const savedFile = `docs/${picture.name}.txt`;
    assert.ok(existsSync(path.join(repository, savedFile)),
      `${savedFile} is missing; make the pictures again: ${remakeCommand}`);
    const saved = readFileSync(path.join(repository, savedFile), "utf8").replace(/\n$/, "")
      .split("\n");
    const differs = [...Array(Math.max(saved.length, lines.length)).keys()]
      .find((line) => saved[line] !== lines[line]);
    if (differs !== undefined) {
      assert.fail(`docs/${picture.name}.png does not show what the page shows now: line ` +
        `${differs + 1} of ${savedFile} is\n  ${quoted(saved[differs])}\nwhere the page now ` +
        `shows\n  ${quoted(lines[differs])}\n(today's picture and text are in ` +
        `${path.relative(repository, today)}). Make the pictures again: ${remakeCommand}`);
    }
    assert.deepEqual(problems, []);
  });
}

const accessibilityViews = [
  { label: "Components", async reach(tab) { await stepToCall(tab, /DinerMenuIterator::hasNext/); } },
  { label: "Tree", async reach(tab) {
    await tab.select(at("layout"), "tree");
    await stepToCall(tab, /MenuGroupIterator::hasNext/, 2);
  } },
  { label: "OwnList", async reach(tab) {
    await buildList(tab, [{ kind: "menu" }, { kind: "group", title: "Lunch" },
      { kind: "diner", into: 2 }]);
    await stepToCall(tab, /DinerMenuIterator::next/);
    for (const id of ["answer-no-iterator", "answer-adapter", "answer-loop"]) {
      await tab.$eval(at(id), (found) => { found.open = true; });
    }
  } },
  { label: "PredictAsking", async reach(tab) {
    await tab.select(at("layout"), "tree");
    await tab.click(at("predict"));
    await stepToQuestion(tab, /which child/);
  } },
  { label: "PredictAnswered", async reach(tab) {
    await tab.click(at("predict"));
    await addDish(tab, { name: "Chicken ToGo" });
    await tab.click(choiceAt(0));
    await tab.click(at("step"));
  } },
  { label: "Refusal", async reach(tab) {
    await addDish(tab, { name: "Chicken ToGo" });
    assert.equal(await addDish(tab, { name: "Soup", price: "3,5" }), priceRule);
  } },
];

for (const { label, reach } of accessibilityViews) {
  test(`page.NoAccessibilityViolation/${label}`, async () => {
    const { tab, problems } = await freshPage();
    await reach(tab);
    const violations = await accessibilityViolations(tab);
    assert.deepEqual(violations, [], `axe found:\n${violations.join("\n")}`);
    assert.deepEqual(problems, []);
    await tab.close();
  });
}

// What stands out of a page as wide as the window: every element wider than the document, but
// those inside a box that scrolls sideways, and every box that scrolls without saying so.
function overflowing(tab) {
  return tab.evaluate(() => {
    const width = document.documentElement.clientWidth;
    const scrolls = (found) => ["auto", "scroll"].includes(getComputedStyle(found).overflowX);
    const clipped = (found) => {
      for (let above = found.parentElement; above !== null; above = above.parentElement) {
        if (getComputedStyle(above).overflowX !== "visible") return true;
      }
      return false;
    };
    const name = (found) => found.dataset.testid ?? `${found.tagName.toLowerCase()}` +
      (found.className && typeof found.className === "string" ? `.${found.className}` : "");
    const found = [];
    if (document.documentElement.scrollWidth > width) {
      found.push(`the document scrolls: ${document.documentElement.scrollWidth} > ${width}`);
    }
    for (const shown of document.body.querySelectorAll("*")) {
      if (clipped(shown) || shown.closest(".visually-hidden") !== null) continue;
      const box = shown.getBoundingClientRect();
      if (box.right > width + 0.5) found.push(`${name(shown)} reaches ${box.right} of ${width}`);
      if (shown.scrollWidth > shown.clientWidth + 1 && shown.clientWidth > 0 && !scrolls(shown) &&
          getComputedStyle(shown).overflowX === "visible" && shown.scrollWidth > width) {
        found.push(`${name(shown)} is ${shown.scrollWidth} wide in ${width}`);
      }
    }
    return found;
  });
}

// A window of 1280 by 1000 at 200% zoom is 640 by 500: Forward, pressed again and again, leaves the
// window where it was, so the controls stay in view.
test("page.ForwardKeepsTheControlsInView", async () => {
  const { tab, problems } = await freshPage();
  await tab.setViewport({ width: 640, height: 500, deviceScaleFactor: 2 });
  await tab.$eval(at("step"), (button) => button.scrollIntoView({ block: "center" }));
  const before = await tab.evaluate(() => window.scrollY);
  await clickTimes(tab, "step", 30);
  assert.equal(await tab.evaluate(() => window.scrollY), before);
  const box = await tab.$eval(at("step"), (button) => button.getBoundingClientRect().toJSON());
  assert.ok(box.top >= 0 && box.bottom <= 500, `Forward lies at ${box.top}..${box.bottom}`);
  assert.deepEqual(problems, []);
  await tab.close();
});

// Every word of a cell's name that is split over two lines though the cell's line has room for
// it whole: a word longer than the line wraps, and only such a word.
function brokenNames(tab) {
  return tab.$$eval(".cell .name", (names) => names.flatMap((name) => {
    const text = name.firstChild;
    if (text === null || text.nodeType !== Node.TEXT_NODE) return [];
    const cell = name.closest(".cell");
    const style = getComputedStyle(cell);
    const room = cell.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
    const broken = [];
    for (const word of text.data.matchAll(/\S+/g)) {
      const range = document.createRange();
      range.setStart(text, word.index);
      range.setEnd(text, word.index + word[0].length);
      const rects = [...range.getClientRects()];
      const lines = new Set(rects.map((rect) => Math.round(rect.top)));
      const width = rects.reduce((sum, rect) => sum + rect.width, 0);
      if (lines.size > 1 && width <= room) {
        broken.push(`"${word[0]}" of "${text.data}" on ${lines.size} lines`);
      }
    }
    return broken;
  }));
}

// A name as long as a name may be, of wide letters, with no blank to break its line at.
const longestWord = "WMW".repeat(21);

// Each screen by its width in CSS pixels; 1280 px at 200% zoom is 640 of them, at twice the
// density.
const screens = [{ label: "320", width: 320 }, { label: "400", width: 400 },
  { label: "1280", width: 1280 }, { label: "1280At200Percent", width: 640, scale: 2 }];

for (const { label, width, scale = 1 } of screens) {
  test(`page.FitsAScreen/${label}`, async () => {
    const { tab, problems } = await freshPage();
    await tab.setViewport({ width, height: 900, deviceScaleFactor: scale });
    await addDish(tab, { name: "Double Bacon Portabella Sandwich" });
    for (const menu of ["cafe", "diner"]) {
      assert.doesNotMatch(await addDish(tab, { name: longestWord, menu }), /refuse/i, menu);
      assert.deepEqual(await overflowing(tab), [], `just after the add to the ${menu}`);
    }
    await stepToCall(tab, /DinerMenuIterator::hasNext/, 3);
    assert.deepEqual(await overflowing(tab), []);
    assert.deepEqual(await brokenNames(tab), [], "with the long name drawn");
    // So does a question that offers the long name as a choice, answered.
    await tab.click(at("predict"));
    const asked = await stepToQuestion(tab, /DinerMenuIterator::next\(\) hand out\?$/);
    assert.ok(asked.choices.some((choice) => choice.label.endsWith(longestWord)), asked.prompt);
    assert.deepEqual(await overflowing(tab), [], "asking");
    await tab.click(choiceAt(asked.choices[0].value));
    assert.deepEqual(await overflowing(tab), [], "answered");
    await tab.click(at("predict"));
    // The list's builder, shown in its layout, fits too, with a title as long as a title may be.
    await buildList(tab, [{ kind: "group", title: longestWord.slice(0, 40) },
      { kind: "diner", into: 1 }]);
    assert.deepEqual(await overflowing(tab), [], "with the list's builder");
    await tab.select(at("layout"), "components");
    assert.deepEqual(await tab.$eval(at("output"), (pane) => getComputedStyle(pane).overflowX),
      "auto");
    assert.deepEqual(await brokenNames(tab), []);
    await tab.screenshot({ path: path.join(path.dirname(screenshotPath), `page-${label}.png`),
      fullPage: true });
    // Tab from the top reaches every control shown, the form's included (the list's builder is
    // hidden in this layout).
    const shown = "button:not([hidden] *), select:not([hidden] *), input:not([hidden] *)";
    const controls = await tab.$$eval(shown, (found) => found.length);
    const reached = new Set();
    await tab.evaluate(() => { document.activeElement?.blur(); window.scrollTo(0, 0); });
    for (let presses = 0; presses < controls * 3 && reached.size < controls; ++presses) {
      await tab.keyboard.press("Tab");
      const index = await tab.evaluate((selector) =>
        [...document.querySelectorAll(selector)].indexOf(document.activeElement), shown);
      if (index !== -1) reached.add(index);
    }
    const missed = await tab.$$eval(shown, (found, seen) => found
      .filter((_, index) => !seen.includes(index))
      .map((control) => control.dataset.testid ?? control.outerHTML), [...reached]);
    assert.deepEqual(missed, []);
    assert.deepEqual(problems, []);
    await tab.close();
  });
}

// ---- Where runs meet, and at the page's limits ----

// An address made here as the page writes one: its log in JSON, deflated, and its point.
const addressOfLog = (log, point) => addressOf({ predict: false, ...log }, point);

test("page.LayoutSelectIsTheSessionsAfterForwardIntoAnotherRun", async () => {
  const { tab, problems } = await freshPage();
  await clickTimes(tab, "step", 5);
  await tab.select(at("layout"), "tree");
  await tab.click(at("back"));
  assert.equal(await tab.$eval(at("layout"), (select) => select.value), "components");
  await tab.click(at("step"));
  assert.equal(await tab.$eval(at("layout"), (select) => select.value), "tree",
    "the tree's run is drawn, and the select says so");
  await tab.click(at("reset"));
  assert.match(await textOf(tab, "message"), /^Back to the demo's contents/);
  assert.equal(await tab.$eval(at("layout"), (select) => select.value), "tree",
    "Reset starts the tree's run anew");
  assert.equal((await heldBy(await addressIn(tab))).log.actions.at(-1).layout, "tree");
  assert.deepEqual(problems, []);
  await tab.close();
});

test("page.LayoutChosenFromTheKeyboardStartsOneRun", async () => {
  const { tab, problems } = await freshPage();
  await tab.focus(at("layout"));
  await tab.keyboard.press("ArrowDown");
  await tab.keyboard.press("ArrowDown");
  assert.deepEqual((await heldBy(await addressIn(tab))).log.actions, [], "no run at an arrow");
  await tab.keyboard.press("ArrowUp");
  await tab.keyboard.press("Enter");
  const { actions } = (await heldBy(await addressIn(tab))).log;
  assert.deepEqual(actions.map((action) => action.layout), ["tree"], "one run, at Enter");
  assert.deepEqual(problems, []);
  await tab.close();
});

// Whatever answers a log holds, the page opens it drawable and scores only those asked.
const answersNoRunAsked = [
  { label: "AtAPointThatAsksNothing", answers: [{ run: 0, position: 0, choice: 1 }], point: [0, 1] },
  { label: "TwoAtOnePoint", answers: [{ run: 0, position: 5, choice: 0 }, { run: 0, position: 5, choice: 1 }], point: [0, 6], kept: 1 },
  { label: "PastTheRunsEnd", answers: [{ run: 0, position: 500, choice: 0 }], point: [0, 6] },
  { label: "ChoiceNotOffered", answers: [{ run: 0, position: 5, choice: 99 }], point: [0, 6] },
];

for (const { label, answers, point, kept = 0 } of answersNoRunAsked) {
  test(`page.AnswerNoRunAskedIsDroppedAndNotScored/${label}`, async () => {
    const fragment = await addressOfLog({ actions: [], answers, predict: true }, point);
    const { tab, problems } = await freshPage(fragment);
    assert.match(await callLine(tab),
      new RegExp(`^Event ${point[1]} of ${runLog(demoLog).trace.events.length}\\. `));
    assert.match(await textOf(tab, "message"), /that no question of (its|their) run asked/);
    assert.equal(await textOf(tab, "score"), kept === 0 ? "No predictions yet." : "1 of 1 right");
    assert.equal((await heldBy(await addressIn(tab))).log.answers.length, kept);
    assert.deepEqual(problems, []);
    await tab.close();
  });
}

test("page.AddressWhoseAddsCannotBeRunIsRefusedNamingWhy", async () => {
  const soup = { do: "add", after: 0, keep: 0, to: "cafe", dish: dish("Soup") };
  for (const [actions, why] of [
    [[{ ...soup, keep: 2 }], /keeps 2 dishes added before it, and 0 were/],
    [[{ ...soup, to: "bistro" }], /"bistro"/],
  ]) {
    const { tab, problems } = await freshPage(await addressOfLog({ actions, answers: [] }, [1, 0]));
    assert.match(await textOf(tab, "message"), why);
    assert.deepEqual(problems, []);
    await tab.close();
  }
});

test("page.RunCutShortSaysSoAndAsksNothingThere", async () => {
  const { tab, problems } = await freshPage();
  await clickTimes(tab, "step", 5);
  await tab.click(at("predict"));
  await tab.click(at("step"));
  assert.match(await textOf(tab, "question"), /which dish will/, "asked while the run goes on");
  await tab.click(at("choice"));
  await tab.select(at("layout"), "tree");
  await tab.click(at("back"));
  assert.match(await textOf(tab, "cut-short"),
    /^This run ends here: the Waiter was given the tree of MenuGroups anew\. Forward goes on/);
  assert.match(await textOf(tab, "seek-at"), /^6 of 6: here the Waiter was given the tree/);
  assert.equal(await tab.$eval(at("seek"), (slider) => slider.max), "6");
  assert.match(await tab.$eval(at("run-all"), (button) => button.title), /cut short/);
  await tab.click(at("step"));
  assert.equal(await tab.$eval(at("layout"), (select) => select.value), "tree",
    "Forward goes on into the next run, asking nothing about a call the run never made");
  assert.equal(await tab.$eval(at("cut-short"), (shown) => shown.hidden), true);
  assert.deepEqual(problems, []);
  await tab.close();
});

test("page.PredictIsKeptByTheAddress", async () => {
  const { tab, problems } = await freshPage();
  await clickTimes(tab, "step", 5);
  await tab.click(at("predict"));
  await tab.click(at("step"));
  await tab.click(at("choice"));
  await tab.reload();
  await tab.waitForSelector('body[data-ready="true"]', { timeout: 10000 });
  assert.equal(await tab.$eval(at("predict"), (box) => box.checked), true);
  assert.equal(await textOf(tab, "score"), "1 of 1 right");
  assert.deepEqual(problems, []);
  await tab.close();
});

test("page.ReloadRightAfterAnAddKeepsIt", async () => {
  const { tab } = await freshPage();
  await tab.$eval(at("dish-name"), (field) => { field.value = "Dosa"; });
  // Pressed, and the page reloaded at once, while the run of the add is still being made.
  await tab.clickNow(at("add-dish"));
  await tab.reload();
  await tab.waitForSelector('body[data-ready="true"]', { timeout: 10000 });
  await idle(tab);
  assert.equal((await heldBy(await addressIn(tab))).log.actions[0]?.dish.name, "Dosa");
  await tab.click(at("run-all"));
  assert.match(await textOf(tab, "output"), /\n {3}Dosa - /);
  await tab.close();
});

test("page.FormWithNoMenuToAddToSaysSo", async () => {
  const { tab, problems } = await freshPage();
  // The demo's form starts on the kind whose row says so, wherever its row stands.
  const [startsOn] = dumped("--facts").kinds.filter((kind) => kind.formDefault);
  assert.equal(await tab.$eval(at("dish-menu"), (choice) => choice.value), startsOn.name);
  await tab.select(at("layout"), "custom");
  assert.equal(await tab.$eval(at("add-dish"), (button) => button.disabled), true);
  assert.match(await textOf(tab, "no-menu"), /^Your list holds no menu of dishes/);
  await tab.select(at("part-kind"), "cafe");
  await tab.click(at("add-part"));
  assert.equal(await tab.$eval(at("add-dish"), (button) => button.disabled), false);
  assert.equal(await tab.$eval(at("no-menu"), (note) => note.hidden), true);
  assert.deepEqual(problems, []);
  await tab.close();
});

test("page.ListRefusalIsToldBesideTheBuilder", async () => {
  const { tab } = await freshPage();
  await tab.select(at("layout"), "custom");
  await setField(tab, "group-title", "");
  await tab.select(at("part-kind"), "group");
  await tab.click(at("add-part"));
  const placed = await tab.evaluate(() => {
    const message = document.querySelector('[data-testid="message"]');
    const box = message.getBoundingClientRect();
    return { inBuilder: message.closest('[data-testid="list-builder"]') !== null,
      inView: box.top >= 0 && box.bottom <= window.innerHeight, text: message.textContent };
  });
  assert.deepEqual({ ...placed, text: undefined }, { inBuilder: true, inView: true, text: undefined }, placed.text);
  await tab.close();
});

// The largest session the page admits, built by its own form one dish at a time: 2,000 dishes in
// the tree, with predictions on. Figures, printed, not asserted as times: the JavaScript heap
// after 200 and 2,000 adds, the longest the page's main thread was held while the runs were made,
// and what a press costs within a run and across runs. What is asserted is what holds on any
// machine: presses made while a run is being made are dropped, not queued.
test("page.LargestSessionByTheFormFigures", { timeout: 30 * 60 * 1000 }, async (t) => {
  const { tab, problems } = await freshPage();
  const cdp = await tab.createCDPSession();
  const heap = async () => {
    await cdp.send("HeapProfiler.collectGarbage");
    return (await cdp.send("Runtime.getHeapUsage")).usedSize / (1 << 20);
  };
  await tab.select(at("layout"), "tree");
  await tab.click(at("predict"));
  await tab.evaluate(() => {
    globalThis.longestTask = 0;
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) {
        globalThis.longestTask = Math.max(globalThis.longestTask, entry.duration);
      }
    }).observe({ type: "longtask" });
  });
  // In pieces of 20 adds, each one call into the tab.
  const addUpTo = async (count) => {
    for (let to = 20; to <= count; to += 20) await addPiece(to);
  };
  const addPiece = (count) => tab.evaluate(async (total) => {
    const form = document.querySelector('[data-testid="add-form"]');
    const idleAgain = () => new Promise((resolve) => {
      const check = () => (document.body.dataset.busy === undefined ? resolve() : setTimeout(check, 2));
      check();
    });
    form.elements.menu.value = "pancakehouse";
    for (let added = form.dataset.added ? Number(form.dataset.added) : 0; added < total; ++added) {
      form.elements.name.value = `Dish ${added + 1}`;
      form.requestSubmit();
      await idleAgain();
      form.dataset.added = String(added + 1);
    }
  }, count);
  const started = Date.now();
  await addUpTo(200);
  const at200 = await heap();
  await addUpTo(2000);
  const at2000 = await heap();
  const building = (Date.now() - started) / 1000;
  assert.match(await textOf(tab, "message"), /"Dish 2000"/);
  const longest = await tab.evaluate(() => globalThis.longestTask);

  // Presses timed in the page, each from the press to the frame that shows it, with predicting
  // off, so that each Forward moves.
  await tab.click(at("predict"));
  const timings = await tab.evaluate(async () => {
    const frame = () => new Promise((resolve) => requestAnimationFrame(() => resolve(performance.now())));
    const idleAgain = () => new Promise((resolve) => {
      const check = () => (document.body.dataset.busy === undefined ? resolve() : setTimeout(check, 2));
      check();
    });
    const button = (id) => document.querySelector(`[data-testid="${id}"]`);
    const pressed = async (id) => {
      await frame();
      const start = performance.now();
      button(id).click();
      await idleAgain();
      return (await frame()) - start;
    };
    const measured = { within: [], across: [], slider: [] };
    // The last run goes on from its add to the end of the listing: Forward and Back move within it.
    for (let press = 0; press < 20; ++press) measured.within.push(await pressed("step"));
    for (let press = 0; press < 20; ++press) measured.within.push(await pressed("back"));
    // Back over an add and Forward into the next run, once each after the page was idle, the runs
    // next to it made ahead of time.
    for (let press = 0; press < 5; ++press) {
      const seek = button("seek");
      seek.value = seek.min;
      seek.dispatchEvent(new Event("input"));
      await idleAgain();
      await new Promise((resolve) => { setTimeout(resolve, 1500); });
      measured.across.push(await pressed("back"));
      await new Promise((resolve) => { setTimeout(resolve, 1500); });
      measured.across.push(await pressed("step"));
    }
    const seek = button("seek");
    for (let jump = 0; jump < 10; ++jump) {
      await frame();
      const start = performance.now();
      seek.value = String(Number(seek.min) + Math.floor(((jump % 2) * 0.9 + 0.05) * (seek.max - seek.min)));
      seek.dispatchEvent(new Event("input"));
      await idleAgain();
      measured.slider.push((await frame()) - start);
    }
    // Back pressed 30 times at once at the start of a run: the first goes into the run before,
    // and those that come while a run is made are dropped.
    seek.value = seek.min;
    seek.dispatchEvent(new Event("input"));
    await idleAgain();
    const runOf = async () => {
      while (document.body.dataset.addressPending !== undefined) await frame();
      return Number(location.hash.split(".").at(-2));
    };
    const before = await runOf();
    for (let press = 0; press < 30; ++press) button("back").click();
    await idleAgain();
    measured.afterPresses = { before, after: await runOf() };
    return measured;
  });
  const median = (times) => [...times].sort((a, b) => a - b)[Math.floor(times.length / 2)];
  const figures = (times) =>
    `median ${median(times).toFixed(1)} ms, worst ${Math.max(...times).toFixed(1)} ms`;
  t.diagnostic(`2,000 dishes added by the form in ${building.toFixed(0)} s; JavaScript heap ` +
    `${at200.toFixed(1)} MB after 200 adds, ${at2000.toFixed(1)} MB after 2,000`);
  t.diagnostic(`longest task of the page's main thread while adding: ${longest.toFixed(0)} ms`);
  t.diagnostic(`Forward and Back within a run: ${figures(timings.within)}`);
  t.diagnostic(`across a run boundary, once after idle: ${figures(timings.across)}`);
  t.diagnostic(`a jump by the slider within the run: ${figures(timings.slider)}`);
  const { before, after: afterPresses } = timings.afterPresses;
  t.diagnostic(`30 Backs at once at the start of run ${before}: to run ${afterPresses}`);
  // The run before was made ahead, the one before that was being made: the rest were dropped.
  assert.ok(before - afterPresses >= 1 && before - afterPresses <= 2, `${before} → ${afterPresses}`);
  assert.ok(at2000 < 300, `${at2000} MB`);
  assert.deepEqual(problems, []);
  await tab.close();
});
