// The learner's session as a log (web/page/session.mjs), run by the native dump of the same C++ the
// page runs: where Back and Forward go, what an answer belongs to, what an address holds, and that
// no log, however it was changed, throws or scores what no run asked.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { test } from "node:test";
import { inflateRawSync } from "node:zlib";

import {
  Session, addressAtOnce, addressOf, keptRuns, mostAddressBytes, mostLogBytes, readAddress,
} from "../page/session.mjs";
import * as trace from "../page/trace.mjs";
import { addressMadeAgain, deflated, madeAgain, pointOf } from "./format3.mjs";
import { dumped, indexedRunner, runLog } from "./native.mjs";

const facts = dumped("--facts");
const dishTargets = facts.kinds.filter((kind) => kind.addVerb !== "").map((kind) => kind.name);
const dish = (name) => ({ name, description: "", price: 1, vegetarian: false });
const sharedRunner = indexedRunner();
const session = (runner = sharedRunner) => Session.start(runner, { dishTargets });
const point = (shown) => [shown.runIndex, shown.position];
const forwardTimes = async (shown, times) => {
  for (let step = 0; step < times; ++step) assert.ok(await shown.forward(), `step ${step + 1}`);
};

test("session.BackUndoesEachActionAndForwardRedoesIt", async () => {
  const shown = await session();
  await forwardTimes(shown, 5);
  assert.ok((await shown.addHere("diner", dish("Dosa"))).done);
  assert.deepEqual(point(shown), [1, 5], "the run an add makes starts before the add");
  assert.equal(shown.trace.events[5].type, "add");
  assert.ok(await shown.forward());
  assert.ok((await shown.layout("tree")).done);
  assert.deepEqual(shown.config, { layout: "tree", edits: [], adds: [] });
  assert.ok(await shown.back(), "back over the layout");
  assert.deepEqual(point(shown), [1, 6]);
  assert.ok(await shown.back(), "back over the add");
  assert.deepEqual(point(shown), [1, 5]);
  assert.ok(await shown.back(), "the point the add was made at is the one before it, counted once");
  assert.deepEqual(point(shown), [0, 4]);
  await forwardTimes(shown, 3);
  assert.deepEqual(point(shown), [2, 0], "Forward redoes both");
  assert.equal(await shown.forward(), true);
  while (await shown.back());
  assert.deepEqual(point(shown), [0, 0]);
  assert.equal(shown.canGoBack(), false);
});

// The first dish of the demo's first pass, which Forward from position 5 hands out.
const firstNext = 5;

test("session.ActionAfterBackDropsTheRunsAfterItAndTheirAnswers", async () => {
  const shown = await session();
  await forwardTimes(shown, firstNext);
  assert.ok((await shown.answer(1)).done);
  assert.ok(await shown.forward(), "answered, the page shows the step");
  assert.ok((await shown.layout("tree")).done);
  // The tree's first hasNext(), the group's.
  await forwardTimes(shown, 6);
  assert.ok((await shown.answer(0)).done);
  assert.equal(shown.answersOfThisRun().length, 1, "a question belongs to one run");
  while (shown.runIndex > 0) await shown.back();
  assert.deepEqual(shown.answersOfThisRun(), [{ run: 0, position: firstNext, choice: 1 }]);
  assert.ok((await shown.layout("custom")).done);
  assert.deepEqual(shown.log.actions.map((action) => action.layout), ["custom"]);
  assert.deepEqual(shown.log.answers, [{ run: 0, position: firstNext, choice: 1 }]);
});

test("session.RefusalChangesNothing", async () => {
  const shown = await session();
  await forwardTimes(shown, 2);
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
    const result = await refuse();
    assert.equal(result.done, false, refuse.toString());
    assert.ok(result.refused || result.trace?.refusedAdd !== undefined, refuse.toString());
    assert.deepEqual({ log: shown.log, point: point(shown) }, before,
      refuse.toString());
  }
});

test("session.AddressGivesBackTheSameSession", async () => {
  const shown = await session();
  await forwardTimes(shown, 4);
  await shown.addHere("cafe", { name: "Pea \"Soup\"", description: "é, ü; 100%", price: 3.5, vegetarian: true });
  await shown.forward();
  assert.ok((await shown.predict(true)).done);
  const address = await addressOf(shown.log, point(shown));
  const { log, point: at } = await readAddress(address);
  assert.deepEqual(log, shown.log);
  const again = await session();
  assert.ok((await again.apply(log, at)).done);
  assert.equal(again.log.predict, true, "predicting is in the log");
  assert.equal(await addressOf(again.log, point(again)), address);
  assert.deepEqual(again.trace.events, shown.trace.events);
  // Made at once, as a page being left writes it, the address holds the same.
  assert.deepEqual(await readAddress(addressAtOnce({ ...log }, at)), { log, point: at });
});

