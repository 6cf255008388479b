// The one place that knows both the C++ and the page: a MenuPage class for the page's script, and
// the table of kinds. Every answer is a plain JavaScript object of facts and of sentences written
// by the narration, and nothing thrown crosses into the script: a refusal comes back as a message.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "menus/DinerMenu.h"
#include "web/kinds/CostCurves.h"
#include "web/kinds/KindTable.h"
#include "web/page/CustomList.h"
#include "web/page/DishRules.h"
#include "web/page/HistoryText.h"
#include "web/page/Narration.h"
#include "web/page/RunHistory.h"
#include "web/record/TraceJson.h"

namespace {

using emscripten::val;

template <typename Value>
val arrayOf(const std::vector<Value>& values) {
  val array = val::array();
  for (const Value& value : values) {
    if constexpr (std::is_arithmetic_v<Value>) {
      array.call<void>("push", static_cast<double>(value));
    } else {
      array.call<void>("push", value);
    }
  }
  return array;
}

// A text as the page sends it, its UTF-16 code units.
std::vector<char16_t> unitsOf(const val& text) {
  std::vector<char16_t> units;
  const auto length = text["length"].as<std::size_t>();
  units.reserve(length);
  for (std::size_t index = 0; index < length; ++index) {
    units.push_back(static_cast<char16_t>(text.call<int>("charCodeAt", index)));
  }
  return units;
}

val orNull(const std::optional<std::size_t>& value) {
  return value ? val(static_cast<double>(*value)) : val::null();
}

const char* nameOf(EntryFacts::Kind kind) {
  switch (kind) {
    case EntryFacts::Kind::Call:
      return "call";
    case EntryFacts::Kind::Write:
      return "write";
    case EntryFacts::Kind::Add:
      return "add";
    case EntryFacts::Kind::None:
      break;
  }
  return "none";
}

const char* nameOf(PartState::Pass pass) {
  switch (pass) {
    case PartState::Pass::Open:
      return "open";
    case PartState::Pass::NoIterator:
      return "no-iterator";
    case PartState::Pass::Done:
      return "done";
    case PartState::Pass::NotYet:
      break;
  }
  return "not-yet";
}

// How the diner placed a dish: the places tried, where it landed, the lines that say so, and the
// table of its key.
val toJs(const DinerMenu::Probe& probe, const std::string& name) {
  val rows = val::array();
  for (const DinerMenu::KeyTerm& term : DinerMenu::keyTerms(name)) {
    rows.call<void>("push", arrayOf(keyRow(term)));
  }
  val key = val::object();
  key.set("caption", keyCaption(name));
  key.set("columns", arrayOf(keyColumns()));
  key.set("rows", rows);
  key.set("notes", arrayOf(keyNotes(probe, name)));
  val object = val::object();
  object.set("probed", arrayOf(probe.probed));
  object.set("place", orNull(probe.place));
  object.set("lines", arrayOf(probeLines(probe)));
  object.set("key", key);
  return object;
}

// What adding a dish did: {accepted, message, component, probe}; probe is null but for a hashed
// storage.
val toJs(const AddFacts& facts) {
  val object = val::object();
  object.set("accepted", facts.outcome.accepted);
  object.set("message", addSentence(facts));
  object.set("component", orNull(facts.component));
  object.set("probe",
             facts.outcome.probe ? toJs(*facts.outcome.probe, facts.dishName) : val::null());
  return object;
}

val toJs(const EntryFacts& entry) {
  val frames = val::array();
  for (const Frame& frame : entry.frames) {
    val object = val::object();
    object.set("function", frame.function);
    object.set("calls", frame.calls);
    frames.call<void>("push", object);
  }
  val object = val::object();
  object.set("kind", nameOf(entry.kind));
  object.set("frames", frames);
  if (entry.add != nullptr) {
    object.set("add", toJs(*entry.add));
  }
  return object;
}

const char* nameOf(Question::Type type) {
  switch (type) {
    case Question::Type::HasNext:
      return "has-next";
    case Question::Type::Next:
      return "next";
    case Question::Type::Place:
      return "place";
    case Question::Type::Child:
      return "child";
    case Question::Type::None:
      break;
  }
  return "none";
}

// What the page asks before the next entry: {type, prompt, component, choices: [{value, label}],
// answer}; component is null for a question that no cell answers. Null when nothing is asked.
val toJs(const Question& question) {
  if (question.type == Question::Type::None) {
    return val::null();
  }
  val choices = val::array();
  for (const std::size_t choice : question.choices) {
    val object = val::object();
    object.set("value", static_cast<double>(choice));
    object.set("label", choiceLabel(question, choice));
    choices.call<void>("push", object);
  }
  val object = val::object();
  object.set("type", nameOf(question.type));
  object.set("prompt", questionSentence(question));
  object.set("component", question.type == Question::Type::HasNext
                              ? val::null()
                              : val(static_cast<double>(question.component)));
  object.set("choices", choices);
  object.set("answer", static_cast<double>(question.answer));
  return object;
}

val toJs(const PartState& part) {
  val object = val::object();
  object.set("component", static_cast<double>(part.component));
  object.set("kind", std::string(part.row->name));
  object.set("shape", std::string(part.row->shape));
  object.set("colour", std::string(part.row->colour));
  object.set("className", part.className);
  object.set("describe", part.describe);
  object.set("state", partStateSentence(part));
  object.set("roles", rolesSentence(part));
  object.set("version", static_cast<double>(part.version));
  object.set("pass", nameOf(part.pass));
  object.set("passSteps", static_cast<double>(part.passSteps));
  object.set("firstRead", static_cast<double>(part.marks.firstRead));
  object.set("cellsRead", static_cast<double>(part.marks.cellsRead));
  object.set("readsCount", part.marks.readsCount);
  object.set("found", orNull(part.marks.found));
  object.set("active", part.active);
  val frames = val::array();
  for (const auto& [row, nextChild] : part.frames) {
    frames.call<void>("push", static_cast<double>(row));
  }
  object.set("frameRows", frames);
  return object;
}

// The kinds the page knows: [{name, label, colour, addable}], in the form's order.
val kindsToJs() {
  val kinds = val::array();
  for (const KindRow* row : kindRows()) {
    val object = val::object();
    object.set("name", std::string(row->name));
    object.set("label", std::string(row->label));
    object.set("colour", std::string(row->colour));
    object.set("addable", row->takesDishes());
    kinds.call<void>("push", object);
  }
  return kinds;
}

// Steps of one whole pass against the number of dishes: [{kind, colour, className, points}].
val costCurvesToJs() {
  val curves = val::array();
  for (const CostCurve& curve : costCurves()) {
    val points = val::array();
    for (const auto& [dishes, steps] : curve.points) {
      points.call<void>("push", arrayOf(std::vector<std::size_t>{dishes, steps}));
    }
    const KindRow* row = kindNamed(curve.kind);
    val object = val::object();
    object.set("kind", curve.kind);
    object.set("colour", std::string(row != nullptr ? row->colour : kUnknownKind.colour));
    object.set("className", curve.className);
    object.set("points", points);
    curves.call<void>("push", object);
  }
  return curves;
}

std::string chartCaptionText() { return chartCaption(); }

// The layout the page's control names; the demo's components for any other name.
Layout layoutOf(const std::string& name) { return layoutNamed(name).value_or(Layout::Components); }

std::string layoutSentenceOf(const std::string& layout, bool again, double dropped) {
  return layoutSentence(layoutOf(layout), again, static_cast<std::size_t>(dropped));
}

// What the builder of a list offers: [{name, describe}], and its limits in words.
val listPartKindsToJs() {
  val kinds = val::array();
  for (const ListPartKind& kind : listPartKinds()) {
    val object = val::object();
    object.set("name", kind.name);
    object.set("describe", kind.describe);
    kinds.call<void>("push", object);
  }
  return kinds;
}

std::string listLimitsText() { return listLimits(); }
std::string plainMenuListingText() { return plainMenuListing(); }

// A list's parts as the builder shows them: [{place, depth, label, group, takesDishes}].
val listRowsToJs(const std::vector<ListPart>& list) {
  val rows = val::array();
  for (const ListRow& row : listRows(list)) {
    const KindRow* kind = kindNamed(row.kind);
    val object = val::object();
    object.set("place", static_cast<double>(row.place));
    object.set("depth", static_cast<double>(row.depth));
    object.set("label", rowLabel(row));
    object.set("group", row.kind == kGroup);
    object.set("takesDishes", kind != nullptr && kind->takesDishes());
    rows.call<void>("push", object);
  }
  return rows;
}

// A change to the list, which starts a new run of it: {done, message}.
val listChange(bool done, const std::string& why, std::size_t dropped) {
  val object = val::object();
  object.set("done", done);
  object.set("message", done ? layoutSentence(Layout::Custom, false, dropped) : why);
  return object;
}

std::string priceRuleText() { return priceRule(); }

std::string scoreText(double right, double answered) {
  return scoreSentence(static_cast<std::size_t>(right), static_cast<std::size_t>(answered));
}

std::string answerFirstText() { return answerFirst(); }

// What the page's script holds: a run as a history, moved through on its request.
class MenuPage {
 public:
  // Where the history stands: the output so far, the entry just made and every part.
  val view() const {
    val parts = val::array();
    for (const PartState& part : history_.parts()) {
      parts.call<void>("push", toJs(part));
    }
    const EntryFacts entry = history_.lastEntry();
    val object = val::object();
    object.set("layout", std::string(nameOf(history_.layout())));
    object.set("list", listRowsToJs(history_.list()));
    object.set("dishesAdded", static_cast<double>(history_.dishesAdded()));
    object.set("position", static_cast<double>(history_.position()));
    object.set("length", static_cast<double>(history_.length()));
    object.set("finished", history_.finished());
    object.set("output", std::string(history_.output()));
    object.set("callLine", callLine(entry, history_.position(), history_.length()));
    object.set("entry", toJs(entry));
    object.set("parts", parts);
    return object;
  }

