// The page's script: one view of a trace. The C++ (compiled to WebAssembly) runs the learner's
// log and answers with the run's trace in JSON (web/record/TraceJson.h); the session keeps the log
// and the point (session.mjs), trace.mjs tells the state at any point, and sentences.mjs says it.
// The view chooses each drawing by the trace's shape and holds no rule of the program: every
// limit, kind and word of a kind reaches it as a field. Every text it shows, typed ones included,
// goes into the page as textContent.
import * as trace from "./trace.mjs";
import { say } from "./sentences.mjs";
import { Session, addressAtOnce, addressNow, addressOf, readAddress } from "./session.mjs";
import { logRefusal, priceOf, textRefusal } from "./rules.mjs";

const byTestId = (id) => document.querySelector(`[data-testid="${id}"]`);

const module = await globalThis.createMenuModule();
// The C++ answers in JSON, as bytes of its memory that are decoded before it is called again.
const utf8 = new TextDecoder();
const facts = JSON.parse(utf8.decode(module.facts()));
const sourceLines = JSON.parse(document.getElementById("source-lines").textContent);

// The runs are made by a second copy of the same module in a worker the page starts from its own
// script, so that a run of many dishes, which takes a good part of a second, never holds the page
// still. The worker reads its answer's JSON too and hands the page the run's events in pieces of
// JSON, which the page reads one task at a time: a trace of two thousand dishes read whole would
// hold the page for longer than a press may wait.
function workerMain() {
  const made = globalThis.createMenuModule();
  const eventsPerPiece = 2000;
  globalThis.onmessage = async ({ data: { id, config } }) => {
    const answer = JSON.parse(new TextDecoder().decode((await made).run(config)));
    const events = answer.trace?.events ?? [];
    const pieces = [];
    for (let first = 0; first < events.length; first += eventsPerPiece) {
      pieces.push(JSON.stringify(events.slice(first, first + eventsPerPiece)));
    }
    if (answer.trace !== undefined) answer.trace.events = [];
    globalThis.postMessage({ id, answer: JSON.stringify(answer), pieces });
  };
}

// Lets the page answer input between two pieces of work.
function nextTask() {
  return new Promise((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = resolve;
    channel.port2.postMessage(null);
  });
}

function startRunner() {
  const moduleScript = document.getElementById("menu-module").textContent;
  const source = new Blob([moduleScript, `\n(${workerMain})();\n`], { type: "text/javascript" });
  const worker = new Worker(URL.createObjectURL(source));
  const waiting = new Map();
  let sent = 0;
  worker.onmessage = ({ data }) => {
    waiting.get(data.id)(data);
    waiting.delete(data.id);
  };
  // Each run indexed once; a run a menu refused a dish of is answered as the C++ gave it, for its
  // message.
  return (config) => new Promise((resolve) => {
    sent += 1;
    waiting.set(sent, resolve);
    worker.postMessage({ id: sent, config: JSON.stringify(config) });
  }).then(async ({ answer: text, pieces }) => {
    const answer = JSON.parse(text);
    for (const piece of pieces) {
      await nextTask();
      for (const event of JSON.parse(piece)) answer.trace.events.push(event);
    }
    if (answer.trace === undefined || answer.trace.refusedAdd !== undefined) return answer;
    await nextTask();
    const { list, cutOff } = answer.trace;
    return { trace: { ...trace.indexTrace(answer.trace), list, cutOff } };
  });
}

// The kinds the form adds dishes to.
const dishKinds = facts.kinds.filter((kind) => kind.addVerb !== "");
const dishTargets = dishKinds.map((kind) => kind.name);
const session = await Session.start(startRunner(), { dishTargets });
const run = () => session.trace;

const controls = {
  back: byTestId("back"),
  step: byTestId("step"),
  play: byTestId("play"),
  speed: byTestId("speed"),
  runAll: byTestId("run-all"),
  restart: byTestId("restart"),
  reset: byTestId("reset"),
  layout: byTestId("layout"),
  predict: byTestId("predict"),
  seek: byTestId("seek"),
};
const form = byTestId("add-form");
const noMenu = byTestId("no-menu");
noMenu.textContent = say("noMenuToAddTo");
const output = byTestId("output");
const callLine = byTestId("call");
const cutShort = byTestId("cut-short");
const cutOffLine = byTestId("cut-off");
const message = byTestId("message");
const probe = byTestId("probe");
const partsPane = byTestId("parts");
const stackPane = byTestId("stack");
const sourcePane = byTestId("source");
const partTemplate = document.getElementById("part-template");
const costChart = byTestId("cost-chart");
const svgNamespace = "http://www.w3.org/2000/svg";
const { limits } = facts;

function element(tag, className, text) {
  const made = document.createElement(tag);
  if (className) made.className = className;
  if (text !== undefined) made.textContent = text;
  return made;
}

// The form adds to the kinds that take dishes, and starts on the one whose row says so.
const menuChoice = byTestId("dish-menu");
const kindOptions = dishKinds.map((kind) => {
  const option = element("option", "", kind.label);
  option.value = kind.name;
  return option;
});
const formDefault = dishKinds.findIndex((kind) => kind.formDefault);
// The rule for a price in the C++'s own words, which refuse a price an address holds in them too.
const { priceRule } = facts;
document.querySelector('[data-role="price-rule"]').textContent = priceRule;

// ---- The parts: one drawing per part, kept while the run's components stay ----

const drawn = new Map();
let drawnParts = null;