const logText = (log, v = 4) => JSON.stringify({ v, predict: false, ...log });

test("session.AddressOfTheEarlierFormatOpensWithPredictingOff", async () => {
  const { log, point: at } = await readAddress(
    deflated(JSON.stringify({ v: 3, actions: [], answers: [] }), "0.3"));
  assert.deepEqual(log, { actions: [], answers: [], predict: false });
  assert.deepEqual(at, [0, 3, "ends"], "its point counts ends");
});

const addWith = (counted) =>
  ({ do: "add", ...counted, keep: 0, to: "cafe", dish: dish("Soup") });

const unreadable = [
  { label: "NotBase64", text: "v1;tree;0", why: /base64url/ },
  { label: "NotDeflated", text: `${Buffer.from(logText({ actions: [], answers: [] })).toString("base64url")}.0.0`, why: /not a deflated log/ },
  { label: "NotJson", text: deflated("{"), why: /JSON/ },
  { label: "OtherVersion", text: deflated('{"v":2,"actions":[],"answers":[]}'), why: /log of this page/ },
  { label: "Format3CountingInEnds", text: deflated(JSON.stringify({ v: 3, actions: [addWith({ afterEnds: 0 })], answers: [] }), "1.0"), why: /log of this page/ },
  { label: "BothCounts", text: deflated(logText({ actions: [addWith({ after: 0, afterEnds: 0 })], answers: [] }), "1.0"), why: /log of this page/ },
  { label: "PredictNotABoolean", text: deflated('{"v":4,"actions":[],"answers":[],"predict":1}'), why: /log of this page/ },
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
  const { limits } = facts;
  const quoted = (bytes) => "\"".repeat(bytes);
  const heavy = { name: `N${quoted(62)}`, description: quoted(127), price: 9999.99, vegetarian: true };
  const actions = Array.from({ length: limits.dishes }, (_, keep) =>
    ({ do: "add", after: 0, keep, to: "pancakehouse", dish: heavy }));
  const log = { actions, answers: [], predict: true };
  const bytes = Buffer.byteLength(JSON.stringify({ v: 4, ...log }));
  assert.ok(bytes <= mostLogBytes, `its JSON is ${bytes} bytes`);
  const address = await addressOf(log, [actions.length, actions.length]);
  assert.ok(address.length < 100_000, `${address.length} bytes`);
  assert.deepEqual(await readAddress(address), { log, point: [actions.length, actions.length] });
  // Undeflated, as a page being left writes it before deflate is done, it still fits.
  assert.ok(addressAtOnce({ ...log }, [0, 0]).length <= mostAddressBytes);
  const extra = [...actions, { ...actions[0], keep: limits.dishes }];
  assert.match(runLog({ layout: "components", edits: [],
    adds: extra.map(({ after, to, dish: added }) => ({ after, to, dish: added })) }).refused,
  new RegExp(`at most ${limits.dishes}`));
});

test("session.DishesAndTheListComeBackOverEveryLayoutChange", async () => {
  const shown = await session();
  assert.ok((await shown.edit({ add: { into: 0, kind: "cafe", title: "" } })).done);
  assert.ok((await shown.addHere("1", dish("Dosa"))).done);
  await shown.forward();
  assert.ok((await shown.layout("tree")).done);
  assert.ok((await shown.layout("components")).done);
  assert.ok((await shown.layout("custom")).done);
  assert.deepEqual(shown.config.edits, [{ add: { into: 0, kind: "cafe", title: "" } }],
    "the list stays through the other layouts");
  assert.deepEqual(shown.config.adds, [], "a new run adds nothing");
  while (shown.runIndex > 2) await shown.back();
  assert.equal(shown.config.adds[0].dish.name, "Dosa", "Back brings the dish back, switches after");
});

