// Every sentence the page shows about the run, as one table: a row for each kind of sentence, a
// template over the facts of the trace (web/record/TraceJson.h), of web/page/trace.mjs's state, and
// of the program's static facts. say(row, fields) applies one. What is one kind's alone (how its
// storage chose a dish's cell, what the chart says of its line) comes in that kind's own words,
// from its file in web/kinds/, and is shown as it stands.

const quoted = (text) => `"${text}"`;

// "1 step", "2 steps".
const counted = (count, one, many) => `${count} ${count === 1 ? one : many}`;

// What one cell of a part is called: a node of a chain, a row of an outline, a place otherwise.
const cellWord = (kind) => ({ chain: "node", outline: "row" })[kind.shape] ?? "place";

// The function that made a call: the one before it among the frames running.
const caller = (event) => event.frames.at(-2).function;


// What hasNext() answered, and what it read to answer so: a read that marks no cell in the words
// of the kind's row ("it reads the count, and").
const hasNextWhy = ({ marks, cells, object, answer }) => {
  const word = cellWord(object.kind);
  const read = marks.readsCount && object.kind.noCellRead ? `it reads ${object.kind.noCellRead}, and ` : "";
  if (answer === 1) {
    if (marks.found !== null) {
      return `true: it finds ${quoted(cells[marks.found].name)} in ${word} ${marks.found}, still to hand out.`;
    }
    return `true: ${read}a dish is still to come in this pass.`;
  }
  if (marks.count > 0) {
    return `false: it reads ${counted(marks.count, word, `${word}s`)} and finds no dish left in this pass.`;
  }
  return `false: ${read}this pass has no dish left.`;
};

// Why a question's answer is what it is.
const why = (question) => {
  const { type, event, object, answer } = question;
  const where = `${cellWord(object.kind)} ${answer}`;
  if (type === "HasNext") return `${event.function}() answers ${hasNextWhy(question)}`;
  if (type === "Next") return `${event.function}() hands out ${quoted(event.dish)} from ${where}.`;
  if (type === "Child") {
    return (
      `${caller(event)} turns to ${quoted(question.cells[answer].name)} (${where}): the pass ` +
      "goes down the outline in order, into each group, and asks each part that holds no " +
      "children for its iterator."
    );
  }
  return `${added(object, event, answer)}: ${event.detail.why}`;
};

// "CafeMenu::addItem copied "Pea Soup" into place 6", of the part the dish went to.
const added = (object, add, cell) =>
  `${object.className}::addItem ${object.kind.addVerb} ${quoted(add.dish.name)} ${object.kind.addedWhere} ${cell}`;

// A choice of a question: true or false, or a cell by its word, number and name.
const choiceLabel = ({ question, choice }) => {
  if (question.type === "HasNext") return choice === 1 ? "true" : "false";
  const where = `${cellWord(question.object.kind)} ${choice}`;
  const cell = question.cells[choice];
  const name = cell?.occupied ? cell.name : "";
  return name === "" ? where : `${where}: ${name}`;
};

// What an entry of the trace did; objects are the trace's.
const entrySentences = {
  add: ({ entry, objects }) => table.add({ add: entry, objects }),
  write: ({ entry }) => {
    if (entry.dish !== null) {
      return `${entry.frames[0].function} calls MenuItem::print() on ${quoted(entry.dish)}.`;
    }
    const writer = entry.byRunner ? "The run" : entry.frames.at(-1).function;
    return `${writer} writes ${counted(entry.lines, "line.", "lines.")}`;
  },
  // A call that makes others begins, and is told again as it returns, with its answer.
  begin: ({ entry }) =>
    `${caller(entry)} calls ${entry.function}(), which begins: it answers when it returns.`,
  call: ({ entry }) => {
    const begun = entry.begin !== null;
    const called = begun
      ? `${entry.function}() returns to ${caller(entry)}`
      : `${caller(entry)} calls ${entry.function}()`;
    const [which, made] = begun ? [", having", "made"] : [", which", "makes"];
    if (entry.method === "createIterator") {
      return `${called}${which} ${made} ${entry.answer ? "a new iterator" : "none"}.`;
    }
    const handing = begun ? ", handing out" : ", which hands out";
    const said =
      entry.method === "hasNext"
        ? entry.answer ? ": true." : ": false."
        : entry.dish !== null ? `${handing} ${quoted(entry.dish)}.` : ": null.";
    const [before, after] = entry.steps;
    return `${called}${said} Steps: ${after - before}; this pass: ${after}.`;
  },
};