const shapeOf = (part) => part.kind.shape;
// A tree's rows are parts, not dishes: what each says of itself is its row already.
const holdsDishes = (part) => shapeOf(part) !== "outline";
const testIdOf = (part) => part.kind.name || "component";

function sectionFor(part) {
  let shown = drawn.get(part.component);
  if (shown === undefined) {
    const section = partTemplate.content.firstElementChild.cloneNode(true);
    section.dataset.part = testIdOf(part);
    section.querySelector('[data-role="title"]').textContent = part.className;
    section.querySelector('[data-role="roles"]').textContent = say("roles", part);
    const list = section.querySelector('[data-role="cells"]');
    list.dataset.testid = testIdOf(part);
    list.className = shapeOf(part);
    shown = { section, list, run: null, version: null, cells: [], shownCells: [], marked: new Map() };
    // The dishes with their descriptions, for the keyboard and a screen reader as much as for the
    // mouse: listed when opened, from the cells as they stand.
    const dishes = section.querySelector('[data-role="dishes"]');
    dishes.addEventListener("toggle", () => listDishes(shown, part));
    drawn.set(part.component, shown);
    partsPane.append(section);
  }
  return shown;
}

const cellsOf = (component) => trace.cells(run(), component, session.position);

function listDishes(shown, part) {
  const dishes = shown.section.querySelector('[data-role="dishes"]');
  if (!dishes.open || !holdsDishes(part)) return;
  const items = cellsOf(part.component).filter((cell) => cell.occupied && cell.description)
    .map((cell) => element("li", "", `${cell.name}: ${cell.description}`));
  dishes.querySelector("ul").replaceChildren(...items);
}

// Two cells that draw alike.
const sameCell = (one, other) => one.name === other.name && one.occupied === other.occupied &&
  one.description === other.description && one.depth === other.depth;

function cellElement(part, cell, place) {
  const item = element("li", "cell");
  item.dataset.place = String(place);
  item.classList.toggle("free", !cell.occupied);
  if (shapeOf(part) === "outline") item.style.setProperty("--depth", String(cell.depth));
  else item.append(element("span", "index", String(place)));
  item.append(element("span", "name", cell.name));
  if (cell.description && holdsDishes(part)) item.title = cell.description;
  return item;
}

// Takes the marks of the last call off every cell that carries them.
function unmark(shown) {
  for (const index of shown.marked.keys()) {
    const cell = shown.cells[index];
    if (cell === undefined) continue;
    cell.classList.remove(...markClasses);
    delete cell.dataset.probe;
    delete cell.dataset.lands;
    cell.style.removeProperty("animation-delay");
  }
  shown.marked = new Map();
}

function drawCells(shown, part) {
  // A drawing's version counts within one run; in another run it is drawn anew. Either way only
  // the cells between those alike at its head and at its tail are made again, and the tail's
  // numbers moved: a dish added changes one cell of two thousand.
  if (shown.run === run() && shown.version === part.version) return;
  const cells = cellsOf(part.component);
  const old = shown.shownCells;
  shown.run = run();
  shown.version = part.version;
  shown.shownCells = cells;
  let head = 0;
  while (head < old.length && head < cells.length && sameCell(old[head], cells[head])) head += 1;
  let tail = 0;
  while (tail < old.length - head && tail < cells.length - head &&
         sameCell(old[old.length - 1 - tail], cells[cells.length - 1 - tail])) {
    tail += 1;
  }
  if (head === cells.length && tail === 0 && old.length === cells.length) return;
  unmark(shown);
  const made = cells.slice(head, cells.length - tail).map((cell, at) => cellElement(part, cell, head + at));
  for (const gone of shown.cells.splice(head, old.length - tail - head, ...made)) gone.remove();
  if (shown.list.childElementCount === 0 && shapeOf(part) === "chain") {
    shown.list.append(element("li", "cell end", "null"));
  }
  const after = shown.cells[head + made.length] ?? shown.list.querySelector(".end");
  for (const item of made) shown.list.insertBefore(item, after);
  for (let place = head + made.length; place < shown.cells.length; ++place) {
    const item = shown.cells[place];
    if (item.dataset.place === String(place)) break;
    item.dataset.place = String(place);
    const index = item.querySelector(".index");
    if (index) index.textContent = String(place);
  }
  listDishes(shown, part);
}

// The marks a part's cells should carry, by cell: its classes and its number in a probe.
function marksFor(part, add) {
  const marks = new Map();
  const markOf = (index) => {
    if (!marks.has(index)) marks.set(index, { classes: new Set(), probe: "", lands: false, delay: "" });
    return marks.get(index);
  };
  const probes = (tried, lands, animated) => {
    const delay = 1 / Number(controls.speed.value);
    tried.forEach((index, order) => {
      const marked = markOf(index);
      marked.classes.add("touched");
      marked.probe = String(order + 1);
      if (animated) {
        marked.classes.add("animated");
        marked.delay = `${order * delay}s`;
      }
    });
    if (lands !== null) {
      markOf(lands).classes.add("handed-out");
      markOf(lands).lands = true;
    }
  };
  const { marks: read } = part;
  if (add?.detail && add.object === part.component) {
    probes(add.detail.tried, add.cell, true);
  } else if (read.count > 0) {
    probes(Array.from({ length: read.count }, (_, index) => read.first + index), read.found, false);
  } else if (read.found !== null) {
    markOf(read.found).classes.add("handed-out");
  }
  for (const [row] of part.frames) markOf(row).classes.add("frame");
  return marks;
}

const markClasses = ["touched", "handed-out", "frame", "animated"];