// A log from an address may say an action was made past the end of its run, or make a run that
// cannot be run: the session never stands past a run's end, and Back stops where it cannot go.
test("session.ForgedLogNeverStandsPastARunsEnd", async () => {
  const shown = await session();
  const actions = [{ do: "layout", layout: "tree", from: 99999 }];
  assert.ok((await shown.apply({ actions, answers: [], predict: false }, [1, 0])).done);
  assert.ok(await shown.back());
  assert.deepEqual(point(shown), [0, (await shown.traceOf(0)).events.length]);
  assert.equal(await shown.forward(), true, "on to the tree's run");
  assert.deepEqual(point(shown), [1, 0]);
  assert.equal((await shown.apply({ actions, answers: [], predict: false }, [0, 99999])).done, false);
});

// ---- Memory: what is kept follows what is shown ----

// A session of dishes added one at a time, each after a step, as the form adds them.
async function addedOneByOne(shown, count) {
  for (let added = 0; added < count; ++added) {
    assert.ok((await shown.addHere("pancakehouse", dish(`Dish ${added}`))).done, `dish ${added}`);
    await shown.forward();
  }
}

test("session.KeepsTheRunShownAndItsNeighboursOnly", async () => {
  const runner = indexedRunner();
  const shown = await session(runner);
  await addedOneByOne(shown, 60);
  assert.ok(shown.traces.size <= keptRuns, `${shown.traces.size} runs kept after 60 adds`);
  await shown.prepare();
  assert.deepEqual([...shown.traces.keys()].sort((one, other) => one - other), [59, 60],
    "the last run and the one before it, made ahead of a step back");
  const asked = runner.calls;
  // Back over every add: each run is made again as it is reached, and let go once left.
  while (shown.canGoBack()) {
    assert.ok(await shown.back());
    assert.ok(shown.traces.size <= keptRuns, `${shown.traces.size} runs kept in run ${shown.runIndex}`);
  }
  assert.ok(runner.calls > asked, "runs let go are made again");
  assert.deepEqual(point(shown), [1, 0], "the first add's run, before its add");
});

// ---- Logs an address may hold that no run asked for ----

test("session.LogFaultsAreRefusedNamingTheirField", async () => {
  const shown = await session();
  const added = { do: "add", after: 0, keep: 0, to: "cafe", dish: dish("Soup") };
  const cases = [
    { actions: [{ ...added, keep: 1 }], why: /keeps 1 dishes added before it, and 0 were/ },
    { actions: [added, { do: "restart", keep: 2, from: 0 }], why: /action 2 keeps 2/ },
    { actions: [{ ...added, to: "bistro" }], why: /"bistro"/ },
  ];
  for (const { actions, why } of cases) {
    const result = await shown.apply({ actions, answers: [], predict: false }, [0, 0]);
    assert.equal(result.done, false);
    assert.match(result.refused, why);
  }
});

// Answers no question of their run asked are dropped, counted, and never scored.
const askedNothing = [
  // Position 0 of the demo writes the banner, and asks nothing.
  { label: "PointThatAsksNothing", answers: [{ run: 0, position: 0, choice: 1 }] },
  { label: "PointPastTheRun", answers: [{ run: 0, position: 500, choice: 0 }] },
  { label: "ChoiceNotOffered", answers: [{ run: 0, position: firstNext, choice: 99 }] },
  { label: "RunThatDoesNotExist", answers: [{ run: 3, position: firstNext, choice: 0 }] },
];

for (const { label, answers } of askedNothing) {
  test(`session.AnswerNoRunAskedIsDropped/${label}`, async () => {
    const shown = await session();
    assert.ok((await shown.apply({ actions: [], answers, predict: true }, [0, 1])).done);
    assert.deepEqual(shown.log.answers, []);
    assert.equal(shown.takeDropped(), 1);
    assert.equal(shown.takeDropped(), 0, "counted once");
  });
}

test("session.SecondAnswerAtOnePointIsDropped", async () => {
  const shown = await session();
  const first = { run: 0, position: firstNext, choice: 0 };
  assert.ok((await shown.apply({ actions: [], predict: true,
    answers: [first, { ...first, choice: 1 }] }, [0, 1])).done);
  assert.deepEqual(shown.log.answers, [first]);
});

