// The learner's session: a log of what they did, and the point of the run they stand at. Pure: no
// page, no C++; it is given the function that runs a log (the C++'s runSession, web/page/Session.h).
//
// The log's actions, in the order done, each made where the session stood ("from", a position):
//   {do: "layout", layout, from}       the Waiter is given a layout, or the same one anew (Reset)
//   {do: "edit", edit, from}           the list of one's own is changed ({add: {into, kind, title}},
//                                      {move: {place, into}} or {remove: place}), and the Waiter
//                                      given it
//   {do: "add", after, keep, to, dish} a dish added where the run stood: after `after` of its
//                                      events, keeping the first `keep` dishes added before it
//   {do: "restart", keep, from}        the run again, its first `keep` dishes added before it starts
// and the answers given, each to one point of one run: {run, position, choice}.
//
// Run k is what the first k actions make. The points of the session are, run after run, the
// positions of each from where it starts to where the next action was made, and of the last run
// to its end; Back and Forward move over them, so Back at the start of a run undoes the action that
// made it, and Forward redoes it. The run an add makes starts just before the add, so that the add
// is its first step; the point it was made at in the run before is that same point, and is not
// counted twice.
//
// A log read from an address of format 3 counts its positions in ends (web/page/trace.mjs): its
// actions and answers say so by their fields' names, afterEnds, fromEnds and positionEnds for
// after, from and position. The C++ takes such a dish after that many ends, and each such position
// is mapped to the run's own points through the trace of that run, as the run is made.
import { pointFromEnds, questionFromEnds } from "./trace.mjs";

// The version of the log the page writes; it reads this and format 3, whose positions count ends.
const logVersion = 4;

// The most bytes a log takes in JSON, in UTF-8, that the page writes or reads: the largest log the
// page admits (its most dishes, each with the longest texts of characters JSON escapes, and many
// answers) fits.
export const mostLogBytes = 5 << 18;

// The longest address the page reads, in bytes after its "#": a log of mostLogBytes that deflate
// cannot shrink (it then grows by 5 bytes in each 16,383, and a few), in base64url, and its point.
// Browsers take addresses of 2 MiB.
export const mostAddressBytes =
  Math.ceil(((mostLogBytes + 5 * Math.ceil(mostLogBytes / 16383) + 16) * 4) / 3) + 32;

// The log of runSession for the first n actions.
export function configOf(actions, n) {
  let config = { layout: "components", edits: [], adds: [] };
  for (const action of actions.slice(0, n)) {
    if (action.do === "layout") config = { ...config, layout: action.layout, adds: [] };
    else if (action.do === "edit") {
      config = { layout: "custom", edits: [...config.edits, action.edit], adds: [] };
    } else if (action.do === "add") {
      const { after, afterEnds, to, dish } = action;
      const added = afterEnds === undefined ? { after, to, dish } : { afterEnds, to, dish };
      config = { ...config, adds: [...config.adds.slice(0, action.keep), added] };
    } else {
      // Before the run's first event is 0 counted either way; a dish keeps its way of counting.
      const adds = config.adds.slice(0, action.keep)
        .map((add) => ({ ...add, ...(add.after === undefined ? { afterEnds: 0 } : { after: 0 }) }));
      config = { ...config, adds };
    }
  }
  return config;
}

// Where the run an action makes starts, and where the run before it stood when it was made, each
// counted in ends when the action says so.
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
// In a log of format 3, ends is true: its positions have the plain names and count ends.
const isAction = (action, ends = false) => isObject(action) &&
  Object.hasOwn(actionFields, action.do) && actionFields[action.do](action, ends);
const isAnswer = (answer, ends = false) => isObject(answer) && isCount(answer.run) &&
  isPosition(answer, "position", ends) && isCount(answer.choice);

// An action or answer of format 3 as this format keeps it: its position's field renamed, in place.
const countedInEnds = (item, name) => Object.fromEntries(Object.entries(item)
  .map(([key, value]) => [key === name ? `${name}Ends` : key, value]));
const fromFormat3 = ({ actions, answers }) => ({
  actions: actions.map((action) => countedInEnds(action, action.do === "add" ? "after" : "from")),
  answers: answers.map((answer) => countedInEnds(answer, "position")),
});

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
// address is what a browser opens fast. The log's part is made once per log, so a step, which
// moves the point alone, costs nothing; addressNow gives it at once when it is made.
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

