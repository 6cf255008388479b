// The page's script. It asks the C++ (MenuPage, compiled to WebAssembly) to move through the
// recorded run and draws the facts and sentences the C++ answers with; it knows no rule of the
// program, no menu and no sentence of its own about the run. Every text it shows, typed ones
// included, goes into the page as textContent.

const byTestId = (id) => document.querySelector(`[data-testid="${id}"]`);

const module = await globalThis.createMenuModule();
const page = new module.MenuPage();
const sourceLines = JSON.parse(document.getElementById("source-lines").textContent);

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
};
const form = byTestId("add-form");

// The form adds to the kinds the C++'s table says it can, and starts on the last of them.
const menuChoice = byTestId("dish-menu");
for (const kind of module.kinds().filter((row) => row.addable)) {
  const option = element("option", "", kind.label);
  option.value = kind.name;
  menuChoice.append(option);
}
menuChoice.selectedIndex = menuChoice.options.length - 1;
const kindOptions = [...menuChoice.options];
document.querySelector('[data-role="price-rule"]').textContent = module.priceRule();
const output = byTestId("output");
const callLine = byTestId("call");
const message = byTestId("message");
const probe = byTestId("probe");
const partsPane = byTestId("parts");
const stackPane = byTestId("stack");
const sourcePane = byTestId("source");
const partTemplate = document.getElementById("part-template");
const costChart = byTestId("cost-chart");
const svgNamespace = "http://www.w3.org/2000/svg";

function element(tag, className, text) {
  const made = document.createElement(tag);
  if (className) made.className = className;
  if (text !== undefined) made.textContent = text;
  return made;
}

// One drawing per part, kept while the layout stays, and its cells kept while the part's storage
// stays as it was.
const drawn = new Map();
let drawnLayout = null;

function sectionFor(part) {
  let shown = drawn.get(part.component);
  if (shown === undefined) {
    const section = partTemplate.content.firstElementChild.cloneNode(true);
    section.dataset.part = part.kind || "component";
    section.querySelector('[data-role="title"]').textContent = part.className;
    section.querySelector('[data-role="roles"]').textContent = part.roles;
    const list = section.querySelector('[data-role="cells"]');
    list.dataset.testid = part.kind || "component";
    list.className = part.shape;
    shown = { section, list, version: -1, cells: [], marked: new Map() };
    // The dishes with their descriptions, for the keyboard and a screen reader as much as for the
    // mouse: listed when opened, from the cells as they stand.
    const dishes = section.querySelector('[data-role="dishes"]');
    dishes.addEventListener("toggle", () => listDishes(shown, part.component));
    drawn.set(part.component, shown);
    partsPane.append(section);
  }
  return shown;
}

function listDishes(shown, component) {
  const dishes = shown.section.querySelector('[data-role="dishes"]');
  if (!dishes.open) return;
  const items = page.cells(component).filter((cell) => cell.occupied && cell.description !== "")
    .map((cell) => element("li", "", `${cell.name}: ${cell.description}`));
  dishes.querySelector("ul").replaceChildren(...items);
}

function drawCells(shown, part) {
  if (shown.version === part.version) return;
  shown.version = part.version;
  const cells = page.cells(part.component);
  shown.cells = cells.map((cell, place) => {
    const item = element("li", "cell");
    item.dataset.place = String(place);
    item.classList.toggle("free", !cell.occupied);
    if (part.shape !== "outline") item.append(element("span", "index", String(place)));
    item.append(element("span", "name", cell.name));
    if (cell.description) item.title = cell.description;
    return item;
  });
  shown.marked = new Map();
  const all = [...shown.cells];
  if (part.shape === "chain") all.push(element("li", "cell end", "null"));
  shown.list.replaceChildren(...all);
  listDishes(shown, part.component);
}

// The marks a part's cells should carry, by cell: its classes and its number in a probe.
function marksFor(part) {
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
  if (addMarks !== null && addMarks.component === part.component) {
    probes(addMarks.tried, addMarks.lands, true);
  } else if (part.cellsRead > 0) {
    probes(Array.from({ length: part.cellsRead }, (_, index) => part.firstRead + index), part.found,
      false);
  } else if (part.found !== null) {
    markOf(part.found).classes.add("handed-out");
  }
  for (const row of part.frameRows) markOf(row).classes.add("frame");
  return marks;
}

