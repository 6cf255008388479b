// The page's script. It asks the C++ (MenuPage, compiled to WebAssembly) to make each call and
// draws the state the C++ answers with; it knows nothing of how a menu keeps or lists its dishes.
// Every text it shows, typed ones included, goes into the page as textContent.

const byTestId = (id) => document.querySelector(`[data-testid="${id}"]`);

const module = await globalThis.createMenuModule();
const page = new module.MenuPage();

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
const sections = new Map(
  [...document.querySelectorAll("[data-part]")].map((section) => [section.dataset.part, section]));

function element(tag, className, text) {
  const made = document.createElement(tag);
  if (className) made.className = className;
  if (text !== undefined) made.textContent = text;
  return made;
}

function steps(count) {
  return count === 1 ? "1 step" : `${count} steps`;
}

function dishes(count) {
  return count === 1 ? "1 dish" : `${count} dishes`;
}

// What the part's iterator keeps, as the C++ reports it.
function cursorText(kind, cursor) {
  switch (kind) {
    case "pancakehouse": return `position ${cursor}`;
    case "cafe": return `index ${cursor}`;
    case "diner": return `next place ${cursor}`;
    default: return `flag ${cursor === 1}`;
  }
}

function stateText(part, layout) {
  const parts = [];
  if (part.kind === "cafe") parts.push(`count ${part.count}`);
  if (part.cursor !== null) parts.push(cursorText(part.kind, part.cursor));
  const cost = part.passSteps === null ? "" : `${steps(part.passSteps)} `;
  if (part.pass === "open") {
    parts.push(part.passSteps === null ? "pass open" : `this pass so far: ${steps(part.passSteps)}`);
  } else if (part.pass === "done") {
    parts.push(`pass done: ${cost}for ${dishes(part.count)}`);
  } else if (layout === "tree" && part.kind !== "tree") {
    parts.push("listed as part of the tree");
  } else {
    parts.push("not listed yet");
  }
  return parts.join(" · ");
}

// The cells that the last call marks in a part: read by the call, and the dish it handed out.
function marksFor(kind, call) {
  const marks = { touched: new Set(), handedOut: -1 };
  if (call === null) return marks;
  const handsOut = call.kind === "next" || call.kind === "print";
  if (call.part === kind) {
    marks.touched = new Set(call.touched);
    if (handsOut) marks.handedOut = call.handedOut;
  }
  if (handsOut && call.holder !== null && call.holder.part === kind) {
    marks.handedOut = call.holder.cell;
  }
  return marks;
}

function drawCells(list, part, call) {
  const { touched, handedOut } = marksFor(part.kind, call);
  const pointed = part.kind === "dish" ? -1 : part.cursor;
  const cells = part.cells.map((cell, place) => {
    const item = element("li", "cell");
    item.dataset.place = String(place);
    item.classList.toggle("free", !cell.occupied);
    item.classList.toggle("touched", touched.has(place));
    item.classList.toggle("handed-out", place === handedOut);
    item.classList.toggle("cursor", place === pointed);
    if (part.kind !== "tree") item.append(element("span", "index", String(place)));
    const shown = cell.occupied || part.kind === "diner" ? cell.name : "";
    item.append(element("span", "name", shown));
    if (cell.description) item.title = cell.description;
    return item;
  });
  if (part.kind === "pancakehouse") {
    const end = element("li", "cell end", "null");
    end.classList.toggle("cursor", pointed !== null && pointed >= part.cells.length);
    cells.push(end);
  }
  if (part.kind === "dish") {
    const flag = element("li", "cell flag", part.cursor === null
      ? "no iterator" : `hasMore ${part.cursor === 1}`);
    flag.classList.toggle("touched", call !== null && call.part === "dish" && call.readsFlag);
    cells.push(flag);
  }
  list.replaceChildren(...cells);
}

function drawOutput(view) {
  const written = view.call === null ? "" : view.call.written;
  const before = view.output.slice(0, view.output.length - written.length);
  output.replaceChildren(document.createTextNode(before), element("mark", "", written));
  output.scrollTop = output.scrollHeight;
}

function draw(view) {
  for (const [kind, section] of sections) {
    const part = view.parts.find((shown) => shown.kind === kind);
    section.hidden = part === undefined;
    if (part === undefined) continue;
    drawCells(section.querySelector('[data-role="cells"]'), part, view.call);
    const state = section.querySelector('[data-role="state"]');
    state.textContent = stateText(part, view.layout);
    const active = view.call !== null && view.call.part === kind;
    state.classList.toggle("touched", active && view.call.readsCount);
    section.classList.toggle("active", active);
  }

  drawOutput(view);
  if (view.call === null) {
    callLine.textContent = "No call yet: press Step, Play or Run to the end.";
  } else {
    let cost = "";
    if (view.call.steps !== null) {
      cost = ` Steps: ${view.call.steps}; this pass: ${view.call.passSteps}.`;
    } else if (view.call.part === "tree" && view.call.kind !== "print") {
      cost = " The group's iterator shows no count of its own steps.";
    }
    callLine.textContent = `Call ${view.calls}. ${view.call.description}${cost}`;
  }
  controls.back.disabled = view.calls === 0;
  controls.step.disabled = view.finished;
  controls.runAll.disabled = view.finished;
  if (view.finished) stopPlaying();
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

redraw();
document.body.dataset.ready = "true";
performance.mark("menu-page-ready");
