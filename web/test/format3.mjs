// An old page's session over the demo's tree, and its address of log format 3 (whose positions
// count ends), made again over the native dump, so that the tests of that format count nothing of
// the demo's contents by hand: web/test/session.test.mjs holds the session to it and
// web/test/page.test.mjs the page.
import assert from "node:assert/strict";
import { deflateRawSync } from "node:zlib";

import { runLog } from "./native.mjs";

// An address as the page writes one, made here by Node's own zlib from the text given.
export const deflated = (text, at = "0.0") => `${deflateRawSync(Buffer.from(text)).toString("base64url")}.${at}`;

// Where something happened in a run, as the session of format 3 counted it: its ends, the events
// of its trace but where a call that makes others begins. Each is the nth end (1 by default) from
// where the run starts whose every field given is the event's (an add is an end too).
const endsOf = (trace) => trace.events.filter((event) => event.type !== "begin");
export const endAt = ({ ends, first }, { nth = 1, ...fields }) => {
  let seen = 0;
  const index = ends.findIndex((event, at) => at >= first &&
    Object.entries(fields).every(([key, value]) => event[key] === value) && ++seen === nth);
  assert.ok(index >= 0, `no end ${nth} with ${JSON.stringify(fields)}`);
  return index;
};

// A session as the page of format 3 made it, over the tree and then a list of one's own: each
// action in the run the actions before it make, its positions named by the event they stood at,
// from where it was made or after which its dish went in, and answers given before an event; the
// address stands just after an event of run 2. Each event is counted from where its run starts.
// Nothing here counts the demo's contents: each number of the address is counted in the native
// dump's trace of its run.
const peaSoup = { name: "Pea Soup", description: "", price: 2.5, vegetarian: false };
const oldSession = {
  actions: [
    { do: "layout", layout: "tree", from: "start" },
    // In the cafe, just after the cafe's createIterator().
    { do: "add", after: { function: "CafeMenu::createIterator" }, keep: 0, to: "cafe",
      dish: peaSoup },
    // In the diner, once the cafe's pass has ended.
    { do: "add", after: { function: "CafeMenuIterator::hasNext", answer: false }, keep: 1,
      to: "diner", dish: { ...peaSoup, name: "Dosa" } },
    { do: "restart", keep: 2, from: { function: "DinerMenuIterator::hasNext" } },
    { do: "edit", edit: { add: { into: 0, kind: "group", title: "Outer" } },
      from: { function: "MenuGroupIterator::hasNext", nth: 3 } },
    { do: "edit", edit: { add: { into: 1, kind: "menu", title: "" } }, from: "start" },
    { do: "edit", edit: { add: { into: 1, kind: "dish", title: "" } }, from: "start" },
  ],
  // right: whether the choice is the run's own answer; the one wrong answer is to a hasNext().
  answers: [
    { run: 1, before: { function: "PancakehouseMenu::createIterator" }, right: true },
    { run: 1, before: { function: "PancakehouseMenuIterator::hasNext" }, right: true },
    { run: 1, before: { function: "MenuGroupIterator::hasNext" }, right: false },
    // Asked where run 1 ends, at the point the Pea Soup was added: run 1 never makes that call.
    { run: 1, before: { function: "CafeMenu::createIterator" }, right: true },
    { run: 2, before: { function: "MenuGroupIterator::next" }, right: true },
    { run: 3, before: { type: "add" }, right: true },
    { run: 3, before: { function: "DinerMenuIterator::hasNext" }, right: true },
    { run: 4, before: { function: "MenuGroupIterator::hasNext", nth: 3 }, right: true },
    { run: 7, before: { function: "Menu::createIterator" }, right: true },
    { run: 7, before: { function: "MenuItem::createIterator" }, right: true },
    { run: 7, before: { function: "MenuGroupIterator::hasNext" }, right: true },
  ],
  // Just after the cafe hands out its second dish.
  point: { run: 2, after: { function: "CafeMenuIterator::next", nth: 2 } },
};