// A run another action ended early: its last point asks nothing, since the run never makes the
// call after it, and the session says which action ended it.
test("session.RunCutShortAsksNothingAtItsLastPoint", async () => {
  const shown = await session();
  await forwardTimes(shown, firstNext);
  assert.ok(shown.questionAt(firstNext) !== null, "asked while the run goes on");
  assert.ok((await shown.layout("tree")).done);
  assert.ok(await shown.back());
  assert.deepEqual(point(shown), [0, firstNext]);
  assert.equal(shown.cutShortBy()?.layout, "tree");
  assert.equal(shown.questionAt(firstNext), null);
  const answered = await shown.answer(0);
  assert.ok(answered.done);
  assert.deepEqual(shown.log.answers, [], "an answer there is dropped");
  assert.ok(await shown.back());
  assert.equal(shown.cutShortBy(), null);
});

// ---- A property over logs changed at random: none throws, each opens or is refused ----

// A small generator of the same numbers on every run.
function randomOf(seed) {
  let state = seed >>> 0;
  return (below) => {
    state = (Math.imul(state, 1664525) + 1013904223) >>> 0;
    return state % below;
  };
}

// Real logs, made by the session's own actions.
async function realLogs() {
  const shown = await session();
  await forwardTimes(shown, firstNext);
  await shown.answer(0);
  await shown.forward();
  await shown.addHere("diner", dish("Dosa"));
  await shown.forward();
  await forwardTimes(shown, 3);
  await shown.addHere("cafe", dish("Soup"));
  const one = { log: shown.log, point: point(shown) };
  await shown.layout("tree");
  await forwardTimes(shown, 4);
  await shown.addHere("pancakehouse", dish("Crepe"));
  await shown.restart();
  const two = { log: shown.log, point: point(shown) };
  await shown.edit({ add: { into: 0, kind: "group", title: "Lunch" } });
  await shown.edit({ add: { into: 1, kind: "diner", title: "" } });
  await shown.addHere("2", dish("Naan"));
  await shown.forward();
  return [one, two, { log: shown.log, point: point(shown) }];
}

const counts = ["after", "keep", "from"];
const mutations = [
  (log, random) => { // a count of an action moved
    if (log.actions.length === 0) return;
    const action = log.actions[random(log.actions.length)];
    const field = counts.find((name) => name in action && random(2) === 0) ??
      counts.find((name) => name in action);
    action[field] = [0, 1, action[field] + 1, action[field] - 1, 500, 2 ** 31][random(6)];
    if (action[field] < 0) action[field] = 0;
  },
  (log, random) => { // an answer moved, changed or doubled
    const given = log.answers[random(log.answers.length)] ?? { run: 0, position: 0, choice: 0 };
    log.answers.push({ ...given, [["run", "position", "choice"][random(3)]]: random(90) });
  },
  (log, random) => { // a dish sent elsewhere
    const adds = log.actions.filter((action) => action.do === "add");
    if (adds.length > 0) adds[random(adds.length)].to = ["bistro", "0", "9", "1", "cafe"][random(5)];
  },
  (log, random) => { // a layout changed
    const action = log.actions[random(log.actions.length)];
    if (action?.do === "layout") action.layout = ["menus", "tree", "custom", ""][random(4)];
    else log.actions.splice(random(log.actions.length), 0, { do: "layout", layout: "tree", from: random(40) });
  },
  (log, random) => { // cut off
    log.actions.length = random(log.actions.length + 1);
  },
  (log, random) => { // an edit of the list changed
    const edits = log.actions.filter((action) => action.do === "edit");
    if (edits.length > 0) edits[random(edits.length)].edit = [{ remove: 7 }, { move: { place: 1, into: 1 } },
      { add: { into: 5, kind: "cafe", title: "" } }][random(3)];
  },
];

test("session.MutatedLogsOpenOrAreRefusedAndScoreOnlyAsked", async () => {
  const random = randomOf(39);
  const logs = await realLogs();
  let opened = 0;
  for (let round = 0; round < 300; ++round) {
    const real = logs[round % logs.length];
    const log = structuredClone(real.log);
    for (let change = 0; change <= random(3); ++change) mutations[random(mutations.length)](log, random);
    const at = random(4) === 0 ? [random(log.actions.length + 2), random(80)] : real.point;
    const shown = await session();
    const label = `round ${round}: ${JSON.stringify(log)} at ${at}`;
    const result = await shown.apply(log, at);
    if (!result.done) {
      assert.ok(result.refused || result.trace?.refusedAdd !== undefined, label);
      continue;
    }
    opened += 1;
    // Every point of the run it stands in, and of every run Back reaches, is drawable, and every
    // answer kept in a run shown is to a question of that point with one of its choices.
    for (let runs = 0; runs < 3; ++runs) {
      for (let position = shown.startOf(shown.runIndex); position <= shown.lastPoint; ++position) {
        trace.parts(shown.trace, position);
        trace.entry(shown.trace, position - 1);
      }
      for (const given of shown.answersOfThisRun()) {
        assert.ok(shown.questionAt(given.position)?.choices.includes(given.choice), label);
      }
      const before = shown.runBefore(shown.runIndex);
      if (before < 0 || !(await shown.moveTo(before, shown.stopOf(before)))) break;
    }
  }
  assert.ok(opened > 30, `${opened} of 300 opened`);
});

