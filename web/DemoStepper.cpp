#include "web/DemoStepper.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>

#include "app/DemoMenus.h"
#include "app/DemoText.h"
#include "app/Waiter.h"
#include "menus/CafeMenu.h"
#include "menus/PancakehouseMenu.h"
#include "model/Menu.h"
#include "model/MenuItem.h"
#include "model/MenuIterator.h"

namespace {

// Points std::cout at a string while it lives, and gives the stream its buffer back after, also
// when what it wraps throws.
class CoutToString {
 public:
  CoutToString() : saved_(std::cout.rdbuf(captured_.rdbuf())) {}
  ~CoutToString() { std::cout.rdbuf(saved_); }
  CoutToString(const CoutToString&) = delete;
  CoutToString& operator=(const CoutToString&) = delete;
  CoutToString(CoutToString&&) = delete;
  CoutToString& operator=(CoutToString&&) = delete;

  std::string text() const { return captured_.str(); }

 private:
  std::ostringstream captured_;
  std::streambuf* saved_;
};

template <typename Call>
std::string writtenBy(Call&& call) {
  const CoutToString capture;
  std::forward<Call>(call)();
  return capture.text();
}

// The header the Waiter writes before each component's items, taken from the Waiter itself: what
// it writes for a component that has none.
std::string waitersHeader() {
  return writtenBy([] {
    CafeMenu empty;
    Waiter({&empty}).printMenu();
  });
}

// The items one fresh pass over a menu hands out: the pancake house's nodes from the head, the
// cafe's places from 0 up to its count.
std::vector<const MenuItem*> itemsInPass(Menu& menu) {
  std::vector<const MenuItem*> items;
  const std::unique_ptr<MenuIterator> iterator = menu.createIterator();
  while (iterator->hasNext()) {
    items.push_back(iterator->next());
  }
  return items;
}

StorageCell cellOf(const MenuItem& item, bool occupied) {
  return {item.getName(), item.getDescription(), occupied};
}

std::string quoted(const MenuItem& item) { return std::string("\"") + item.getName() + "\""; }

std::string placeRange(int first, int last) {
  return first == last ? "place " + std::to_string(first)
                       : "places " + std::to_string(first) + " to " + std::to_string(last);
}

std::string answer(bool result) { return result ? "true" : "false"; }

// What the next hasNext or next of an iterator will read, found before the call from the
// iterator's and the menu's read-only views.
struct Reach {
  std::vector<int> touched;
  // The node or place the call reaches, -1 when it reaches none.
  int target = -1;
  int steps = 0;
  std::string what;
};

// The pancake house's iterator walks from the head to the node at its position, or off the end.
Reach pancakehouseReach(const PancakehouseMenuIterator& iterator, int nodes) {
  Reach reach;
  const int position = iterator.position();
  if (nodes == 0) {
    reach.what = "finds no head";
    return reach;
  }
  const int last = std::min(position, nodes - 1);
  for (int node = 0; node <= last; ++node) {
    reach.touched.push_back(node);
  }
  reach.steps = last + 1;
  reach.target = position < nodes ? position : -1;
  reach.what = "walks " + std::to_string(reach.steps) + (reach.steps == 1 ? " node" : " nodes") +
               " from the head" +
               (position < nodes ? " to position " + std::to_string(position) : " and off the end");
  return reach;
}

// The cafe's iterator compares its index with the count; next then reads the place at it.
Reach cafeReach(const CafeMenuIterator& iterator, int count, bool readsPlace) {
  Reach reach;
  const int position = iterator.position();
  reach.steps = 1;
  reach.what = "compares index " + std::to_string(position) + " with the count, " +
               std::to_string(count);
  if (readsPlace && position < count) {
    reach.touched.push_back(position);
    reach.target = position;
    reach.what += ", and reads place " + std::to_string(position);
  }
  return reach;
}

// The diner's iterator checks the places from its next place on, up to the first taken one.
Reach dinerReach(const DinerMenuIterator& iterator, const DinerMenu& menu) {
  Reach reach;
  const int from = iterator.nextPlace();
  int place = from;
  while (place < DinerMenu::kCapacity) {
    reach.touched.push_back(place);
    if (menu.isOccupied(place)) {
      reach.target = place;
      break;
    }
    ++place;
  }
  reach.steps = static_cast<int>(reach.touched.size());
  if (reach.touched.empty()) {
    reach.what = "has no place left to check";
  } else {
    reach.what = "checks " + placeRange(from, reach.touched.back()) + " from its next place, " +
                 std::to_string(from);
    if (reach.target < 0) {
      reach.what += ", none of them taken";
    }
  }
  return reach;
}

Reach dishReach(bool handsOut) {
  Reach reach;
  reach.steps = 1;
  reach.what = "reads its flag";
  if (handsOut) {
    reach.touched.push_back(0);
    reach.target = 0;
  }
  return reach;
}

const char* className(ComponentKind kind) {
  switch (kind) {
    case ComponentKind::Pancakehouse:
      return "PancakehouseMenu";
    case ComponentKind::Cafe:
      return "CafeMenu";
    case ComponentKind::Diner:
      return "DinerMenu";
    case ComponentKind::Dish:
      break;
  }
  return "MenuItem";
}

}  // namespace

