// The learner's session: a log of what they did, and the point of the run they stand at. Pure: no
// page, no C++; it is given the function that runs a log (the C++'s runSession, web/page/Session.h),
// which may answer at once or with a promise (the page's runs are made off its main thread).
//
// The log's actions, in the order done, each made where the session stood ("from", a position):
//   {do: "layout", layout, from}       the Waiter is given a layout, or the same one anew (Reset)
//   {do: "edit", edit, from}           the list of one's own is changed ({add: {into, kind, title}},
//                                      {move: {place, into}} or {remove: place}), and the Waiter
//                                      given it
//   {do: "add", after, keep, to, dish} a dish added where the run stood: after `after` of its
//                                      events, keeping the first `keep` dishes added before it
//   {do: "restart", keep, from}        the run again, its first `keep` dishes added before it starts
// the answers given, each to one point of one run: {run, position, choice}; and whether Forward asks
// before it shows (predict).
//
// Run k is what the first k actions make. The points of the session are, run after run, the
// positions of each from where it starts to where the next action was made, and of the last run
// to its end; Back and Forward move over them, so Back at the start of a run undoes the action that
// made it, and Forward redoes it. The run an add makes starts just before the add, so that the add
// is its first event; the point it was made at in the run before is that same point, and is not
// counted twice.
//
// A log read from an address of format 3 counts its positions in ends (web/page/trace.mjs): a point
// for each call's end, each write and each add, as traces had before a call that makes others had
// a point where it begins. Its actions and answers say so by their fields' names, afterEnds,
// fromEnds and positionEnds for after, from and position. The C++ takes such a dish after that many
// ends, and each such position is mapped to the points of its run through that run's trace, when
// the run is made. Mapping keeps the order of positions, so which runs have points is told without
// making them.
import { pointFromEnds, question, questionFromEnds } from "./trace.mjs";

// The most bytes a log takes in JSON, in UTF-8, that the page writes or reads: the largest log the
// page admits (its most dishes, each with the longest texts of characters JSON escapes, and many
// answers) fits.
export const mostLogBytes = 5 << 18;

// The longest address the page reads, in bytes after its "#": a log of mostLogBytes that deflate
// cannot shrink (it then grows by 5 bytes in each 16,383, and a few), in base64url, and its point.
// Browsers take addresses of 2 MiB.
export const mostAddressBytes =
  Math.ceil(((mostLogBytes + 5 * Math.ceil(mostLogBytes / 16383) + 16) * 4) / 3) + 32;

// The log's format: 4 counts every point and holds predict; a log of 3, whose positions count ends
// and which holds no predict, opens with predicting off.
const logVersion = 4;
const logVersionInEnds = 3;

// The log of runSession for the first n actions, in one pass over them.
export function configOf(actions, n) {
  let layout = "components";
  const edits = [];
  let adds = [];
  for (let index = 0; index < Math.min(n, actions.length); ++index) {
    const action = actions[index];
    if (action.do === "layout") {
      layout = action.layout;
      adds = [];
    } else if (action.do === "edit") {
      layout = "custom";
      edits.push(action.edit);
      adds = [];
    } else if (action.do === "add") {
      const { after, afterEnds, to, dish } = action;
      adds.length = Math.min(action.keep, adds.length);
      adds.push(afterEnds === undefined ? { after, to, dish } : { afterEnds, to, dish });
    } else {
      // Before a run's first event is 0 counted either way; a dish keeps its way of counting.
      adds = adds.slice(0, action.keep)
        .map((add) => ({ ...add, ...(add.after === undefined ? { afterEnds: 0 } : { after: 0 }) }));
    }
  }
  return { layout, edits, adds };
}

// Where the run an action makes starts, and where the run before it stood when it was made, as the
// action counts them; countsEnds: whether that is in ends.
const countsEnds = (action) => action.afterEnds !== undefined || action.fromEnds !== undefined;
const addedAt = (action) => (action.after ?? action.afterEnds) + action.keep;
const startOf = (action) =>
  action.do === "add" ? addedAt(action) : action.do === "restart" ? action.keep : 0;