function sameMark(one, other) {
  return one !== undefined && other !== undefined && one.probe === other.probe &&
    one.lands === other.lands && one.delay === other.delay &&
    markClasses.every((name) => one.classes.has(name) === other.classes.has(name));
}

// Changes only the cells whose marks differ from the last drawing: a long list walked from its
// head marks nearly the same cells at each event.
function markCells(shown, part, add) {
  const wanted = marksFor(part, add);
  const indexes = new Set([...shown.marked.keys(), ...wanted.keys()]);
  for (const index of indexes) {
    const now = wanted.get(index);
    if (sameMark(shown.marked.get(index), now)) continue;
    const cell = shown.cells[index];
    if (cell === undefined) continue;
    for (const name of markClasses) cell.classList.toggle(name, now?.classes.has(name) ?? false);
    if (now?.probe) cell.dataset.probe = now.probe; else delete cell.dataset.probe;
    if (now?.lands) cell.dataset.lands = "true"; else delete cell.dataset.lands;
    if (now?.delay) cell.style.animationDelay = now.delay;
    else cell.style.removeProperty("animation-delay");
  }
  shown.marked = wanted;
}

function drawParts(parts, add) {
  // Other components (another layout or list) are other drawings.
  const key = JSON.stringify(run().objects.map((object) => [object.className, object.treeRow]));
  if (key !== drawnParts) {
    drawn.clear();
    partsPane.replaceChildren();
    drawnParts = key;
  }
  for (const part of parts) {
    const shown = sectionFor(part);
    shown.section.querySelector('[data-role="describe"]').textContent = part.describe;
    drawCells(shown, part);
    markCells(shown, part, add);
    const state = shown.section.querySelector('[data-role="state"]');
    state.textContent = say("partState", part);
    state.classList.toggle("touched", part.marks.readsCount);
    const added = shown.section.querySelector('[data-role="added"]');
    added.textContent = say("partAdded", part);
    added.hidden = added.textContent === "";
    shown.section.classList.toggle("active", part.active);
  }
}

// ---- The stack, the source and the output ----

// Each frame's source, with the line it is running marked: the line that calls the frame below
// it, or writes, as the table made from the source when the page was built has it.
function sourceBlock(name, source, current) {
  const block = element("figure", "function");
  block.append(element("figcaption", "", `${name} · ${source.file}, line ${source.line}`));
  const code = element("pre", "code");
  source.lines.forEach((text, index) => {
    const line = element("span", "line", `${text}\n`);
    line.dataset.line = String(source.line + index);
    if (index === current) line.dataset.current = "true";
    code.append(line);
  });
  block.append(code);
  return block;
}

function drawSource(frames) {
  const blocks = [];
  for (const frame of frames) {
    const source = sourceLines[frame.function];
    if (source === undefined) continue;
    const current = source.calls[frame.calls] ?? (source.oneLine && frame.calls ? 0 : -1);
    blocks.push(sourceBlock(frame.function, source, current));
  }
  sourcePane.replaceChildren(...blocks);
  // The source pane scrolls to its line; the window does not move.
  const line = sourcePane.querySelector('[data-current="true"]');
  if (line) sourcePane.scrollTop = line.offsetTop - sourcePane.offsetTop - sourcePane.clientHeight / 2;
}

// The output grows by what an event wrote and shrinks by what Back takes away; it is written anew
// only in another run. Each piece written is a text node of its own, ending at its offset.
const shownOutput = { run: null, pieces: [] };

function drawOutput() {
  const text = run().output;
  const end = run().outputEnd[session.position];
  if (shownOutput.run !== run()) {
    // Another run is written anew, but for what it wrote alike, as the run next to it mostly has.
    const shownEnd = shownOutput.pieces.at(-1)?.end ?? 0;
    const alike = shownOutput.run !== null &&
      shownOutput.run.output.slice(0, shownEnd) === text.slice(0, shownEnd);
    shownOutput.run = run();
    if (!alike) {
      shownOutput.pieces = [];
      output.replaceChildren();
    }
  }
  const { pieces } = shownOutput;
  while (pieces.length > 0 && pieces.at(-1).end > end) output.removeChild(pieces.pop().node);
  const shownEnd = pieces.at(-1)?.end ?? 0;
  if (shownEnd === end) return;
  const node = document.createTextNode(text.slice(shownEnd, end));
  output.append(node);
  pieces.push({ node, end });
  output.scrollTop = output.scrollHeight;
}

// ---- The list of one's own ----

// Its builder, shown in that layout: its parts as the C++ numbers them, each with a button that
// removes it, the groups a part can go into, and the form's menus, which there are the list's
// places that take a dish.
const builder = byTestId("list-builder");
const builderForm = byTestId("list-form");
const listRowsPane = byTestId("list-rows");
const partInto = byTestId("part-into");
const listItself = partInto.options[0];
const moveForm = byTestId("move-form");
const movePart = byTestId("move-part");
const moveInto = byTestId("move-into");
for (const kind of facts.listParts) {
  const option = element("option", "", kind.describe);
  option.value = kind.name;
  byTestId("part-kind").append(option);
}
builder.querySelector('[data-role="limits"]').textContent = say("listLimits", limits);
let drawnList = null;

function optionOf(row) {
  const option = element("option", "", row.label);
  option.value = String(row.place);
  return option;
}