// A dish added from the page, kept to be added again when the run is built again.
struct DemoStepper::Action {
  std::optional<std::pair<MenuChoice, MenuItem>> addedDish;
};

// One demonstration run: the components, the Waiter, and where the listing stands.
class DemoStepper::Run {
 public:
  explicit Run(const std::string& header)
      : header_(header),
        components_{pancakehouse_.get(), cafe_.get(), diner_.get(), dish_.get()},
        waiter_(components_),
        passes_(components_.size()),
        passSteps_(components_.size()) {}

  bool step() {
    if (phase_ == Phase::Done) {
      return false;
    }
    DemoCall call = makeCall();
    output_ += call.written;
    ++calls_;
    last_ = std::move(call);
    return true;
  }

  AddResult add(MenuChoice menu, const MenuItem& dish) {
    AddResult result;
    switch (menu) {
      case MenuChoice::Pancakehouse:
        result.accepted = pancakehouse_->addItem(dish);
        result.message = "PancakehouseMenu::addItem appended " + quoted(dish) + " as node " +
                         std::to_string(itemsInPass(*pancakehouse_).size() - 1) + ".";
        break;
      case MenuChoice::Cafe:
        result.accepted = cafe_->addItem(dish);
        result.message =
            result.accepted
                ? "CafeMenu::addItem copied " + quoted(dish) + " into place " +
                      std::to_string(itemsInPass(*cafe_).size() - 1) + "."
                : "CafeMenu::addItem refused " + quoted(dish) + ": all " +
                      std::to_string(CafeMenu::kCapacity) + " places are in use.";
        break;
      case MenuChoice::Diner:
        result.probe = diner_->probe(dish.getName());
        result.accepted = diner_->addItem(dish);
        result.message = result.accepted && result.probe->place
                             ? "DinerMenu::addItem put " + quoted(dish) + " in place " +
                                   std::to_string(*result.probe->place) + "."
                             : "DinerMenu::addItem refused " + quoted(dish) + ": all " +
                                   std::to_string(DinerMenu::kCapacity) + " places are taken.";
        break;
    }
    return result;
  }

  std::vector<ComponentState> components() const {
    std::vector<ComponentState> states;
    for (std::size_t index = 0; index < components_.size(); ++index) {
      ComponentState state = storageOf(kindOf(index));
      state.pass = passes_[index];
      state.passSteps = passSteps_[index];
      if (index == current_ && iterator_) {
        state.cursor = cursorOf(kindOf(index));
      }
      states.push_back(std::move(state));
    }
    return states;
  }

  int callsMade() const { return calls_; }
  bool finished() const { return phase_ == Phase::Done; }
  const std::string& output() const { return output_; }
  const std::optional<DemoCall>& lastCall() const { return last_; }

 private:
  enum class Phase { Banner, Greeting, CreateIterator, HasNext, Next, Print, Thanks, Prompt, Done };

  static ComponentKind kindOf(std::size_t index) {
    constexpr std::array<ComponentKind, 4> kOrder = {ComponentKind::Pancakehouse, ComponentKind::Cafe,
                                                     ComponentKind::Diner, ComponentKind::Dish};
    return kOrder.at(index);
  }