const fromOf = (action) => (action.do === "add" ? addedAt(action) : action.from ?? action.fromEnds);

// What an address may hold, checked before any of it is run.
const isCount = (value) => Number.isSafeInteger(value) && value >= 0;
const isObject = (value) => typeof value === "object" && value !== null && !Array.isArray(value);
// A position named name counts every point, or, named with "Ends" after it, ends; in a log of
// format 3 (ends true) it has the plain name and counts ends.
const isPosition = (item, name, ends) => {
  const inEnds = `${name}Ends`;
  if (ends || !Object.hasOwn(item, inEnds)) return isCount(item[name]) && !Object.hasOwn(item, inEnds);
  return !Object.hasOwn(item, name) && isCount(item[inEnds]);
};
const actionFields = {
  layout: (action, ends) => typeof action.layout === "string" && isPosition(action, "from", ends),
  edit: (action, ends) => isObject(action.edit) && isPosition(action, "from", ends),
  add: (action, ends) => isPosition(action, "after", ends) && isCount(action.keep) &&
    typeof action.to === "string" && isObject(action.dish),
  restart: (action, ends) => isCount(action.keep) && isPosition(action, "from", ends),
};
const isAction = (action, ends = false) => isObject(action) &&
  Object.hasOwn(actionFields, action.do) && actionFields[action.do](action, ends);
const isAnswer = (answer, ends = false) => isObject(answer) && isCount(answer.run) &&
  isPosition(answer, "position", ends) && isCount(answer.choice);

// An action or answer of format 3 as this format keeps it: its position's field renamed.
const countedInEnds = (item, name) => Object.fromEntries(Object.entries(item)
  .map(([key, value]) => [key === name ? `${name}Ends` : key, value]));
const fromFormat3 = ({ actions, answers }) => ({
  actions: actions.map((action) => countedInEnds(action, action.do === "add" ? "after" : "from")),
  answers: answers.map((answer) => countedInEnds(answer, "position")),
  predict: false,
});

// Why the actions cannot be run, found without running them, or "": a `keep` counts dishes added
// before it, and a dish goes to a kind that takes dishes (dishTargets, when given) or to a place
// of the list, in digits, which the run itself checks.
export function actionsFault(actions, dishTargets) {
  let added = 0;
  for (const [index, action] of actions.entries()) {
    const number = index + 1;
    if (action.do === "add" || action.do === "restart") {
      if (action.keep > added) {
        return `action ${number} keeps ${action.keep} dishes added before it, and ${added} were`;
      }
      added = action.keep + (action.do === "add" ? 1 : 0);
    } else {
      added = 0;
    }
    if (action.do === "add" && dishTargets !== undefined && !/^\d{1,9}$/.test(action.to) &&
        !dishTargets.includes(action.to)) {
      return `action ${number} adds a dish to "${action.to}", and no menu of that name takes one`;
    }
  }
  return "";
}

// A log's JSON in UTF-8, made once per log: the limit is checked on it as each change is applied.
const logJsons = new WeakMap();

function logJson(log) {
  if (!logJsons.has(log)) {
    logJsons.set(log, new TextEncoder().encode(JSON.stringify({ v: logVersion, ...log })));
  }
  return logJsons.get(log);
}

const base64url = (bytes) => {
  let binary = "";
  for (let start = 0; start < bytes.length; start += 0x8000) {
    binary += String.fromCharCode(...bytes.subarray(start, start + 0x8000));
  }
  return btoa(binary).replaceAll("+", "-").replaceAll("/", "_").replace(/=+$/, "");
};

// A log's address: its JSON in UTF-8, deflated (RFC 1951, the platform's CompressionStream), in
// base64url, then its point, ".RUN.POSITION". Deflate makes a long log's address short, and a short
// address is what a browser opens fast. The log's part is made once per log, so a move, which
// changes the point alone, costs nothing; addressNow gives it at once when it is made.
const logCodes = new WeakMap();

