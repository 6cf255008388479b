// The state of a run at a point, as web/page/trace.mjs reads it from a trace: the native dump's of
// the demo's runs, and two small traces of shapes the demo has no kind of.
import assert from "node:assert/strict";
import { test } from "node:test";

import * as trace from "../page/trace.mjs";
import { dumped, runLog } from "./native.mjs";

const dish = (name) => ({ name, description: "", price: 1, vegetarian: false });
const traced = (layout, adds = []) => trace.indexTrace(runLog({ layout, edits: [], adds }).trace);
const objectOf = (run, kind) => run.objects.findIndex((object) => object.kind.name === kind);
const partOf = (run, kind, position) =>
  trace.parts(run, position).find((part) => part.kind.name === kind);
// The position just after the first event from `from` that calls function, handing out dish.
function after(run, function_, from = 0, dishName = undefined) {
  const index = run.events.findIndex((event, at) => at >= from && event.function === function_ &&
    (dishName === undefined || event.dish === dishName));
  assert.ok(index >= 0, `no call of ${function_}`);
  return index + 1;
}
const read = (part) => ({ ...part.marks });

test("trace.PartsMarkWhatEachCallReadAndWhatItHandedOut", () => {
  const run = traced("components");
  assert.equal(partOf(run, "pancakehouse", 0).pass, "not-yet");
  const handed = after(run, "PancakehouseMenuIterator::next", 0, "Stack-O-3");
  const asked = after(run, "PancakehouseMenuIterator::hasNext", handed);
  const pancakes = partOf(run, "pancakehouse", asked);
  assert.equal(pancakes.active, true);
  assert.equal(pancakes.pass, "open");
  assert.deepEqual(read(pancakes), { first: 0, count: 2, readsCount: false, found: 1 },
    "walked from the head to node 1");
  assert.deepEqual([pancakes.passSteps, pancakes.passCalls], [4, 3],
    "hasNext, next, hasNext: the createIterator() that began the pass is no call");
  const begun = partOf(run, "pancakehouse", after(run, "PancakehouseMenu::createIterator"));
  assert.deepEqual([begun.pass, begun.passSteps, begun.passCalls], ["open", 0, 0]);
  assert.equal(partOf(run, "cafe", asked).active, false);
  // next() hands out node 1, then print() writes its line: the print shows the walk that found it.
  assert.deepEqual(read(partOf(run, "pancakehouse", asked + 1)), read(pancakes));
  const printed = partOf(run, "pancakehouse", asked + 2);
  assert.equal(run.events[asked + 1].type, "write");
  assert.equal(printed.active, false);
  assert.deepEqual(read(printed), read(pancakes));

  const diner = after(run, "DinerMenuIterator::hasNext");
  assert.deepEqual(read(partOf(run, "diner", diner)), { first: 0, count: 4, readsCount: false, found: 3 });
  assert.deepEqual(read(partOf(run, "diner", diner + 1)), read(partOf(run, "diner", diner)),
    "next() scans again from place 0");
  const again = after(run, "DinerMenuIterator::hasNext", diner);
  assert.equal(partOf(run, "diner", again).marks.first, 4, "the next scan starts after the place handed out");
  assert.equal(partOf(run, "pancakehouse", again).pass, "done");
});

test("trace.TreeMarksTheRowOfTheDishAndItsIteratorsFrames", () => {
  const run = traced("tree");
  const [first] = trace.parts(run, 0);
  assert.equal(first.kind.name, "tree", "the tree is drawn first");
  assert.deepEqual(first.frames, []);
  const handed = after(run, "MenuGroupIterator::next", 0, "Stack-O-3");
  assert.equal(trace.parts(run, handed)[0].marks.found, 1, "row 1 holds the pancake house");
  assert.deepEqual(trace.parts(run, handed)[0].frames, [[0, 1]]);
  assert.equal(partOf(run, "pancakehouse", handed).marks.found, 0);
  const cafe = after(run, "CafeMenuIterator::hasNext");
  assert.deepEqual(trace.parts(run, cafe)[0].frames, [[0, 2], [2, 1]],
    "inside All menus at its child 2, and inside Lunch at its child 1");
  const end = trace.parts(run, trace.length(run))[0];
  assert.equal(end.pass, "done");
  assert.deepEqual(end.frames, []);
});