  DemoCall makeCall() {
    DemoCall call;
    switch (phase_) {
      case Phase::Banner:
        call.description = "The run writes its banner.";
        call.written = DemoText::kBanner;
        phase_ = Phase::Greeting;
        break;
      case Phase::Greeting:
        call.description = "The run asks Waiter::getName() and asks the waiter to list the menus.";
        call.written = waiter_.getName() + std::string(DemoText::kRequest) + "\n\n";
        phase_ = components_.empty() ? Phase::Thanks : Phase::CreateIterator;
        break;
      case Phase::CreateIterator:
        createIterator(call);
        break;
      case Phase::HasNext:
        hasNext(call);
        break;
      case Phase::Next:
        next(call);
        break;
      case Phase::Print:
        call.kind = DemoCall::Kind::Print;
        call.component = static_cast<int>(current_);
        call.description = "The Waiter calls MenuItem::print() on " + quoted(*item_) + ".";
        call.written = writtenBy([this] { item_->print(); });
        call.touched.push_back(itemIndex_);
        call.passSteps = passSteps_[current_];
        phase_ = Phase::HasNext;
        break;
      case Phase::Thanks:
        call.description = "The run asks Waiter::getName() again and thanks the waiter.";
        call.written = std::string(DemoText::kThanks) + waiter_.getName() + "\n\n";
        phase_ = Phase::Prompt;
        break;
      case Phase::Prompt:
        call.description = "The run writes its prompt; the console demo now waits for Enter.";
        call.written = DemoText::kPrompt;
        phase_ = Phase::Done;
        break;
      case Phase::Done:
        break;
    }
    return call;
  }

  void createIterator(DemoCall& call) {
    const ComponentKind kind = kindOf(current_);
    call.kind = DemoCall::Kind::CreateIterator;
    call.component = static_cast<int>(current_);
    call.written = writtenBy([this] { iterator_ = components_[current_]->createIterator(); });
    call.written += header_;
    call.description = std::string("The Waiter calls ") + className(kind) +
                       "::createIterator(), which makes a new " + className(kind) +
                       "Iterator, and writes the header.";
    passes_[current_] = ComponentState::Pass::Open;
    phase_ = iterator_ ? Phase::HasNext : nextComponent();
  }

  void hasNext(DemoCall& call) {
    const Reach reach = reachOfNextCall(false);
    const bool result = iterator_->hasNext();
    record(call, DemoCall::Kind::HasNext, reach);
    call.description = "The Waiter calls hasNext(): " + std::string(className(kindOf(current_))) +
                       "Iterator " + reach.what + ": " + answer(result) + ".";
    phase_ = result ? Phase::Next : nextComponent();
  }

  void next(DemoCall& call) {
    const Reach reach = reachOfNextCall(true);
    item_ = iterator_->next();
    if (item_ == nullptr) {
      throw std::logic_error("next() handed out nothing after hasNext() said true");
    }
    itemIndex_ = reach.target;
    record(call, DemoCall::Kind::Next, reach);
    call.handedOut = reach.target;
    call.description = "The Waiter calls next(): " + std::string(className(kindOf(current_))) +
                       "Iterator " + reach.what + " and hands out " + quoted(*item_) + ".";
    phase_ = Phase::Print;
  }

  void record(DemoCall& call, DemoCall::Kind kind, const Reach& reach) {
    call.kind = kind;
    call.component = static_cast<int>(current_);
    call.touched = reach.touched;
    call.readsCount = kindOf(current_) == ComponentKind::Cafe;
    call.readsFlag = kindOf(current_) == ComponentKind::Dish;
    call.steps = reach.steps;
    passSteps_[current_] += reach.steps;
    call.passSteps = passSteps_[current_];
  }

  // Ends the current component's pass and moves to the next component, or to the thanks.
  Phase nextComponent() {
    passes_[current_] = ComponentState::Pass::Done;
    iterator_.reset();
    item_ = nullptr;
    ++current_;
    return current_ < components_.size() ? Phase::CreateIterator : Phase::Thanks;
  }

  Reach reachOfNextCall(bool handsOut) const {
    switch (kindOf(current_)) {
      case ComponentKind::Pancakehouse:
        return pancakehouseReach(dynamic_cast<const PancakehouseMenuIterator&>(*iterator_),
                                 static_cast<int>(itemsInPass(*pancakehouse_).size()));
      case ComponentKind::Cafe:
        return cafeReach(dynamic_cast<const CafeMenuIterator&>(*iterator_),
                         static_cast<int>(itemsInPass(*cafe_).size()), handsOut);
      case ComponentKind::Diner:
        return dinerReach(dynamic_cast<const DinerMenuIterator&>(*iterator_), *diner_);
      case ComponentKind::Dish:
        break;
    }
    return dishReach(handsOut);
  }