// A part the run holds is told as it stands at this point, its dishes counted; a group inside a
// group, which the run does not watch, as it was built.
function drawList(layout, rows, parts) {
  const describes = new Map(parts.map((part) => [part.component, part.describe]));
  const list = rows.map((row) => ({ ...row,
    label: say("rowLabel", { ...row, describe: describes.get(row.object) ?? row.describe }) }));
  const key = `${layout} ${JSON.stringify(list)}`;
  if (key === drawnList) return;
  drawnList = key;
  builder.hidden = layout !== "custom";
  listRowsPane.replaceChildren(...list.map((row) => {
    const { label } = row;
    const item = element("li", "list-row", label);
    item.style.setProperty("--depth", String(row.depth - 1));
    const remove = element("button", "", "Remove");
    remove.type = "button";
    remove.dataset.testid = "remove-part";
    remove.setAttribute("aria-label", `Remove ${label}`);
    remove.addEventListener("click", () => {
      whenFree(async () => {
        await changeList({ remove: row.place }, builderForm);
        listRowsPane.focus();
      });
    });
    item.append(" ", remove);
    return item;
  }));
  const groups = list.filter((row) => row.group);
  partInto.replaceChildren(listItself, ...groups.map(optionOf));
  // Any part can be asked to move into any group, itself and those it holds included: there the
  // product itself refuses.
  movePart.replaceChildren(...list.map(optionOf));
  moveInto.replaceChildren(listItself.cloneNode(true), ...groups.map(optionOf));
  moveForm.hidden = list.length === 0;
  const menus = layout === "custom" ? list.filter((row) => row.takesDishes).map(optionOf)
    : kindOptions;
  menuChoice.replaceChildren(...menus);
  // A list of one's own starts on its last part that takes a dish.
  menuChoice.selectedIndex = layout === "custom" ? menus.length - 1 : formDefault;
  // With no menu of dishes to add to, the form says so and takes nothing until there is one.
  for (const field of form.elements) field.disabled = menus.length === 0;
  noMenu.hidden = menus.length > 0;
}

// A change to the list starts a new run of it, as a change of layout does: the dishes added
// before are dropped, and Back brings them back. A refused change changes nothing but the message.
// Its message is told under the form that made the change, near: a refusal changes nothing else,
// and Play plays on.
async function changeList(edit, near) {
  const title = edit.add?.title ?? "";
  const dropped = session.config.adds.length;
  const refusal = edit.add?.kind === "group" ? textRefusal("title", title) : "";
  const result = refusal === "" ? await session.edit(edit) : { done: false, refused: refusal };
  if (!result.done) {
    answerTo(result.refused, true, near);
    return false;
  }
  stopPlaying();
  answerTo(say("layout", { layout: "custom", again: false, dropped }), false, near);
  return true;
}

moveForm.addEventListener("submit", (event) => {
  event.preventDefault();
  const fields = moveForm.elements;
  const edit = { move: { place: Number(fields.place.value), into: Number(fields.into.value) } };
  whenFree(() => changeList(edit, moveForm));
});

builderForm.addEventListener("submit", (event) => {
  event.preventDefault();
  const fields = builderForm.elements;
  const edit = { add: { into: Number(fields.into.value), kind: fields.kind.value,
    title: fields.title.value } };
  whenFree(() => changeList(edit, builderForm));
});

// The answers to three questions, from the C++: what a plain Menu's listing is, and the source
// of the count that menu-tree makes through the range adapter.
document.querySelector('[data-role="plain-menu-listing"]').textContent = facts.plainMenuListing;
document.querySelector('[data-role="adapter-source"]').append(
  sourceBlock("countVegetarian", sourceLines.countVegetarian,
    sourceLines.countVegetarian.calls.count_if));

// ---- One drawing of the point the session stands at ----

function draw() {
  const shown = run();
  const { position } = session;
  const entry = trace.entry(shown, position - 1);
  const add = entry?.type === "add" ? entry : null;
  const parts = trace.parts(shown, position);
  drawList(session.config.layout, shown.list, parts);
  drawParts(parts, add);
  drawAdd(add);
  drawPrediction();
  drawOutput();
  const frames = entry?.frames ?? [];
  stackPane.replaceChildren(...frames.map((frame) => element("li", "frame", frame.function)));
  drawSource(frames);
  callLine.textContent = say("callLine", { entry, position, length: trace.length(shown),
    objects: shown.objects });
  // Every control that shows state is set from the session, so none can say otherwise; a layout
  // being chosen from the keyboard is shown until it is taken.
  if (!layoutKeyed) controls.layout.value = session.config.layout;
  // Marked rather than disabled, so a button keeps the focus after it was pressed.
  const finished = !session.canGoForward();
  const end = session.lastPoint;
  controls.back.setAttribute("aria-disabled", String(!session.canGoBack()));
  controls.step.setAttribute("aria-disabled", String(finished));
  controls.runAll.setAttribute("aria-disabled", String(position === end));
  // The slider goes over the points of this run; where a later action cut it short, it ends there,
  // and the slider, Run to the end and the line over the drawings say so.
  const cutBy = end < trace.length(shown) ? session.log.actions[session.runIndex] ?? null : null;
  controls.seek.min = String(session.startOf(session.runIndex));
  controls.seek.max = String(end);
  controls.seek.value = String(position);
  const seekAt = say("seekAt", { position, end, length: trace.length(shown), cutBy });
  byTestId("seek-at").textContent = seekAt;
  if (cutBy === null) controls.runAll.removeAttribute("title");
  else controls.runAll.title = `Runs to event ${end}, where this run was cut short.`;
  const cutHere = session.cutShortBy();
  cutShort.hidden = cutHere === null;
  cutShort.textContent = cutHere === null ? "" : say("cutShort", { cutBy: cutHere });
  // At the end of a run cut off where a pass broke a promise: where and why.
  const cutOff = shown.cutOff ?? null;
  cutOffLine.hidden = cutOff === null || position < trace.length(shown);
  cutOffLine.textContent = cutOffLine.hidden ? "" : say("cutOff", { cutOff, objects: shown.objects });
  if (finished) stopPlaying();
  drawCostMark(parts);
  if (timer === null) writeAddressSoon();
}