test("trace.DrawingsChangeOnlyWithTheDishesAdded", () => {
  const run = traced("components",
    [{ after: 0, to: "pancakehouse", dish: dish("Waffle") }, { after: 0, to: "diner", dish: dish("Dosa") }]);
  const pancakes = objectOf(run, "pancakehouse");
  assert.equal(partOf(run, "pancakehouse", 0).version, 0);
  assert.equal(trace.cells(run, pancakes, 0).length, 6);
  assert.equal(trace.cells(run, pancakes, 1).at(-1).name, "Waffle");
  assert.equal(trace.cells(run, pancakes, 1).length, 7);
  assert.deepEqual(["pancakehouse", "cafe", "diner"].map((kind) => partOf(run, kind, 2).version),
    [1, 0, 1]);
  assert.equal(partOf(run, "pancakehouse", 2).describe, "PancakehouseMenu: 7 dishes");
  assert.equal(partOf(run, "pancakehouse", 0).describe, "PancakehouseMenu: 6 dishes");
  // Each part counts the dishes the form added to it before the point, naming the last.
  const added = (kind, position) => partOf(run, kind, position).added;
  assert.deepEqual(added("diner", 1), { count: 0, last: null }, "the diner's add is the second");
  assert.deepEqual(added("diner", 2), { count: 1, last: { at: 1, name: "Dosa", event: 2 } });
  assert.equal(added("pancakehouse", trace.length(run)).last.name, "Waffle");
  assert.equal(added("cafe", trace.length(run)).count, 0);
});

test("trace.AddsRefusedAreNotCountedAsAdded", () => {
  const full = Array.from({ length: 15 }, (_, index) => ({ after: 0, to: "cafe", dish: dish(`C${index}`) }));
  const run = traced("components", full);
  const cafe = partOf(run, "cafe", trace.length(run));
  assert.deepEqual([cafe.added.count, cafe.added.last.name], [14, "C13"],
    "the cafe takes 14 dishes after its 6, and refuses the 15th");
});

// Two traces of the page's own making, for shapes no kind of the demo has: a kind that keeps its
// dishes in order, which an add puts in between; and a kind with no drawing, walked twice.
const object = (shape, cells) => ({ className: "M", kind: { name: "", shape }, holdsChildren: false,
  treeRow: null, describe: "", cells });
const cell = (name) => ({ name, description: "", occupied: true });
const call = (method, answer, dishName = null, steps = [0, 0]) => ({ type: "call", object: 0,
  function: `M::${method}`, method, answer, dish: dishName, steps, read: {}, dishAt: null,
  tree: null, stack: 0, begin: null });
const traceOf = (fields) => ({ version: trace.traceVersion, ...fields });

test("trace.InsertionInTheMiddleMovesTheCellsAfterIt", () => {
  const run = trace.indexTrace(traceOf({ objects: [object("places", [cell("Apple"), cell("Cherry")])],
    stacks: [[]], events: [{ type: "add", object: 0, changes: [{ object: 0, type: "insert",
      cell: 1, cells: [cell("Banana")], describe: "M: 3 dishes" }], stack: 0 }] }));
  assert.deepEqual(trace.cells(run, 0, 1).map((shown) => shown.name), ["Apple", "Banana", "Cherry"]);
  assert.deepEqual(trace.cells(run, 0, 0).map((shown) => shown.name), ["Apple", "Cherry"]);
});

test("trace.KindWithNoDrawingIsTheDishesHandedOutPassByPass", () => {
  const pass = [call("createIterator", true), call("hasNext", true), call("next", true, "A"),
    call("next", true, "B"), call("next", false)];
  const run = trace.indexTrace(traceOf({ objects: [object("list", [])], stacks: [[]],
    events: [...pass, ...pass] }));
  const drawn = Array.from({ length: trace.length(run) + 1 },
    (_, position) => trace.cells(run, 0, position).length);
  assert.deepEqual(drawn, [0, 0, 0, 1, 2, 2, 0, 0, 1, 2, 2]);
});

// The questions before each point from `from` to the end, by type, with their answers.
const answersOf = (run, type, from = 0) => Array.from({ length: trace.length(run) + 1 - from },
  (_, at) => trace.question(run, from + at)).filter((asked) => asked?.type === type)
  .map((asked) => asked.answer);

