// The page's script. It asks the C++ (MenuPage, compiled to WebAssembly) to move through the
// recorded run and draws what the C++ answers with; it knows nothing of how a menu keeps or lists
// its dishes. Every text it shows, typed ones included, goes into the page as textContent.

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
};
const form = byTestId("add-form");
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

function steps(count) {
  return count === 1 ? "1 step" : `${count} steps`;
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
    section.querySelector('[data-role="roles"]').textContent = rolesOf(part);
    const list = section.querySelector('[data-role="cells"]');
    if (part.kind) list.dataset.testid = part.kind;
    list.className = part.shape || "none";
    shown = { section, list, version: -1, cells: [], marked: new Map() };
    drawn.set(part.component, shown);
    partsPane.append(section);
  }
  return shown;
}

// The part's roles in the two patterns, told by what it holds: components (a group) or dishes.
function rolesOf(part) {
  const iterator = `${part.className}Iterator`;
  if (part.holdsChildren) {
    return `Composite: the composite. Iterator: an aggregate, walked by ${iterator}, a concrete ` +
      "iterator that keeps a stack of the groups it is inside.";
  }
  if (part.kind === "dish") {
    return "Composite: a leaf. Iterator: an aggregate of itself, walked once by " +
      `${iterator}, a concrete iterator.`;
  }
  return `Composite: a leaf (it holds dishes, not components). Iterator: an aggregate, walked by ` +
    `${iterator}, a concrete iterator.`;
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
    const name = cell.occupied || part.kind === "diner" ? cell.name : "";
    item.append(element("span", "name", name));
    if (cell.description) item.title = cell.description;
    return item;
  });
  shown.marked = new Map();
  const all = [...shown.cells];
  if (part.shape === "chain") all.push(element("li", "cell end", "null"));
  shown.list.replaceChildren(...all);
}

// The cell a call landed on: the dish next() handed out, or the one hasNext() found.
function landedOn(part, entry) {
  if (part.handedOut !== null) return part.handedOut;
  const found = entry.kind === "call" && entry.frames.at(-1).endsWith("::hasNext") &&
    entry.description.includes("(): true.");
  return found && part.cellsRead.length > 0 ? part.cellsRead.at(-1) : null;
}