  // The cells of a part's storage where the history stands: {name, description, occupied}.
  val cells(double component) const {
    val cells = val::array();
    for (const StorageCell& cell : history_.cells(static_cast<std::size_t>(component))) {
      val object = val::object();
      object.set("name", cell.name);
      object.set("description", cell.description);
      object.set("occupied", cell.occupied);
      cells.call<void>("push", object);
    }
    return cells;
  }

  // What is asked before the next entry is shown, or null.
  val question() const { return toJs(history_.upcoming()); }

  // The verdict on choice for the question before the next entry: {right, verdict}.
  val answer(double choice) const {
    const Question question = history_.upcoming();
    const auto chosen = static_cast<std::size_t>(choice);
    val object = val::object();
    object.set("right", chosen == question.answer);
    object.set("verdict",
               question.type == Question::Type::None ? "" : verdictSentence(question, chosen));
    return object;
  }

  bool forward() { return history_.forward(); }
  bool back() { return history_.back(); }
  void runToEnd() { history_.runToEnd(); }
  void restart() { history_.restart(); }
  // The demo's contents again, as its components, as its tree of groups ("tree"), or as the list
  // of one's own built so far ("custom").
  void reset(const std::string& layout) { history_.reset(layoutOf(layout), history_.list()); }

  // Adds a part to the list of one's own, last in the group at place into (0: the list itself),
  // or removes the part at place; either starts a new run of the list.
  val addListPart(double into, const std::string& kind, const val& title) {
    std::string why;
    const std::optional<std::string> text = utf8FromUtf16("title", unitsOf(title), why);
    std::vector<ListPart> list = history_.list();
    const bool done = text && ::addListPart(list, static_cast<std::size_t>(into), kind, *text, why);
    return changeList(done, std::move(list), why);
  }

