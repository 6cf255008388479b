// The learner's session as a log (web/page/session.mjs), run by the native dump of the same C++ the
// page runs: where Back and Forward go, what an answer belongs to, and what an address holds.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { test } from "node:test";
import { deflateRawSync, inflateRawSync } from "node:zlib";

import {
  Session, addressOf, mostAddressBytes, mostLogBytes, readAddress,
} from "../page/session.mjs";
import * as trace from "../page/trace.mjs";
import { dumped, runLog } from "./native.mjs";

const dish = (name) => ({ name, description: "", price: 1, vegetarian: false });
const session = () => new Session(runLog);
const point = (shown) => [shown.runIndex, shown.position];
const forwardTimes = (shown, times) => {
  for (let step = 0; step < times; ++step) assert.ok(shown.forward(), `step ${step + 1}`);
};

test("session.BackUndoesEachActionAndForwardRedoesIt", () => {
  const shown = session();
  forwardTimes(shown, 5);
  assert.ok(shown.addHere("diner", dish("Dosa")).done);
  assert.deepEqual(point(shown), [1, 5], "the run an add makes starts before the add");
  assert.equal(shown.trace.events[5].type, "add");
  assert.ok(shown.forward());
  assert.ok(shown.layout("tree").done);
  assert.deepEqual(shown.config, { layout: "tree", edits: [], adds: [] });
  assert.ok(shown.back(), "back over the layout");
  assert.deepEqual(point(shown), [1, 6]);
  assert.ok(shown.back(), "back over the add");
  assert.deepEqual(point(shown), [1, 5]);
  assert.ok(shown.back(), "the point the add was made at is the one before it, counted once");
  assert.deepEqual(point(shown), [0, 4]);
  forwardTimes(shown, 3);
  assert.deepEqual(point(shown), [2, 0], "Forward redoes both");
  assert.equal(shown.forward(), true);
  while (shown.back());
  assert.deepEqual(point(shown), [0, 0]);
  assert.equal(shown.canGoBack(), false);
});

test("session.ActionAfterBackDropsTheRunsAfterItAndTheirAnswers", () => {
  const shown = session();
  forwardTimes(shown, 3);
  assert.ok(shown.answer(1).done);
  assert.ok(shown.layout("tree").done);
  assert.ok(shown.answer(0).done);
  assert.equal(shown.answersOfThisRun().length, 1, "a question belongs to one run");
  shown.back();
  assert.deepEqual(shown.answersOfThisRun(), [{ run: 0, position: 3, choice: 1 }]);
  assert.ok(shown.layout("custom").done);
  assert.deepEqual(shown.log.actions.map((action) => action.layout), ["custom"]);
  assert.deepEqual(shown.log.answers, [{ run: 0, position: 3, choice: 1 }]);
});

test("session.RefusalChangesNothing", () => {
  const shown = session();
  forwardTimes(shown, 2);
  const before = { log: shown.log, point: point(shown) };
  const refusals = [
    () => shown.addHere("bar", dish("Soup")),
    () => shown.addHere("diner", dish("N".repeat(64))),
    () => shown.edit({ remove: 1 }),
    () => shown.layout("menus"),
    () => shown.apply(shown.log, [0, 100000]),
    () => shown.apply(shown.log, [3, 0]),
    // A log whose JSON is past the limit, here for its answers.
    () => shown.apply({ ...shown.log, answers: Array.from({ length: mostLogBytes / 32 },
      () => ({ run: 0, position: 0, choice: 0 })) }, point(shown)),
  ];
  for (const refuse of refusals) {
    const result = refuse();
    assert.equal(result.done, false, refuse.toString());
    assert.ok(result.refused || result.trace?.refusedAdd !== undefined, refuse.toString());
    assert.deepEqual({ log: shown.log, point: point(shown) }, before,
      refuse.toString());
  }
});

test("session.AddressGivesBackTheSameSession", async () => {
  const shown = session();
  forwardTimes(shown, 4);
  shown.addHere("cafe", { name: "Pea \"Soup\"", description: "é, ü; 100%", price: 3.5, vegetarian: true });
  shown.forward();
  shown.answer(0);
  const address = await addressOf(shown.log, point(shown));
  const { log, point: at } = await readAddress(address);
  assert.deepEqual(log, shown.log);
  const again = session();
  assert.ok(again.apply(log, at).done);
  assert.equal(await addressOf(again.log, point(again)), address);
  assert.deepEqual(again.trace.events, shown.trace.events);
});

// An address as the page writes one, made here by Node's own zlib from the text given.
const deflated = (text, at = "0.0") => `${deflateRawSync(Buffer.from(text)).toString("base64url")}.${at}`;
const logText = (log, v = 4) => JSON.stringify({ v, ...log });
const addWith = (counted) =>
  ({ do: "add", ...counted, keep: 0, to: "cafe", dish: dish("Soup") });