const markClasses = ["touched", "handed-out", "frame", "animated"];

function sameMark(one, other) {
  return one !== undefined && other !== undefined && one.probe === other.probe &&
    one.lands === other.lands && one.delay === other.delay &&
    markClasses.every((name) => one.classes.has(name) === other.classes.has(name));
}

// Changes only the cells whose marks differ from the last drawing: a long list walked from its
// head marks nearly the same cells at each step.
function markCells(shown, part) {
  const wanted = marksFor(part);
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

function drawParts(view) {
  if (drawnLayout !== view.layout) {
    drawn.clear();
    partsPane.replaceChildren();
    drawnLayout = view.layout;
  }
  for (const part of view.parts) {
    const shown = sectionFor(part);
    shown.section.querySelector('[data-role="describe"]').textContent = part.describe;
    drawCells(shown, part);
    markCells(shown, part);
    const state = shown.section.querySelector('[data-role="state"]');
    state.textContent = part.state;
    state.classList.toggle("touched", part.readsCount);
    shown.section.classList.toggle("active", part.active);
  }
}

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

function drawSource(entry) {
  const blocks = [];
  for (const frame of entry.frames) {
    const source = sourceLines[frame.function];
    if (source === undefined) continue;
    const current = source.calls[frame.calls] ?? (source.oneLine && frame.calls ? 0 : -1);
    blocks.push(sourceBlock(frame.function, source, current));
  }
  sourcePane.replaceChildren(...blocks);
  sourcePane.querySelector('[data-current="true"]')?.scrollIntoView({ block: "nearest" });
}

function drawOutput(view) {
  if (output.dataset.length === String(view.output.length)) return;
  output.dataset.length = String(view.output.length);
  output.textContent = view.output;
  output.scrollTop = output.scrollHeight;
}

// The builder of a list of one's own, shown in that layout: its parts as the C++ numbers them,
// each with a button that removes it, the groups a part can go into, and the form's menus, which
// there are the list's places that take a dish.
const builder = byTestId("list-builder");
const builderForm = byTestId("list-form");
const listRowsPane = byTestId("list-rows");
const partInto = byTestId("part-into");
const listItself = partInto.options[0];
for (const kind of module.listPartKinds()) {
  const option = element("option", "", kind.describe);
  option.value = kind.name;
  byTestId("part-kind").append(option);
}
builder.querySelector('[data-role="limits"]').textContent = module.listLimits();
let drawnList = null;

function optionOf(row) {
  const option = element("option", "", row.label);
  option.value = String(row.place);
  return option;
}

function drawList(view) {
  const key = `${view.layout} ${JSON.stringify(view.list)}`;
  if (key === drawnList) return;
  drawnList = key;
  // Another list is other components: every drawing is made anew.
  drawnLayout = null;
  builder.hidden = view.layout !== "custom";
  listRowsPane.replaceChildren(...view.list.map((row) => {
    const item = element("li", "list-row", row.label);
    item.style.setProperty("--depth", String(row.depth - 1));
    const remove = element("button", "", "Remove");
    remove.type = "button";
    remove.dataset.testid = "remove-part";
    remove.setAttribute("aria-label", `Remove ${row.label}`);
    remove.addEventListener("click", () => {
      changeList(() => page.removeListPart(row.place));
      listRowsPane.focus();
    });
    item.append(" ", remove);
    return item;
  }));
  partInto.replaceChildren(listItself, ...view.list.filter((row) => row.group).map(optionOf));
  const menus = view.layout === "custom"
    ? view.list.filter((row) => row.takesDishes).map(optionOf) : kindOptions;
  menuChoice.replaceChildren(...menus);
  menuChoice.selectedIndex = menus.length - 1;
}

// A change to the list starts a new run of it, as a change of layout does: the dishes added
// before are dropped, and Back brings them back. A refused change changes nothing but the message.
function changeList(change) {
  const previous = page.view().dishesAdded > 0 ? page.history() : null;
  const result = change();
  if (!result.done) {
    say(result.message, true);
    return;
  }
  stopPlaying();
  addressHeld = false;
  before = previous;
  say(result.message, false);
  redraw();
}

builderForm.addEventListener("submit", (event) => {
  event.preventDefault();
  const fields = builderForm.elements;
  changeList(() => page.addListPart(Number(fields.into.value), fields.kind.value,
    fields.title.value));
});

// The answers to three questions, from the C++: what a plain Menu's listing is, and the source
// of the count that menu-tree makes through the range adapter.
document.querySelector('[data-role="plain-menu-listing"]').textContent = module.plainMenuListing();
document.querySelector('[data-role="adapter-source"]').append(
  sourceBlock("countVegetarian", sourceLines.countVegetarian,
    sourceLines.countVegetarian.calls.count_if));

function draw(view) {
  drawList(view);
  shownPosition = view.position;
  drawAdd(view);
  drawParts(view);
  drawPrediction(view);
  drawOutput(view);
  const entry = view.entry;
  stackPane.replaceChildren(...entry.frames.map((frame) => element("li", "frame", frame.function)));
  drawSource(entry);
  callLine.textContent = view.callLine;
  // Marked rather than disabled, so a button keeps the focus after it was pressed.
  controls.back.setAttribute("aria-disabled", String(view.position === 0 && before === null));
  controls.step.setAttribute("aria-disabled", String(view.finished));
  controls.runAll.setAttribute("aria-disabled", String(view.finished));
  if (view.finished) stopPlaying();
  drawCostMark(view);
  // An address the page could not read stays until the learner acts, so it can be read and fixed.
  if (!addressHeld) history.replaceState(null, "", `#${page.history()}`);
}

function redraw() {
  draw(page.view());
}

// The chart of steps per pass against dishes, one line a kind, from the C++'s own counts; the
// steps axis is logarithmic, so n squared and 2n + 1 are both seen.
const curves = module.costCurves();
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
  costChart.replaceChildren(picture, element("figcaption", "", module.chartCaption()));
}