// The marks a part's cells should carry, by cell: its classes and its number in a probe.
function marksFor(part, entry) {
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
  if (addMarks !== null && addMarks.kind === part.kind) {
    probes(addMarks.tried, addMarks.lands, true);
  } else if (part.cellsRead.length > 0) {
    probes(part.cellsRead, landedOn(part, entry), false);
  } else if (part.handedOut !== null) {
    markOf(part.handedOut).classes.add("handed-out");
  }
  for (const frame of part.frames) markOf(frame.row).classes.add("frame");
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
function markCells(shown, part, entry) {
  const wanted = marksFor(part, entry);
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

function calls(count) {
  return count === 1 ? "1 call" : `${count} calls`;
}

function stateText(part) {
  const parts = [];
  if (part.pass === "open") {
    parts.push(`this pass so far: ${steps(part.passSteps)}, ${calls(part.passCalls)}`);
  } else if (part.pass === "done") {
    parts.push(`pass done: ${steps(part.passSteps)}, ${calls(part.passCalls)}`);
  } else {
    parts.push("not listed yet");
  }
  if (part.frames.length > 0) {
    parts.push("frames: " + part.frames.map((frame) => `row ${frame.row}, next child ${frame.nextChild}`)
      .join(" › "));
  }
  return parts.join(" · ");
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
    markCells(shown, part, view.entry);
    const state = shown.section.querySelector('[data-role="state"]');
    state.textContent = stateText(part);
    state.classList.toggle("touched", part.readsCount);
    shown.section.classList.toggle("active", part.active);
  }
}

// The line of a caller's source that makes the call: the first that names the method called, or
// else (the call is made by a helper of its own class, as MenuGroupIterator's walk is) its first
// line of code.
function callingLine(lines, callee) {
  const method = callee.slice(callee.lastIndexOf("::") + 2);
  const index = lines.findIndex((line, at) => at > 0 && line.includes(`${method}(`));
  if (index !== -1) return index;
  return lines[0].includes(`${method}(`) || lines.length === 1 ? 0 : 1;
}

// The line of the run's code that wrote a piece of its output, found by the name it writes.
function writingLine(lines, entry) {
  if (entry.frames.length > 1) return callingLine(lines, entry.frames[1]);
  if (entry.text) {
    const index = lines.findIndex((line) => line.includes(entry.text));
    if (index !== -1) return index;
  }
  const index = lines.findIndex((line) => line.includes("out <<"));
  return index === -1 ? 1 : index;
}

function drawSource(entry) {
  const blocks = [];
  entry.frames.forEach((frame, depth) => {
    const source = sourceLines[frame];
    if (source === undefined) return;
    // Every frame but the innermost is running the line that made the call below it.
    let current = -1;
    if (entry.kind === "write" && depth === 0) {
      current = writingLine(source.lines, entry);
    } else if (depth < entry.frames.length - 1) {
      current = callingLine(source.lines, entry.frames[depth + 1]);
    }
    const block = element("figure", "function");
    block.append(element("figcaption", "", `${frame} · ${source.file}, line ${source.line}`));
    const code = element("pre", "code");
    source.lines.forEach((text, index) => {
      const line = element("span", "line", `${text}\n`);
      line.dataset.line = String(source.line + index);
      if (index === current) line.dataset.current = "true";
      code.append(line);
    });
    block.append(code);
    blocks.push(block);
  });
  sourcePane.replaceChildren(...blocks);
  sourcePane.querySelector('[data-current="true"]')?.scrollIntoView({ block: "nearest" });
}

function drawOutput(view) {
  if (output.dataset.length === String(view.output.length)) return;
  output.dataset.length = String(view.output.length);
  output.textContent = view.output;
  output.scrollTop = output.scrollHeight;
}

function draw(view) {
  drawParts(view);
  drawOutput(view);
  const entry = view.entry;
  stackPane.replaceChildren(...entry.frames.map((frame) => element("li", "frame", frame)));
  drawSource(entry);
  callLine.textContent = entry.kind === "none"
    ? "Nothing run yet: press Step, Play or Run to the end."
    : `Step ${view.position} of ${view.length}. ${entry.description}`;
  // Marked rather than disabled, so a button keeps the focus after it was pressed.
  controls.back.setAttribute("aria-disabled", String(view.position === 0));
  controls.step.setAttribute("aria-disabled", String(view.finished));
  controls.runAll.setAttribute("aria-disabled", String(view.finished));
  if (view.finished) stopPlaying();
  drawCostMark(view);
  history.replaceState(null, "", `#${page.history()}`);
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
      picture.append(svg("polyline", { points: points.join(" "), class: `curve ${curve.kind}` }));
    }
    const [lastDishes, lastSteps] = curve.points.at(-1);
    picture.append(svg("circle", { cx: xOf(lastDishes), cy: yOf(lastSteps), r: 2.5,
      class: `end ${curve.kind}` }));
    // A label too close to one already placed goes below it.
    let labelY = yOf(lastSteps) + 4;
    while (labelled.some((y) => Math.abs(y - labelY) < 12)) labelY += 12;
    labelled.push(labelY);
    picture.append(svg("text", { x: xOf(lastDishes) + 6, y: labelY, class: `name ${curve.kind}` },
      curve.className));
  }
  const current = svg("circle", { r: 5, class: "current", "data-role": "current" });
  current.setAttribute("visibility", "hidden");
  picture.append(current);
  costChart.replaceChildren(picture,
    element("figcaption", "", "The ring marks the pass the page shows, at its number of dishes. " +
      "The diner's line is for dishes named Dish 1, Dish 2 and so on; its own dishes may lie " +
      "further apart, and a pass checks every place up to the last dish, so its ring can sit off " +
      "the line, though never above 40."));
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
  current.setAttribute("class", `current ${part.kind}`);
  current.setAttribute("visibility", "visible");
  current.dataset.dishes = String(dishes);
  current.dataset.steps = String(part.passSteps);
}

function drawProbe(result) {
  const lines = [];
  const found = result.probe;
  if (found !== null) {
    lines.push(`key ${found.key.toLocaleString("en-US")}`);
    lines.push(`first place ${found.firstPlace}`);
    lines.push(`step ${found.step.toLocaleString("en-US")}, which moves ${found.stride} ` +
               "places round the table");
    lines.push(`places tried: ${found.probed.join(", ")}`);
    if (found.fellBack && found.place !== null) {
      lines.push(`none of them free: falls back to the first free place from 0, ${found.place}`);
    } else if (found.place !== null) {
      lines.push(`lands in place ${found.place}`);
    } else {
      lines.push("the table is full");
    }
  }
  probe.replaceChildren(...lines.map((line) => element("li", "", line)));
}

