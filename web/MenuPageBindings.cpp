// The one place that knows both the C++ and the page: a MenuPage class for the page's script. Every
// answer is a plain JavaScript object built from what DemoStepper reports, and nothing thrown
// crosses into the script: a refusal comes back as a message.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <optional>
#include <string>
#include <vector>

#include "menus/DinerMenu.h"
#include "web/DemoStepper.h"

namespace {

using emscripten::val;

val arrayOf(const std::vector<int>& values) {
  val array = val::array();
  for (const int value : values) {
    array.call<void>("push", value);
  }
  return array;
}

const char* nameOf(DemoCall::Kind kind) {
  switch (kind) {
    case DemoCall::Kind::CreateIterator:
      return "createIterator";
    case DemoCall::Kind::HasNext:
      return "hasNext";
    case DemoCall::Kind::Next:
      return "next";
    case DemoCall::Kind::Print:
      return "print";
    case DemoCall::Kind::Run:
      break;
  }
  return "run";
}

const char* nameOf(PartKind kind) {
  switch (kind) {
    case PartKind::Pancakehouse:
      return "pancakehouse";
    case PartKind::Cafe:
      return "cafe";
    case PartKind::Diner:
      return "diner";
    case PartKind::Tree:
      return "tree";
    case PartKind::Dish:
      break;
  }
  return "dish";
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

val orNull(const std::optional<int>& value) { return value ? val(*value) : val::null(); }

val toJs(const DemoCall& call) {
  val object = val::object();
  object.set("kind", nameOf(call.kind));
  object.set("part", call.part ? val(nameOf(*call.part)) : val::null());
  object.set("description", call.description);
  object.set("written", call.written);
  object.set("touched", arrayOf(call.touched));
  object.set("readsCount", call.readsCount);
  object.set("readsFlag", call.readsFlag);
  object.set("handedOut", call.handedOut);
  if (call.holder) {
    val holder = val::object();
    holder.set("part", nameOf(call.holder->first));
    holder.set("cell", call.holder->second);
    object.set("holder", holder);
  } else {
    object.set("holder", val::null());
  }
  object.set("steps", orNull(call.steps));
  object.set("passSteps", orNull(call.passSteps));
  return object;
}

val toJs(const PartState& part) {
  val cells = val::array();
  for (const StorageCell& cell : part.cells) {
    val object = val::object();
    object.set("name", cell.name);
    object.set("description", cell.description);
    object.set("occupied", cell.occupied);
    cells.call<void>("push", object);
  }
  val object = val::object();
  object.set("kind", nameOf(part.kind));
  object.set("cells", cells);
  object.set("count", part.count);
  object.set("cursor", orNull(part.cursor));
  object.set("pass", nameOf(part.pass));
  object.set("passSteps", orNull(part.passSteps));
  return object;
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
  return object;
}

std::optional<MenuChoice> menuNamed(const std::string& name) {
  if (name == "pancakehouse") {
    return MenuChoice::Pancakehouse;
  }
  if (name == "cafe") {
    return MenuChoice::Cafe;
  }
  if (name == "diner") {
    return MenuChoice::Diner;
  }
  return std::nullopt;
}

// What the page's script holds: the demonstration run, stepped on its request.
class MenuPage {
 public:
  // The whole state to draw: the output so far, the last call, and every part's storage.
  val view() const {
    val parts = val::array();
    for (const PartState& part : stepper_.parts()) {
      parts.call<void>("push", toJs(part));
    }
    const std::optional<DemoCall>& call = stepper_.lastCall();
    val object = val::object();
    object.set("layout", stepper_.layout() == Layout::Tree ? "tree" : "components");
    object.set("calls", stepper_.callsMade());
    object.set("finished", stepper_.finished());
    object.set("output", stepper_.output());
    object.set("call", call ? toJs(*call) : val::null());
    object.set("parts", parts);
    return object;
  }

  bool step() { return stepper_.step(); }
  bool back() { return stepper_.back(); }
  void runToEnd() { stepper_.runToEnd(); }
  void restart() { stepper_.restart(); }
  // The demo's contents again, as the four components or, for "tree", as the tree of groups.
  void reset(const std::string& layout) {
    stepper_.reset(layout == "tree" ? Layout::Tree : Layout::Components);
  }

  // Adds the dish {menu, name, description, price, vegetarian} from the form. Answers {accepted,
  // message, probe}: probe is the diner's, null for the other menus.
  val addDish(const val& dish) {
    const auto menu = dish["menu"].as<std::string>();
    const auto name = dish["name"].as<std::string>();
    const auto description = dish["description"].as<std::string>();
    const std::optional<MenuChoice> choice = menuNamed(menu);
    AddResult result;
    if (choice) {
      result = stepper_.addDish(
          *choice, {name, description, dish["price"].as<double>(), dish["vegetarian"].as<bool>()});
    } else {
      result.message = "There is no menu called \"" + menu + "\".";
    }
    val object = val::object();
    object.set("accepted", result.accepted);
    object.set("message", result.message);
    object.set("probe", result.probe ? toJs(*result.probe) : val::null());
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
      .function("step", &MenuPage::step)
      .function("back", &MenuPage::back)
      .function("runToEnd", &MenuPage::runToEnd)
      .function("restart", &MenuPage::restart)
      .function("reset", &MenuPage::reset)
      .function("addDish", &MenuPage::addDish);
}