function drawCostMark(view) {
  const current = costChart.querySelector('[data-role="current"]');
  const part = view.parts.find((shown) => shown.active && shown.pass !== "not-yet" &&
    curves.some((curve) => curve.kind === shown.kind));
  if (part === undefined) {
    current.setAttribute("visibility", "hidden");
    return;
  }
  const shown = drawn.get(part.component);
  const dishes = shown.cells.filter((cell) => !cell.classList.contains("free")).length;
  current.setAttribute("cx", xOf(Math.min(dishes, mostDishes)));
  current.setAttribute("cy", yOf(part.passSteps));
  current.setAttribute("stroke", part.colour);
  current.dataset.kind = part.kind;
  current.setAttribute("visibility", "visible");
  current.dataset.dishes = String(dishes);
  current.dataset.steps = String(part.passSteps);
}

function drawProbe(result) {
  const lines = result.probe === null ? [] : result.probe.lines;
  probe.replaceChildren(...lines.map((line) => element("li", "", line)));
}

// How the hashed storage worked out the key from the name and where its probe went, all in the
// C++'s words, under the part the dish was added to.
function drawKey(result) {
  for (const shown of drawn.values()) shown.section.querySelector('[data-role="key"]')?.remove();
  const shown = drawn.get(result.component);
  if (!result.accepted || result.probe === null || shown === undefined) return;
  const box = element("div", "key");
  box.dataset.role = "key";
  box.dataset.testid = "key";
  const { caption, columns, rows, notes } = result.probe.key;
  const table = element("table", "terms");
  table.append(element("caption", "", caption));
  const head = element("tr");
  for (const title of columns) {
    const cell = element("th", "", title);
    cell.scope = "col";
    head.append(cell);
  }
  table.append(head);
  for (const cells of rows) {
    const row = element("tr");
    row.append(...cells.map((text) => element("td", "", text)));
    table.append(row);
  }
  box.replaceChildren(table, ...notes.map((note) => element("p", "", note)));
  shown.section.append(box);
}

// An add is a point of the history like a call: where the history stands on one, its message,
// its probe, its key and its marks are shown; anywhere else, none of them.
let shownAdd = null;

function drawAdd(view) {
  const add = view.entry.kind === "add" ? view.entry.add : null;
  const at = add === null ? null : `${view.position} ${view.length}`;
  if (at === shownAdd) return;
  shownAdd = at;
  addMarks = add !== null && add.probe !== null
    ? { component: add.component, tried: add.probe.probed, lands: add.probe.place } : null;
  drawProbe(add ?? { probe: null });
  drawKey(add ?? { accepted: false, probe: null });
  if (add !== null) {
    say(add.message, !add.accepted);
    message.dataset.from = "add";
  } else if (message.dataset.from === "add") {
    say("", false);
  }
}