// The log and point an address holds; rejects with an Error saying why it holds none. The point
// of an address of format 3 is [run, position, "ends"]: its position counts ends.
export async function readAddress(text) {
  if (text.length > mostAddressBytes) {
    throw new Error(`it is ${text.length} bytes long, and the page reads at most ${mostAddressBytes}`);
  }
  const parts = /^([A-Za-z0-9_-]*)\.(\d{1,15})\.(\d{1,15})$/.exec(text);
  if (parts === null) throw new Error("it is not a log in base64url followed by its point");
  let json;
  try {
    const binary = atob(parts[1].replaceAll("-", "+").replaceAll("_", "/"));
    // A loop, not Uint8Array.from with a function: a call per byte takes a tenth of a second on
    // the longest address.
    const bytes = new Uint8Array(binary.length);
    for (let index = 0; index < binary.length; ++index) bytes[index] = binary.charCodeAt(index);
    json = await inflated(bytes);
  } catch {
    throw new Error("it is not a deflated log");
  }
  if (json === null) throw new Error(`it holds more than ${mostLogBytes} bytes of log`);
  let held;
  try {
    held = JSON.parse(new TextDecoder("utf-8", { fatal: true }).decode(json));
  } catch {
    throw new Error("it is not a log in JSON");
  }
  const ends = isObject(held) && held.v === 3;
  if (!isObject(held) || (held.v !== logVersion && !ends) || !Array.isArray(held.actions) ||
      !Array.isArray(held.answers) || !held.actions.every((action) => isAction(action, ends)) ||
      !held.answers.every((answer) => isAnswer(answer, ends))) {
    throw new Error("it is not a log of this page");
  }
  const point = [Number(parts[2]), Number(parts[3])];
  if (ends) return { log: fromFormat3(held), point: [...point, "ends"] };
  const log = { actions: held.actions, answers: held.answers };
  // The log's code is the one given, so that the address a page follows is the one it writes:
  // another deflate of the same log may choose other bytes.
  logCodes.set(log, { code: parts[1], done: Promise.resolve() });
  return { log, point };
}

// A session over run(config) → {trace} or {refused}, or {trace} whose trace holds refusedAdd.
// Every change goes through apply(), which makes the candidate and takes it only when it runs, so
// a refusal changes nothing.
export class Session {
  constructor(run) {
    this.run = run;
    this.log = { actions: [], answers: [] };
    this.runIndex = 0;
    this.position = 0;
    this.traces = new Map();
    this.apply(this.log, [0, 0]);
  }

  get trace() { return this.traceOf(this.runIndex); }
  get config() { return configOf(this.log.actions, this.runIndex); }
  get last() { return this.log.actions.length; }
  get point() { return [this.runIndex, this.position]; }

  // The trace of run index of actions, or what refused it: {refused} or {trace: {refusedAdd}}.
  traceOf(index, actions = this.log.actions, traces = this.traces) {
    if (!traces.has(index)) {
      const answer = this.run(configOf(actions, index));
      if (answer.refused !== undefined || answer.trace.refusedAdd !== undefined) return answer;
      traces.set(index, answer.trace);
    }
    return traces.get(index);
  }

  // A position of run k, counted in ends when ends is true, as a point of it.
  pointIn(k, position, ends) { return ends ? pointFromEnds(this.traceOf(k), position) : position; }

  // Where run k starts and stops; a run left by an add at its start has no point of its own.
  startOf(k) {
    const action = this.log.actions[k - 1];
    return k === 0 ? 0 : this.pointIn(k, startOf(action), countsEnds(action));
  }
  stopOf(k) {
    if (k === this.last) return this.traceOf(k).events.length;
    const action = this.log.actions[k];
    return this.pointIn(k, fromOf(action), countsEnds(action)) - (action.do === "add" ? 1 : 0);
  }
  hasPoints(k) {
    // Mapping a position counted in ends keeps the order of positions, so a run whose stop counts
    // ends, and whose start does too or is one counted alike either way (0, or the dishes a
    // restart adds first), is told without being made.
    const [before, action] = [this.log.actions[k - 1], this.log.actions[k]];
    const startsAlike = k === 0 || before.do !== "add" || countsEnds(before);
    if (k < this.last && countsEnds(action) && startsAlike) {
      return fromOf(action) - (action.do === "add" ? 1 : 0) >= (k === 0 ? 0 : startOf(before));
    }
    return this.stopOf(k) >= this.startOf(k);
  }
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

