/*
 * Turns facts a run has recorded into text, changing no state: each function works from its
 * arguments and constants and returns new strings. callLine() wraps entrySentence(), which passes
 * additions on to addSentence(); verdictSentence() joins choiceLabel() to why(), which leans on
 * hasNextWhy(). The kind or type of the facts decides which of their pointers and optionals are
 * read, so the caller must fill those in. Numbers, plurals and quotation marks go through a few
 * small helpers, so that a dish or a count reads alike in many sentences.
 */
#include "web/page/Narration.h"

#include <algorithm>

#include "menus/CafeMenu.h"
#include "web/page/DishRules.h"

namespace {

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// A number with a comma between each group of three digits: 1,100,110,268.
std::string grouped(std::int64_t value) {
  std::string digits = std::to_string(value);
  const bool negative = digits.front() == '-';
  // The sign is taken off first so that size() counts digits alone. Left in, -123456 would come
  // out as "-,123,456".
  if (negative) {
    digits.erase(0, 1);
  }
  std::string text = negative ? "-" : "";
  for (std::size_t index = 0; index < digits.size(); ++index) {
    // A comma goes in front of a digit when the digits still to come, itself included, are a
    // multiple of three. In 1100 the digit at index 1 has three left, which gives 1,100; the test
    // on index keeps 100 from starting with a comma.
    if (index > 0 && (digits.size() - index) % 3 == 0) {
      text += ',';
    }
    text += digits[index];
  }
  return text;
}

// The characters of ASCII that can be shown on their own, blank to tilde.
constexpr unsigned char kFirstPrintable = 0x20;
constexpr unsigned char kLastPrintable = 0x7E;

}  // namespace