  val removeListPart(double place) {
    std::string why;
    std::vector<ListPart> list = history_.list();
    const bool done = ::removeListPart(list, static_cast<std::size_t>(place), why);
    return changeList(done, std::move(list), why);
  }

  std::string history() const { return history_.history(); }

  // The trace of the run the history stands in, as the native dump writes it
  // (web/record/TraceJson.h).
  std::string trace() const { return traceOf(history_.record()).dump(); }

  // Takes the history from the page's address: {restored, message}.
  val restore(const std::string& text) {
    std::string why;
    const bool restored = history_.restore(text, why);
    val object = val::object();
    object.set("restored", restored);
    object.set("message", restored ? std::string() : addressRefused(why));
    return object;
  }

  // Adds the dish {kind, name, description, price, vegetarian} from the form: its texts as UTF-16
  // code units, read here by the page's one rule, and its price as the text typed. Answers
  // {accepted, message, component, probe}: probe is null but for a hashed storage.
  val addDish(const val& dish) {
    const auto kind = dish["kind"].as<std::string>();
    const auto priceText = dish["price"].as<std::string>();
    std::string why;
    const std::optional<std::string> name = utf8FromUtf16("name", unitsOf(dish["name"]), why);
    const std::optional<std::string> description =
        name ? utf8FromUtf16("description", unitsOf(dish["description"]), why) : std::nullopt;
    const std::optional<double> price = parsePrice(priceText);
    val object = val::object();
    object.set("accepted", false);
    object.set("component", val::null());
    object.set("probe", val::null());
    if (!name || !description) {
      object.set("message", why);
      return object;
    }
    if (!price) {
      object.set("message", priceRule());
      return object;
    }
    const AddAttempt attempt =
        history_.addDish(kind, {*name, *description, *price, dish["vegetarian"].as<bool>()});
    if (!attempt.facts) {
      object.set("message", attempt.refusal);
      return object;
    }
    return toJs(*attempt.facts);
  }

