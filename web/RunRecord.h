#ifndef WEB_RUN_RECORD_H
#define WEB_RUN_RECORD_H

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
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

// A dish added from the page, and where: after that many steps of the run.
struct AddedDish {
  std::size_t afterSteps = 0;
  MenuChoice menu = MenuChoice::Pancakehouse;
  MenuItem dish;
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

// One whole run of the demo's own code (writeDemo or writeTreeDemo, so the Waiter's own
// printMenu) over components wrapped to record every call, with each dish added by the same run
// at its point; and what the page needs to show any point of it: the parts as they stood, the
// cells of their storage, and each entry of the history described.
class RunRecord {
 public:
  RunRecord(Layout layout, const std::vector<AddedDish>& added);
  ~RunRecord();
  RunRecord(const RunRecord&) = delete;
  RunRecord& operator=(const RunRecord&) = delete;
  RunRecord(RunRecord&&) = delete;
  RunRecord& operator=(RunRecord&&) = delete;

  // Each entry of the history in order: a step of the run, or a dish added (its index among the
  // dishes given).
  struct Entry {
    bool isAdd;
    std::size_t index;
  };

  // A point of the history: the steps made and the dishes added up to it.
  struct Point {
    std::size_t stepsDone;
    std::size_t addsDone;
  };

  const std::vector<RecordedStep>& steps() const;
  const std::string& output() const;
  const std::vector<Entry>& entries() const;
  // What adding each dish did, in order; refused() when a menu refused one.
  const std::vector<AddResult>& results() const;
  bool refused() const;

  std::vector<PartView> parts(Point point) const;
  std::vector<StorageCell> cellsAt(std::size_t component, Point point) const;
  EntryView entryAt(std::size_t entry) const;

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

#endif  // WEB_RUN_RECORD_H