// ---- Addresses of log format 3, whose positions count ends: the old session of format3.mjs ----

// What each point shows: the event just before it, or the start.
const describe = (event) => {
  if (!event) return "start";
  if (event.type === "begin") return `${event.function} begins`;
  if (event.type === "call") return `${event.function} ${event.answer}${event.dish ? ` ${event.dish}` : ""}`;
  if (event.type === "write") return `write ${JSON.stringify(event.text)}`;
  return event.type === "add" ? `add ${event.dish.name} to ${event.object}:${event.cell}` : event.type;
};

// The entries the session's points show, run after run: a run starts where the action that made
// it says, after the dishes a restart keeps, just before an add's dish (at the point the add was
// made at), or at its start, and goes on to its last point.
const pointsOf = (runs) => runs.flatMap((made, k) => {
  const first = pointOf(made, made.first);
  return Array.from({ length: made.stop - first + 1 },
    (_, at) => `${k} ${describe(made.trace.events[first + at - 1])}`);
});

const format3 = JSON.parse(readFileSync(new URL("format3-address.json", import.meta.url), "utf8"));

// What the session shows from where it stands to its end, Forward after Forward: each point's
// entry and each answer held with its question.
async function walked(shown) {
  const points = [];
  const answers = [];
  do {
    points.push(`${shown.runIndex} ${describe(shown.trace.events[shown.position - 1])}`);
    const given = shown.answerAt(shown.position);
    if (given) {
      const asked = shown.questionAt(shown.position);
      answers.push(`${shown.runIndex} ${asked.type} ${asked.event.function ?? asked.event.dish.name} ` +
        `answer ${asked.answer} chosen ${given.choice}`);
    }
  } while (await shown.forward());
  return { points, answers };
}

// An address of log format 3, as the page wrote it before a call that makes others had a point
// where it begins: it opens at the same entry, and its every point, Back and Forward over the
// whole session, shows the same entry as then, with the new points where calls begin between,
// and the same answers at the same questions; those its runs never asked are dropped and counted.
test("session.Format3AddressOpensAsItDid", async () => {
  const old = madeAgain();
  const { log, point: given } = await readAddress(addressMadeAgain(old));
  assert.equal(log.predict, false, "an address of format 3 opens with predicting off");
  const runner = indexedRunner();
  const shown = await session(runner);
  const before = runner.calls;
  assert.ok((await shown.apply(log, given)).done);
  // Just after the same end, before any call that begins after it.
  const [run, ends] = old.point;
  assert.deepEqual(point(shown), [run, pointOf(old.runs[run], ends)]);
  assert.equal(describe(shown.trace.events[shown.position - 1]),
    describe(old.runs[run].ends[ends - 1]));
  // Whether there is a run with points before or after this one is told without making any.
  for (const at of [shown.startOf(shown.runIndex), shown.lastPoint]) {
    shown.seek(at);
    assert.ok(shown.canGoBack() && shown.canGoForward());
  }
  assert.equal(runner.calls - before, 2, "the run it stands in and the last");
  assert.ok((await shown.apply(log, [0, 0])).done);
  const { points, answers } = await walked(shown);
  assert.deepEqual(points, pointsOf(old.runs));
  const kept = old.answers.filter((answer) => !answer.dropped);
  assert.deepEqual(answers, kept.map((answer) => answer.shown));
  assert.ok(kept.length < old.answers.length, "the session holds an answer its run never asked");
  assert.equal(shown.takeDropped(), old.answers.length - kept.length);
});

