// The page's sentences and state, worked out in JavaScript from the native trace of a session, as
// one transcript of every layout, add, question and key (tests/web/expected_transcript.txt).
import assert from "node:assert/strict";
import { readFileSync, writeFileSync } from "node:fs";
import { test } from "node:test";

import * as trace from "../page/trace.mjs";
import { say } from "../page/sentences.mjs";

import { dumped } from "./native.mjs";

const root = new URL("../../", import.meta.url);

// ---- Sessions, as the page's logs: {layout, edits, adds: [{after, to, dish}]} ----

// The trace of a session, indexed: the one place that runs menu-trace on a session.
function traced({ layout, edits = [], adds = [] }) {
  const answer = dumped(JSON.stringify({ layout, edits, adds }));
  assert.ok(answer.trace, `menu-trace refused the session: ${answer.refused}`);
  return { ...trace.indexTrace(answer.trace), list: answer.trace.list };
}

// The program's static facts: its kinds and its limits.
const facts = () => dumped("--facts");

const dish = (name, price = 1, vegetarian = false) => ({ name, description: "", price, vegetarian });
const demo = (adds = []) => traced({ layout: "components", adds });
const toDiner = (after, ...names) => names.map((name) => ({ after, to: "diner", dish: dish(name) }));
// A list that holds a plain Menu, a group in a group and a dish at a place.
const ownList = [
  [0, "menu", ""],
  [0, "group", "Outer"],
  [2, "group", "Inner"],
  [3, "dish", ""],
  [2, "cafe", ""],
].map(([into, kind, title]) => ({ add: { into, kind, title } }));

// ---- The transcript, as NarrationTest.cpp writes it ----

const addsOf = (run) => run.events.filter((event) => event.type === "add");
const addLine = (run, add) => say("add", { add, objects: run.objects });

// Every sentence of a run: the line over the drawings at each position, the state of each part
// that the entry called or whose walk it shows, and every part's state and roles at both ends.
function narrate(lines, run) {
  const partLines = (when, position) => {
    for (const part of trace.parts(run, position)) {
      lines.push(`${when} ${part.className}: ${say("partState", part)}`, `  roles: ${say("roles", part)}`);
      const added = say("partAdded", part);
      if (added !== "") lines.push(`  added: ${added}`);
    }
  };
  const length = trace.length(run);
  const callLine = (position) =>
    say("callLine", { entry: trace.entry(run, position - 1), position, length, objects: run.objects });
  partLines("start", 0);
  lines.push(callLine(0));
  for (let position = 1; position <= length; ++position) {
    lines.push(callLine(position));
    for (const part of trace.parts(run, position)) {
      if (part.active || part.frames.length > 0) {
        lines.push(`  ${part.className}: ${say("partState", part)}`);
      }
    }
  }
  partLines("end", length);
}

// Each question from a position to the end: the prompt and choices, then the verdict on the first
// wrong choice, or on the right one when none is wrong.
function narratePredictions(lines, run, from = 0) {
  for (let position = from; position <= trace.length(run); ++position) {
    const question = trace.question(run, position);
    if (question === null) continue;
    const choices = question.choices.map((choice) => say("choice", { question, choice }));
    const chosen = question.choices.find((choice) => choice !== question.answer) ?? question.answer;
    lines.push(
      `Before event ${position + 1}. ${say("question", { question })} [${choices.join(" | ")}]`,
      `  ${say("verdict", { question, chosen })}`,
    );
  }
}

// How the storage chose the cell of a dish added: its table, its steps and the notes under it.
function narrateDetail(lines, add) {
  const { steps, table } = add.detail;
  lines.push(table.caption);
  for (const row of table.rows) lines.push(row.map((cell) => `  ${cell}`).join(""));
  for (const line of steps) lines.push(`  ${line}`);
  for (const note of table.notes) lines.push(`  ${note}`);
}