// What an action did, as the place where it cut a run short tells it.
const layoutWords = {
  tree: "the tree of MenuGroups",
  custom: "your list",
  components: "the demo's components",
};
const cutWords = {
  layout: ({ layout }) => `the Waiter was given ${layoutWords[layout] ?? quoted(layout)} anew`,
  edit: () => "your list was changed",
  restart: () => "the components were listed again",
  add: ({ dish }) => `${quoted(dish.name)} was added`,
};

// The calls counted are hasNext() and next(): createIterator() begins the pass and is not one, so
// a pass that has made none yet says that it has begun.
const passWords = {
  open: (counts, calls) =>
    calls === 0 ? "pass begun by createIterator(): no call yet" : `this pass so far: ${counts}`,
  done: (counts) => `pass done: ${counts}`,
  "no-iterator": () => "made no iterator: its createIterator() returned null",
  "not-yet": () => "not listed yet",
};

const table = {
  // The line over the drawings: where the trace stands and what its entry did.
  callLine: ({ entry, position, length, objects }) =>
    entry === null
      ? "Nothing run yet: press Forward, Play or Run to the end."
      : `Event ${position} of ${length}. ${table.entry({ entry, objects })}`,
  // Where the slider stands in the run: end is the run's last point, which an action made before
  // its end (cutBy) brings short of the trace's length.
  seekAt: ({ position, end, length, cutBy }) =>
    cutBy === null
      ? `${position} of ${length}`
      : `${position} of ${end}: here ${cutWords[cutBy.do](cutBy)}, so this run goes no further than event ${end} of its ${length}`,
  // At the last point of a run that an action cut short: what that action was, and where Forward
  // goes.
  cutShort: ({ cutBy }) =>
    `This run ends here: ${cutWords[cutBy.do](cutBy)}. Forward goes on into that run, and Back from its start comes back here.`,
  entry: (fields) => entrySentences[fields.entry.type](fields),
  // Where the run was cut off, at the end of a run whose pass broke a promise the Waiter relies on
  // (cutOff, of the trace); objects are the trace's.
  cutOff: ({ cutOff: { why, object, function: called, calls }, objects }) =>
    why === "null"
      ? `The run stops here: ${called}() handed out null just after hasNext() answered true, and ` +
        "the Waiter would call print() on it. After a true, next() hands out a dish."
      : `The run stops here: this pass of ${objects[object].className} made ${calls} calls, and ` +
        "its hasNext() never answered false, so the page cut it off. A pass ends when hasNext() " +
        "answers false.",

  // What adding a dish did. placeAsked: the add named a place of the list, in digits.
  add: ({ add, objects }) => {
    if (add.object === null) {
      return add.placeAsked
        ? `Your list holds nothing at place ${add.asked} that takes a dish.`
        : table.noSuchKind({ kind: add.asked });
    }
    const object = objects[add.object];
    const { kind } = object;
    if (add.cell !== null) return `${added(object, add, add.cell)}.`;
    // A kind with no bound of places refuses for reasons of its own, which its row does not say.
    if (kind.capacity === 0) return `${object.className}::addItem refused ${quoted(add.dish.name)}.`;
    return `${object.className}::addItem refused ${quoted(add.dish.name)}: all ${kind.capacity} places ${kind.fullWords}.`;
  },

  // Where a part's pass stands, of trace.mjs's parts: its steps and calls, and a group's frames.
  partState: (part) => {
    const counts = `${counted(part.passSteps, "step", "steps")}, ${counted(part.passCalls, "call", "calls")}`;
    const frames = part.frames.map(
      ([row, next], index) => `${index === 0 ? " · frames: " : " › "}row ${row}, next child ${next}`,
    );
    return passWords[part.pass](counts, part.passCalls) + frames.join("");
  },

  // The dishes the page's form added to a part in the run shown, up to the point shown: how many,
  // and the last, by its name and the event that added it; nothing when there are none.
  partAdded: ({ added }) => {
    if (added.count === 0) return "";
    const { name, event } = added.last;
    if (added.count === 1) {
      return `The page's form added ${quoted(name)} here during this run, at event ${event}.`;
    }
    return `The page's form added ${added.count} dishes here during this run, the last ${quoted(name)} at event ${event}.`;
  },

  // A part's roles in the two patterns, told by what it holds.
  roles: ({ kind, holdsChildren }) => {
    if (kind.iterator === "" && !holdsChildren) {
      return (
        "Composite: a leaf (it holds no components). Iterator: an aggregate, whose passes are " +
        "made by whatever iterator its createIterator() makes, if it makes one."
      );
    }
    const iterator = kind.iterator === "" ? "an iterator of its own" : kind.iterator;
    if (holdsChildren) {
      return `Composite: the composite. Iterator: an aggregate, whose passes ${iterator} makes, a concrete iterator that keeps a stack of the groups it is inside.`;
    }
    if (kind.shape === "dish") {
      return `Composite: a leaf. Iterator: an aggregate of itself, whose one pass ${iterator} makes, a concrete iterator.`;
    }
    return `Composite: a leaf (it holds dishes, not components). Iterator: an aggregate, whose passes ${iterator} makes, a concrete iterator.`;
  },

  // What the Waiter is given now that the layout is layout, and what became of the dishes added
  // before; again: the same layout anew.
  layout: ({ layout, again, dropped }) => {
    const given = again
      ? "Back to the demo's contents."
      : {
          tree: "The Waiter now lists the demo's tree of MenuGroups as one component.",
          custom: "The Waiter now lists your list, one part after another.",
          components: "The Waiter now lists the demo's components, one after another.",
        }[layout];
    if (dropped === 0) return given;
    const one = dropped === 1;
    return `${given} The ${counted(dropped, "dish", "dishes")} added before ${one ? "is" : "are"} not in this run: Back brings ${one ? "it" : "them"} back.`;
  },

  // The limits of a list of one's own, and a part of it as the builder shows it.
  listLimits: ({ listParts, listDepth, titleBytes }) =>
    `A list holds at most ${listParts} parts, groups included, and a part lies at most ${listDepth} deep: 1 in the list itself, 2 in a group of it, and so on. A group's title holds at most ${titleBytes} bytes.`,
  rowLabel: ({ place, describe }) => `${place}. ${describe}`,

  // The caption under the chart of costs, with what each kind's row says of its line.
  chartCaption: ({ curves }) =>
    ["The ring marks the pass the page shows, at its number of dishes.",
      ...curves.map((curve) => curve.note).filter((note) => note !== "")].join(" "),

  // Refusals: a kind the form cannot add to, an address that holds no history.
  noSuchKind: ({ kind }) => `There is no menu called ${quoted(kind)} to add a dish to.`,
  addressRefused: ({ why: reason }) =>
    `The page's address holds no history it can read (${reason}), so it starts anew.`,
  // An address given in an open tab that the page cannot read: it stays where it was.
  addressNotFollowed: ({ why: reason }) =>
    `The address given holds no history the page can read (${reason}), so the page did not ` +
    "follow it: it stays where it was, and its own address is back.",
  // Answers an address held that no question of their run asked.
  answersDropped: ({ count }) =>
    `The address held ${counted(count, "answer", "answers")} that no question of ${count === 1 ? "its" : "their"} run asked; ${count === 1 ? "it is" : "they are"} dropped, and the score does not count ${count === 1 ? "it" : "them"}.`,
  // A form with no menu of dishes to add to.
  noMenuToAddTo: () =>
    "Your list holds no menu of dishes: add one to it above, and then a dish to it here.",
  // While a run is made, which takes a moment with many dishes.
  making: () => "Making the run…",

  // Predicting, of trace.mjs's questions: what is asked, a choice, the verdict on one, the score,
  // and what Forward says while a question waits.
  question: ({ question: { type, event, object } }) =>
    ({
      HasNext: () => `Predict: what will ${event.function}() answer?`,
      Next: () => `Predict: which dish will ${event.function}() hand out?`,
      Place: () =>
        `Predict: in which place will ${object.className}::addItem ${object.kind.addVerb} ${quoted(event.dish.name)}?`,
      Child: () => `Predict: which child will ${caller(event)} turn to next?`,
    })[type](),
  choice: choiceLabel,
  verdict: ({ question, chosen }) =>
    (chosen === question.answer
      ? "Right: "
      : `Not right, you chose ${choiceLabel({ question, choice: chosen })}: `) + why(question),
  score: ({ right, answered }) =>
    answered === 0 ? "No predictions yet." : `${right} of ${answered} right`,
  answerFirst: () =>
    "Answer the question first, with a choice or a click on its cell; Play and Run to the end " +
    "go on without asking.",
};

// The sentence of the row named, from its fields.
export function say(row, fields = {}) {
  return table[row](fields);
}