function say(text, refused) {
  message.textContent = text;
  message.classList.toggle("refused", refused);
  delete message.dataset.from;
}

// Predicting: with the switch on, Step asks before it shows what the C++ says can be asked of the
// next entry, and the answer goes forward to it. Each point is asked once: the answer given there
// is shown again whenever the history stands just after it. Play and Run to the end go on without
// asking, and so does an add, until the learner steps again.
const prediction = {
  panel: byTestId("prediction"),
  question: byTestId("question"),
  prompt: document.getElementById("question-prompt"),
  choices: byTestId("question").querySelector('[data-role="choices"]'),
  verdict: byTestId("verdict"),
  score: byTestId("score"),
  asking: true,
  // The question waiting for its answer: {position, question}.
  open: null,
  // What was answered before each entry, by its position: {question, chosen, right, verdict}.
  given: new Map(),
  right: 0,
  answered: 0,
  shown: null,
  focus: false,
};
let shownPosition = 0;

function forgetAnswers(from) {
  for (const position of [...prediction.given.keys()]) {
    if (position >= from) prediction.given.delete(position);
  }
  prediction.open = null;
}

function stopAsking() {
  prediction.asking = false;
  prediction.open = null;
}

// Opens the question of the next entry, if it has one not yet answered; true when it did.
function ask() {
  if (prediction.given.has(shownPosition)) return false;
  const question = page.question();
  if (question === null) return false;
  prediction.open = { position: shownPosition, question };
  prediction.focus = true;
  return true;
}

function stepOrAsk() {
  if (!controls.predict.checked) {
    page.forward();
    return;
  }
  prediction.asking = true;
  if (prediction.open !== null) {
    prediction.verdict.textContent = module.answerFirst();
    delete prediction.verdict.dataset.right;
    prediction.focus = true;
    return;
  }
  if (!ask()) page.forward();
}

function choose(value) {
  const { position, question } = prediction.open;
  const result = page.answer(value);
  prediction.given.set(position, { question, chosen: value, ...result });
  prediction.answered += 1;
  if (result.right) prediction.right += 1;
  prediction.open = null;
  page.forward();
}

// Answers, and hands the focus to Step, from where the next question is one key away.
function answer(value) {
  act(() => choose(value))();
  controls.step.focus();
}

function drawPrediction(view) {
  prediction.panel.hidden = !controls.predict.checked;
  const { open } = prediction;
  const given = open === null ? prediction.given.get(view.position - 1) : undefined;
  const question = open?.question ?? given?.question ?? null;
  for (const [component, shown] of drawn) {
    shown.section.classList.toggle("asked", open !== null && open.question.component === component);
  }
  prediction.score.textContent = module.scoreSentence(prediction.right, prediction.answered);
  // A question opened or answered anew is a new object, and so drawn anew.
  const at = open ?? given ?? null;
  if (at !== prediction.shown) {
    prediction.shown = at;
    prediction.question.hidden = question === null;
    prediction.prompt.textContent = question?.prompt ?? "";
    prediction.choices.replaceChildren(...(question?.choices ?? []).map((choice) => {
      const button = element("button", "", choice.label);
      button.type = "button";
      button.dataset.testid = "choice";
      button.dataset.choice = String(choice.value);
      if (given) {
        button.setAttribute("aria-disabled", "true");
        button.dataset.chosen = String(choice.value === given.chosen);
        button.dataset.answer = String(choice.value === question.answer);
      } else {
        button.addEventListener("click", () => answer(choice.value));
      }
      return button;
    }));
    prediction.verdict.textContent = given?.verdict ?? "";
    if (given) prediction.verdict.dataset.right = String(given.right);
    else delete prediction.verdict.dataset.right;
  }
  if (prediction.focus && open !== null) prediction.choices.querySelector("button")?.focus();
  prediction.focus = false;
}

// A cell of the part asked about answers as its choice does.
partsPane.addEventListener("click", (event) => {
  const question = prediction.open?.question;
  const cell = event.target.closest(".cell[data-place]");
  if (question === undefined || cell === null || question.component === null) return;
  if (cell.closest("section") !== drawn.get(question.component)?.section) return;
  const value = Number(cell.dataset.place);
  if (question.choices.some((choice) => choice.value === value)) answer(value);
});