// The old session made again over the native dump: its runs' configs and ends, and its log of
// format 3 with every position counted in those ends.
export function madeAgain() {
  const runs = [];
  let config = { layout: "components", edits: [], adds: [] };
  const ends = () => runs.at(-1).ends;
  const endsAfter = (at) => (at === "start" ? 0 : endAt(runs.at(-1), at) + 1);
  const actions = [];
  // Where the run made starts, in its ends.
  const made = (first) => {
    const { trace } = runLog(config);
    runs.push({ config, trace, ends: endsOf(trace), first });
  };
  made(0);
  for (const { after, from, ...action } of oldSession.actions) {
    let first = 0;
    if (action.do === "add") {
      // The C++ counts a dish's place in ends but those of the dishes before it.
      const ahead = endsAfter(after);
      const count = ahead - ends().slice(0, ahead).filter((event) => event.type === "add").length;
      first = ahead;
      actions.push({ ...action, after: count });
      const added = { afterEnds: count, to: action.to, dish: action.dish };
      config = { ...config, adds: [...config.adds.slice(0, action.keep), added] };
    } else {
      actions.push({ ...action, from: endsAfter(from) });
      if (action.do === "layout") config = { ...config, layout: action.layout, adds: [] };
      if (action.do === "edit") {
        config = { layout: "custom", edits: [...config.edits, action.edit], adds: [] };
      }
      if (action.do === "restart") {
        const kept = config.adds.slice(0, action.keep);
        config = { ...config, adds: kept.map((add) => ({ ...add, afterEnds: 0 })) };
        first = action.keep;
      }
    }
    made(first);
  }
  // Each run goes on to where the next action was made, the last run to its end: its last end
  // shown, and its last point (before an add, the one before the point it was made at, which the
  // run the add makes shows). The point that shows its last end asks no question, since the run
  // never makes the call after it.
  runs.forEach((made, k) => {
    const next = actions[k];
    made.last = next === undefined ? made.ends.length
      : next.do === "add" ? runs[k + 1].first - 1 : next.from;
    made.stop = next === undefined ? made.trace.events.length
      : next.do === "add" ? pointOf(made, runs[k + 1].first) - 1 : pointOf(made, next.from);
  });
  const answers = oldSession.answers.map(({ run, before, right }) => {
    const position = endAt(runs[run], before);
    const asked = questionOf(runs[run].trace, runs[run].ends[position]);
    // A hasNext() has two choices: the wrong one is the other.
    const choice = right ? asked.answer : 1 - asked.answer;
    return { run, position, choice, dropped: position >= runs[run].last,
      shown: `${run} ${asked.type} ${asked.name} answer ${asked.answer} chosen ${choice}` };
  });
  const { run, after } = oldSession.point;
  const held = answers.map(({ run: k, position, choice }) => ({ run: k, position, choice }));
  const log = { v: 3, actions, answers: held };
  return { runs, answers, log, point: [run, endAt(runs[run], after) + 1] };
}

// The question asked before an end, as the trace answers it: which child a group turns to (its
// row), where a dish lands, what a hasNext() answers, or which row's dish a group's next() hands
// out.
function questionOf({ objects }, event) {
  if (event.type === "add") return { type: "Place", name: event.dish.name, answer: event.cell };
  const name = event.function;
  if (event.method === "createIterator") {
    return { type: "Child", name, answer: objects[event.object].treeRow };
  }
  if (event.method === "hasNext") return { type: "HasNext", name, answer: event.answer ? 1 : 0 };
  return { type: "Next", name, answer: objects[event.dishAt.object].treeRow };
}

// The point just after end e of a run, before any call that begins after it.
export const pointOf = ({ trace, ends }, e) => (e === 0 ? 0 : trace.events.indexOf(ends[e - 1]) + 1);

// The address of that session as its page wrote it, standing at its point.
export const addressMadeAgain = (old) => deflated(JSON.stringify(old.log), old.point.join("."));