const unreadable = [
  { label: "NotBase64", text: "v1;tree;0", why: /base64url/ },
  { label: "NotDeflated", text: `${Buffer.from(logText({ actions: [], answers: [] })).toString("base64url")}.0.0`, why: /not a deflated log/ },
  { label: "NotJson", text: deflated("{"), why: /JSON/ },
  { label: "OtherVersion", text: deflated('{"v":2,"actions":[],"answers":[]}'), why: /log of this page/ },
  { label: "ActionWithoutItsFields", text: deflated(logText({ actions: [{ do: "add", to: "cafe" }], answers: [] }), "1.0"), why: /log of this page/ },
  { label: "Format3CountingInEnds", text: deflated(logText({ actions: [addWith({ afterEnds: 0 })], answers: [] }, 3), "1.0"), why: /log of this page/ },
  { label: "BothCounts", text: deflated(logText({ actions: [addWith({ after: 0, afterEnds: 0 })], answers: [] }), "1.0"), why: /log of this page/ },
  { label: "NegativeAnswer", text: deflated(logText({ actions: [], answers: [{ run: 0, position: 0, choice: -1 }] })), why: /log of this page/ },
  { label: "PointPast2To53", text: deflated(logText({ actions: [], answers: [] }), "0.9007199254740993"), why: /base64url/ },
  { label: "TooLong", text: "A".repeat(mostAddressBytes + 1), why: /bytes long/ },
  // A few bytes that inflate past the limit are read no further than it.
  { label: "InflatesPastTheLimit", text: deflated(" ".repeat(mostLogBytes + 1)), why: /more than \d+ bytes of log/ },
];

for (const { label, text, why } of unreadable) {
  test(`session.UnreadableAddress/${label}`, async () => {
    await assert.rejects(readAddress(text), why);
  });
}

// The largest log the page admits: its most dishes, each with the longest texts of a character
// JSON doubles, is taken and comes back from the address the page writes, which is short, as
// deflate makes it; one more dish is refused by the run.
test("session.LargestLogFitsItsAddress", async () => {
  const { limits } = dumped("--facts");
  const quoted = (bytes) => "\"".repeat(bytes);
  const heavy = { name: `N${quoted(62)}`, description: quoted(127), price: 9999.99, vegetarian: true };
  const actions = Array.from({ length: limits.dishes }, (_, keep) =>
    ({ do: "add", after: 0, keep, to: "pancakehouse", dish: heavy }));
  const log = { actions, answers: [] };
  const bytes = Buffer.byteLength(logText(log));
  assert.ok(bytes <= mostLogBytes, `its JSON is ${bytes} bytes`);
  const address = await addressOf(log, [actions.length, actions.length]);
  assert.ok(address.length < 100_000, `${address.length} bytes`);
  assert.deepEqual(await readAddress(address), { log, point: [actions.length, actions.length] });
  const extra = [...actions, { ...actions[0], keep: limits.dishes }];
  assert.match(runLog({ layout: "components", edits: [],
    adds: extra.map(({ after, to, dish: added }) => ({ after, to, dish: added })) }).refused,
  new RegExp(`at most ${limits.dishes}`));
});

test("session.DishesAndTheListComeBackOverEveryLayoutChange", () => {
  const shown = session();
  assert.ok(shown.edit({ add: { into: 0, kind: "cafe", title: "" } }).done);
  assert.ok(shown.addHere("1", dish("Dosa")).done);
  shown.forward();
  assert.ok(shown.layout("tree").done);
  assert.ok(shown.layout("components").done);
  assert.ok(shown.layout("custom").done);
  assert.deepEqual(shown.config.edits, [{ add: { into: 0, kind: "cafe", title: "" } }],
    "the list stays through the other layouts");
  assert.deepEqual(shown.config.adds, [], "a new run adds nothing");
  while (shown.runIndex > 2) shown.back();
  assert.equal(shown.config.adds[0].dish.name, "Dosa", "Back brings the dish back, switches after");
});

// A log from an address may say an action was made past the end of its run, or make a run that
// cannot be run: the session never stands past a run's end, and Back stops where it cannot go.
test("session.ForgedLogNeverStandsPastARunsEnd", () => {
  const shown = session();
  const actions = [{ do: "layout", layout: "tree", from: 99999 }];
  assert.ok(shown.apply({ actions, answers: [] }, [1, 0]).done);
  assert.ok(shown.back());
  assert.deepEqual(point(shown), [0, shown.traceOf(0).events.length]);
  assert.equal(shown.forward(), true, "on to the tree's run");
  assert.deepEqual(point(shown), [1, 0]);
  assert.equal(shown.apply({ actions, answers: [] }, [0, 99999]).done, false);
});