function codeOf(log) {
  if (!logCodes.has(log)) {
    const made = { code: undefined };
    const deflated = new Blob([logJson(log)]).stream()
      .pipeThrough(new CompressionStream("deflate-raw"));
    made.done = new Response(deflated).arrayBuffer()
      .then((buffer) => { made.code = base64url(new Uint8Array(buffer)); });
    logCodes.set(log, made);
  }
  return logCodes.get(log);
}

export async function addressOf(log, [runIndex, position]) {
  const made = codeOf(log);
  await made.done;
  return `${made.code}.${runIndex}.${position}`;
}

// The address of log at point if its code is made; undefined while it is being made.
export function addressNow(log, [runIndex, position]) {
  const { code } = codeOf(log);
  return code === undefined ? undefined : `${code}.${runIndex}.${position}`;
}

// The address of log at point, made at once: deflated when that is done, or else the log's JSON
// as it is, marked by a "~" before it, for a page that is being left before deflate is done.
export function addressAtOnce(log, point) {
  return addressNow(log, point) ?? `~${base64url(logJson(log))}.${point[0]}.${point[1]}`;
}

// The bytes a deflated log inflates to, read no further than mostLogBytes; null past them.
async function inflated(bytes) {
  const reader = new Blob([bytes]).stream()
    .pipeThrough(new DecompressionStream("deflate-raw")).getReader();
  const chunks = [];
  let length = 0;
  for (let read = await reader.read(); !read.done; read = await reader.read()) {
    length += read.value.length;
    if (length > mostLogBytes) {
      await reader.cancel();
      return null;
    }
    chunks.push(read.value);
  }
  const whole = new Uint8Array(length);
  let at = 0;
  for (const chunk of chunks) {
    whole.set(chunk, at);
    at += chunk.length;
  }
  return whole;
}

// The log and point an address holds; rejects with an Error saying why it holds none.
export async function readAddress(text) {
  if (text.length > mostAddressBytes) {
    throw new Error(`it is ${text.length} bytes long, and the page reads at most ${mostAddressBytes}`);
  }
  const parts = /^(~?)([A-Za-z0-9_-]*)\.(\d{1,15})\.(\d{1,15})$/.exec(text);
  if (parts === null) throw new Error("it is not a log in base64url followed by its point");
  const plain = parts[1] === "~";
  let json;
  try {
    const binary = atob(parts[2].replaceAll("-", "+").replaceAll("_", "/"));
    // A loop, not Uint8Array.from with a function: a call per byte takes a tenth of a second on
    // the longest address.
    const bytes = new Uint8Array(binary.length);
    for (let index = 0; index < binary.length; ++index) bytes[index] = binary.charCodeAt(index);
    json = plain ? (bytes.length > mostLogBytes ? null : bytes) : await inflated(bytes);
  } catch {
    throw new Error(plain ? "it is not a log in base64url" : "it is not a deflated log");
  }
  if (json === null) throw new Error(`it holds more than ${mostLogBytes} bytes of log`);
  let held;
  try {
    held = JSON.parse(new TextDecoder("utf-8", { fatal: true }).decode(json));
  } catch {
    throw new Error("it is not a log in JSON");
  }
  const ends = isObject(held) && held.v === logVersionInEnds;
  if (!isObject(held) || (held.v !== logVersion && !ends) || !Array.isArray(held.actions) ||
      !Array.isArray(held.answers) || !held.actions.every((action) => isAction(action, ends)) ||
      !held.answers.every((answer) => isAnswer(answer, ends)) ||
      (!ends && typeof held.predict !== "boolean")) {
    throw new Error("it is not a log of this page");
  }
  // The point of an address of format 3 is [run, position, "ends"]: its position counts ends.
  const point = [Number(parts[3]), Number(parts[4])];
  if (ends) return { log: fromFormat3(held), point: [...point, "ends"] };
  const log = { actions: held.actions, answers: held.answers, predict: held.predict };
  // The log's code is the one given, so that the address a page follows is the one it writes:
  // another deflate of the same log may choose other bytes. One not deflated is written anew.
  if (!plain) logCodes.set(log, { code: parts[2], done: Promise.resolve() });
  return { log, point };
}