// ---- The cost chart ----

// Steps per pass against dishes, one line a kind, from the C++'s own counts; the steps axis is
// logarithmic, so n squared and 2n + 1 are both seen.
const curves = facts.costCurves;
const chart = { width: 520, height: 260, left: 48, right: 130, top: 12, bottom: 36 };
const mostDishes = Math.max(...curves.flatMap((curve) => curve.points.map(([dishes]) => dishes)));
const mostSteps = Math.max(...curves.flatMap((curve) => curve.points.map(([, count]) => count)));
const xOf = (dishes) => chart.left + (dishes / mostDishes) * (chart.width - chart.left - chart.right);
const yOf = (count) => chart.height - chart.bottom -
  (Math.log10(Math.max(count, 1)) / Math.log10(mostSteps)) * (chart.height - chart.top - chart.bottom);

function svg(tag, attributes, text) {
  const made = document.createElementNS(svgNamespace, tag);
  for (const [name, value] of Object.entries(attributes)) made.setAttribute(name, String(value));
  if (text !== undefined) made.textContent = text;
  return made;
}

function drawCostChart() {
  const picture = svg("svg", { viewBox: `0 0 ${chart.width} ${chart.height}`, role: "img",
    "aria-labelledby": "cost-chart-title" });
  picture.append(svg("title", { id: "cost-chart-title" }, "Steps of one whole pass against the " +
    "number of dishes: " + curves.map((curve) => `${curve.className} ${curve.points.map(
      ([dishes, count]) => `${dishes}:${count}`).join(" ")}`).join("; ")));
  const base = chart.height - chart.bottom;
  picture.append(svg("line", { x1: chart.left, y1: base, x2: xOf(mostDishes), y2: base,
    class: "axis" }));
  picture.append(svg("line", { x1: chart.left, y1: chart.top, x2: chart.left, y2: base,
    class: "axis" }));
  for (let tick = 1; tick <= mostSteps; tick *= 10) {
    picture.append(svg("text", { x: chart.left - 6, y: yOf(tick) + 4, class: "tick y" },
      String(tick)));
  }
  for (let dishes = 0; dishes <= mostDishes; dishes += 10) {
    picture.append(svg("text", { x: xOf(dishes), y: base + 16, class: "tick x" }, String(dishes)));
  }
  picture.append(svg("text", { x: xOf(mostDishes / 2), y: chart.height - 4, class: "label" },
    "dishes"));
  picture.append(svg("text", { x: 12, y: chart.top + (base - chart.top) / 2, class: "label",
    transform: `rotate(-90 12 ${chart.top + (base - chart.top) / 2})` }, "steps of a pass"));
  const labelled = [];
  for (const curve of curves) {
    const points = curve.points.map(([dishes, count]) => `${xOf(dishes)},${yOf(count)}`);
    if (points.length > 1) {
      picture.append(svg("polyline", { points: points.join(" "), class: "curve",
        stroke: curve.colour, "data-kind": curve.kind }));
    }
    const [lastDishes, lastSteps] = curve.points.at(-1);
    picture.append(svg("circle", { cx: xOf(lastDishes), cy: yOf(lastSteps), r: 2.5,
      class: "end", fill: curve.colour }));
    // A label too close to one already placed goes below it.
    let labelY = yOf(lastSteps) + 4;
    while (labelled.some((y) => Math.abs(y - labelY) < 12)) labelY += 12;
    labelled.push(labelY);
    picture.append(svg("text", { x: xOf(lastDishes) + 6, y: labelY, class: "name",
      fill: curve.colour }, curve.className));
  }
  const current = svg("circle", { r: 5, class: "current", "data-role": "current" });
  current.setAttribute("visibility", "hidden");
  picture.append(current);
  costChart.replaceChildren(picture, element("figcaption", "",
    say("chartCaption", { curves })));
}

function drawCostMark(parts) {
  const current = costChart.querySelector('[data-role="current"]');
  // A curve is a class's: kinds without a row of their own share a row's name, never a class.
  const part = parts.find((shown) => shown.active && shown.pass !== "not-yet" &&
    curves.some((curve) => curve.className === shown.className));
  if (part === undefined) {
    current.setAttribute("visibility", "hidden");
    return;
  }
  const shown = drawn.get(part.component);
  const dishes = shown.cells.filter((cell) => !cell.classList.contains("free")).length;
  current.setAttribute("cx", xOf(Math.min(dishes, mostDishes)));
  current.setAttribute("cy", yOf(part.passSteps));
  current.setAttribute("stroke", part.kind.colour);
  current.dataset.kind = part.kind.name;
  current.setAttribute("visibility", "visible");
  current.dataset.dishes = String(dishes);
  current.dataset.steps = String(part.passSteps);
}

// ---- An add: its message, and how the storage chose its cell ----