  int cursorOf(ComponentKind kind) const {
    switch (kind) {
      case ComponentKind::Pancakehouse:
        return dynamic_cast<const PancakehouseMenuIterator&>(*iterator_).position();
      case ComponentKind::Cafe:
        return dynamic_cast<const CafeMenuIterator&>(*iterator_).position();
      case ComponentKind::Diner:
        return dynamic_cast<const DinerMenuIterator&>(*iterator_).nextPlace();
      case ComponentKind::Dish:
        break;
    }
    return dynamic_cast<const MenuItemIterator&>(*iterator_).hasMore() ? 1 : 0;
  }

  ComponentState storageOf(ComponentKind kind) const {
    ComponentState state;
    state.kind = kind;
    switch (kind) {
      case ComponentKind::Pancakehouse:
        for (const MenuItem* item : itemsInPass(*pancakehouse_)) {
          state.cells.push_back(cellOf(*item, true));
        }
        state.count = static_cast<int>(state.cells.size());
        break;
      case ComponentKind::Cafe:
        for (const MenuItem* item : itemsInPass(*cafe_)) {
          state.cells.push_back(cellOf(*item, true));
        }
        state.count = static_cast<int>(state.cells.size());
        state.cells.resize(CafeMenu::kCapacity);
        break;
      case ComponentKind::Diner:
        for (int place = 0; place < DinerMenu::kCapacity; ++place) {
          const bool occupied = diner_->isOccupied(place);
          state.cells.push_back(cellOf(diner_->itemInPlace(place), occupied));
          state.count += occupied ? 1 : 0;
        }
        break;
      case ComponentKind::Dish:
        state.cells.push_back(cellOf(*dish_, true));
        state.count = 1;
        break;
    }
    return state;
  }

  const std::string& header_;
  std::unique_ptr<PancakehouseMenu> pancakehouse_ = makePancakehouseMenu();
  std::unique_ptr<CafeMenu> cafe_ = makeCafeMenu();
  std::unique_ptr<DinerMenu> diner_ = makeDinerMenu();
  std::unique_ptr<MenuItem> dish_ = makeChickenToGo();
  std::vector<Menu*> components_;
  Waiter waiter_;

  Phase phase_ = Phase::Banner;
  std::size_t current_ = 0;
  std::unique_ptr<MenuIterator> iterator_;
  MenuItem* item_ = nullptr;
  int itemIndex_ = -1;
  std::vector<ComponentState::Pass> passes_;
  std::vector<int> passSteps_;

  std::string output_;
  int calls_ = 0;
  std::optional<DemoCall> last_;
};

DemoStepper::DemoStepper() : header_(waitersHeader()), run_(std::make_unique<Run>(header_)) {}

DemoStepper::~DemoStepper() = default;

bool DemoStepper::step() {
  if (!run_->step()) {
    return false;
  }
  actions_.push_back({});
  return true;
}

bool DemoStepper::back() {
  const auto lastCall = std::find_if(actions_.rbegin(), actions_.rend(),
                                     [](const Action& action) { return !action.addedDish; });
  if (lastCall == actions_.rend()) {
    return false;
  }
  actions_.erase(std::next(lastCall).base());
  replay();
  return true;
}

void DemoStepper::runToEnd() {
  while (step()) {
  }
}

void DemoStepper::restart() {
  actions_.erase(std::remove_if(actions_.begin(), actions_.end(),
                                [](const Action& action) { return !action.addedDish; }),
                 actions_.end());
  replay();
}

void DemoStepper::reset() {
  actions_.clear();
  replay();
}

AddResult DemoStepper::addDish(MenuChoice menu, std::string_view name, std::string_view description,
                               double price, bool vegetarian) {
  MenuItem dish;
  try {
    dish.setName(name);
    dish.setDescription(description);
    dish.setPrice(price);
  } catch (const std::logic_error& refusal) {
    AddResult refused;
    refused.message = refusal.what();
    return refused;
  }
  dish.setVegetarian(vegetarian);
  AddResult result = run_->add(menu, dish);
  if (result.accepted) {
    actions_.push_back({std::make_pair(menu, dish)});
  }
  return result;
}

void DemoStepper::replay() {
  run_ = std::make_unique<Run>(header_);
  for (const Action& action : actions_) {
    if (action.addedDish) {
      run_->add(action.addedDish->first, action.addedDish->second);
    } else {
      run_->step();
    }
  }
}

int DemoStepper::callsMade() const { return run_->callsMade(); }

bool DemoStepper::finished() const { return run_->finished(); }

const std::string& DemoStepper::output() const { return run_->output(); }

const std::optional<DemoCall>& DemoStepper::lastCall() const { return run_->lastCall(); }

std::vector<ComponentState> DemoStepper::components() const { return run_->components(); }