// How many runs a session keeps made: the one it stands in and its two neighbours. Any other is
// made again when the session goes there, so memory follows what is shown, not what was done.
export const keptRuns = 3;

// A session over run(config) → {trace} or {refused}, or {trace} whose trace holds refusedAdd, given
// at once or as a promise; dishTargets, when given, names the kinds a dish may go to. Every change
// of the log goes through apply(), which makes the candidate and takes it only when it runs, so a
// refusal changes nothing; a move within the log's runs (back, forward, runToEnd, seek, moveTo)
// changes only the point the session stands at, in a run made already or made for the move. Start
// one with Session.start.
export class Session {
  constructor(run, { dishTargets } = {}) {
    this.run = run;
    this.dishTargets = dishTargets;
    this.log = { actions: [], answers: [], predict: false };
    this.runIndex = 0;
    this.position = 0;
    // The runs made of this log, by index: never more than keptRuns once a change is done.
    this.traces = new Map();
    // The number of events of the last run, which bounds the session's last point.
    this.lastLength = 0;
    // Answers the log held that no run asked, dropped since the page last took the count.
    this.dropped = 0;
    // The change being made, {log, point}, while its runs are made; null otherwise.
    this.pending = null;
    // The runs being made, by their log's JSON, so that one asked for twice is made once.
    this.making = new Map();
    // For each action whose positions count ends, those positions as points of their runs,
    // {start, from}, each once its run was made.
    this.points = new WeakMap();
    this.preparing = null;
  }

  static async start(run, options) {
    const session = new Session(run, options);
    const started = await session.apply(session.log, [0, 0]);
    if (!started.done) throw new Error(`the demo's run cannot be made: ${started.refused}`);
    return session;
  }

  get trace() { return this.traces.get(this.runIndex); }
  // The log of the run shown, worked out once for its actions and run.
  get config() {
    const { actions } = this.log;
    if (this.shownConfig?.actions !== actions || this.shownConfig.runIndex !== this.runIndex) {
      this.shownConfig = { actions, runIndex: this.runIndex, config: configOf(actions, this.runIndex) };
    }
    return this.shownConfig.config;
  }
  get last() { return this.log.actions.length; }
  get point() { return [this.runIndex, this.position]; }

  // Where run k of actions starts and stops; a run left by an add at its start has no point of
  // its own. The last run stops at its end, lastLength. An action's positions counted in ends are
  // taken as points once the run they count in is made, and as they stand until then, which keeps
  // their order.
  startOf(k, actions = this.log.actions) {
    if (k === 0) return 0;
    const action = actions[k - 1];
    return (countsEnds(action) ? this.points.get(action)?.start : undefined) ?? startOf(action);
  }
  stopOf(k, actions = this.log.actions, lastLength = this.lastLength) {
    if (k === actions.length) return lastLength;
    const action = actions[k];
    const from = (countsEnds(action) ? this.points.get(action)?.from : undefined) ?? fromOf(action);
    return from - (action.do === "add" ? 1 : 0);
  }
  // Whether run k's start and stop are points: none of them is counted in ends and not yet mapped.
  boundsKnown(k, actions = this.log.actions) {
    const known = (action, end) =>
      action === undefined || !countsEnds(action) || this.points.get(action)?.[end] !== undefined;
    return known(actions[k - 1], "start") && (k === actions.length || known(actions[k], "from"));
  }