// The table of how the storage worked out where the dish goes, under the part it was added to.
function drawKey(add) {
  for (const shown of drawn.values()) shown.section.querySelector('[data-role="key"]')?.remove();
  if (add === null || !add.accepted || !add.detail) return;
  const shown = drawn.get(add.object);
  if (shown === undefined) return;
  const box = element("div", "key");
  box.dataset.role = "key";
  box.dataset.testid = "key";
  const { caption, columns, rows, notes } = add.detail.table;
  const table = element("table", "terms");
  table.append(element("caption", "", caption));
  const head = element("tr");
  for (const title of columns) {
    const cell = element("th", "", title);
    cell.scope = "col";
    head.append(cell);
  }
  table.append(head);
  for (const texts of rows) {
    const row = element("tr");
    row.append(...texts.map((text) => element("td", "", text)));
    table.append(row);
  }
  box.replaceChildren(table, ...notes.map((note) => element("p", "", note)));
  shown.section.append(box);
}

// An add is a point of the run like a call: where the session stands on one, its message and how
// its cell was chosen are shown; anywhere else, none of them.
let shownAdd = null;

function drawAdd(add) {
  if (add === shownAdd) return;
  shownAdd = add;
  const lines = add?.detail?.steps ?? [];
  probe.replaceChildren(...lines.map((line) => element("li", "", line)));
  drawKey(add);
  if (add !== null) {
    tell(say("add", { add, objects: run().objects }), !add.accepted, form);
    message.dataset.from = "add";
  } else if (message.dataset.from === "add") {
    tell("", false);
  }
}

// The page's one message, told under the control that caused it (near; where it stood when none
// is named).
function tell(text, refused, near = null) {
  if (near !== null && message.previousElementSibling !== near) near.after(message);
  message.textContent = text;
  message.classList.toggle("refused", refused);
  delete message.dataset.from;
}

// The same, for what the learner just did, brought into view.
function answerTo(text, refused, near) {
  tell(text, refused, near);
  message.scrollIntoView({ block: "nearest" });
}

// ---- Predicting ----

// With the switch on, Forward asks before it shows what can be asked of the next entry, and the
// answer goes into the log at that point of that run. Each point is asked once: the answer given
// there is shown again whenever the session stands just after it. Play and Run to the end go on
// without asking, and so does an add, until the learner presses Forward again.
const prediction = {
  panel: byTestId("prediction"),
  question: byTestId("question"),
  prompt: document.getElementById("question-prompt"),
  choices: byTestId("question").querySelector('[data-role="choices"]'),
  verdict: byTestId("verdict"),
  score: byTestId("score"),
  asking: true,
  // The question waiting for its answer: {run, runIndex, position, question}.
  open: null,
  shown: null,
  focus: false,
};

// The question asked before the event after position; none where the run was cut short.
const questionAt = (position) => session.questionAt(position);

// Opens the question of the next entry, if it has one not yet answered; true when it did.
function ask() {
  const { position } = session;
  if (session.answerAt(position) !== undefined) return false;
  const question = questionAt(position);
  if (question === null) return false;
  prediction.open = { run: run(), runIndex: session.runIndex, position, question };
  prediction.focus = true;
  return true;
}

function stepOrAsk() {
  if (!session.log.predict) return session.forward();
  prediction.asking = true;
  if (prediction.open !== null) {
    prediction.verdict.textContent = say("answerFirst");
    delete prediction.verdict.dataset.right;
    prediction.focus = true;
    return true;
  }
  return ask() || session.forward();
}

async function choose(value) {
  prediction.open = null;
  if ((await session.answer(value)).done) await session.forward();
}

// Answers, and hands the focus to Forward, from where the next question is one key away.
function answer(value) {
  act(() => choose(value))();
  controls.step.focus();
}

const isRight = (given) => given.choice === questionAt(given.position)?.answer;

function drawPrediction() {
  controls.predict.checked = session.log.predict;
  prediction.panel.hidden = !session.log.predict;
  // A question belongs to the run and the point it was asked at.
  const { open: asked } = prediction;
  if (asked && (asked.run !== run() || asked.position !== session.position)) prediction.open = null;
  const { open } = prediction;
  const answered = open === null ? session.answerAt(session.position - 1) : undefined;
  const question = open?.question ?? (answered ? questionAt(answered.position) : null);
  // The session keeps only answers to questions asked; one without its question is shown as none.
  const given = question === null ? undefined : answered;
  for (const [component, shown] of drawn) {
    shown.section.classList.toggle("asked", open !== null && open.question.type !== "HasNext" &&
      open.question.component === component);
  }
  const answers = session.answersOfThisRun();
  const right = answers.filter(isRight).length;
  prediction.score.textContent = say("score", { right, answered: answers.length });
  const at = open ?? given ?? null;
  if (at !== prediction.shown) {
    prediction.shown = at;
    prediction.question.hidden = question === null;
    prediction.prompt.textContent = question ? say("question", { question }) : "";
    prediction.choices.replaceChildren(...(question?.choices ?? []).map((choice) => {
      const button = element("button", "", say("choice", { question, choice }));
      button.type = "button";
      button.dataset.testid = "choice";
      button.dataset.choice = String(choice);
      if (given) {
        button.setAttribute("aria-disabled", "true");
        button.dataset.chosen = String(choice === given.choice);
        button.dataset.answer = String(choice === question.answer);
      } else {
        button.addEventListener("click", () => answer(choice));
      }
      return button;
    }));
    prediction.verdict.textContent = given ? say("verdict", { question, chosen: given.choice }) : "";
    if (given) prediction.verdict.dataset.right = String(isRight(given));
    else delete prediction.verdict.dataset.right;
  }
  if (prediction.focus && open !== null) prediction.choices.querySelector("button")?.focus();
  prediction.focus = false;
}

