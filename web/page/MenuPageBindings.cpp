// The one place that knows both the C++ and the page: a MenuPage class for the page's script. Every
// answer is a plain JavaScript object built from what DemoStepper reports, and nothing thrown
// crosses into the script: a refusal comes back as a message.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "menus/DinerMenu.h"
#include "web/kinds/CostCurves.h"
#include "web/page/DemoStepper.h"
#include "web/page/HistoryText.h"

namespace {

using emscripten::val;

// The characters of ASCII that can be shown on their own, blank to tilde.
constexpr unsigned char kFirstPrintable = 0x20;
constexpr unsigned char kLastPrintable = 0x7E;

template <typename Number>
val arrayOf(const std::vector<Number>& values) {
  val array = val::array();
  for (const Number value : values) {
    array.call<void>("push", static_cast<double>(value));
  }
  return array;
}

val arrayOf(const std::vector<std::string>& texts) {
  val array = val::array();
  for (const std::string& text : texts) {
    array.call<void>("push", text);
  }
  return array;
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
    case PartState::Pass::Done:
      return "done";
    case PartState::Pass::NotYet:
      break;
  }
  return "not-yet";
}

val orNull(const std::optional<std::size_t>& value) {
  return value ? val(static_cast<double>(*value)) : val::null();
}

val toJs(const EntryFacts& entry) {
  val object = val::object();
  object.set("kind", nameOf(entry.kind));
  object.set("description", entry.description);
  object.set("frames", arrayOf(entry.frames));
  object.set("text", entry.text);
  return object;
}

val toJs(const PartState& part) {
  val object = val::object();
  object.set("component", static_cast<double>(part.component));
  object.set("className", part.className);
  object.set("describe", part.describe);
  object.set("shape", part.shape);
  object.set("kind", part.kind);
  object.set("version", static_cast<double>(part.version));
  object.set("pass", nameOf(part.pass));
  object.set("passSteps", static_cast<double>(part.passSteps));
  object.set("passCalls", static_cast<double>(part.passCalls));
  object.set("holdsChildren", part.holdsChildren);
  object.set("cellsRead", arrayOf(part.cellsRead));
  object.set("handedOut", orNull(part.handedOut));
  object.set("readsCount", part.readsCount);
  object.set("active", part.active);
  val frames = val::array();
  for (const auto& [row, nextChild] : part.frames) {
    val frame = val::object();
    frame.set("row", static_cast<double>(row));
    frame.set("nextChild", static_cast<double>(nextChild));
    frames.call<void>("push", frame);
  }
  object.set("frames", frames);
  return object;
}

// The terms of the key of name: [{character, value, weight, product}], the character as text.
val termsOf(const std::string& name) {
  val terms = val::array();
  for (const DinerMenu::KeyTerm& term : DinerMenu::keyTerms(name)) {
    val object = val::object();
    // A byte of a longer UTF-8 character is no character on its own: the page shows its number.
    const auto byte = static_cast<unsigned char>(term.character);
    object.set("byte", byte);
    object.set("character", byte >= kFirstPrintable && byte <= kLastPrintable
                                ? std::string(1, term.character)
                                : std::string());
    object.set("value", static_cast<double>(term.value));
    object.set("weight", static_cast<double>(term.weight));
    object.set("product", static_cast<double>(term.product));
    terms.call<void>("push", object);
  }
  return terms;
}

val toJs(const DinerMenu::Probe& probe) {
  val object = val::object();
  // Exact as a JavaScript number: the keys of 8-bit names stay far below 2^53.
  object.set("key", static_cast<double>(probe.key));
  object.set("firstPlace", probe.firstPlace);
  object.set("step", probe.step);
  object.set("stride", probe.step % DinerMenu::kCapacity);
  object.set("probed", arrayOf(probe.probed));
  object.set("place", probe.place ? val(*probe.place) : val::null());
  object.set("fellBack", probe.fellBack);
  object.set("quotient", static_cast<double>(probe.quotient));
  object.set("reachable", probe.reachable);
  return object;
}