  // Maps the positions counted in ends of the actions that start and stop run index, once its
  // trace is made.
  mapEnds(index, actions, trace) {
    const map = (action, end, position) => {
      if (action === undefined || !countsEnds(action) || this.points.get(action)?.[end] !== undefined) return;
      this.points.set(action, { ...this.points.get(action), [end]: pointFromEnds(trace, position) });
    };
    if (index > 0) map(actions[index - 1], "start", startOf(actions[index - 1]));
    if (index < actions.length) map(actions[index], "from", fromOf(actions[index]));
  }
  hasPoints(k) { return this.stopOf(k) >= this.startOf(k); }
  // The last point of the run it stands in, which is never past its end, whatever a log says.
  get lastPoint() { return Math.min(this.stopOf(this.runIndex), this.trace.events.length); }

  // The nearest run before k, or after it, that has points; -1 when none has.
  runBefore(k) {
    let before = k - 1;
    while (before >= 0 && !this.hasPoints(before)) before -= 1;
    return before;
  }
  runAfter(k) {
    let after = k + 1;
    while (after <= this.last && !this.hasPoints(after)) after += 1;
    return after <= this.last ? after : -1;
  }

  // The trace of run index of actions, from traces or made; what refused it otherwise: {refused}
  // or {trace: {refusedAdd}}.
  async made(index, actions, traces) {
    if (traces.has(index)) {
      this.mapEnds(index, actions, traces.get(index));
      return traces.get(index);
    }
    const config = configOf(actions, index);
    const key = JSON.stringify(config);
    if (!this.making.has(key)) {
      const making = Promise.resolve(this.run(config));
      this.making.set(key, making);
      making.finally(() => this.making.delete(key)).catch(() => {});
    }
    const answer = await this.making.get(key);
    if (answer.refused !== undefined || answer.trace.refusedAdd !== undefined) return answer;
    this.mapEnds(index, actions, answer.trace);
    traces.set(index, answer.trace);
    return answer.trace;
  }

  // The trace of run index of this log, made if it is not kept. A change applied meanwhile keeps
  // runs of its own, so what is made for the log before it is kept in no map the session reads.
  async traceOf(index) {
    const { log, traces } = this;
    const made = await this.made(index, log.actions, traces);
    if (made.events !== undefined && log === this.log) this.keepAnswersAsked(index, made);
    return made;
  }

  // Makes the runs next to the one shown, ahead of the learner's move into them; one call at a
  // time.
  prepare() {
    this.preparing ??= (async () => {
      for (const index of [this.runAfter(this.runIndex), this.runBefore(this.runIndex)]) {
        if (index >= 0) await this.traceOf(index);
      }
    })().finally(() => {
      this.preparing = null;
      this.forget();
    });
    return this.preparing;
  }

  // Lets go of every run but the one shown and its neighbours.
  forget() {
    const wanted = new Set([this.runIndex, this.runBefore(this.runIndex), this.runAfter(this.runIndex)]);
    for (const index of this.traces.keys()) if (!wanted.has(index)) this.traces.delete(index);
  }

  // Whether Forward from position, in the run shown, asks a question: a point of this run that goes
  // on within it. The last point of a run that a later action cut short asks nothing, since the
  // run never makes the call after it.
  asksAt(position, k = this.runIndex, trace = this.trace) {
    const end = k === this.last ? trace.events.length : this.stopOf(k);
    return position >= this.startOf(k) && position < end;
  }

  // The question asked before the event after position of the run shown, or null.
  questionAt(position) {
    return this.asksAt(position) ? question(this.trace, position) : null;
  }

