// The browser page in a real Chromium, driven through the controls a person uses. Run it from this
// folder with `npm test` once `cmake --workflow --preset web` has built build/web/index.html.
import assert from "node:assert/strict";
import { readFileSync, statSync } from "node:fs";
import path from "node:path";
import { after, before, test } from "node:test";

import { openPage, pagePath, repository, startBrowser } from "./browser.mjs";

const expectedOutput = readFileSync(path.join(repository, "tests/expected_output.txt"), "utf8");
const expectedTree = readFileSync(path.join(repository, "tests/expected_tree_output.txt"), "utf8");
const screenshotPath = process.env.MENU_TEST_SCREENSHOT ??
  path.join(repository, "build/web/page-test.png");

// The demo's diner, place by place, as its documented hashing puts the six dishes.
const demoDinerPlaces = new Map([
  [3, "BBQ chicken"], [4, "Veggie Lunch"], [6, "Pork Chop Special"],
  [8, "Chicken-fried Steak"], [12, "Rib-eye Special"], [19, "Super Veggie Lunch"],
]);
const callsInTheDemo = 69;

let browser;
before(async () => { browser = await startBrowser(); });
after(async () => { await browser?.close(); });

const at = (id) => `[data-testid="${id}"]`;

function assertIncludes(text, part) {
  assert.ok(text.includes(part), `${JSON.stringify(part)} is not in:\n${text}`);
}

async function freshPage() {
  return openPage(browser.browser);
}

function textOf(tab, id) {
  return tab.$eval(at(id), (found) => found.textContent);
}

function dinerPlaces(tab) {
  return tab.$$eval(`${at("diner")} [data-place]`, (places) => places.map((place) => ({
    place: Number(place.dataset.place),
    name: place.querySelector(".name").textContent,
    occupied: !place.classList.contains("free"),
  })));
}

