// What the native dump writes for the page, against what the page's view reads of it: every field
// written is one the view reads (or one named here as written for no reader), and the fields the
// view takes for granted hold what it takes them for.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import path from "node:path";
import { test } from "node:test";

import { dumped, runLog, traceDumpPath } from "./native.mjs";

const repository = path.resolve(import.meta.dirname, "../..");
const view = ["page.js", "trace.mjs", "sentences.mjs", "session.mjs"]
  .map((file) => readFileSync(path.join(repository, "web/page", file), "utf8")
    .replace(/^\s*\/\/.*$/gm, ""))
  .join("\n");

// Every name the view reads as a field: after a dot (or "?."), or taken apart from an object
// ({ name, other: renamed } = ... or ({ name }) => ...).
const readByTheView = new Set([
  ...[...view.matchAll(/\??\.\s*([A-Za-z_$][\w$]*)/g)].map((found) => found[1]),
  ...[...view.matchAll(/\{([^{}()`]*)\}\s*(?:=[^=>]|\)\s*=>)/g)].flatMap((found) =>
    found[1].split(",").map((part) => part.split(/[:=]/)[0].trim())
      .filter((name) => /^[A-Za-z_$][\w$]*$/.test(name))),
]);

// Fields the dump writes that nothing in the view reads, each with what it is for: none today.
const forNoReader = new Map([]);

const dish = (name) => ({ name, description: `${name}, as made`, price: 2.5, vegetarian: true });
const demo = { layout: "components", edits: [], adds: [] };
// Logs whose traces hold every kind of event, object and add: each menu's add, one to no menu
// and one a full menu refuses, the tree, and a list of one's own with each kind of part.
const full = Array.from({ length: 15 }, (_, at) => ({ after: 0, to: "cafe", dish: dish(`Soup ${at}`) }));
const logs = [
  { ...demo, adds: [{ after: 0, to: "pancakehouse", dish: dish("Waffle") },
    { after: 0, to: "diner", dish: dish("Dosa") }, { after: 0, to: "bar", dish: dish("Stew") }] },
  { ...demo, adds: full },
  { ...demo, layout: "tree" },
  { ...demo, layout: "custom", edits: [[0, "group", "Lunch"], [1, "cafe", ""], [1, "menu", ""],
    [0, "dish", ""]].map(([into, kind, title]) => ({ add: { into, kind, title } })),
  adds: [{ after: 0, to: "2", dish: dish("Pie") }] },
];
const traces = logs.map((log) => runLog(log).trace);
const facts = dumped("--facts");

// Each field of value, by the path it is found at, and its name; not inside the diner's probe,
// whose form is its own.
function* fieldsOf(value, at) {
  if (Array.isArray(value)) {
    for (const item of value) yield* fieldsOf(item, `${at}[]`);
  } else if (value !== null && typeof value === "object") {
    for (const [name, field] of Object.entries(value)) {
      yield { at, name };
      if (name !== "probe") yield* fieldsOf(field, `${at}.${name}`);
    }
  }
}

test("dump.WritesOnlyFieldsTheViewReads", () => {
  const unread = new Set();
  for (const [value, at] of [...traces.map((trace) => [trace, "trace"]), [facts, "facts"]]) {
    for (const { at: where, name } of fieldsOf(value, at)) {
      if (!readByTheView.has(name) && !forNoReader.has(name)) unread.add(`${where}.${name}`);
    }
  }
  assert.deepEqual([...unread], [], "fields the dump writes that the view (web/page) never reads");
  for (const name of forNoReader.keys()) {
    assert.ok(!readByTheView.has(name), `the view reads ${name}: take it off the list of the unread`);
  }
});

// The names the view reads of what it calls receiver, as receiver.NAME or receiver?.NAME.
const readOf = (receiver) => new Set([...view.matchAll(
  new RegExp(`(?<![\\w$.])${receiver}\\??\\.([A-Za-z_$][\\w$]*)`, "g"))].map((found) => found[1]));
const keysOf = (...values) => new Set(values.flat().flatMap((value) => Object.keys(value)));

// Where the view's names always stand for one thing of the dump, what it reads of that thing is
// there: a field the view starts to read is one the dump writes. (Its events, cells and rows
// share their names with the page's own, and are left out.)
test("dump.WritesEveryFieldTheViewReadsOfIt", () => {
  const [demo] = traces;
  const trees = traces[2];
  const stands = [
    ["facts", keysOf(facts)],
    ["limits", keysOf(facts.limits)],
    // The chart gives each curve its kind's colour.
    ["curve", new Set([...keysOf(facts.costCurves), "colour"])],
    ["kind", keysOf(facts.kinds, facts.listParts)],
    ["object", keysOf(demo.objects, trees.objects)],
    ["change", keysOf(...traces.map((trace) => trace.events.flatMap((event) => event.changes ?? [])))],
    ["frame", keysOf(...traces.map((trace) => trace.stacks.flat()))],
  ];
  for (const [receiver, written] of stands) {
    const read = readOf(receiver);
    assert.ok(read.size > 0, `the view reads nothing of ${receiver}`);
    assert.deepEqual([...read].filter((name) => !written.has(name)), [],
      `what the view reads of a ${receiver} that the dump does not write`);
  }
});

test("dump.EachFieldHoldsWhatTheViewTakesItFor", () => {
  // The form offers each kind that takes dishes by its label, each its own.
  const offered = facts.kinds.filter((kind) => kind.addVerb !== "");
  assert.ok(offered.length > 0);
  const labels = offered.map((kind) => kind.label);
  assert.ok(labels.every((label) => typeof label === "string" && label !== ""), String(labels));
  assert.equal(new Set(labels).size, labels.length, String(labels));
  let filled = 0;
  traces.forEach((trace, index) => {
    const log = logs[index];
    // An event names its object by its place among the objects: the object a createIterator()
    // or an addItem is called on is of the class the function is a member of.
    const classOf = (object) => trace.objects[object].className;
    for (const event of trace.events) {
      if (event.type === "call" && event.method === "createIterator") {
        assert.equal(event.function, `${classOf(event.object)}::createIterator`);
      } else if (event.type === "add" && event.object !== null) {
        assert.equal(trace.stacks[event.stack].at(-1).function, `${classOf(event.object)}::addItem`);
      }
    }
    // The view counts an object's passes by its createIterator() calls: every other call to an
    // object comes inside a pass, begun by an iterator made and no step taken yet.
    const open = trace.objects.map(() => false);
    const madeJustNow = trace.objects.map(() => false);
    for (const event of trace.events) {
      if (event.type !== "call") continue;
      if (event.method === "createIterator") {
        open[event.object] = event.answer;
        madeJustNow[event.object] = true;
        continue;
      }
      assert.ok(open[event.object], `${event.function} outside a pass`);
      if (madeJustNow[event.object]) assert.equal(event.steps[0], 0, `${event.function} first`);
      madeJustNow[event.object] = false;
    }
    // A dish's line is printed with the name and description its cell holds then, each add's
    // changes made to the cells as they come.
    const cells = trace.objects.map((object) => object.cells.slice());
    let printed = 0;
    let addedPrinted = 0;
    for (const event of trace.events) {
      if (event.type === "add") {
        for (const change of event.changes) {
          cells[change.object].splice(change.cell, change.type === "insert" ? 0 : 1, ...change.cells);
        }
      } else if (event.type === "write" && event.dishAt !== null &&
        !trace.objects[event.dishAt.object].holdsChildren) {
        const cell = cells[event.dishAt.object][event.dishAt.cell];
        assert.ok(event.text.includes(`${cell.name} - ${cell.description}`),
          `${JSON.stringify(event.text)} is no line of ${JSON.stringify(cell)}`);
        printed += 1;
        // A dish the log added is printed with its own price and mark, which the trace leaves out.
        if (log.adds.some((add) => add.dish.name === cell.name)) {
          assert.ok(event.text.includes(`${cell.description} (Vegetarian)    $2.5`), event.text);
          addedPrinted += 1;
        }
      }
    }
    assert.ok(printed > 0, log.layout);
    assert.equal(addedPrinted > 0, log.adds.length > 0, log.layout);
    // An add names the dish the log gave, whether it went in or not, and the cell it went to
    // holds it as the log gave it.
    const adds = trace.events.filter((event) => event.type === "add");
    assert.deepEqual(adds.map((add) => add.dish), log.adds.map((add) => ({ name: add.dish.name })));
    adds.forEach((add, at) => {
      const change = add.changes.find((made) => made.object === add.object);
      if (!add.accepted || !change) return;
      const { name, description } = log.adds[at].dish;
      assert.deepEqual([change.cells[0].name, change.cells[0].description], [name, description]);
      filled += 1;
    });
  });
  assert.ok(filled > 0, "no add filled a cell");
});

test("dump.UsageNamesWhatItTakes", () => {
  assert.throws(() => execFileSync(traceDumpPath, ["--facts", "--facts"],
    { encoding: "utf8", stdio: ["ignore", "pipe", "pipe"] }), (error) => {
    assert.equal(error.status, 2);
    assert.equal(error.stdout, "");
    assert.equal(error.stderr, "usage: menu-trace [CONFIG | - | --facts]\n");
    return true;
  });
});