 private:
  val changeList(bool done, std::vector<ListPart> list, const std::string& why) {
    const std::size_t dropped = history_.dishesAdded();
    if (done) {
      history_.reset(Layout::Custom, std::move(list));
    }
    return listChange(done, why, dropped);
  }

  RunHistory history_;
};

}  // namespace

EMSCRIPTEN_BINDINGS(menu_page) {
  emscripten::class_<MenuPage>("MenuPage")
      .constructor<>()
      .function("view", &MenuPage::view)
      .function("cells", &MenuPage::cells)
      .function("question", &MenuPage::question)
      .function("answer", &MenuPage::answer)
      .function("forward", &MenuPage::forward)
      .function("back", &MenuPage::back)
      .function("runToEnd", &MenuPage::runToEnd)
      .function("restart", &MenuPage::restart)
      .function("reset", &MenuPage::reset)
      .function("history", &MenuPage::history)
      .function("trace", &MenuPage::trace)
      .function("restore", &MenuPage::restore)
      .function("addDish", &MenuPage::addDish)
      .function("addListPart", &MenuPage::addListPart)
      .function("removeListPart", &MenuPage::removeListPart);
  emscripten::function("listPartKinds", &listPartKindsToJs);
  emscripten::function("listLimits", &listLimitsText);
  emscripten::function("plainMenuListing", &plainMenuListingText);
  emscripten::function("kinds", &kindsToJs);
  emscripten::function("costCurves", &costCurvesToJs);
  emscripten::function("chartCaption", &chartCaptionText);
  emscripten::function("layoutSentence", &layoutSentenceOf);
  emscripten::function("priceRule", &priceRuleText);
  emscripten::function("scoreSentence", &scoreText);
  emscripten::function("answerFirst", &answerFirstText);
}
