#ifndef WEB_DEMO_STEPPER_H
#define WEB_DEMO_STEPPER_H

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "menus/DinerMenu.h"

// The menus a dish can be added to from the page.
enum class MenuChoice { Pancakehouse, Cafe, Diner };

// What the Waiter is given: the demo's four components, or the demo's tree of MenuGroups as one.
enum class Layout { Components, Tree };

// The parts of the demo the page draws: the three menus, the lone dish, the tree.
enum class PartKind { Pancakehouse, Cafe, Diner, Dish, Tree };

// One call of the demonstration, as the page shows it: where it went, what it wrote, what it read
// of that part's storage and what that cost.
struct DemoCall {
  enum class Kind { Run, CreateIterator, HasNext, Next, Print };

  Kind kind = Kind::Run;
  // The part the call went to; empty for the run's own lines.
  std::optional<PartKind> part;
  std::string description;
  // What the call wrote to standard output; the Waiter's header counts with createIterator.
  std::string written;
  // The nodes of the pancake house, the places of the cafe or the diner, or the rows of the tree
  // that the call read.
  std::vector<int> touched;
  // The cafe's count of items was read; the lone dish's flag was read.
  bool readsCount = false;
  bool readsFlag = false;
  // The node, place or row whose dish next() handed out, and print() wrote; -1 for other calls.
  int handedOut = -1;
  // For a dish of the tree: the part that holds it, and its node or place there.
  std::optional<std::pair<PartKind, int>> holder;
  // The call's count of steps (nodes walked, indexes compared, places checked, flags read), and the
  // running total of its pass; empty for the tree, whose iterator shows no count of its own.
  std::optional<int> steps;
  std::optional<int> passSteps;
};

// One node, place or row of a part's storage.
struct StorageCell {
  std::string name;
  std::string description;
  bool occupied = false;
};

// A part's storage as it stands: the pancake house's nodes from the head; the cafe's and the
// diner's places, all of them, free ones included; the lone dish itself; the tree's outline, a row
// per component.
struct PartState {
  enum class Pass { NotYet, Open, Done };

  PartKind kind = PartKind::Dish;
  std::vector<StorageCell> cells;
  // The cafe's count of items in use; the number of nodes or dishes for the others.
  int count = 0;
  // While the Waiter's pass over it is open: the iterator's position (pancake house, cafe), the
  // place its next scan starts from (diner), its flag as 0 or 1 (lone dish); empty for the tree.
  std::optional<int> cursor;
  Pass pass = Pass::NotYet;
  std::optional<int> passSteps;
};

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

// The demonstration run made one call at a time: the calls Waiter::printMenu makes through Menu
// and MenuIterator (createIterator, then hasNext, next and print for each item), in its order, on
// the demo's own contents, with the run's lines before and after. Everything it reports comes from
// those calls and from read-only views of the menus; it lists nothing itself.
//
// Dishes can be added at any time, before, during or after a pass. Back undoes the last call: the
// demo is built again and everything done before that call is done again, the dishes added
// included, so they stay.
class DemoStepper {
 public:
  // The demo's contents in the given layout, no call made yet.
  explicit DemoStepper(Layout layout = Layout::Components);
  ~DemoStepper();
  DemoStepper(const DemoStepper&) = delete;
  DemoStepper& operator=(const DemoStepper&) = delete;
  DemoStepper(DemoStepper&&) = delete;
  DemoStepper& operator=(DemoStepper&&) = delete;

  // Makes the next call. False, and nothing done, once the run has written its prompt.
  bool step();

  // Undoes the last call. False, and nothing done, when no call has been made.
  bool back();

  // Makes every call left.
  void runToEnd();

  // Back to before the first call, keeping the dishes added.
  void restart();

  // The demo's contents again, in the layout given, no call made.
  void reset(Layout layout);

  // Writes the texts and the price into a new record through MenuItem's setters and adds it to the
  // menu. A text or a price the record refuses, or a full menu, changes nothing.
  AddResult addDish(MenuChoice menu, const DishFields& fields);

  Layout layout() const { return layout_; }
  int callsMade() const;
  bool finished() const;
  // Everything the calls made so far wrote, in order.
  const std::string& output() const;
  // The last call made; empty before the first.
  const std::optional<DemoCall>& lastCall() const;
  // Each part of the layout: the three menus, then the lone dish or the tree.
  std::vector<PartState> parts() const;

 private:
  class Run;
  struct Action;

  void replay();

  Layout layout_;
  std::string header_;
  std::vector<Action> actions_;
  std::unique_ptr<Run> run_;
};

#endif  // WEB_DEMO_STEPPER_H