// The address that page wrote for that session (format3-address.json, made by its session over
// the demo of then) reads as the session made again above, its positions counted in ends; those
// numbers count the demo's events, and so are not compared. Its lists of one's own are made of
// edits alone, and hold no menu of the demo (a plain Menu and the demo's first lone dish): from
// the first of them on it shows what it showed.
test("session.Format3RecordedAddressReadsAsWritten", async () => {
  const { log, point } = await readAddress(format3.address);
  const old = madeAgain();
  const built = await readAddress(addressMadeAgain(old));
  const counted = new Set(["afterEnds", "fromEnds", "positionEnds", "choice"]);
  const uncounted = (value) =>
    JSON.parse(JSON.stringify(value, (key, inner) => (counted.has(key) ? "counted" : inner)));
  assert.deepEqual(uncounted(log), uncounted(built.log));
  assert.deepEqual([point[0], point[2]], [built.point[0], "ends"]);
  const firstList = log.actions.findIndex((action) => action.do === "edit") + 1;
  const ofLists = (shown) => Number(shown.split(" ")[0]) >= firstList;
  const shown = await session();
  assert.ok((await shown.apply(log, [firstList, 0])).done);
  const { points, answers } = await walked(shown);
  // That page had no point where a call begins.
  assert.deepEqual(points.filter((entry) => !entry.endsWith(" begins")),
    format3.points.filter(ofLists));
  assert.deepEqual(answers, format3.answers.filter(ofLists));
  assert.ok(answers.length > 0 && points.length > firstList, "it holds runs of lists, answered");
});

// A log read from an address of format 3 goes on in this format: a dish added in one of its runs
// keeps the dishes before it where they were, Back over it goes to where it was made, and the
// address the session writes now gives back the same session.
test("session.Format3LogGoesOnInThisFormat", async () => {
  const { log, point: given } = await readAddress(format3.address);
  const shown = await session();
  assert.ok((await shown.apply(log, given)).done);
  const before = shown.trace.events.slice(0, shown.position);
  const at = point(shown);
  assert.ok((await shown.addHere("diner", dish("Dosa"))).done);
  assert.deepEqual(shown.trace.events.slice(0, at[1]), before, "the run up to the add is the same");
  assert.ok(await shown.forward());
  const asked = shown.questionAt(shown.position);
  if (asked !== null) assert.ok((await shown.answer(asked.choices[0])).done);
  const address = await addressOf(shown.log, point(shown));
  const again = await session();
  const read = await readAddress(address);
  assert.deepEqual(read.point, point(shown));
  assert.ok((await again.apply(read.log, read.point)).done);
  assert.deepEqual(again.trace.events, shown.trace.events);
  assert.deepEqual(again.answersOfThisRun(), shown.answersOfThisRun());
  await again.back();
  await again.back();
  assert.deepEqual(point(again), [at[0], at[1] - 1], "back over the add to the point before it");
});

// Copies of the address of format 3, each with one of its numbers changed: each either opens, at
// a point of its run where something ends (never where a call only begins), or is refused and
// changes nothing.
test("session.Format3AddressChangedOpensWhereSomethingEndsOrNot", async () => {
  const code = format3.address.split(".")[0];
  const held = JSON.parse(inflateRawSync(Buffer.from(code, "base64url")).toString("utf8"));
  const changed = [];
  const visit = (value, path) => {
    if (typeof value === "number" && path.at(-1) !== "price") changed.push(path);
    else if (typeof value === "object" && value !== null) {
      for (const [key, inner] of Object.entries(value)) visit(inner, [...path, key]);
    }
  };
  visit(held, []);
  const shown = await session();
  let opened = 0;
  for (const path of changed.filter((changedPath) => changedPath[0] !== "v")) {
    for (const by of [-1, 1, 1000]) {
      const copy = structuredClone(held);
      const parent = path.slice(0, -1).reduce((inner, key) => inner[key], copy);
      parent[path.at(-1)] = Math.max(0, parent[path.at(-1)] + by);
      const before = { log: shown.log, point: point(shown) };
      const { log, point: at } = await readAddress(deflated(JSON.stringify(copy),
        format3.address.split(".").slice(1).join(".")));
      const label = `${path.join(".")} ${by}`;
      if (!(await shown.apply(log, at)).done) {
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

// Runs kept are not made again: moving about the run shown and its neighbours, and making them
// ahead again and again, asks for no run.
test("session.RunsKeptAreNotMadeAgain", async () => {
  const runner = indexedRunner();
  const shown = await session(runner);
  await addedOneByOne(shown, 3);
  await shown.prepare();
  const asked = runner.calls;
  for (let again = 0; again < 5; ++again) {
    await shown.back();
    await shown.forward();
    await shown.prepare();
  }
  assert.equal(runner.calls, asked);
});
