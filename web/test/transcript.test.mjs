// The page's sentences and state, worked out in JavaScript from the native trace of a session,
// against the transcript the C++ narration wrote (tests/web/expected_transcript.txt).
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { test } from "node:test";

import * as trace from "../page/trace.mjs";
import { say } from "../page/sentences.mjs";

const root = new URL("../../", import.meta.url);
const menuTrace = process.env.MENU_TRACE ?? new URL("build/test/web/page/menu-trace", root).pathname;

// ---- Sessions, as logs: {layout, list, adds: [{after, to, dish}]} ----

// A dish's text in the page's address: every byte but letters, digits and "-._~" percent-encoded.
const encoded = (text) =>
  [...new TextEncoder().encode(text)]
    .map((byte) =>
      /[A-Za-z0-9._~-]/.test(String.fromCharCode(byte))
        ? String.fromCharCode(byte)
        : `%${byte.toString(16).toUpperCase().padStart(2, "0")}`,
    )
    .join("");

const priceBits = (price) => {
  const view = new DataView(new ArrayBuffer(8));
  view.setFloat64(0, price);
  return view.getBigUint64(0).toString(16).toUpperCase().padStart(16, "0");
};

const listText = (parts) =>
  parts
    .map((part) =>
      part.kind === "group" ? `group(${encoded(part.title)}:${listText(part.parts)})` : part.kind,
    )
    .join(",");

// The log as the address's history text, which menu-trace reads today.
function historyText({ layout, list = [], adds = [] }) {
  const shown = layout === "custom" ? `custom:${listText(list)}` : layout;
  const dishes = adds.map(({ after, to, dish }) => {
    const fields = [priceBits(dish.price), dish.vegetarian ? 1 : 0];
    return `;${after},${to},${fields.join(",")},${encoded(dish.name)},${encoded(dish.description)}`;
  });
  return `v1;${shown};0${dishes.join("")}`;
}

// The trace of a session, indexed: the one place that runs menu-trace on a session.
function traced(log) {
  const text = execFileSync(menuTrace, [historyText(log)], { encoding: "utf8", maxBuffer: 1 << 28 });
  return trace.indexTrace(JSON.parse(text));
}

// The program's static facts: its kinds and its limits.
const facts = () => JSON.parse(execFileSync(menuTrace, ["--facts"], { encoding: "utf8" }));

const dish = (name, price = 1, vegetarian = false) => ({ name, description: "", price, vegetarian });
const demo = (adds = []) => traced({ layout: "components", adds });
const toDiner = (after, ...names) => names.map((name) => ({ after, to: "diner", dish: dish(name) }));
const ownList = [
  { kind: "menu" },
  { kind: "group", title: "Outer", parts: [{ kind: "group", title: "Inner", parts: [{ kind: "dish" }] }, { kind: "cafe" }] },
];

// ---- The transcript, as NarrationTest.cpp writes it ----

const addsOf = (run) => run.events.filter((event) => event.type === "add");
const addLine = (run, add) => say("add", { add, objects: run.objects });

// Every sentence of a run: the line over the drawings at each position, the state of each part
// that the entry called or whose walk it shows, and every part's state and roles at both ends.
function narrate(lines, run) {
  const partLines = (when, position) => {
    for (const part of trace.parts(run, position)) {
      lines.push(`${when} ${part.className}: ${say("partState", part)}`, `  roles: ${say("roles", part)}`);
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
      `Before step ${position + 1}. ${say("question", { question })} [${choices.join(" | ")}]`,
      `  ${say("verdict", { question, chosen })}`,
    );
  }
}

// How the diner placed a dish added, and its key.
function narrateProbe(lines, run, add) {
  const { probe } = add;
  const capacity = run.objects[add.object].kind.capacity;
  lines.push(say("keyCaption", { name: add.dish.name }));
  for (const term of probe.terms) lines.push(say("keyRow", { term }).map((cell) => `  ${cell}`).join(""));
  for (const line of say("probeLines", { probe })) lines.push(`  ${line}`);
  for (const note of say("keyNotes", { probe, capacity })) lines.push(`  ${note}`);
}

function transcript() {
  const lines = [];
  const added = demo([{ after: 30, to: "cafe", dish: dish("Pea Soup", 3.5, true) }, ...toDiner(30, "Chicken ToGo")]);
  for (const add of addsOf(added)) lines.push(addLine(added, add));
  narrate(lines, demo([{ after: 20, to: "pancakehouse", dish: dish("Waffle", 3, true) }]));
  narrate(lines, traced({ layout: "tree" }));
  const own = traced({ layout: "custom", list: ownList, adds: [{ after: 0, to: "5", dish: dish("Pea Soup", 3.5, true) }] });
  lines.push(addLine(own, addsOf(own)[0]));
  narrate(lines, own);
  narratePredictions(lines, demo(toDiner(10, "Chicken ToGo", "Dosa")), 10);
  narratePredictions(lines, traced({ layout: "tree" }));
  lines.push(say("score", { right: 0, answered: 0 }), say("score", { right: 2, answered: 3 }), say("answerFirst"));
  lines.push(...say("keyColumns"));
  const probed = demo(toDiner(0, "Chicken ToGo", "AAAAAA", "AAAAAU"));
  for (const add of addsOf(probed)) narrateProbe(lines, probed, add);
  const { limits } = facts();
  lines.push(
    say("layout", { layout: "components", again: false, dropped: 0 }),
    say("layout", { layout: "tree", again: false, dropped: 1 }),
    say("layout", { layout: "components", again: true, dropped: 3 }),
    say("layout", { layout: "custom", again: false, dropped: 2 }),
    say("listLimits", limits),
    say("chartCaption", { most: limits.dinerPassChecks }),
    say("noSuchKind", { kind: "bar" }),
    say("addressRefused", { why: "it does not begin with v1" }),
  );
  return lines;
}

// Lines of the C++ transcript that no trace holds, each run of them by its first line, its length
// and why: the C++ narrated a bare diner and dishes that a menu refused.
const notInATrace = [
  ["CafeMenu::addItem refused \"Stew\": all 20 places are in use.", 2, "a refused add never reaches a trace"],
  ["Your list holds nothing at place 2 that takes a dish.", 1, "a refused add never reaches a trace"],
  ["1. Menu: no dishes", 5, "the builder's rows of a list are not in the trace"],
  ["The key of \"Chicken-fried Steak\", from its first six characters", 32, "probed on a bare diner"],
  ["The key of \"é\", from its first six characters", 32, "a non-ASCII name breaks the dump; an empty name is refused"],
  ["The key of \"One too many\", from its first six characters", 16, "a full diner refuses the dish"],
];

// The transcript's lines but those, each with its number in the file.
function expectedLines() {
  const text = readFileSync(new URL("tests/web/expected_transcript.txt", root), "utf8");
  const lines = text.split("\n").map((line, index) => ({ number: index + 1, line }));
  assert.equal(lines.pop().line, "", "the transcript ends with a line end");
  for (const [first, count] of notInATrace) {
    const at = lines.findIndex(({ line }) => line === first);
    assert.ok(at >= 0, `the transcript no longer holds ${JSON.stringify(first)}`);
    lines.splice(at, count);
  }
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
    `line ${number} of the transcript differs:\n  got:      ${show(got[first])}\n  expected: ${show(expected[first]?.line)}`,
  );
}

test("transcript", () => {
  sameLines(transcript(), expectedLines());
});