test("trace.HasNextAndNextAreAskedWithTheRunsAnswers", () => {
  const run = traced("components");
  for (let position = 0; position < 4; ++position) {
    assert.equal(trace.question(run, position), null, `the banner, the greeting, createIterator and the header, at ${position}`);
  }
  const hasNext = trace.question(run, 4);
  assert.equal(hasNext.type, "HasNext");
  assert.deepEqual([hasNext.choices, hasNext.answer], [[1, 0], 1]);
  const next = trace.question(run, 5);
  assert.equal(next.type, "Next");
  assert.deepEqual(next.choices, [0, 1, 2, 3, 4, 5]);
  assert.equal(next.cells[next.answer].name, "Stack-O-3");
  const diner = trace.question(run, after(run, "DinerMenuIterator::hasNext"));
  assert.equal(diner.type, "Next");
  assert.equal(diner.choices.length, 6);
  assert.ok(diner.choices.every((place) => diner.cells[place].occupied));
  assert.ok(diner.choices.includes(diner.answer));
  // A true for each dish the demo's components hold, a false at the end of each one's pass: the
  // dishes counted in what the page draws of each component once the run is over, its storage or,
  // for a kind with no drawing, the dishes its pass handed out.
  const answers = answersOf(run, "HasNext");
  const held = run.objects.map((object, id) => ({ className: object.className,
    dishes: trace.cells(run, id, trace.length(run)).filter((shown) => shown.occupied).length }));
  assert.ok(run.objects.length > 0 && held.every((one) => one.dishes > 0), JSON.stringify(held));
  const counts = held.map((one) => one.dishes);
  assert.deepEqual([answers.filter((one) => one === 1).length, answers.filter((one) => one === 0).length],
    [counts.reduce((sum, count) => sum + count, 0), run.objects.length]);
});

test("trace.DinerAddAsksThePlaceAndTheCafeAddDoesNot", () => {
  const run = traced("components", [{ after: 10, to: "diner", dish: dish("Dosa") },
    { after: 11, to: "cafe", dish: dish("Pea Soup") }]);
  const place = trace.question(run, 10);
  assert.equal(place.type, "Place");
  assert.equal(place.answer, run.events[10].cell);
  const free = run.objects[objectOf(run, "diner")].cells.flatMap((shown, at) => (shown.occupied ? [] : [at]));
  assert.deepEqual(place.choices, free, "every free place before the add, and none a dish holds");
  assert.equal(trace.question(run, 12), null, "the cafe puts a dish where its count says");
});

// What the page reads of the facts' kinds and curves: the one kind the form starts on, and each
// curve's colour and what the chart's caption says of it, from its kind's row.
test("trace.FactsNameTheFormsStartAndEachCurvesColourAndNote", () => {
  const { kinds, costCurves } = dumped("--facts");
  const starts = kinds.filter((kind) => kind.formDefault);
  assert.deepEqual(starts.map((kind) => kind.addVerb !== ""), [true], "one kind, which takes dishes");
  // A kind with no row of its own is named "" and drawn in the colour of the row the trace gives
  // the demo's menus of that class.
  const objects = traced("components").objects;
  for (const curve of costCurves) {
    const row = kinds.find((kind) => kind.name === curve.kind) ??
      objects.find((object) => object.className === curve.className && object.kind.name === "")?.kind;
    assert.ok(row, `${curve.className}: a curve of kind "${curve.kind}", which no row names`);
    assert.equal(curve.colour, row.colour, curve.className);
    assert.equal(typeof curve.note, "string", curve.className);
  }
  assert.ok(costCurves.some((curve) => /never above \d+\.$/.test(curve.note)), "no curve has a note");
});