  // Drops run k's answers that no question of its asked: at a point that asks nothing, with no
  // choice of its question, or a second at one point.
  keepAnswersAsked(k, trace) {
    // An answer counted in ends is first taken to the point its question is asked at.
    if (this.log.answers.some((given) => given.run === k && given.positionEnds !== undefined)) {
      this.log = { ...this.log, answers: this.log.answers.map((given) =>
        (given.run !== k || given.positionEnds === undefined ? given
          : { run: k, position: questionFromEnds(trace, given.positionEnds), choice: given.choice })) };
    }
    const seen = new Set();
    const asked = (given) => {
      if (given.run !== k) return true;
      if (seen.has(given.position) || !this.asksAt(given.position, k, trace)) return false;
      seen.add(given.position);
      return question(trace, given.position)?.choices.includes(given.choice) ?? false;
    };
    const answers = this.log.answers.filter(asked);
    if (answers.length === this.log.answers.length) return;
    this.dropped += this.log.answers.length - answers.length;
    this.log = { ...this.log, answers };
  }

  // The number of answers dropped since it was last asked.
  takeDropped() {
    const { dropped } = this;
    this.dropped = 0;
    return dropped;
  }

  // Makes the session log holds, standing at point [run, position]: {done: true}, or {done:
  // false, refused} or {done: false, trace} (a trace whose refusedAdd a menu refused), with nothing
  // changed. Answers to runs that do not exist, or at points outside their run, are dropped first.
  async apply(log, point) {
    this.pending = { log, point };
    try {
      return await this.applied(log, point);
    } finally {
      this.pending = null;
    }
  }

  async applied(log, point) {
    const fault = actionsFault(log.actions, this.dishTargets);
    if (fault !== "") return { done: false, refused: fault };
    const bytes = logJson(log).length;
    if (bytes > mostLogBytes) {
      return { done: false, refused: `its log would be ${bytes} bytes long, and the page keeps at ` +
        `most ${mostLogBytes}` };
    }
    const [runIndex] = point;
    if (runIndex > log.actions.length) {
      return { done: false, refused: `it stands in run ${runIndex}, of ${log.actions.length + 1}` };
    }
    // The runs both logs make alike are kept: those of the actions they share.
    let shared = 0;
    while (shared < log.actions.length && log.actions[shared] === this.log.actions[shared]) {
      shared += 1;
    }
    const traces = new Map([...this.traces].filter(([index]) => index <= shared));
    // The same actions are known to run: only the run stood in is needed.
    const sameActions = this.traces.size > 0 && log.actions === this.log.actions;
    const needed = sameActions ? [runIndex] : [runIndex, log.actions.length];
    for (const index of new Set(needed)) {
      const made = await this.made(index, log.actions, traces);
      if (made.events === undefined) return { done: false, ...made };
    }
    const lastLength = sameActions ? this.lastLength : traces.get(log.actions.length).events.length;
    const shown = traces.get(runIndex);
    // The point of an address of format 3 counts ends.
    const position = point[2] === "ends" ? pointFromEnds(shown, point[1]) : point[1];
    if (position < this.startOf(runIndex, log.actions) ||
        position > Math.min(this.stopOf(runIndex, log.actions, lastLength), shown.events.length)) {
      return { done: false, refused: `its position, ${position}, lies outside its run` };
    }
    const answers = this.answersInRuns(log, lastLength);
    this.dropped += log.answers.length - answers.length;
    this.log = answers.length === log.answers.length ? log : { ...log, answers };
    this.traces = traces;
    this.lastLength = lastLength;
    this.runIndex = runIndex;
    this.position = position;
    this.keepAnswersAsked(runIndex, shown);
    this.forget();
    codeOf(this.log);
    return { done: true };
  }

  // A log's answers that can be to a question of their run, as far as the actions tell without
  // making it: a run that exists, a point that goes on within it, one answer a point.
  // Those counted in ends, or in a run whose bounds still do, are checked when their run is made.
  answersInRuns(log, lastLength) {
    const seen = new Set();
    return log.answers.filter((given) => {
      const key = `${given.run}.${given.position ?? `e${given.positionEnds}`}`;
      if (given.run > log.actions.length || seen.has(key)) return false;
      seen.add(key);
      if (given.positionEnds !== undefined || !this.boundsKnown(given.run, log.actions)) return true;
      return given.position >= this.startOf(given.run, log.actions) &&
        given.position < this.stopOf(given.run, log.actions, lastLength);
    });
  }