// An address of log format 3, as the page wrote it before a call that makes others had a point
// where it begins (format3-address.json, made by that page's session): it opens at the same entry,
// and its every point, Back and Forward over the whole session, shows the same entry as then, the
// new points where calls begin aside, with the same answers at the same questions.
test("session.Format3AddressOpensAsItDid", async () => {
  const fixture = JSON.parse(readFileSync(new URL("format3-address.json", import.meta.url), "utf8"));
  const describe = (event) => {
    if (!event) return "start";
    if (event.type === "call") return `${event.function} ${event.answer}${event.dish ? ` ${event.dish}` : ""}`;
    if (event.type === "write") return `write ${JSON.stringify(event.text)}`;
    return event.type === "add" ? `add ${event.dish.name} to ${event.object}:${event.cell}` : null;
  };
  const { log, point } = await readAddress(fixture.address);
  const made = [];
  const shown = new Session((config) => { made.push(config); return runLog(config); });
  assert.ok(shown.apply(log, point).done);
  const entry = (at = shown.position) => describe(shown.trace.events[at - 1]);
  assert.equal(`${shown.runIndex} ${entry()}`, fixture.points[fixture.point]);
  // Whether there is a run with points before or after this one is told without making any.
  for (const at of [shown.startOf(shown.runIndex), shown.lastPoint]) {
    shown.seek(at);
    assert.ok(shown.canGoBack() && shown.canGoForward());
  }
  assert.equal(made.length, 1 + 2, "the demo's run, then the run it stands in and the last");
  const indexed = new Map();
  const question = () => {
    if (!indexed.has(shown.trace)) indexed.set(shown.trace, trace.indexTrace(structuredClone(shown.trace)));
    return trace.question(indexed.get(shown.trace), shown.position);
  };
  assert.ok(shown.apply(log, [0, 0]).done);
  const points = [];
  const answers = [];
  do {
    if (entry() !== null) points.push(`${shown.runIndex} ${entry()}`);
    const given = shown.answerAt(shown.position);
    if (given) {
      const asked = question();
      answers.push(`${shown.runIndex} ${asked.type} ${asked.event.function ?? asked.event.dish.name} ` +
        `answer ${asked.answer} chosen ${given.choice}`);
    }
  } while (shown.forward());
  assert.deepEqual(points, fixture.points);
  assert.deepEqual(answers, fixture.answers);
});

// A log read from an address of format 3 goes on in this format: a dish added in one of its runs
// keeps the dishes before it where they were, Back over it goes to where it was made, and the
// address the session writes now gives back the same session.
test("session.Format3LogGoesOnInThisFormat", async () => {
  const fixture = JSON.parse(readFileSync(new URL("format3-address.json", import.meta.url), "utf8"));
  const { log, point: given } = await readAddress(fixture.address);
  const shown = session();
  assert.ok(shown.apply(log, given).done);
  const before = shown.trace.events.slice(0, shown.position);
  const at = point(shown);
  assert.ok(shown.addHere("diner", dish("Dosa")).done);
  assert.deepEqual(shown.trace.events.slice(0, at[1]), before, "the run up to the add is the same");
  assert.ok(shown.forward());
  assert.ok(shown.answer(0).done);
  const address = await addressOf(shown.log, point(shown));
  const again = session();
  const read = await readAddress(address);
  assert.deepEqual(read.point, point(shown));
  assert.ok(again.apply(read.log, read.point).done);
  assert.deepEqual(again.trace.events, shown.trace.events);
  assert.deepEqual(again.answersOfThisRun(), shown.answersOfThisRun());
  again.back();
  again.back();
  assert.deepEqual(point(again), [at[0], at[1] - 1], "back over the add to the point before it");
});

// Copies of the address of format 3, each with one of its numbers changed: each either opens, at
// a point of its run where something ends (never where a call only begins), or is refused and
// changes nothing.
test("session.Format3AddressChangedOpensWhereSomethingEndsOrNot", async () => {
  const fixture = JSON.parse(readFileSync(new URL("format3-address.json", import.meta.url), "utf8"));
  const code = fixture.address.split(".")[0];
  const held = JSON.parse(inflateRawSync(Buffer.from(code, "base64url")).toString("utf8"));
  const changed = [];
  const visit = (value, path) => {
    if (typeof value === "number" && path.at(-1) !== "price") changed.push(path);
    else if (typeof value === "object" && value !== null) {
      for (const [key, inner] of Object.entries(value)) visit(inner, [...path, key]);
    }
  };
  visit(held, []);
  const shown = session();
  let opened = 0;
  for (const path of changed.filter((changedPath) => changedPath[0] !== "v")) {
    for (const by of [-1, 1, 1000]) {
      const copy = structuredClone(held);
      const parent = path.slice(0, -1).reduce((inner, key) => inner[key], copy);
      parent[path.at(-1)] = Math.max(0, parent[path.at(-1)] + by);
      const before = { log: shown.log, point: point(shown) };
      const { log, point: at } = await readAddress(deflated(JSON.stringify(copy),
        fixture.address.split(".").slice(1).join(".")));
      const label = `${path.join(".")} ${by}`;
      if (!shown.apply(log, at).done) {
        assert.deepEqual({ log: shown.log, point: point(shown) }, before, label);
        continue;
      }
      opened += 1;
      assert.notEqual(shown.trace.events[shown.position - 1]?.type, "begin", label);
      assert.ok(shown.position >= shown.startOf(shown.runIndex) && shown.position <= shown.lastPoint,
        label);
    }
  }
  assert.ok(opened > changed.length, `${opened} of ${3 * changed.length} copies opened`);
});