// A cell of the part asked about answers as its choice does.
partsPane.addEventListener("click", (event) => {
  const question = prediction.open?.question;
  const cell = event.target.closest(".cell[data-place]");
  if (question === undefined || cell === null || question.type === "HasNext") return;
  if (cell.closest("section") !== drawn.get(question.component)?.section) return;
  const value = Number(cell.dataset.place);
  if (question.choices.includes(value)) answer(value);
});

// Predicting is part of the log, as the answers are, so a reload or a shared link keeps it.
controls.predict.addEventListener("change", act(async () => {
  prediction.asking = true;
  prediction.open = null;
  await session.predict(controls.predict.checked);
}));

// ---- Playing, stepping and the other controls ----

let timer = null;

function stopPlaying() {
  if (timer === null) return;
  clearInterval(timer);
  timer = null;
  controls.play.textContent = "Play";
  controls.play.setAttribute("aria-pressed", "false");
}

// What follows a move of the session: at once when it moved within the run shown, or once the run
// it moved into is made.
const afterMove = (moved, done) => (typeof moved === "boolean" ? done(moved) : moved.then(done));

function startPlaying() {
  stopPlaying();
  prediction.asking = false;
  prediction.open = null;
  timer = setInterval(() => {
    whenFree(() => afterMove(session.forward(), (moved) => {
      if (!moved) stopPlaying();
    }));
  }, 1000 / Number(controls.speed.value));
  controls.play.textContent = "Pause";
  controls.play.setAttribute("aria-pressed", "true");
}

// One change at a time. A press while a run is being made is dropped, not queued, so the page
// never runs ahead of what it has drawn; once a run takes longer than a moment the page says it is
// being made. What needs no run (a move to another event of the run shown) is done and drawn in
// the same task. When done, the page is drawn, and the runs next to it are made ahead of a move
// there. wait: an address given in the tab is followed after the change in hand, not dropped.
const making = byTestId("making");
making.textContent = say("making");
let working = null;

function whenFree(doIt, { wait = false } = {}) {
  if (working !== null) return wait ? working.then(() => whenFree(doIt, { wait })) : undefined;
  document.body.dataset.busy = "true";
  let slow = null;
  const finish = () => {
    clearTimeout(slow);
    making.hidden = true;
    working = null;
    const dropped = session.takeDropped();
    if (dropped > 0) tell(say("answersDropped", { count: dropped }), true);
    draw();
    delete document.body.dataset.busy;
    session.prepare().catch(() => {});
  };
  let done;
  try {
    done = doIt();
  } catch (error) {
    finish();
    throw error;
  }
  if (typeof done?.then !== "function") {
    finish();
    return undefined;
  }
  slow = setTimeout(() => { making.hidden = false; }, 30);
  working = done.finally(finish);
  return working;
}

function act(doIt) {
  return (event) => {
    if (event?.currentTarget?.getAttribute?.("aria-disabled") === "true") return;
    whenFree(() => {
      stopPlaying();
      addressHeld = false;
      return doIt();
    });
  };
}

// A new run of a layout drops the dishes added so far from the run; Back at its start undoes it.
async function resetTo(layout, again) {
  const dropped = session.config.adds.length;
  if ((await session.layout(layout)).done) {
    tell(say("layout", { layout, again, dropped }), false, controls.layout.closest(".buttons"));
  }
}

// Back, at once within the run shown; into another run once it is made. The message of an action
// belongs to the run it made.
function back() {
  prediction.open = null;
  const runIndex = session.runIndex;
  return afterMove(session.back(), (moved) => {
    if (moved && session.runIndex !== runIndex) tell("", false);
  });
}

controls.step.addEventListener("click", act(stepOrAsk));
controls.back.addEventListener("click", act(back));
controls.runAll.addEventListener("click", act(() => {
  prediction.asking = false;
  prediction.open = null;
  session.runToEnd();
}));
controls.restart.addEventListener("click", act(() => session.restart()));
controls.seek.addEventListener("input", act(() => {
  prediction.open = null;
  session.seek(Number(controls.seek.value));
}));
controls.reset.addEventListener("click", act(() => resetTo(session.config.layout, true)));

// A layout chosen with the mouse starts its run at once; one chosen from the keyboard, when the
// choice is made (Enter, or leaving the select): the arrows only move the choice.
let layoutKeyed = false;
function chooseLayout() {
  layoutKeyed = false;
  if (controls.layout.value !== session.config.layout) {
    act(() => resetTo(controls.layout.value, false))();
  }
}
controls.layout.addEventListener("keydown", (event) => {
  if (event.key === "Enter") chooseLayout();
  else if (/^(Arrow|Page|Home$|End$)/.test(event.key)) layoutKeyed = true;
});
controls.layout.addEventListener("change", () => {
  if (!layoutKeyed) chooseLayout();
});
controls.layout.addEventListener("blur", () => {
  if (layoutKeyed) chooseLayout();
});
controls.play.addEventListener("click", () => {
  if (timer === null) startPlaying(); else stopPlaying();
  draw();
});
controls.speed.addEventListener("change", () => {
  if (timer !== null) startPlaying();
});

// ← and → step back and forward, and Space plays and pauses, wherever the focus is but where a
// key does its own work: a field of a form, a control, a summary, or a region that scrolls.
document.addEventListener("keydown", (event) => {
  const ownKeys = "form, select, button, input, summary, [role=region]";
  if (event.target.closest(ownKeys) !== null || event.altKey || event.ctrlKey || event.metaKey) {
    return;
  }
  if (event.key === "ArrowLeft") act(back)();
  else if (event.key === "ArrowRight") act(stepOrAsk)();
  else if (event.key === " ") controls.play.click();
  else return;
  event.preventDefault();
});

