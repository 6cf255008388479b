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
#include "web/RunRecord.h"

// A dish as the page's form gives it, before MenuItem's setters have checked it.
struct DishFields {
  std::string_view name;
  std::string_view description;
  double price = 0.0;
  bool vegetarian = false;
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
  std::unique_ptr<RunRecord> record(const std::vector<AddedDish>& added) const;
  std::size_t addsDone() const;

  Layout layout_;
  std::vector<AddedDish> added_;
  // The dishes added, as the history's text has them.
  std::string dishesText_;
  std::unique_ptr<RunRecord> record_;
  std::size_t position_ = 0;
};

#endif  // WEB_DEMO_STEPPER_H