test("trace.TreeAsksWhichChildAtEachTurnOfTheWalk", () => {
  const run = traced("tree");
  const child = trace.question(run, after(run, "PancakehouseMenu::createIterator") - 1);
  assert.equal(child.type, "Child");
  assert.equal(child.answer, 1);
  assert.equal(child.choices.length, child.cells.length);
  // The rows of the parts that hold no children, in the outline's order, for the listing and
  // again for the count through the range adapter; never a group's row. The rows are those the
  // trace's outline of the tree gives each part, read from the parts' describe.
  const [tree] = trace.parts(run, 0);
  const leaves = run.objects.filter((object) => !object.holdsChildren).map((object) =>
    tree.object.cells.findIndex((row) => row.name === object.describe)).sort((one, other) => one - other);
  assert.ok(leaves.length > 1 && !leaves.includes(-1), JSON.stringify(leaves));
  assert.deepEqual(answersOf(run, "Child"), [...leaves, ...leaves]);
  const next = trace.question(run, after(run, "PancakehouseMenuIterator::next"));
  assert.equal(next.type, "Next");
  assert.equal(next.event.function, "MenuGroupIterator::next");
  assert.deepEqual(next.cells[next.answer],
    { name: "PancakehouseMenu: 6 dishes", description: "", occupied: true, depth: 1 });
  assert.equal(trace.question(run, trace.length(run)), null);
});

// The group's hasNext() that reaches the cafe is a point where it begins, before the cafe's
// hasNext() it makes: the tree is the part called, on the stack under the Waiter, and nothing has
// been read or answered yet. The cafe's call, which makes none, is one point.
test("trace.GroupsHasNextBeginsBeforeTheCafesItMakes", () => {
  const run = traced("tree");
  const cafe = after(run, "CafeMenuIterator::hasNext") - 1;
  assert.equal(run.events[cafe].begin, null, "the cafe's hasNext() makes no call");
  let begin = cafe;
  while (run.events[begin].function !== "MenuGroupIterator::hasNext") begin -= 1;
  const group = run.events[begin];
  assert.equal(group.type, "begin");
  assert.deepEqual(group.frames.map((frame) => frame.function),
    ["Waiter::printMenu", "MenuGroupIterator::hasNext"]);
  const [tree] = trace.parts(run, begin + 1);
  assert.equal(tree.active, true);
  assert.deepEqual(read(tree), { first: 0, count: 0, readsCount: false, found: null });
  assert.equal(partOf(run, "cafe", begin + 1).active, false);
  const end = run.events.findIndex((event, at) => at > cafe && event.begin === begin);
  assert.equal(run.events[end].function, "MenuGroupIterator::hasNext");
  assert.equal(run.events[end].answer, true);
});

// A question is asked before the point that shows its answer: where a call begins, only which
// child the walk turns to (which its begin shows), never what a call answers; and which child a
// plain Menu in a group is, is asked where its createIterator() begins, not again at its end.
test("trace.NothingButTheChildIsAskedWhereACallBegins", () => {
  const list = [[0, "group", "Outer"], [1, "menu", ""], [1, "dish", ""]]
    .map(([into, kind, title]) => ({ add: { into, kind, title } }));
  const cases = [
    { run: traced("tree"), asked: ["call Child", "call HasNext", "call Next"] },
    { run: trace.indexTrace(runLog({ layout: "custom", edits: list, adds: [] }).trace),
      asked: ["begin Child", "call Child", "call HasNext", "call Next"] },
  ];
  for (const { run, asked } of cases) {
    const seen = new Set();
    for (let index = 0; index < trace.length(run); ++index) {
      const event = run.events[index];
      const question = trace.question(run, index);
      if (question === null) continue;
      seen.add(`${event.type} ${question.type}`);
      if (event.type === "call" && event.method === "createIterator") {
        assert.equal(event.begin, null, `${index}: a child is asked where its call begins`);
      }
    }
    assert.deepEqual([...seen].sort(), asked);
  }
});

// A dish the C++ adds after a count of ends goes in where one added after as many points as
// pointFromEnds gives goes in: the two runs are the same, all through the tree.
test("trace.PositionCountedInEndsIsThePointAfterThatEnd", () => {
  const base = runLog({ layout: "tree", edits: [], adds: [] }).trace;
  const ends = base.events.filter((event) => event.type !== "begin").length;
  const run = (add) => runLog({ layout: "tree", edits: [], adds: [{ ...add, to: "cafe",
    dish: dish("Soup") }] }).trace;
  for (let count = 0; count <= ends; count += 11) {
    assert.deepEqual(run({ afterEnds: count }), run({ after: trace.pointFromEnds(base, count) }),
      `${count} ends`);
  }
  assert.equal(trace.pointFromEnds(base, ends + 2), base.events.length + 2, "past the end");
});