controls.predict.addEventListener("change", () => {
  prediction.asking = true;
  prediction.open = null;
  redraw();
});

let timer = null;

function stopPlaying() {
  if (timer === null) return;
  clearInterval(timer);
  timer = null;
  controls.play.textContent = "Play";
  controls.play.setAttribute("aria-pressed", "false");
}

function startPlaying() {
  stopPlaying();
  stopAsking();
  timer = setInterval(() => {
    if (!page.forward()) stopPlaying();
    redraw();
  }, 1000 / Number(controls.speed.value));
  controls.play.textContent = "Pause";
  controls.play.setAttribute("aria-pressed", "true");
}

// The marks of the add the history stands on: the places its probe tried and where it landed.
let addMarks = null;

function act(doIt) {
  return (event) => {
    if (event?.currentTarget?.getAttribute?.("aria-disabled") === "true") return;
    stopPlaying();
    addressHeld = false;
    doIt();
    redraw();
  };
}

// A new run of a layout drops the dishes added so far; the history before it is kept, and Back at
// the start of the new run brings it back.
let before = null;

function resetTo(layout, again) {
  forgetAnswers(0);
  const dropped = page.view().dishesAdded;
  before = dropped > 0 ? page.history() : null;
  page.reset(layout);
  say(module.layoutSentence(layout, again, dropped), false);
}

function back() {
  prediction.open = null;
  if (page.back() || before === null) return;
  forgetAnswers(0);
  page.restore(before);
  before = null;
  controls.layout.value = page.view().layout;
  say("", false);
}

controls.step.addEventListener("click", act(stepOrAsk));
controls.back.addEventListener("click", act(back));
controls.runAll.addEventListener("click", act(() => {
  stopAsking();
  page.runToEnd();
}));
controls.restart.addEventListener("click", act(() => {
  forgetAnswers(0);
  page.restart();
}));
controls.reset.addEventListener("click", act(() => resetTo(controls.layout.value, true)));
controls.layout.addEventListener("change", act(() => resetTo(controls.layout.value, false)));
controls.play.addEventListener("click", () => {
  if (timer === null) startPlaying(); else stopPlaying();
  redraw();
});
controls.speed.addEventListener("change", () => {
  if (timer !== null) startPlaying();
});

// ← and → step back and forward, and Space plays and pauses, wherever the focus is but in a
// field of the form or on a control that takes those keys itself.
document.addEventListener("keydown", (event) => {
  if (event.target.closest("form, select, button, input") !== null || event.altKey ||
      event.ctrlKey || event.metaKey) return;
  if (event.key === "ArrowLeft") act(back)();
  else if (event.key === "ArrowRight") act(stepOrAsk)();
  else if (event.key === " ") controls.play.click();
  else return;
  event.preventDefault();
});

form.addEventListener("submit", (event) => {
  event.preventDefault();
  const fields = form.elements;
  const result = page.addDish({
    kind: fields.menu.value,
    name: fields.name.value,
    description: fields.description.value,
    price: fields.price.value,
    vegetarian: fields.vegetarian.checked,
  });
  // A refusal changes nothing but its message, and Play plays on; an add is drawn as the point of
  // the history it is.
  if (!result.accepted) {
    say(result.message, true);
    return;
  }
  stopPlaying();
  addressHeld = false;
  before = null;
  // The add is the entry just made: with predicting on, the page stands before it and asks.
  forgetAnswers(shownPosition);
  if (controls.predict.checked && prediction.asking) {
    page.back();
    if (!ask()) page.forward();
  }
  redraw();
});

// The page follows its address: at load, and whenever it changes (a shared link followed in an
// open tab). One it cannot read is left as it is, with a message, until the learner acts.
let addressHeld = false;

function followAddress() {
  const text = location.hash.slice(1);
  if (text === "" || text === page.history()) return;
  forgetAnswers(0);
  const restored = page.restore(text);
  addressHeld = !restored.restored;
  before = null;
  say(restored.message, !restored.restored);
  controls.layout.value = page.view().layout;
}

window.addEventListener("hashchange", () => {
  stopPlaying();
  followAddress();
  redraw();
});

followAddress();
drawCostChart();
redraw();
document.body.dataset.ready = "true";
performance.mark("menu-page-ready");
