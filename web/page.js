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
    const list = section.querySelector('[data-role="cells"]');
    if (part.kind) list.dataset.testid = part.kind;
    list.className = part.shape || "none";
    shown = { section, list, version: -1, cells: [], marked: [] };
    drawn.set(part.component, shown);
    partsPane.append(section);
  }
  return shown;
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
  shown.marked = [];
  const all = [...shown.cells];
  if (part.shape === "chain") all.push(element("li", "cell end", "null"));
  shown.list.replaceChildren(...all);
}

function markCells(shown, part) {
  for (const cell of shown.marked) cell.classList.remove("touched", "handed-out", "frame");
  shown.marked = [];
  const mark = (index, name) => {
    const cell = shown.cells[index];
    if (cell === undefined) return;
    cell.classList.add(name);
    shown.marked.push(cell);
  };
  for (const index of part.cellsRead) mark(index, "touched");
  if (part.handedOut !== null) mark(part.handedOut, "handed-out");
  for (const frame of part.frames) mark(frame.row, "frame");
}

function stateText(part) {
  const parts = [];
  if (part.pass === "open") {
    parts.push(`this pass so far: ${steps(part.passSteps)}`);
  } else if (part.pass === "done") {
    parts.push(`pass done: ${steps(part.passSteps)}`);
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
    markCells(shown, part);
    const state = shown.section.querySelector('[data-role="state"]');
    state.textContent = stateText(part);
    state.classList.toggle("touched", part.readsCount);
    shown.section.classList.toggle("active", part.active);
  }
}

// The line of a caller's source that makes the call: the first that names the method called.
function callingLine(lines, callee) {
  const method = callee.slice(callee.lastIndexOf("::") + 2);
  const index = lines.findIndex((line) => line.includes(`${method}(`));
  return index === -1 ? 1 : index;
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
    let current = -1;
    if (depth === entry.frames.length - 2 && entry.kind === "call") {
      current = callingLine(source.lines, entry.frames.at(-1));
    } else if (depth === 0 && entry.kind === "write") {
      current = writingLine(source.lines, entry);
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
  controls.back.disabled = view.position === 0;
  controls.step.disabled = view.finished;
  controls.runAll.disabled = view.finished;
  if (view.finished) stopPlaying();
  history.replaceState(null, "", `#${page.history()}`);
}

function redraw() {
  draw(page.view());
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

function act(doIt) {
  return () => {
    stopPlaying();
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

// ← and → step back and forward wherever the focus is, but in a field of the form.
document.addEventListener("keydown", (event) => {
  if (event.target.closest("form, select") !== null || event.altKey || event.ctrlKey ||
      event.metaKey) return;
  if (event.key === "ArrowLeft") act(() => page.back())();
  else if (event.key === "ArrowRight") act(() => page.step())();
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
    price: fields.price.valueAsNumber,
    vegetarian: fields.vegetarian.checked,
  });
  message.textContent = result.message;
  message.classList.toggle("refused", !result.accepted);
  drawProbe(result);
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
redraw();
document.body.dataset.ready = "true";
performance.mark("menu-page-ready");
