// A pass that breaks a promise, as the page tells it at the end of its run: the native dumps of the
// demo's components with a WrongPassMenu after them (tests/web/WrongPassMenu.h), one whose
// hasNext() never turns false and one whose next() hands out null after hasNext() answered true,
// named by MENU_NEVER_ENDS_DUMP and MENU_NULL_AFTER_TRUE_DUMP (ctest sets both).
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { test } from "node:test";

import { say } from "../page/sentences.mjs";
import { indexTrace } from "../page/trace.mjs";

const traceOf = (variable) => {
  const dump = process.env[variable];
  assert.ok(dump, `${variable} names no native dump: run this test through ctest`);
  return JSON.parse(execFileSync(dump, [], { encoding: "utf8", maxBuffer: 1 << 28 })).trace;
};

const cases = [
  ["MENU_NEVER_ENDS_DUMP", "The run stops here: this pass of WrongPassMenu made 10000 calls, and its " +
    "hasNext() never answered false, so the page cut it off. A pass ends when hasNext() answers false."],
  ["MENU_NULL_AFTER_TRUE_DUMP", "The run stops here: WrongPassMenu::WrongPassIterator::next() handed " +
    "out null just after hasNext() answered true, and the Waiter would call print() on it. After a " +
    "true, next() hands out a dish."],
];

test("page.cutOff.SaysWhereAndWhyTheRunStops", () => {
  for (const [variable, said] of cases) {
    const trace = traceOf(variable);
    const { objects, events, cutOff } = trace;
    assert.equal(objects.at(-1).className, "WrongPassMenu", "listed after the demo's components");
    assert.equal(events.at(-1).function, cutOff.function, "the run ends at the call cut off");
    // The page reads the trace whole, to its last event.
    assert.equal(indexTrace(trace).events.length, events.length);
    assert.equal(say("cutOff", { cutOff, objects }), said);
  }
});