  // Makes the session log holds, standing at point [run, position]: {done: true}, or {done:
  // false, refused} or {done: false, trace} (a trace whose refusedAdd a menu refused), with nothing
  // changed.
  apply(log, point) {
    const bytes = logJson(log).length;
    if (bytes > mostLogBytes) {
      return { done: false, refused: `its log would be ${bytes} bytes long, and the page keeps at ` +
        `most ${mostLogBytes}` };
    }
    const [runIndex, given, counted] = point;
    if (runIndex > log.actions.length) {
      return { done: false, refused: `it stands in run ${runIndex}, of ${log.actions.length + 1}` };
    }
    // The runs both logs make alike are kept: those of the actions they share.
    let shared = 0;
    while (shared < log.actions.length && log.actions[shared] === this.log.actions[shared]) {
      shared += 1;
    }
    const traces = new Map([...this.traces].filter(([index]) => index <= shared));
    for (const index of new Set([runIndex, log.actions.length])) {
      const made = this.traceOf(index, log.actions, traces);
      if (made.events === undefined) return { done: false, ...made };
    }
    const previous = [this.log, this.traces];
    [this.log, this.traces] = [log, traces];
    const position = this.pointIn(runIndex, given, counted === "ends");
    if (position < this.startOf(runIndex) || position > Math.min(this.stopOf(runIndex),
      traces.get(runIndex).events.length)) {
      [this.log, this.traces] = previous;
      return { done: false, refused: `its position, ${position}, lies outside its run` };
    }
    this.runIndex = runIndex;
    this.position = position;
    codeOf(log);
    return { done: true };
  }

  // A new action where the session stands: the actions after its run are dropped, with their
  // runs' answers, and the new run stands where the action puts it.
  act(action) {
    const actions = [...this.log.actions.slice(0, this.runIndex), action];
    const answers = this.log.answers.filter((answer) => answer.run <= this.runIndex);
    return this.apply({ actions, answers }, [actions.length, startOf(action)]);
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

  // The answer to the question asked before the step from the point the session stands at.
  answer(choice) {
    const answers = [...this.log.answers, { run: this.runIndex, position: this.position, choice }];
    return this.apply({ ...this.log, answers }, [this.runIndex, this.position]);
  }

  // The answer given at position of this run, if any.
  answerAt(position) {
    return this.answersOfThisRun().find((answer) => answer.position === position);
  }

  // The answers of this run, {run, position, choice}, each position a point of the run.
  answersOfThisRun() {
    return this.log.answers.filter((answer) => answer.run === this.runIndex).map((answer) =>
      answer.positionEnds === undefined ? answer : { run: answer.run,
        position: questionFromEnds(this.trace, answer.positionEnds), choice: answer.choice });
  }

  canGoBack() { return this.position > this.startOf(this.runIndex) || this.runBefore(this.runIndex) >= 0; }
  canGoForward() {
    return this.position < this.lastPoint || this.runAfter(this.runIndex) >= 0;
  }

  back() {
    if (this.position > this.startOf(this.runIndex)) {
      this.position -= 1;
      return true;
    }
    const before = this.runBefore(this.runIndex);
    return before >= 0 && this.moveTo(before, this.stopOf(before));
  }

  forward() {
    if (this.position < this.lastPoint) {
      this.position += 1;
      return true;
    }
    const after = this.runAfter(this.runIndex);
    return after >= 0 && this.moveTo(after, this.startOf(after));
  }

  // To the end of the run it stands in, or to a point of it.
  runToEnd() { this.position = this.lastPoint; }
  seek(position) {
    this.position = Math.min(Math.max(position, this.startOf(this.runIndex)), this.lastPoint);
  }

  // To a point of another run; false, and nothing done, when that run cannot be made (a log
  // from an address may hold one), and never past its end.
  moveTo(runIndex, position) {
    const made = this.traceOf(runIndex);
    if (made.events === undefined) return false;
    this.runIndex = runIndex;
    this.position = Math.min(position, made.events.length);
    return true;
  }
}