// ---- Adding a dish ----

// Why a run was refused: its own words, or those of the add a menu refused.
function refusalOf(result) {
  const refusedAdd = result.trace?.events.filter((shown) => shown.type === "add")[result.trace.refusedAdd];
  return refusedAdd ? say("add", { add: refusedAdd, objects: result.trace.objects }) : result.refused;
}

form.addEventListener("submit", (event) => {
  event.preventDefault();
  const fields = form.elements;
  const price = priceOf(fields.price.value, limits.highestPrice);
  const dish = { name: fields.name.value, description: fields.description.value, price,
    vegetarian: fields.vegetarian.checked };
  const refusal = textRefusal("name", dish.name) || textRefusal("description", dish.description) ||
    (price === null ? priceRule : module.dishRefusal(JSON.stringify(dish)));
  const to = fields.menu.value;
  // A refusal changes nothing but its message, and Play plays on.
  whenFree(async () => {
    const adding = refusal === "" ? session.addHere(to, dish) : { done: false, refused: refusal };
    // A reload while the run is being made keeps the dish, and offers it again.
    if (session.pending !== null) writeAddressNow(session.pending);
    const result = await adding;
    if (!result.done) {
      answerTo(refusalOf(result), true, form);
      return;
    }
    stopPlaying();
    addressHeld = false;
    // The run stands before its add: with predicting on, it asks where the dish lands.
    if (!(session.log.predict && prediction.asking && ask())) await session.forward();
    // Written at once, so that a reload straight after keeps the dish.
    writeAddressNow();
  });
});

// ---- The address ----

// The page follows its address: at load, and whenever it changes (a shared link followed in an
// open tab). One it cannot read at load is left as it is, with a message, until the learner acts,
// so that it can be read and mended; one given in an open tab is not followed, and the page's own
// is written back. The page's address is written when the learner pauses, a moment after the last
// move, since writing an address of a long log takes longer than a move; after an add at once, so
// that a reload straight after keeps the dish. The page never writes one it would refuse (apply
// checks each log against the limit).
let addressHeld = false;
let addressTimer = null;
let writePending = false;
// The address as the page last wrote or followed it: one changed since is someone else's, which
// the page follows rather than writes over.
let knownAddress = location.hash;
// Counts the addresses followed, so that one read after another was given is dropped.
let follows = 0;

function settle() {
  clearTimeout(addressTimer);
  addressTimer = null;
  writePending = false;
  delete document.body.dataset.addressPending;
}

const mayWrite = () => !addressHeld && location.hash === knownAddress;

function replaceAddress(address) {
  knownAddress = `#${address}`;
  if (location.hash !== knownAddress) history.replaceState(null, "", knownAddress);
}

// Writes where the session stands once its log's code is made: at once after a move, which
// moves the point alone, and a moment after an action, whose log is deflated first.
function writeAddress() {
  if (!writePending) return;
  if (!mayWrite()) {
    settle();
    return;
  }
  const address = addressNow(session.log, session.point);
  if (address === undefined) {
    addressOf(session.log, session.point).then(writeAddress);
    return;
  }
  settle();
  replaceAddress(address);
}

// A short address is written at once; a long one waits for a pause, up to a quarter of a second
// for the longest, which takes longer to write than a move.
function writeAddressSoon() {
  clearTimeout(addressTimer);
  writePending = true;
  document.body.dataset.addressPending = "true";
  const length = addressNow(session.log, session.point)?.length ?? 0;
  addressTimer = setTimeout(writeAddress, Math.min(250, length / 4000));
}

// Writes the log and point given, or the session's, in this task: deflated if that is done, or
// else as it is, until the deflated one follows.
function writeAddressNow({ log, point } = { log: session.log, point: session.point }) {
  if (!mayWrite()) return;
  replaceAddress(addressAtOnce(log, point));
  writeAddressSoon();
}

window.addEventListener("pagehide", () => writeAddressNow(session.pending ?? undefined));

// Follows the address; opening: the page is being opened, not changed in an open tab.
async function followAddress(opening) {
  follows += 1;
  const follow = follows;
  knownAddress = location.hash;
  const text = location.hash.slice(1);
  // An address given while one of the page's own waits to be written wins over it.
  settle();
  if (text === "" || text === addressNow(session.log, session.point)) {
    if (message.dataset.from === "address") tell("", false);
    return;
  }
  let why;
  try {
    const { log, point } = await readAddress(text);
    if (follow !== follows) return;
    const refusal = logRefusal(log.actions);
    const result = refusal === "" ? await session.apply(log, point) : { done: false, refused: refusal };
    why = result.done ? null : refusalOf(result);
  } catch (error) {
    if (follow !== follows) return;
    why = error.message;
  }
  prediction.open = null;
  addressHeld = why !== null && opening;
  if (why === null) {
    tell("", false);
    return;
  }
  tell(say(opening ? "addressRefused" : "addressNotFollowed", { why }), true,
    controls.layout.closest(".buttons"));
  message.dataset.from = "address";
  if (!opening) writeAddressNow();
}

window.addEventListener("hashchange", () => {
  stopPlaying();
  whenFree(() => followAddress(false), { wait: true });
});

await followAddress(true);
drawCostChart();
const dropped = session.takeDropped();
if (dropped > 0) tell(say("answersDropped", { count: dropped }), true);
draw();
session.prepare().catch(() => {});
document.body.dataset.ready = "true";
performance.mark("menu-page-ready");
