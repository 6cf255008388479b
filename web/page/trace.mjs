// The state of a recorded run at any position of its trace (web/record/TraceJson.h): the parts as
// they stood, their cells, the output written, the entry shown and the question before it. A
// position is the number of the trace's events shown, adds included: a point of the run. A call
// that makes others is two points, where it begins and where it ends. Index a trace once with
// indexTrace, which gives each of its events its frames (event.frames, from the trace's table of
// stacks) and changes nothing else in it, then ask at any position: the queries change nothing,
// and each answer costs a few binary searches.

// The version of the trace's format this reads (kTraceVersion in web/record/TraceJson.h).
export const traceVersion = 3;

// Throws unless trace is of the format this reads.
function checkVersion(trace) {
  if (trace.version !== traceVersion) {
    throw new Error(`the trace is of format ${trace.version ?? "1, with no version"}, and the ` +
      `page reads format ${traceVersion}`);
  }
}

const noMarks = Object.freeze({ first: 0, count: 0, readsCount: false, found: null });

// How many items of a sorted list of {at} have their at below position.
function countBefore(list, position) {
  let low = 0;
  let high = list.length;
  while (low < high) {
    const middle = (low + high) >> 1;
    if (list[middle].at < position) low = middle + 1;
    else high = middle;
  }
  return low;
}

// The last item of a sorted list of {at} whose at is below position; null when none is.
function lastBefore(list, position) {
  const count = countBefore(list, position);
  return count === 0 ? null : list[count - 1];
}

// Applies what an add changed in a part's cells: one put in between, or one replaced.
function applyChange(cells, change) {
  const next = cells.slice();
  if (change.type === "insert") next.splice(change.cell, 0, change.cells[0]);
  else next[change.cell] = change.cells[0];
  return next;
}

// A kind with no drawing of its own is drawn as the dishes its iterator handed out.
const drawsHandedOut = (object) => object.kind.shape === "list";

// Everything the queries need, worked out once per trace in one walk of its events.
export function indexTrace(trace) {
  checkVersion(trace);
  const { version, objects, events, stacks } = trace;
  const count = events.length + 1;
  // For each position: the output's length, and the last event of the run shown and the one of
  // the run before that (-1 for none).
  const outputEnd = new Int32Array(count);
  const lastRun = new Int32Array(count).fill(-1);
  const runBefore = new Int32Array(count).fill(-1);
  // For each part: its state after each call to it, and its cells and describe after each add
  // that changed it.
  const passes = objects.map(() => []);
  const drawings = objects.map((object) => [
    { at: -1, cells: object.cells, describe: object.describe, version: 0 },
  ]);
  // The dishes each part's iterators handed out, all passes one after another, and the dishes the
  // page's form added to it, each with the event that added it.
  const handed = objects.map(() => []);
  const added = objects.map(() => []);
  const open = objects.map(() => ({ pass: "not-yet", passSteps: 0, passCalls: 0, from: 0, to: 0 }));
  let output = "";
  for (let index = 0; index < events.length; ++index) {
    const event = events[index];
    // Each event names its stack in the trace's table; the view reads it as the event's frames.
    event.frames = stacks[event.stack];
    const position = index + 1;
    lastRun[position] = lastRun[index];
    runBefore[position] = runBefore[index];
    if (event.type === "add") {
      if (event.accepted) {
        added[event.object].push({ at: index, name: event.dish.name, event: position });
      }
      for (const change of event.changes) {
        const last = drawings[change.object].at(-1);
        drawings[change.object].push({
          at: index,
          cells: applyChange(last.cells, change),
          describe: change.describe,
          version: last.version + 1,
        });
      }
    } else {
      runBefore[position] = lastRun[index];
      lastRun[position] = index;
    }
    if (event.type === "write") output += event.text;
    outputEnd[position] = output.length;
    if (event.type === "call") {
      if (event.method === "next" && event.dish !== null) {
        // The trace names the dish handed out, not its description.
        handed[event.object].push({ name: event.dish, description: null, occupied: true });
      }
      passes[event.object].push({ at: index, ...passAfter(open[event.object], event) });
      open[event.object] = passes[event.object].at(-1);
    }
  }
  const order = objects
    .map((object, id) => ({ id, row: object.treeRow ?? id }))
    .sort((one, other) => one.row - other.row || one.id - other.id)
    .map((part) => part.id);
  return {
    ...{ version, objects, events, output, outputEnd, lastRun, runBefore },
    ...{ passes, drawings, handed, added, order },
  };
}

// A part's pass after one more call to it: a createIterator starts one, a false hasNext ends it.
// Its calls are its hasNext()s and next()s: createIterator() begins the pass and is not counted.
// The dishes it handed out in the pass are from..to of its list of dishes handed out.
function passAfter(before, call) {
  if (call.method === "createIterator") {
    const pass = call.answer ? "open" : "no-iterator";
    return { pass, passSteps: 0, passCalls: 0, from: before.to, to: before.to };
  }
  const done = call.method === "hasNext" && !call.answer;
  return {
    pass: done ? "done" : before.pass,
    passSteps: call.steps[1],
    passCalls: before.passCalls + 1,
    from: before.from,
    to: before.to + (call.method === "next" && call.dish !== null ? 1 : 0),
  };
}

export const length = (run) => run.events.length;

// The entry at index of the trace, as the trace has it; null past the end.
export const entry = (run, index) => run.events[index] ?? null;

// A part's cells at a position.
export function cells(run, component, position) {
  const pass = lastBefore(run.passes[component], position);
  if (drawsHandedOut(run.objects[component])) {
    return pass ? run.handed[component].slice(pass.from, pass.to) : [];
  }
  return lastBefore(run.drawings[component], position).cells;
}