// What the page shows of every menu and of the output: a refusal must leave all of it as it was.
function everythingShown(tab) {
  return tab.evaluate(() => ({
    output: document.querySelector('[data-testid="output"]').textContent,
    parts: [...document.querySelectorAll("[data-part]")].map((part) => part.textContent),
  }));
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

async function stepsToEnd(tab) {
  const outputs = [await textOf(tab, "output")];
  while (!(await tab.$eval(at("step"), (button) => button.disabled))) {
    await tab.click(at("step"));
    outputs.push(await textOf(tab, "output"));
  }
  return outputs;
}

test("page.LoadsFromTheFileSystemWithNoConsoleError", async (t) => {
  const { tab, problems } = await freshPage();
  assert.deepEqual(problems, []);
  assert.equal(await textOf(tab, "output"), "");
  const places = await dinerPlaces(tab);
  assert.equal(places.length, 20);
  for (const { place, name, occupied } of places) {
    assert.equal(name, demoDinerPlaces.get(place) ?? "----", `place ${place}`);
    assert.equal(occupied, demoDinerPlaces.has(place), `place ${place}`);
  }

  const bytes = statSync(pagePath).size;
  assert.ok(bytes < 1_000_000, `the page is ${bytes} bytes`);
  const ready = await tab.evaluate(
    () => performance.getEntriesByName("menu-page-ready")[0].startTime);
  t.diagnostic(`page ${bytes} bytes, ready ${ready.toFixed(0)} ms after navigation began`);
  await tab.close();
});

test("page.RunToTheEndWritesTheDemosOutput", async () => {
  const { tab, problems } = await freshPage();
  await tab.click(at("run-all"));
  assert.equal(await textOf(tab, "output"), expectedOutput);
  assert.match(await textOf(tab, "call"), new RegExp(`^Call ${callsInTheDemo}\\. `));
  assert.deepEqual(problems, []);
  await tab.close();
});

test("page.StepsBackAndForwardGiveTheSameOutput", async () => {
  const { tab, problems } = await freshPage();
  const outputs = await stepsToEnd(tab);
  assert.equal(outputs.length, callsInTheDemo + 1);
  assert.equal(outputs.at(-1), expectedOutput);
  outputs.slice(1).forEach((shown, call) => {
    assert.ok(shown.startsWith(outputs[call]), `call ${call + 1} changed what was written before`);
  });

  const back = 25;
  for (let undone = 1; undone <= back; ++undone) {
    await tab.click(at("back"));
    assert.equal(await textOf(tab, "output"), outputs.at(-1 - undone), `after ${undone} back`);
  }
  const again = await stepsToEnd(tab);
  assert.deepEqual(again, outputs.slice(-1 - back));
  assert.deepEqual(problems, []);
  await tab.close();
});

test("page.EachCallMarksWhatItReadsAndCountsItsSteps", async () => {
  const { tab } = await freshPage();
  const touched = (part) => tab.$$eval(`${at(part)} .cell.touched`,
    (cells) => cells.map((cell) => Number(cell.dataset.place)));
  // Banner, greeting, createIterator, hasNext, next, print, then hasNext at position 1.
  for (let call = 1; call <= 7; ++call) await tab.click(at("step"));
  assert.deepEqual(await touched("pancakehouse"), [0, 1]);
  assert.match(await textOf(tab, "call"), /walks 2 nodes from the head to position 1: true\. Steps: 2; this pass: 4\.$/);

  // The diner's first hasNext scans from place 0 to its first dish, in place 3.
  for (let call = 8; call <= 44; ++call) await tab.click(at("step"));
  assert.deepEqual(await touched("diner"), [0, 1, 2, 3]);
  assert.match(await textOf(tab, "call"), /DinerMenuIterator checks places 0 to 3 .*: true\. Steps: 4;/);

  await tab.click(at("run-all"));
  const passes = await tab.$$eval("[data-part] .state", (states) => states.map((state) => state.textContent));
  assert.deepEqual(passes.slice(0, 4), [
    "pass done: 48 steps for 6 dishes",
    "count 6 · pass done: 13 steps for 6 dishes",
    "pass done: 40 steps for 6 dishes",
    "pass done: 3 steps for 1 dish",
  ]);
  await tab.close();
});

test("page.DinerDishesLandAndAreListedWhereTheMenuPutsThem", async () => {
  const { tab, problems } = await freshPage();
  // The same first six characters as "Chicken-fried Steak", in place 8: 8 + 13 is place 1.
  assert.equal(await addDish(tab, { name: "Chicken ToGo" }),
    'DinerMenu::addItem put "Chicken ToGo" in place 1.');
  assert.equal(await textOf(tab, "probe"), "key 1,100,110,268" + "first place 8" +
    "step 55,005,513, which moves 13 places round the table" + "places tried: 8, 1" +
    "lands in place 1");
  // A step that is a multiple of 20 never leaves place 19, which is taken.
  assert.equal(await addDish(tab, { name: "Super Veggie Lunch" }),
    'DinerMenu::addItem put "Super Veggie Lunch" in place 0.');
  assert.match(await textOf(tab, "probe"),
    /places tried: 19none of them free: falls back to the first free place from 0, 0$/);

  let places = await dinerPlaces(tab);
  assert.equal(places[1].name, "Chicken ToGo");
  assert.equal(places[0].name, "Super Veggie Lunch");
  await tab.click(at("run-all"));
  const listing = (await textOf(tab, "output")).split("\nOn this menu we have...\n")[3];
  const listed = listing.split("\n").filter((line) => line.startsWith("   "))
    .map((line) => line.slice(3, line.indexOf(" - ")));
  assert.deepEqual(listed, places.filter((place) => place.occupied).map((place) => place.name));

  for (let dish = 1; dish <= 12; ++dish) {
    assert.match(await addDish(tab, { name: `Dish ${dish}` }), /^DinerMenu::addItem put /);
  }
  places = await dinerPlaces(tab);
  assert.deepEqual(places.filter((place) => !place.occupied), []);
  const before = await everythingShown(tab);
  assert.equal(await addDish(tab, { name: "One too many" }),
    'DinerMenu::addItem refused "One too many": all 20 places are taken.');
  assert.match(await textOf(tab, "probe"), /the table is full$/);
  assert.deepEqual(await everythingShown(tab), before);
  assert.deepEqual(problems, []);
  await tab.close();
});

test("page.DishAddedDuringAPassIsListedAndBackKeepsIt", async () => {
  const { tab } = await freshPage();
  const cafeBlock = async () => (await textOf(tab, "output")).split("\nOn this menu we have...\n")[2];
  // Into the cafe's pass: its createIterator is call 23, so call 30 is its third hasNext.
  for (let call = 1; call <= 30; ++call) await tab.click(at("step"));
  assert.equal(await addDish(tab, { name: "Pea Soup", menu: "cafe" }),
    'CafeMenu::addItem copied "Pea Soup" into place 6.');
  await tab.click(at("run-all"));
  assert.match(await cafeBlock(), /Steak Sandwich[^\n]*\n {3}Pea Soup - {5}\$4\.95\n$/);

  for (let undone = 1; undone <= 40; ++undone) await tab.click(at("back"));
  assertIncludes(await textOf(tab, "cafe"), "Pea Soup");
  await tab.click(at("run-all"));
  assert.match(await cafeBlock(), /Steak Sandwich[^\n]*\n {3}Pea Soup - {5}\$4\.95\n$/);
  await tab.close();
});

const refusals = [
  { label: "NameOf64Characters", dish: { name: "N".repeat(64) },
    message: "MenuItem name is longer than 63 characters" },
  { label: "DescriptionOf128Characters", dish: { name: "Soup", description: "d".repeat(128) },
    message: "MenuItem description is longer than 127 characters" },
  { label: "NegativePrice", dish: { name: "Soup", price: "-1" },
    message: "MenuItem price must be a finite number of dollars, 0 or more" },
  { label: "NoPrice", dish: { name: "Soup", price: "" },
    message: "MenuItem price must be a finite number of dollars, 0 or more" },
];

for (const { label, dish, message } of refusals) {
  for (const menu of ["pancakehouse", "cafe", "diner"]) {
    test(`page.RefusalShowsTheLibrarysMessage/${label}/${menu}`, async () => {
      const { tab, problems } = await freshPage();
      await tab.click(at("step"));
      const before = await everythingShown(tab);
      assert.equal(await addDish(tab, { ...dish, menu }), message);
      assert.deepEqual(await everythingShown(tab), before);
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
  const before = await everythingShown(tab);
  assert.equal(await addDish(tab, { name: "Dish 21", menu: "cafe" }),
    'CafeMenu::addItem refused "Dish 21": all 20 places are in use.');
  assert.deepEqual(await everythingShown(tab), before);
  await tab.close();
});

test("page.TypedTextIsShownAsText", async () => {
  const { tab, problems } = await freshPage();
  const markup = "<img src=x onerror=\"document.title='changed'\"><b>bold</b>";
  assert.match(await addDish(tab, { name: markup, description: markup, menu: "pancakehouse" }),
    /^PancakehouseMenu::addItem appended /);
  await tab.click(at("run-all"));
  assert.equal(await tab.$$eval("main img, main b", (found) => found.length), 0);
  assertIncludes(await textOf(tab, "pancakehouse"), markup);
  assertIncludes(await textOf(tab, "output"), `   ${markup} - ${markup}    $4.95\n`);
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
  await tabTo("step");
  await tab.keyboard.press("Enter");
  await tab.keyboard.press("Space");
  assert.equal(await textOf(tab, "output"), expectedOutput.slice(0, expectedOutput.indexOf("\nOn this menu")));
  assert.notEqual(await textOf(tab, "output"), "");
  await tabTo("run-all");
  await tab.keyboard.press("Enter");
  assert.equal(await textOf(tab, "output"), expectedOutput);
  await tab.keyboard.down("Shift");
  await tabTo("back");
  await tab.keyboard.up("Shift");
  await tab.keyboard.press("Enter");
  assert.notEqual(await textOf(tab, "output"), expectedOutput);

  await tabTo("dish-name");
  await tab.keyboard.type("Pea Soup");
  await tab.keyboard.press("Tab");
  await tab.keyboard.type("Green peas, mint and cream");
  await tabTo("dish-vegetarian");
  await tab.keyboard.press("Space");
  await tabTo("dish-menu");
  await tab.keyboard.press("ArrowUp");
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
  assertIncludes(await textOf(tab, "output"),
    "   Pea Soup - Green peas, mint and cream (Vegetarian)    $4.95\n");
  await tab.close();
});

test("page.ShowsAndStepsTheTree", async () => {
  const { tab, problems } = await freshPage();
  await tab.select(at("layout"), "tree");
  const rows = await tab.$$eval(`${at("tree")} .cell`, (cells) => cells.map((cell) => cell.textContent));
  const outline = expectedTree.split("\n\n")[1];
  assert.deepEqual(rows, outline.split("\n"));

  // Banner, outline, greeting, createIterator, hasNext, then next hands out the first dish.
  for (let call = 1; call <= 6; ++call) await tab.click(at("step"));
  assert.deepEqual(await tab.$$eval(".handed-out", (cells) => cells.map((cell) => cell.textContent)),
    ["0Stack-O-3", "|-- PancakehouseMenu: 6 dishes"]);

  await tab.click(at("run-all"));
  const shown = await textOf(tab, "output");
  const listing = (text) => text.slice(text.indexOf("\nOn this menu we have...\n"),
                                       text.indexOf("\n\nThank you, Flo"));
  assertIncludes(shown, `\n${outline}\n`);
  assert.equal(listing(shown), listing(expectedTree));
  assert.equal(shown.slice(shown.indexOf("\n\nThank you, Flo")),
    "\n\nThank you, Flo\n\n\n\nPress enter to end this demonstation...");
  assert.deepEqual(problems, []);
  await tab.close();
});

test("page.SavesAScreenshotMidPass", async () => {
  const { tab } = await freshPage();
  await addDish(tab, { name: "Chicken ToGo" });
  for (let call = 1; call <= 13; ++call) await tab.click(at("step"));
  await tab.screenshot({ path: screenshotPath, fullPage: true });
  assert.ok(statSync(screenshotPath).size > 0);
  await tab.close();
});
