#ifndef WEB_DEMO_STEPPER_H
#define WEB_DEMO_STEPPER_H

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "menus/DinerMenu.h"
#include "model/MenuItem.h"
#include "web/CallRecorder.h"
#include "web/StorageView.h"

// What the Waiter is given: the demo's four components, or the demo's tree of MenuGroups as one.
enum class Layout { Components, Tree };

// The menus a dish can be added to from the page.
enum class MenuChoice { Pancakehouse, Cafe, Diner };

// A dish as the page's form gives it, before MenuItem's setters have checked it.
struct DishFields {
  std::string_view name;
  std::string_view description;
  double price = 0.0;
  bool vegetarian = false;
};

// What adding a dish did: the library's own message when it refused, and for the diner the way
// its probe went.
struct AddResult {
  bool accepted = false;
  std::string message;
  std::optional<DinerMenu::Probe> probe;
};

// A part of the page: one watched component, or the tree, as it stands at the current point.
struct PartView {
  std::size_t component = 0;
  std::string className;
  std::string describe;
  // The view's shape and kind ("chain", "pancakehouse"); empty for a component with no view.
  std::string shape;
  std::string kind;
  // The number of dishes added to it so far, so a drawing can be kept until it changes.
  std::size_t version = 0;
  enum class Pass { NotYet, Open, Done } pass = Pass::NotYet;
  // Its iterator's own count of steps in the pass so far, and the calls made to it in that pass.
  std::size_t passSteps = 0;
  std::size_t passCalls = 0;
  // Whether it holds components of its own (a group), rather than dishes.
  bool holdsChildren = false;
  // What the current step read and handed out there.
  std::vector<std::size_t> cellsRead;
  std::optional<std::size_t> handedOut;
  bool readsCount = false;
  bool active = false;
  // For the tree: its iterator's frames, each the outline row of a group it is inside and the
  // index of that group's next child, outermost first.
  std::vector<std::pair<std::size_t, std::size_t>> frames;
};

// One entry of the history as the page shows it.
struct EntryView {
  enum class Kind { None, Call, Write, Add } kind = Kind::None;
  // The recorded step (for a call or a write), or nothing.
  const RecordedStep* step = nullptr;
  // Outermost first: "Waiter::printMenu", "MenuGroupIterator::hasNext",
  // "CafeMenuIterator::hasNext".
  std::vector<std::string> frames;
  // For a write of the run: the name of the demo text it holds ("kBanner"), if any.
  std::string text;
  std::string description;
};

// The demonstration run as a history the page steps through. The run is the demo's own code
// (writeDemo or writeTreeDemo, so the Waiter's own printMenu) over components wrapped to record
// every call; a dish added from the page is added by the same run at the point where it was added,
// so every state shown is one the run passed through, in that order. Back undoes the last entry of
// the history, a call or an added dish; Step redoes what Back undid, exactly, and then goes on
// with the run. Adding a dish after Back drops the dishes added after that point.
class DemoStepper {
 public:
  explicit DemoStepper(Layout layout = Layout::Components);
  ~DemoStepper();
  DemoStepper(const DemoStepper&) = delete;
  DemoStepper& operator=(const DemoStepper&) = delete;
  DemoStepper(DemoStepper&&) = delete;
  DemoStepper& operator=(DemoStepper&&) = delete;

  // One entry forward. False, and nothing done, at the end of the run.
  bool step();
  // One entry back. False, and nothing done, at the start.
  bool back();
  void runToEnd();
  // A new run of the same layout with every dish added so far added before it starts.
  void restart();
  // The demo's contents again, in the layout given, nothing added.
  void reset(Layout layout);

  // Writes the texts and the price into a new record through MenuItem's setters and adds it to the
  // menu at the current point. A text or a price the record refuses, or a full menu, changes
  // nothing.
  AddResult addDish(MenuChoice menu, const DishFields& fields);

  // The history as text for the page's address, and back. restore() takes the whole history or
  // nothing: on text it cannot take it returns false with a message and leaves the stepper as it
  // was.
  std::string history() const;
  bool restore(std::string_view text, std::string& message);

  Layout layout() const { return layout_; }
  std::size_t position() const { return position_; }
  std::size_t length() const;
  std::size_t stepsMade() const;
  bool finished() const { return position_ == length(); }
  std::string_view output() const;
  // The entry just made; Kind::None at the start.
  EntryView lastEntry() const;
  std::vector<PartView> parts() const;
  // The cells of a part's storage at the current point.
  std::vector<StorageCell> cells(std::size_t part) const;

 private:
  struct Added {
    std::size_t afterSteps = 0;
    MenuChoice menu = MenuChoice::Pancakehouse;
    MenuItem dish;
  };
  class Record;

  std::unique_ptr<Record> record(const std::vector<Added>& added) const;
  std::size_t addsDone() const;

  Layout layout_;
  std::vector<Added> added_;
  std::unique_ptr<Record> record_;
  std::size_t position_ = 0;
};

#endif  // WEB_DEMO_STEPPER_H