// Steps of one whole pass against the number of dishes: [{kind, className, points: [[n, steps]]}].
val costCurvesToJs() {
  val curves = val::array();
  for (const CostCurve& curve : costCurves()) {
    val points = val::array();
    for (const auto& [dishes, steps] : curve.points) {
      val point = val::array();
      point.call<void>("push", static_cast<double>(dishes));
      point.call<void>("push", static_cast<double>(steps));
      points.call<void>("push", point);
    }
    val object = val::object();
    object.set("kind", curve.kind);
    object.set("className", curve.className);
    object.set("points", points);
    curves.call<void>("push", object);
  }
  return curves;
}

// What the page's script holds: the demonstration run as a history, stepped on its request.
class MenuPage {
 public:
  // Where the history stands: the output so far, the entry just made, and every part.
  val view() const {
    val parts = val::array();
    for (const PartState& part : stepper_.parts()) {
      parts.call<void>("push", toJs(part));
    }
    val object = val::object();
    object.set("layout", stepper_.layout() == Layout::Tree ? "tree" : "components");
    object.set("position", static_cast<double>(stepper_.position()));
    object.set("length", static_cast<double>(stepper_.length()));
    object.set("steps", static_cast<double>(stepper_.eventsDone()));
    object.set("finished", stepper_.finished());
    object.set("output", std::string(stepper_.output()));
    object.set("entry", toJs(stepper_.lastEntry()));
    object.set("parts", parts);
    return object;
  }

  // The cells of a part's storage where the history stands: {name, description, occupied}.
  val cells(double component) const {
    val cells = val::array();
    for (const StorageCell& cell : stepper_.cells(static_cast<std::size_t>(component))) {
      val object = val::object();
      object.set("name", cell.name);
      object.set("description", cell.description);
      object.set("occupied", cell.occupied);
      cells.call<void>("push", object);
    }
    return cells;
  }

  bool step() { return stepper_.step(); }
  bool back() { return stepper_.back(); }
  void runToEnd() { stepper_.runToEnd(); }
  void restart() { stepper_.restart(); }
  // The demo's contents again, as the four components or, for "tree", as the tree of groups.
  void reset(const std::string& layout) {
    stepper_.reset(layout == "tree" ? Layout::Tree : Layout::Components);
  }

  std::string history() const { return stepper_.history(); }

  // Takes the history from the page's address: {restored, message}.
  val restore(const std::string& text) {
    std::string message;
    const bool restored = stepper_.restore(text, message);
    val object = val::object();
    object.set("restored", restored);
    object.set("message", message);
    return object;
  }

  // Adds the dish {menu, name, description, price, vegetarian} from the form, the price as the
  // text typed. Answers {accepted, message, probe}: probe is the diner's, null for the others.
  val addDish(const val& dish) {
    const auto menu = dish["menu"].as<std::string>();
    const auto name = dish["name"].as<std::string>();
    const auto description = dish["description"].as<std::string>();
    const auto priceText = dish["price"].as<std::string>();
    const std::optional<MenuChoice> choice = menuNamed(menu);
    const std::optional<double> price = parsePrice(priceText);
    AddResult result;
    if (!choice) {
      result.message = "There is no menu called \"" + menu + "\".";
    } else if (!price) {
      result.message = "The price \"" + priceText +
                       "\" is not a number of dollars written with digits and, if you like, a "
                       "decimal point: 4, 4.5 or 4.95.";
    } else {
      result =
          stepper_.addDish(*choice, {name, description, *price, dish["vegetarian"].as<bool>()});
    }
    val object = val::object();
    object.set("accepted", result.accepted);
    object.set("message", result.message);
    val probe = result.probe ? toJs(*result.probe) : val::null();
    if (result.probe) {
      probe.set("terms", termsOf(name));
    }
    object.set("probe", probe);
    return object;
  }

 private:
  DemoStepper stepper_;
};

}  // namespace

EMSCRIPTEN_BINDINGS(menu_page) {
  emscripten::class_<MenuPage>("MenuPage")
      .constructor<>()
      .function("view", &MenuPage::view)
      .function("cells", &MenuPage::cells)
      .function("step", &MenuPage::step)
      .function("back", &MenuPage::back)
      .function("runToEnd", &MenuPage::runToEnd)
      .function("restart", &MenuPage::restart)
      .function("reset", &MenuPage::reset)
      .function("history", &MenuPage::history)
      .function("restore", &MenuPage::restore)
      .function("addDish", &MenuPage::addDish);
  emscripten::function("costCurves", &costCurvesToJs);
}