// Where a dish lies in a part's drawing: its cell when the part holds it, for a tree the row of
// the part that does; null otherwise.
function cellOfDish(run, component, dish) {
  if (!dish) return null;
  if (dish.object === component) return dish.cell;
  return run.objects[component].holdsChildren ? run.objects[dish.object].treeRow : null;
}

// How many dishes the form added to a part before position, and the last of them.
function addedBefore(list, position) {
  const count = countBefore(list, position);
  return { count, last: count === 0 ? null : list[count - 1] };
}

// Every part at a position, a tree's rows first in the order of its outline.
export const parts = (run, position) => run.order.map((id) => partAt(run, id, position));

function partAt(run, component, position) {
  const object = run.objects[component];
  const drawing = lastBefore(run.drawings[component], position);
  const pass = lastBefore(run.passes[component], position);
  const part = {
    component,
    object,
    className: object.className,
    kind: object.kind,
    holdsChildren: object.holdsChildren,
    describe: drawing.describe,
    version: drawsHandedOut(object) ? (pass ? pass.to - pass.from : 0) : drawing.version,
    pass: pass?.pass ?? "not-yet",
    passSteps: pass?.passSteps ?? 0,
    passCalls: pass?.passCalls ?? 0,
    added: addedBefore(run.added[component], position),
    marks: noMarks,
    active: false,
    frames: [],
  };
  const last = run.lastRun[position];
  if (last < 0) return part;
  const event = run.events[last];
  // A write right after a call still shows what that call read: its dish is the one printed. A
  // call that has only begun has read nothing yet.
  const call = event.type === "write" ? run.runBefore[position] : last;
  part.active = event.type !== "write" && event.object === component;
  if (call >= 0 && run.events[call].type === "call" && run.events[call].object === component) {
    part.marks = run.events[call].read;
  }
  if (event.tree && event.tree.object === component && part.pass === "open") {
    part.frames = event.tree.frames;
  }
  const found = cellOfDish(run, component, event.dishAt);
  if (found !== null) part.marks = { ...part.marks, found };
  return part;
}

// What a learner can be asked to predict before the entry at index, and the answer the run
// gave: {type, event, component, object, cells, choices, answer, marks}; null when nothing is.
// Each is asked before the first point that shows its answer: which child a group's iterator
// turns to shows where the child's createIterator() begins, what a call answers where it ends;
// so where a call begins nothing is asked but the child.
export function question(run, index) {
  const event = run.events[index];
  if (!event || event.type === "write") return null;
  const ask = (type, component, offered, answer) => {
    const shown = cells(run, component, index);
    const choices = shown.flatMap((cell, at) => (offered(cell) ? [at] : []));
    const object = run.objects[component];
    return { type, event, component, object, cells: shown, choices, answer, marks: noMarks };
  };
  if (event.type === "add") {
    // Only a storage that chooses the cell, and tells how, leaves room to guess where a dish lands.
    if (event.object === null || !event.detail || event.cell === null) return null;
    return ask("Place", event.object, (cell) => !cell.occupied, event.cell);
  }
  const turnsTo = event.tree && event.object !== event.tree.object;
  const childRow = turnsTo ? run.objects[event.object].treeRow : null;
  if (childRow !== null && event.method === "createIterator") {
    return asksWhichCall(event) ? ask("Child", event.tree.object, () => true, childRow) : null;
  }
  if (event.type === "begin") return null;
  if (event.method === "hasNext") {
    const asked = ask("HasNext", event.object, () => true, event.answer ? 1 : 0);
    return { ...asked, choices: [1, 0], marks: event.read };
  }
  // No drawing holds a null dish, so a next() past the end is asked nothing.
  const cell = event.method === "next" ? cellOfDish(run, event.object, event.dishAt) : null;
  return cell === null ? null : ask("Next", event.object, (shown) => shown.occupied, cell);
}

// Whether the question before event, if it has one, is which call it is (a createIterator()'s,
// asked at the call's first point) rather than what the call answers (asked at its end).
const asksWhichCall = (event) =>
  event.method === "createIterator" && (event.type === "begin" || event.begin === null);

// ---- Positions counted in ends ----

// The page's addresses of log format 3 count a run's points as traces did before a call had a
// point where it begins: one for each call's end, each write and each add. These map such a
// position of a run, given that run's trace (as the C++ writes it, or indexed), to the position
// counted in every point; a position past the run's end stays past it by as much.

// For each trace's events, the index of each event but the begins: the events counted in ends.
const endsOf = new WeakMap();

function ends(trace) {
  if (!endsOf.has(trace.events)) {
    checkVersion(trace);
    const indexes = [];
    trace.events.forEach((event, index) => {
      if (event.type !== "begin") indexes.push(index);
    });
    endsOf.set(trace.events, indexes);
  }
  return endsOf.get(trace.events);
}

// The point that shows what position did: just after the same entry, before any call that begins
// after it.
export function pointFromEnds(trace, position) {
  const indexes = ends(trace);
  if (position > indexes.length) return trace.events.length + position - indexes.length;
  return position === 0 ? 0 : indexes[position - 1] + 1;
}

// The position where the question asked at position, counted in ends, is asked: before the same
// entry, or, for which call a createIterator() is, before where it began, if it was a point.
export function questionFromEnds(trace, position) {
  const indexes = ends(trace);
  if (position >= indexes.length) return trace.events.length + position - indexes.length;
  const event = trace.events[indexes[position]];
  return event.type === "call" && event.method === "createIterator"
    ? (event.begin ?? indexes[position])
    : indexes[position];
}