  // A new action where the session stands: the actions after its run are dropped, with their
  // runs' answers, and the new run stands where the action puts it.
  act(action) {
    const actions = [...this.log.actions.slice(0, this.runIndex), action];
    const answers = this.log.answers.filter((answer) => answer.run <= this.runIndex);
    return this.apply({ ...this.log, actions, answers }, [actions.length, startOf(action)]);
  }

  // The dishes added before the point the session stands at.
  addsShown() {
    return this.trace.events.slice(0, this.position).filter((event) => event.type === "add").length;
  }

  // A dish added where the session stands, to a kind or to a place of the list.
  addHere(to, dish) {
    const keep = this.addsShown();
    return this.act({ do: "add", after: this.position - keep, keep, to, dish });
  }

  restart() { return this.act({ do: "restart", keep: this.addsShown(), from: this.position }); }
  layout(layout) { return this.act({ do: "layout", layout, from: this.position }); }
  edit(edit) { return this.act({ do: "edit", edit, from: this.position }); }

  // Predicting on or off, kept in the log.
  predict(on) { return this.apply({ ...this.log, predict: on }, this.point); }

  // The answer to the question asked before the event after the point the session stands at.
  answer(choice) {
    const answers = [...this.log.answers, { run: this.runIndex, position: this.position, choice }];
    return this.apply({ ...this.log, answers }, this.point);
  }

  // The answer given at position of this run, if any.
  answerAt(position) {
    return this.log.answers.find((answer) => answer.run === this.runIndex &&
      answer.position === position);
  }

  answersOfThisRun() { return this.log.answers.filter((answer) => answer.run === this.runIndex); }

  // The action that ended the run shown before its end, when the session stands at the last point
  // that run reached; null anywhere else.
  cutShortBy() {
    if (this.runIndex === this.last || this.position !== this.lastPoint) return null;
    return this.log.actions[this.runIndex];
  }

  canGoBack() { return this.position > this.startOf(this.runIndex) || this.runBefore(this.runIndex) >= 0; }
  canGoForward() {
    return this.position < this.lastPoint || this.runAfter(this.runIndex) >= 0;
  }

  // One point back or forward: true when it moved. Within a run it moves at once; into another
  // run it waits for that run to be made, if it is not kept.
  back() {
    if (this.position > this.startOf(this.runIndex)) {
      this.position -= 1;
      return true;
    }
    const before = this.runBefore(this.runIndex);
    return before >= 0 && this.moveTo(before, () => this.stopOf(before));
  }

  forward() {
    if (this.position < this.lastPoint) {
      this.position += 1;
      return true;
    }
    const after = this.runAfter(this.runIndex);
    return after >= 0 && this.moveTo(after, () => this.startOf(after));
  }

  // Whether Forward from here goes into another run, which may have to be made first.
  crossesRun(forward) {
    return forward ? this.position >= this.lastPoint : this.position <= this.startOf(this.runIndex);
  }

  // To the end of the run it stands in, or to a point of it.
  runToEnd() { this.position = this.lastPoint; }
  seek(position) {
    this.position = Math.min(Math.max(position, this.startOf(this.runIndex)), this.lastPoint);
  }

  // To a point of another run, or to the point a function of no arguments gives once the run is
  // made (its start or stop, which may count ends until then); false, and nothing done, when that
  // run cannot be made (a log from an address may hold one), and never past its end. A promise
  // when the run is not kept.
  moveTo(runIndex, position) {
    const go = (made) => {
      if (made.events === undefined) return false;
      const at = typeof position === "function" ? position() : position;
      this.runIndex = runIndex;
      this.position = Math.min(at, made.events.length);
      this.forget();
      return true;
    };
    const kept = this.traces.get(runIndex);
    return kept === undefined ? this.traceOf(runIndex).then(go) : go(kept);
  }
}
