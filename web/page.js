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
};
const form = byTestId("add-form");
const output = byTestId("output");
const callLine = byTestId("call");
const message = byTestId("message");
const probe = byTestId("probe");
const sections = [...document.querySelectorAll("[data-component]")];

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

// What the component's iterator keeps, as the C++ reports it.
function cursorText(kind, cursor) {
  switch (kind) {
    case "pancakehouse": return `position ${cursor}`;
    case "cafe": return `index ${cursor}`;
    case "diner": return `next place ${cursor}`;
    default: return `flag ${cursor === 1}`;
  }
}

function stateText(component) {
  const parts = [];
  if (component.kind === "cafe") parts.push(`count ${component.count}`);
  if (component.cursor !== null) parts.push(cursorText(component.kind, component.cursor));
  if (component.pass === "open") {
    parts.push(`this pass so far: ${steps(component.passSteps)}`);
  } else if (component.pass === "done") {
    parts.push(`pass done: ${steps(component.passSteps)} for ${dishes(component.count)}`);
  } else {
    parts.push("not listed yet");
  }
  return parts.join(" · ");
}

function drawCells(list, component, index, call) {
  const active = call !== null && call.component === index;
  const touched = new Set(active ? call.touched : []);
  const handedOut = active && call.kind === "next" ? call.handedOut : -1;
  const pointed = component.kind === "dish" ? -1 : component.cursor;
  const cells = component.cells.map((cell, place) => {
    const item = element("li", "cell");
    item.dataset.place = String(place);
    item.classList.toggle("free", !cell.occupied);
    item.classList.toggle("touched", touched.has(place));
    item.classList.toggle("handed-out", place === handedOut);
    item.classList.toggle("cursor", place === pointed);
    item.append(element("span", "index", String(place)));
    const shown = cell.occupied || component.kind === "diner" ? cell.name : "";
    item.append(element("span", "name", shown));
    if (cell.occupied) item.title = cell.description;
    return item;
  });
  if (component.kind === "pancakehouse") {
    const end = element("li", "cell end", "null");
    end.classList.toggle("cursor", pointed !== null && pointed >= component.cells.length);
    cells.push(end);
  }
  if (component.kind === "dish") {
    const flag = element("li", "cell flag", component.cursor === null
      ? "no iterator" : `hasMore ${component.cursor === 1}`);
    flag.classList.toggle("touched", active && call.readsFlag);
    cells.push(flag);
  }
  list.replaceChildren(...cells);
}

function draw(view) {
  view.components.forEach((component, index) => {
    const section = sections[index];
    drawCells(section.querySelector('[data-role="cells"]'), component, index, view.call);
    const state = section.querySelector('[data-role="state"]');
    state.textContent = stateText(component);
    const active = view.call !== null && view.call.component === index;
    state.classList.toggle("touched", active && view.call.readsCount);
    section.classList.toggle("active", active);
  });

  output.textContent = view.output;
  output.scrollTop = output.scrollHeight;
  if (view.call === null) {
    callLine.textContent = "No call yet: press Step, Play or Run to the end.";
  } else {
    const cost = view.call.component < 0 ? "" :
      ` Steps: ${view.call.steps}; this pass: ${view.call.passSteps}.`;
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

controls.step.addEventListener("click", act(() => page.step()));
controls.back.addEventListener("click", act(() => page.back()));
controls.runAll.addEventListener("click", act(() => page.runToEnd()));
controls.restart.addEventListener("click", act(() => page.restart()));
controls.reset.addEventListener("click", act(() => {
  page.reset();
  message.textContent = "Back to the demo's contents.";
  probe.replaceChildren();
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
  const result = page.addDish(fields.menu.value, fields.name.value, fields.description.value,
                              fields.price.valueAsNumber, fields.vegetarian.checked);
  message.textContent = result.message;
  message.classList.toggle("refused", !result.accepted);
  drawProbe(result);
  redraw();
});

redraw();
document.body.dataset.ready = "true";
performance.mark("menu-page-ready");
