#ifndef WEB_DEMO_STEPPER_H
#define WEB_DEMO_STEPPER_H

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "menus/DinerMenu.h"

// The menus a dish can be added to from the page.
enum class MenuChoice { Pancakehouse, Cafe, Diner };

// The kinds of component the demonstration lists, in the order it lists them.
enum class ComponentKind { Pancakehouse, Cafe, Diner, Dish };

// One call of the demonstration, as the page shows it: who made it, what it wrote, what it read of
// the component's storage and what that cost.
struct DemoCall {
  enum class Kind { Run, CreateIterator, HasNext, Next, Print };

  Kind kind = Kind::Run;
  // The component the call went to, counting from 0; -1 for the run's own lines.
  int component = -1;
  std::string description;
  // What the call wrote to standard output; the Waiter's header counts with createIterator.
  std::string written;
  // The nodes of the pancake house, or the places of the cafe or the diner, that the call read.
  std::vector<int> touched;
  // The cafe's count of items was read; the lone dish's flag was read.
  bool readsCount = false;
  bool readsFlag = false;
  // The node or place whose item next() handed out; -1 for every other call.
  int handedOut = -1;
  // The call's count of steps (nodes walked, indexes compared, places checked, flags read), and
  // the running total of the component's pass.
  int steps = 0;
  int passSteps = 0;
};

// One node or place of a component's storage.
struct StorageCell {
  std::string name;
  std::string description;
  bool occupied = false;
};

// A component's storage as it stands: the pancake house's nodes from the head; the cafe's and the
// diner's places, all of them, free ones included; the lone dish itself.
struct ComponentState {
  enum class Pass { NotYet, Open, Done };

  ComponentKind kind = ComponentKind::Dish;
  std::vector<StorageCell> cells;
  // The cafe's count of items in use; the number of nodes or dishes for the others.
  int count = 0;
  // While its pass is open: the iterator's position (pancake house, cafe), the place its next
  // scan starts from (diner), or its flag as 0 or 1 (lone dish).
  std::optional<int> cursor;
  Pass pass = Pass::NotYet;
  int passSteps = 0;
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
// the demo's own components, with the run's lines before and after. Everything it reports comes
// from those calls and from read-only views of the components; it lists nothing itself.
//
// Dishes can be added at any time, before, during or after a pass. Back undoes the last call: the
// demo is built again and everything done before that call is done again, the dishes added
// included, so they stay.
class DemoStepper {
 public:
  // The demo's contents, no call made yet.
  DemoStepper();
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

  // The demo's contents again, no call made.
  void reset();

  // Writes the texts and the price into a new record through MenuItem's setters and adds it to the
  // menu. A text or a price the record refuses, or a full menu, changes nothing.
  AddResult addDish(MenuChoice menu, std::string_view name, std::string_view description,
                    double price, bool vegetarian);

  int callsMade() const;
  bool finished() const;
  // Everything the calls made so far wrote, in order.
  const std::string& output() const;
  // The last call made; empty before the first.
  const std::optional<DemoCall>& lastCall() const;
  // Each component's storage, in listing order.
  std::vector<ComponentState> components() const;

 private:
  class Run;
  struct Action;

  void replay();

  std::string header_;
  std::vector<Action> actions_;
  std::unique_ptr<Run> run_;
};

#endif  // WEB_DEMO_STEPPER_H
