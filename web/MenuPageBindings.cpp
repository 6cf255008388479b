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

const char* nameOf(ComponentKind kind) {
  switch (kind) {
    case ComponentKind::Pancakehouse:
      return "pancakehouse";
    case ComponentKind::Cafe:
      return "cafe";
    case ComponentKind::Diner:
      return "diner";
    case ComponentKind::Dish:
      break;
  }
  return "dish";
}

const char* nameOf(ComponentState::Pass pass) {
  switch (pass) {
    case ComponentState::Pass::Open:
      return "open";
    case ComponentState::Pass::Done:
      return "done";
    case ComponentState::Pass::NotYet:
      break;
  }
  return "not-yet";
}

val toJs(const DemoCall& call) {
  val object = val::object();
  object.set("kind", nameOf(call.kind));
  object.set("component", call.component);
  object.set("description", call.description);
  object.set("written", call.written);
  object.set("touched", arrayOf(call.touched));
  object.set("readsCount", call.readsCount);
  object.set("readsFlag", call.readsFlag);
  object.set("handedOut", call.handedOut);
  object.set("steps", call.steps);
  object.set("passSteps", call.passSteps);
  return object;
}

val toJs(const ComponentState& component) {
  val cells = val::array();
  for (const StorageCell& cell : component.cells) {
    val object = val::object();
    object.set("name", cell.name);
    object.set("description", cell.description);
    object.set("occupied", cell.occupied);
    cells.call<void>("push", object);
  }
  val object = val::object();
  object.set("kind", nameOf(component.kind));
  object.set("cells", cells);
  object.set("count", component.count);
  object.set("cursor", component.cursor ? val(*component.cursor) : val::null());
  object.set("pass", nameOf(component.pass));
  object.set("passSteps", component.passSteps);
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
  // The whole state to draw: the output so far, the last call, and every component's storage.
  val view() const {
    val components = val::array();
    for (const ComponentState& component : stepper_.components()) {
      components.call<void>("push", toJs(component));
    }
    const std::optional<DemoCall>& call = stepper_.lastCall();
    val object = val::object();
    object.set("calls", stepper_.callsMade());
    object.set("finished", stepper_.finished());
    object.set("output", stepper_.output());
    object.set("call", call ? toJs(*call) : val::null());
    object.set("components", components);
    return object;
  }

  bool step() { return stepper_.step(); }
  bool back() { return stepper_.back(); }
  void runToEnd() { stepper_.runToEnd(); }
  void restart() { stepper_.restart(); }
  void reset() { stepper_.reset(); }

  // {accepted, message, probe}: probe is the diner's, null for the other menus.
  val addDish(const std::string& menu, const std::string& name, const std::string& description,
              double price, bool vegetarian) {
    const std::optional<MenuChoice> choice = menuNamed(menu);
    AddResult result;
    if (choice) {
      result = stepper_.addDish(*choice, name, description, price, vegetarian);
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