function transcript() {
  const lines = [];
  const soups = Array.from({ length: 13 }, () => ({ after: 30, to: "cafe", dish: dish("Soup") }));
  const refused = demo([
    { after: 30, to: "cafe", dish: dish("Pea Soup", 3.5, true) },
    ...toDiner(30, "Chicken ToGo"),
    ...soups,
    { after: 30, to: "cafe", dish: dish("Stew") },
    { after: 30, to: "dish", dish: dish("Soup") },
  ]);
  for (const at of [0, 1, 15, 16]) lines.push(addLine(refused, addsOf(refused)[at]));
  narrate(lines, demo([{ after: 20, to: "pancakehouse", dish: dish("Waffle", 3, true) }]));
  narrate(lines, traced({ layout: "tree" }));
  const peaSoup = (to) => ({ after: 0, to, dish: dish("Pea Soup", 3.5, true) });
  const ownTwice = traced({ layout: "custom", edits: ownList, adds: [peaSoup("5"), peaSoup("2")] });
  for (const add of addsOf(ownTwice)) lines.push(addLine(ownTwice, add));
  for (const row of ownTwice.list) lines.push(say("rowLabel", row));
  narrate(lines, traced({ layout: "custom", edits: ownList, adds: [peaSoup("5")] }));
  narratePredictions(lines, demo(toDiner(10, "Chicken ToGo", "Dosa")), 10);
  narratePredictions(lines, traced({ layout: "tree" }));
  lines.push(say("score", { right: 0, answered: 0 }), say("score", { right: 2, answered: 3 }), say("answerFirst"));
  // The demo's diner places these names as a bare one does, given the dishes it holds.
  const probed = demo(toDiner(0, "Chicken ToGo", "AAAAAA", "AAAAAU", "é"));
  lines.push(...addsOf(probed)[0].detail.table.columns);
  for (const add of addsOf(probed)) narrateDetail(lines, add);
  const fillers = Array.from({ length: 14 }, (_, at) => `Dish ${at + 1}`);
  const full = demo(toDiner(0, ...fillers, "One too many"));
  narrateDetail(lines, addsOf(full).at(-1));
  const { limits, costCurves } = facts();
  lines.push(
    say("layout", { layout: "components", again: false, dropped: 0 }),
    say("layout", { layout: "tree", again: false, dropped: 1 }),
    say("layout", { layout: "components", again: true, dropped: 3 }),
    say("layout", { layout: "custom", again: false, dropped: 2 }),
    say("listLimits", limits),
    say("chartCaption", { curves: costCurves }),
    say("noSuchKind", { kind: "bar" }),
    say("addressRefused", { why: "it does not begin with v1" }),
  );
  return lines;
}

// The transcript's lines, each with its number in the file.
function expectedLines() {
  const text = readFileSync(new URL("tests/web/expected_transcript.txt", root), "utf8");
  const lines = text.split("\n").map((line, index) => ({ number: index + 1, line }));
  assert.equal(lines.pop().line, "", "the transcript ends with a line end");
  return lines;
}

// Passes when the lines are the same; otherwise names the first that differs, both ways, by its
// line in the file.
function sameLines(got, expected) {
  const at = got.findIndex((line, index) => line !== expected[index]?.line);
  const first = at >= 0 ? at : got.length < expected.length ? got.length : -1;
  if (first < 0) return;
  const show = (line) => (line === undefined ? "(end)" : JSON.stringify(line));
  const number = expected[first]?.number ?? "past the end";
  assert.fail(
    `line ${number} of the transcript differs:\n  got:      ${show(got[first])}\n  expected: ${show(expected[first]?.line)}` +
      "\nafter a deliberate change, rewrite it (tools/refresh-demo.sh) and review it",
  );
}

// With MENU_REFRESH_PAGE_TEXTS set, as tools/refresh-demo.sh runs it after a deliberate change to
// what the page says, the test first writes the transcript anew, to be read with git diff.
test("transcript", () => {
  const lines = transcript();
  if (process.env.MENU_REFRESH_PAGE_TEXTS) {
    writeFileSync(new URL("tests/web/expected_transcript.txt", root), `${lines.join("\n")}\n`);
  }
  sameLines(lines, expectedLines());
});

// A kind with no bound of places that refuses a dish (one that keeps each name once, say) is not
// said to be full.
test("transcript.RefusalOfAKindWithNoBoundNamesNoPlaces", () => {
  const objects = [{ className: "SortedMenu", kind: { capacity: 0, fullWords: "" } }];
  const add = { object: 0, cell: null, placeAsked: false, dish: { name: "Soup" } };
  assert.equal(say("add", { add, objects }), 'SortedMenu::addItem refused "Soup".');
});

// A hasNext() that reads no cell says what it read in its kind's own words, and nothing when the
// kind has none: a list's answer does not read a count it does not keep.
test("transcript.ReadOfNoCellIsInTheKindsWords", () => {
  const verdict = (noCellRead, answer) => {
    const object = { className: "SnackBarMenu", kind: { shape: "places", noCellRead } };
    const marks = { first: 0, count: 0, readsCount: true, found: null };
    const event = { function: "SnackBarMenuIterator::hasNext" };
    return say("verdict", { question: { type: "HasNext", event, object, answer, marks }, chosen: answer });
  };
  assert.equal(verdict("its length", 0),
    "Right: SnackBarMenuIterator::hasNext() answers false: it reads its length, and this pass has no dish left.");
  assert.equal(verdict("", 1), "Right: SnackBarMenuIterator::hasNext() answers true: a dish is still to come in this pass.");
});