// Just 1 takes the singular, so zero reads "0 steps". The words may carry their own punctuation,
// as "line." does in entrySentence().
std::string counted(std::size_t count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// None, Add and Write return from inside the switch; only Call leaves it and goes on to the code
// below, which reads facts.event.
std::string entrySentence(const EntryFacts& facts) {
  switch (facts.kind) {
    case EntryFacts::Kind::None:
      return {};
    case EntryFacts::Kind::Add:
      return addSentence(*facts.add);
    case EntryFacts::Kind::Write:
      // Output with a dish behind it is told as a print() call made by the first frame. Other
      // output is told as written by the last frame, unless the run itself wrote it, in which case
      // frames is not read.
      if (facts.printedDish != nullptr) {
        return facts.frames.front().function + " calls MenuItem::print() on " +
               quoted(facts.printedDish->getName()) + ".";
      }
      return (facts.byRunner ? std::string("The run") : facts.frames.back().function) + " writes " +
             counted(facts.lines, "line.", "lines.");
    case EntryFacts::Kind::Call:
      break;
  }
  const RecordedEvent& call = *facts.event;
  // The caller is the last frame but one, so a call needs at least two frames: with one, the
  // unsigned size() - 2 would wrap round to a huge index.
  std::string sentence =
      facts.frames[facts.frames.size() - 2].function + " calls " + call.function + "()";
  switch (call.facts.method) {
    // Returns before the step counts are added, because RecordingMenu::createIterator() sets none
    // on its event.
    case Method::CreateIterator:
      return sentence +
             (call.facts.answer ? ", which makes a new iterator." : ", which makes none.");
    case Method::HasNext:
      sentence += call.facts.answer ? ": true." : ": false.";
      break;
    case Method::Next:
      sentence += call.facts.item != nullptr
                      ? ", which hands out " + quoted(call.facts.item->getName()) + "."
                      : ": null.";
      break;
  }
  // The difference is what this one call cost, and stepsAfter is the running total of its
  // iterator. With 4 before and 7 after it reads "Steps: 3; this pass: 7."
  return sentence + " Steps: " + std::to_string(call.stepsAfter - call.stepsBefore) +
         "; this pass: " + std::to_string(call.stepsAfter) + ".";
}

// The position counts the entries already made, so it is also the number of the entry told here,
// counting from 1. With no entry made there is nothing to number, and a hint stands in its place.
std::string callLine(const EntryFacts& facts, std::size_t position, std::size_t length) {
  if (facts.kind == EntryFacts::Kind::None) {
    return "Nothing run yet: press Step, Play or Run to the end.";
  }
  return "Step " + std::to_string(position) + " of " + std::to_string(length) + ". " +
         entrySentence(facts);
}

// The outcomes are tested in order: no component to add to, then a cell that took the dish, and
// what is left is told as a refusal because the component is full.
std::string addSentence(const AddFacts& facts) {
  const KindRow& row = *facts.row;
  if (!facts.component) {
    // With placeAsked set, kindAsked holds the digits of a place in the list, such as "3";
    // otherwise it holds the name of a kind.
    return facts.placeAsked
               ? "Your list holds nothing at place " + facts.kindAsked + " that takes a dish."
               : noSuchKind(facts.kindAsked);
  }
  const std::string adder = facts.className + "::addItem ";
  if (facts.outcome.cell) {
    return adder + std::string(row.addVerb) + " " + quoted(facts.dishName) + " " +
           std::string(row.addedWhere) + " " + std::to_string(*facts.outcome.cell) + ".";
  }
  return adder + "refused " + quoted(facts.dishName) + ": all " + std::to_string(row.capacity) +
         " places " + std::string(row.fullWords) + ".";
}

std::string partStateSentence(const PartState& part) {
  // Made up front because an open pass and a finished one both show it; the other two states leave
  // it out.
  const std::string counts =
      counted(part.passSteps, "step", "steps") + ", " + counted(part.passCalls, "call", "calls");
  std::string sentence = part.pass == PartState::Pass::Open   ? "this pass so far: " + counts
                         : part.pass == PartState::Pass::Done ? "pass done: " + counts
                         : part.pass == PartState::Pass::NoIterator
                             ? "made no iterator: its createIterator() returned null"
                             : "not listed yet";
  // A part without frames adds nothing here. Frames (0, 2) and (3, 1) add " · frames: row 0, next
  // child 2 › row 3, next child 1".
  for (std::size_t index = 0; index < part.frames.size(); ++index) {
    sentence += std::string(index == 0 ? " · frames: " : " › ") + "row " +
                std::to_string(part.frames[index].first) + ", next child " +
                std::to_string(part.frames[index].second);
  }
  return sentence;
}

std::string rolesSentence(const PartState& part) {
  // Both conditions are needed: a group may also have no named iterator, and it must still be told
  // as the composite further down.
  if (part.row->iterator.empty() && !part.holdsChildren) {
    return "Composite: a leaf (it holds no components). Iterator: an aggregate, walked by whatever "
           "iterator its createIterator() makes, if it makes one.";
  }
  // After the return above, an empty name can only belong to a part that holds children, so the
  // substitute wording shows up in the composite's sentence alone.
  const std::string iterator = part.row->iterator.empty() ? std::string("an iterator of its own")
                                                          : std::string(part.row->iterator);
  // Tested before the shape, so a part with children is called the composite whatever shape its
  // row has.
  if (part.holdsChildren) {
    return "Composite: the composite. Iterator: an aggregate, walked by " + iterator +
           ", a concrete iterator that keeps a stack of the groups it is inside.";
  }
  if (part.row->shape == "dish") {
    return "Composite: a leaf. Iterator: an aggregate of itself, walked once by " + iterator +
           ", a concrete iterator.";
  }
  return "Composite: a leaf (it holds dishes, not components). Iterator: an aggregate, walked by " +
         iterator + ", a concrete iterator.";
}

std::vector<std::string> probeLines(const DinerMenu::Probe& probe) {
  std::vector<std::string> lines{"key " + grouped(probe.key),
                                 "first place " + std::to_string(probe.firstPlace)};
  // Gives the step itself, which may be large and so has its digits grouped, and the stride, the
  // number of places it comes to round the table.
  lines.push_back("step " + grouped(static_cast<std::int64_t>(probe.step)) + ", which moves " +
                  counted(probe.stride, "place", "places") + " round the table");
  std::string tried = "places tried: ";
  for (std::size_t index = 0; index < probe.probed.size(); ++index) {
    // Places 2, 5 and 0 give "places tried: 2, 5, 0", in the order the probe took them.
    tried += (index == 0 ? "" : ", ") + std::to_string(probe.probed[index]);
  }
  lines.push_back(tried);
  // A fallback also ends with a place, so it has to be tested before the plain landing. With no
  // place at all the table is full.
  if (probe.fellBack && probe.place) {
    lines.push_back("none of them free: falls back to the first free place from 0, " +
                    std::to_string(*probe.place));
  } else if (probe.place) {
    lines.push_back("lands in place " + std::to_string(*probe.place));
  } else {
    lines.emplace_back("the table is full");
  }
  return lines;
}

std::string keyCaption(std::string_view name) {
  return "The key of " + quoted(name) + ", from its first six characters";
}

// These four titles stand over the four strings of keyRow(), so a column added, dropped or moved
// here must change there too.
std::vector<std::string> keyColumns() {
  return {"character", "value: its byte less 'A'", "weight", "value × weight"};
}

std::vector<std::string> keyRow(const DinerMenu::KeyTerm& term) {
  // A byte of a longer UTF-8 character is no character on its own: its number is shown.
  const auto byte = static_cast<unsigned char>(term.character);
  const std::string character =
      byte >= kFirstPrintable && byte <= kLastPrintable ? quoted(std::string(1, term.character))
      : byte == 0                                       ? "none: a zero byte"
                  : "byte " + std::to_string(byte) + " of a UTF-8 character";
  return {character, grouped(term.value), grouped(term.weight), grouped(term.product)};
}

// Returns three notes for any name, then up to two more: one when a character counts below zero,
// one when the probe cannot reach the whole table.
std::vector<std::string> keyNotes(const DinerMenu::Probe& probe, std::string_view name) {
  const std::string capacity = std::to_string(DinerMenu::kCapacity);
  // The third note has two forms. A quotient above zero is told as the step; one of 0 or less
  // cannot serve, since 0 would never leave the first place, so the note says that 1 is used.
  std::vector<std::string> notes{
      "key = the sum = " + grouped(probe.key),
      "first place = key mod " + capacity + " = " + std::to_string(probe.firstPlace),
      probe.quotient > 0
          ? "step = key / " + capacity + " = " + grouped(static_cast<std::int64_t>(probe.step)) +
                ", which moves " + counted(probe.stride, "place", "places") + " round the table"
          : "key / " + capacity + " is " + grouped(probe.quotient) +
                ", 0 or less, so the step is 1"};
  const auto terms = DinerMenu::keyTerms(name);
  // The terms are worked out again from the name, so it must be the name the probe was made for. A
  // blank is 32 and 'A' is 65, so a blank has the value -33.
  if (std::any_of(terms.begin(), terms.end(),
                  [](const DinerMenu::KeyTerm& term) { return term.value < 0; })) {
    notes.emplace_back(
        "A character that comes before 'A' (a blank, a digit, a lower byte of UTF-8) counts "
        "below zero, which can make the key negative.");
  }
  // In a table of 6 places, for example, a stride of 2 would reach only 3 of them. A stride of 0
  // has its own wording, since it shares no place but the first.
  if (probe.reachable < DinerMenu::kCapacity) {
    notes.push_back(
        probe.stride == 0
            ? std::string("The step moves 0 places: the probe never leaves its first place, and "
                          "when that is taken the dish falls back to the first free place from 0.")
            : "The step shares a factor with " + capacity + ", so the probe reaches only " +
                  std::to_string(probe.reachable) +
                  " places; when all of them are taken the dish falls back to the first free "
                  "place from 0.");
  }
  return notes;
}

// again is tested first, so starting the same layout anew gives one and the same sentence
// whichever layout it is.
std::string layoutSentence(Layout layout, bool again, std::size_t dropped) {
  std::string sentence = again                      ? "Back to the demo's contents."
                         : layout == Layout::Tree   ? "The Waiter now lists the demo's tree of "
                                                      "MenuGroups as one component."
                         : layout == Layout::Custom ? "The Waiter now lists your list, one part "
                                                      "after another."
                                                    : "The Waiter now lists the demo's components, "
                                                      "one after another.";
  // The verb and both pronouns follow the count. One dish reads "The 1 dish added before is not in
  // this run: Back brings it back."
  if (dropped > 0) {
    sentence += " The " + counted(dropped, "dish", "dishes") + " added before " +
                (dropped == 1 ? "is" : "are") + " not in this run: Back brings " +
                (dropped == 1 ? "it" : "them") + " back.";
  }
  return sentence;
}

// The upper bound is worked out from the table's capacity, so the caption stays in step if that
// constant changes.
std::string chartCaption() {
  return "The ring marks the pass the page shows, at its number of dishes. The diner's line is for "
         "dishes named Dish 1, Dish 2 and so on; its own dishes may lie further apart, and a pass "
         "checks every place up to the last dish, so its ring can sit off the line, though never "
         "above " +
         std::to_string(2 * DinerMenu::kCapacity) + ".";
}

std::string noSuchKind(std::string_view kind) {
  return "There is no menu called " + quoted(kind) + " to add a dish to.";
}

// The numbers come from the constants for the limits, so the text follows them when they change.
std::string listLimits() {
  return "A list holds at most " + std::to_string(kMostListParts) +
         " parts, groups included, and a part lies at most " + std::to_string(kMostListDepth) +
         " deep: 1 in the list itself, 2 in a group of it, and so on. A group's title holds at "
         "most " +
         std::to_string(kMostTitleBytes) + " bytes.";
}

std::string rowLabel(const ListRow& row) { return std::to_string(row.place) + ". " + row.describe; }

// The reason is set inside brackets in mid-sentence, so it must be a phrase without a capital or a
// full stop, like those RunHistory::restore() gives.
std::string addressRefused(std::string_view why) {
  return "The page's address holds no history it can read (" + std::string(why) +
         "), so it starts anew.";
}

namespace {

// What one cell of a part is called: a node of a chain, a row of an outline, a place otherwise.
std::string cellWord(const KindRow& row) {
  // hasNextWhy() makes the plural by adding "s", so a new word here must allow that.
  return row.shape == "chain" ? "node" : row.shape == "outline" ? "row" : "place";
}

// A row of an outline without the branches in front of it ("|   `-- "): what the component says of
// itself.
std::string_view unindented(std::string_view line) {
  constexpr std::string_view kBranch = "-- ";
  const std::size_t branch = line.find(kBranch);
  // A branch counts only if nothing but blanks, bars and backquotes comes before it. In "|   `--
  // Lunch" both searches stop at 5, which leaves "Lunch"; in "Soup -- hot" they stop at 0 and 5,
  // so the whole text stays.
  const bool indented = branch != std::string_view::npos && line.find_first_not_of(" |`") == branch;
  // The result is a view into the caller's text and must not outlast it.
  return indented ? line.substr(branch + kBranch.size()) : line;
}

// What hasNext() answered and what it read to answer so.
std::string hasNextWhy(const Question& question) {
  const CellMarks& marks = question.marks;
  const std::string word = cellWord(*question.row);
  // For this type of question the answer is 1 for true, not the number of a cell.
  if (question.answer == 1) {
    // An iterator that looked for its dish can name it and its cell. Without a found cell, the
    // reason rests on the count, or is given without saying what was read.
    if (marks.found) {
      return "true: it finds " + quoted(question.cells.at(*marks.found).name) + " in " + word +
             " " + std::to_string(*marks.found) + ", still to hand out.";
    }
    return marks.readsCount ? "true: it reads the count, and a dish is still to come in this pass."
                            : "true: a dish is still to come in this pass.";
  }
  // Cells that were read are the fuller reason, so they are tested before the count.
  if (marks.cellsRead > 0) {
    return "false: it reads " + counted(marks.cellsRead, word, word + "s") +
           " and finds no dish left in this pass.";
  }
  return marks.readsCount ? "false: it reads the count, and this pass has no dish left."
                          : "false: this pass has no dish left.";
}

// Why the answer is what it is, from the facts of the call or the add.
std::string why(const Question& question) {
  // Only the Next and Child cases use this. For HasNext the answer is no cell, and Place has its
  // own wording.
  const std::string where = cellWord(*question.row) + " " + std::to_string(question.answer);
  switch (question.type) {
    case Question::Type::HasNext:
      return question.call->function + "() answers " + hasNextWhy(question);
    case Question::Type::Next:
      return question.call->function + "() hands out " +
             quoted(question.call->facts.item->getName()) + " from " + where + ".";
    // Needs both the add and its probe to be set, as each is read without a test.
    case Question::Type::Place: {
      const AddFacts& add = *question.add;
      const DinerMenu::Probe& probe = *add.outcome.probe;
      std::string sentence = add.className + "::addItem " + std::string(add.row->addVerb) + " " +
                             quoted(add.dishName) + " " + std::string(add.row->addedWhere) + " " +
                             std::to_string(question.answer) + ": its key gives first place " +
                             std::to_string(probe.firstPlace);
      // With a single place tried, the first place already tells it all. With more, the list
      // starts from that first place again: "first place 2, and the probe tried 2, 5".
      if (probe.probed.size() > 1) {
        sentence += ", and the probe tried";
        for (std::size_t index = 0; index < probe.probed.size(); ++index) {
          sentence += (index == 0 ? " " : ", ") + std::to_string(probe.probed[index]);
        }
      }
      return sentence + (probe.fellBack ? ", then fell back to the first free place from 0." : ".");
    }
    case Question::Type::Child:
      // The last of the callers is the innermost function open around the call, the one that walks
      // the outline.
      return question.call->callers.back() + " turns to " +
             quoted(unindented(question.cells.at(question.answer).name)) + " (" + where +
             "): the walk goes down the outline in order, into each group, and asks each part "
             "that holds no children for its iterator.";
    case Question::Type::None:
      break;
  }
  return {};
}

}  // namespace

// Names the function or the dish to be added, but reads neither the answer nor the dish handed
// out, so the wording gives nothing away.
std::string questionSentence(const Question& question) {
  switch (question.type) {
    case Question::Type::HasNext:
      return "Predict: what will " + question.call->function + "() answer?";
    case Question::Type::Next:
      return "Predict: which dish will " + question.call->function + "() hand out?";
    case Question::Type::Place:
      return "Predict: in which place will " + question.add->className + "::addItem " +
             std::string(question.add->row->addVerb) + " " + quoted(question.add->dishName) + "?";
    case Question::Type::Child:
      return "Predict: which child will " + question.call->callers.back() + " turn to next?";
    case Question::Type::None:
      break;
  }
  return {};
}

// For hasNext() the choice is 1 for true; for the other questions it is the index of a cell.
std::string choiceLabel(const Question& question, std::size_t choice) {
  if (question.type == Question::Type::HasNext) {
    return choice == 1 ? "true" : "false";
  }
  const std::string where = cellWord(*question.row) + " " + std::to_string(choice);
  // The bound is tested before the cell is read, so a choice past the last cell is named by its
  // number alone.
  const bool held = choice < question.cells.size() && question.cells[choice].occupied;
  const std::string_view name = held ? unindented(question.cells[choice].name) : "";
  // An empty cell gives "place 4", one that holds Soup gives "place 4: Soup".
  return name.empty() ? where : where + ": " + std::string(name);
}

// The reason explains the right answer whichever choice was made; a wrong choice is only named in
// front of it.
std::string verdictSentence(const Question& question, std::size_t chosen) {
  return (chosen == question.answer
              ? "Right: "
              : "Not right, you chose " + choiceLabel(question, chosen) + ": ") +
         why(question);
}

// Before the first answer this avoids "0 of 0 right".
std::string scoreSentence(std::size_t right, std::size_t answered) {
  return answered == 0 ? "No predictions yet."
                       : std::to_string(right) + " of " + std::to_string(answered) + " right";
}

std::string answerFirst() {
  return "Answer the question first, with a choice or a click on its cell; Play and Run to the "
         "end go on without asking.";
}