// How the diner's key came from the name and where its probe goes, all as the C++ worked it out:
// each of the first six characters with its value and weight, the sum, the first place and the
// step.
function drawKey(result) {
  const diner = [...drawn.values()].find((shown) => shown.section.dataset.part === "diner");
  if (diner === undefined) return;
  let box = diner.section.querySelector('[data-role="key"]');
  if (box === null) {
    box = element("div", "key");
    box.dataset.role = "key";
    box.dataset.testid = "key";
    diner.section.append(box);
  }
  const found = result.probe;
  if (!result.accepted || found === null || found.terms === undefined) {
    box.replaceChildren();
    return;
  }
  const number = (value) => value.toLocaleString("en-US");
  const table = element("table", "terms");
  table.append(element("caption", "", `The key of "${result.name}", from its first six characters`));
  const head = element("tr");
  for (const title of ["character", "value: its byte less 'A'", "weight", "value × weight"]) {
    const cell = element("th", "", title);
    cell.scope = "col";
    head.append(cell);
  }
  table.append(head);
  for (const term of found.terms) {
    const row = element("tr");
    const character = term.character !== "" ? `"${term.character}"`
      : term.byte === 0 ? "none: a zero byte" : `byte ${term.byte} of a UTF-8 character`;
    row.append(element("td", "", character),
      element("td", "", number(term.value)), element("td", "", number(term.weight)),
      element("td", "", number(term.product)));
    table.append(row);
  }
  const notes = [
    `key = the sum = ${number(found.key)}`,
    `first place = key mod 20 = ${found.firstPlace}`,
    found.quotient > 0
      ? `step = key / 20 = ${number(found.step)}, which moves ${found.stride} places round the table`
      : `key / 20 is ${number(found.quotient)}, 0 or less, so the step is 1`,
  ];
  if (found.terms.some((term) => term.value < 0)) {
    notes.push("A character that comes before 'A' (a blank, a digit, a lower byte of UTF-8) " +
      "counts below zero, which can make the key negative.");
  }
  if (found.reachable < 20) {
    notes.push(found.stride === 0
      ? "The step moves 0 places: the probe never leaves its first place, and when that is " +
        "taken the dish falls back to the first free place from 0."
      : `The step shares a factor with 20, so the probe reaches only ${found.reachable} places; ` +
        "when all of them are taken the dish falls back to the first free place from 0.");
  }
  box.replaceChildren(table, ...notes.map((note) => element("p", "", note)));
}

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
  timer = setInterval(() => {
    if (!page.step()) stopPlaying();
    redraw();
  }, 1000 / Number(controls.speed.value));
  controls.play.textContent = "Pause";
  controls.play.setAttribute("aria-pressed", "true");
}

// The marks of the last dish added to the diner: the places its probe tried and where it landed.
let addMarks = null;

function act(doIt) {
  return (event) => {
    if (event?.currentTarget?.getAttribute?.("aria-disabled") === "true") return;
    stopPlaying();
    addMarks = null;
    doIt();
    redraw();
  };
}

function resetTo(layout, text) {
  page.reset(layout);
  message.textContent = text;
  message.classList.remove("refused");
  probe.replaceChildren();
}

controls.step.addEventListener("click", act(() => page.step()));
controls.back.addEventListener("click", act(() => page.back()));
controls.runAll.addEventListener("click", act(() => page.runToEnd()));
controls.restart.addEventListener("click", act(() => page.restart()));
controls.reset.addEventListener("click", act(() => {
  resetTo(controls.layout.value, "Back to the demo's contents.");
}));
controls.layout.addEventListener("change", act(() => {
  resetTo(controls.layout.value, controls.layout.value === "tree"
    ? "The Waiter now lists the demo's tree of MenuGroups as one component."
    : "The Waiter now lists the demo's four components.");
}));
controls.play.addEventListener("click", () => {
  if (timer === null) startPlaying(); else stopPlaying();
});
controls.speed.addEventListener("change", () => {
  if (timer !== null) startPlaying();
});

// ← and → step back and forward, and Space plays and pauses, wherever the focus is but in a
// field of the form or on a control that takes those keys itself.
document.addEventListener("keydown", (event) => {
  if (event.target.closest("form, select, button, input") !== null || event.altKey ||
      event.ctrlKey || event.metaKey) return;
  if (event.key === "ArrowLeft") act(() => page.back())();
  else if (event.key === "ArrowRight") act(() => page.step())();
  else if (event.key === " ") controls.play.click();
  else return;
  event.preventDefault();
});

form.addEventListener("submit", (event) => {
  event.preventDefault();
  const fields = form.elements;
  const result = page.addDish({
    menu: fields.menu.value,
    name: fields.name.value,
    description: fields.description.value,
    price: fields.price.value,
    vegetarian: fields.vegetarian.checked,
  });
  message.textContent = result.message;
  message.classList.toggle("refused", !result.accepted);
  drawProbe(result);
  drawKey({ ...result, name: fields.name.value });
  stopPlaying();
  addMarks = result.accepted && result.probe !== null
    ? { kind: fields.menu.value, tried: result.probe.probed, lands: result.probe.place } : null;
  redraw();
});

if (location.hash.length > 1) {
  const restored = page.restore(location.hash.slice(1));
  if (!restored.restored) {
    message.textContent = restored.message;
    message.classList.add("refused");
  }
  controls.layout.value = page.view().layout;
}
drawCostChart();
redraw();
document.body.dataset.ready = "true";
performance.mark("menu-page-ready");
