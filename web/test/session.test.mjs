// The learner's session as a log (web/page/session.mjs), run by the native dump of the same C++ the
// page runs: where Back and Forward go, what an answer belongs to, and what an address holds.
import assert from "node:assert/strict";
import { test } from "node:test";
import { deflateRawSync } from "node:zlib";

import {
  Session, addressOf, mostAddressBytes, mostLogBytes, readAddress,
} from "../page/session.mjs";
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
const logText = (log) => JSON.stringify({ v: 3, ...log });

const unreadable = [
  { label: "NotBase64", text: "v1;tree;0", why: /base64url/ },
  { label: "NotDeflated", text: `${Buffer.from(logText({ actions: [], answers: [] })).toString("base64url")}.0.0`, why: /not a deflated log/ },
  { label: "NotJson", text: deflated("{"), why: /JSON/ },
  { label: "OtherVersion", text: deflated('{"v":2,"actions":[],"answers":[]}'), why: /log of this page/ },
  { label: "ActionWithoutItsFields", text: deflated(logText({ actions: [{ do: "add", to: "cafe" }], answers: [] }), "1.0"), why: /log of this page/ },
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
  const bytes = Buffer.byteLength(JSON.stringify({ v: 3, ...log }));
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
