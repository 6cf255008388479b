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
#include "app/DemoTree.h"
#include "app/Waiter.h"
#include "menus/CafeMenu.h"
#include "menus/PancakehouseMenu.h"
#include "model/Menu.h"
#include "model/MenuGroup.h"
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

// The items one fresh pass over a component hands out, in its order: for the pancake house its
// nodes from the head, for the cafe its places from 0 up to its count.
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
  reach.what =
      "compares index " + std::to_string(position) + " with the count, " + std::to_string(count);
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

const char* className(PartKind kind) {
  switch (kind) {
    case PartKind::Pancakehouse:
      return "PancakehouseMenu";
    case PartKind::Cafe:
      return "CafeMenu";
    case PartKind::Diner:
      return "DinerMenu";
    case PartKind::Tree:
      return "MenuGroup";
    case PartKind::Dish:
      break;
  }
  return "MenuItem";
}

constexpr std::size_t kPartKinds = 5;

std::size_t slotOf(PartKind kind) { return static_cast<std::size_t>(kind); }

// The components of a tree in the order its outline writes them: the tree itself, then each child
// before the children of its own.
std::vector<Menu*> outlineOrder(MenuGroup& tree) {
  std::vector<Menu*> order{&tree};
  std::vector<std::pair<MenuGroup*, std::size_t>> stack{{&tree, 0}};
  while (!stack.empty()) {
    auto& [group, nextChild] = stack.back();
    if (nextChild == group->childCount()) {
      stack.pop_back();
      continue;
    }
    Menu& child = group->child(nextChild++);
    order.push_back(&child);
    if (auto* inner = dynamic_cast<MenuGroup*>(&child)) {
      stack.emplace_back(inner, 0);
    }
  }
  return order;
}

// The lines of the tree's outline, as printOutline writes them.
std::vector<std::string> outlineLines(MenuGroup& tree) {
  std::istringstream outline(writtenBy([&tree] { printOutline(tree); }));
  std::vector<std::string> lines;
  for (std::string line; std::getline(outline, line);) {
    lines.push_back(line);
  }
  return lines;
}

bool holds(Menu& component, const MenuItem* item) {
  if (dynamic_cast<const MenuGroup*>(&component) != nullptr) {
    return false;
  }
  if (const auto* dish = dynamic_cast<const MenuItem*>(&component)) {
    return dish == item;
  }
  const std::vector<const MenuItem*> items = itemsInPass(component);
  return std::find(items.begin(), items.end(), item) != items.end();
}

// The demo's contents in one layout: what owns them, where each menu is, and what the Waiter lists.
struct Contents {
  std::vector<std::unique_ptr<Menu>> owned;
  PancakehouseMenu* pancakehouse = nullptr;
  CafeMenu* cafe = nullptr;
  DinerMenu* diner = nullptr;
  MenuItem* dish = nullptr;
  MenuGroup* tree = nullptr;
  std::vector<Menu*> listed;
  std::vector<PartKind> listedKinds;
};

template <typename Component>
Component* keep(Contents& contents, std::unique_ptr<Component> component) {
  Component* view = component.get();
  contents.owned.push_back(std::move(component));
  contents.listed.push_back(view);
  return view;
}

// The first component of this type in the tree's outline.
template <typename Component>
Component* findIn(MenuGroup& tree) {
  for (Menu* component : outlineOrder(tree)) {
    if (auto* found = dynamic_cast<Component*>(component)) {
      return found;
    }
  }
  throw std::logic_error("the demo's tree lacks one of the menus the page draws");
}

Contents makeContents(Layout layout) {
  Contents contents;
  if (layout == Layout::Components) {
    contents.pancakehouse = keep(contents, makePancakehouseMenu());
    contents.cafe = keep(contents, makeCafeMenu());
    contents.diner = keep(contents, makeDinerMenu());
    contents.dish = keep(contents, makeChickenToGo());
    contents.listedKinds = {PartKind::Pancakehouse, PartKind::Cafe, PartKind::Diner,
                            PartKind::Dish};
  } else {
    contents.tree = keep(contents, makeDemoTree());
    contents.pancakehouse = findIn<PancakehouseMenu>(*contents.tree);
    contents.cafe = findIn<CafeMenu>(*contents.tree);
    contents.diner = findIn<DinerMenu>(*contents.tree);
    contents.listedKinds = {PartKind::Tree};
  }
  return contents;
}

// Adds a copy of dish to the chosen menu of the contents, and says what the menu did with it.
AddResult addTo(Contents& contents, MenuChoice menu, const MenuItem& dish) {
  AddResult result;
  switch (menu) {
    case MenuChoice::Pancakehouse:
      result.accepted = contents.pancakehouse->addItem(dish);
      result.message = "PancakehouseMenu::addItem appended " + quoted(dish) + " as node " +
                       std::to_string(itemsInPass(*contents.pancakehouse).size() - 1) + ".";
      break;
    case MenuChoice::Cafe:
      result.accepted = contents.cafe->addItem(dish);
      result.message = result.accepted
                           ? "CafeMenu::addItem copied " + quoted(dish) + " into place " +
                                 std::to_string(itemsInPass(*contents.cafe).size() - 1) + "."
                           : "CafeMenu::addItem refused " + quoted(dish) + ": all " +
                                 std::to_string(CafeMenu::kCapacity) + " places are in use.";
      break;
    case MenuChoice::Diner:
      result.probe = contents.diner->probe(dish.getName());
      result.accepted = contents.diner->addItem(dish);
      result.message = result.accepted && result.probe->place
                           ? "DinerMenu::addItem put " + quoted(dish) + " in place " +
                                 std::to_string(*result.probe->place) + "."
                           : "DinerMenu::addItem refused " + quoted(dish) + ": all " +
                                 std::to_string(DinerMenu::kCapacity) + " places are taken.";
      break;
  }
  return result;
}

}  // namespace

// A dish added from the page, kept to be added again when the run is built again.
struct DemoStepper::Action {
  std::optional<std::pair<MenuChoice, MenuItem>> addedDish;
};

// One demonstration run: the contents, the Waiter, and where the listing stands.
class DemoStepper::Run {
 public:
  Run(const std::string& header, Layout layout)
      : header_(header), contents_(makeContents(layout)), waiter_(contents_.listed) {}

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

  AddResult add(MenuChoice menu, const MenuItem& dish) { return addTo(contents_, menu, dish); }

  std::vector<PartState> parts() const {
    std::vector<PartState> parts;
    for (const PartKind kind : {PartKind::Pancakehouse, PartKind::Cafe, PartKind::Diner,
                                contents_.tree != nullptr ? PartKind::Tree : PartKind::Dish}) {
      PartState state = storageOf(kind);
      state.pass = passes_.at(slotOf(kind));
      state.passSteps = passSteps_.at(slotOf(kind));
      if (iterator_ && currentKind() == kind) {
        state.cursor = cursor();
      }
      parts.push_back(std::move(state));
    }
    return parts;
  }

  int callsMade() const { return calls_; }
  bool finished() const { return phase_ == Phase::Done; }
  const std::string& output() const { return output_; }
  const std::optional<DemoCall>& lastCall() const { return last_; }

 private:
  enum class Phase {
    Banner,
    Outline,
    Greeting,
    CreateIterator,
    HasNext,
    Next,
    Print,
    Thanks,
    Prompt,
    Done
  };

  PartKind currentKind() const { return contents_.listedKinds.at(current_); }

  DemoCall makeCall() {
    DemoCall call;
    switch (phase_) {
      case Phase::Banner:
        call.description = "The run writes its banner.";
        call.written = DemoText::kBanner;
        phase_ = contents_.tree != nullptr ? Phase::Outline : Phase::Greeting;
        break;
      case Phase::Outline:
        call.description = "The run writes the outline of the tree of MenuGroups.";
        call.written = writtenBy([this] { printOutline(*contents_.tree); }) + "\n";
        phase_ = Phase::Greeting;
        break;
      case Phase::Greeting:
        call.description = "The run asks Waiter::getName() and asks the waiter to list the menus.";
        call.written = waiter_.getName() + std::string(DemoText::kRequest) + "\n\n";
        phase_ = Phase::CreateIterator;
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
        call = handedOut_;
        call.kind = DemoCall::Kind::Print;
        call.description = "The Waiter calls MenuItem::print() on " + quoted(*item_) + ".";
        call.written = writtenBy([this] { item_->print(); });
        call.touched = {call.handedOut};
        call.readsCount = false;
        call.readsFlag = false;
        call.steps.reset();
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
    const PartKind kind = currentKind();
    call.kind = DemoCall::Kind::CreateIterator;
    call.part = kind;
    call.written =
        writtenBy([this] { iterator_ = contents_.listed.at(current_)->createIterator(); });
    call.written += header_;
    call.description = std::string("The Waiter calls ") + className(kind) +
                       "::createIterator(), which makes a new " + className(kind) +
                       "Iterator, and writes the header.";
    passes_.at(slotOf(kind)) = PartState::Pass::Open;
    if (kind != PartKind::Tree) {
      passSteps_.at(slotOf(kind)) = 0;
      call.passSteps = 0;
    }
    phase_ = iterator_ ? Phase::HasNext : nextComponent();
  }

  void hasNext(DemoCall& call) {
    const Reach reach = reachOfNextCall(false);
    const bool result = iterator_->hasNext();
    record(call, DemoCall::Kind::HasNext, reach);
    call.description = "The Waiter calls hasNext(): " + std::string(className(currentKind())) +
                       "Iterator " + reach.what + ": " + answer(result) + ".";
    phase_ = result ? Phase::Next : nextComponent();
  }

  void next(DemoCall& call) {
    Reach reach = reachOfNextCall(true);
    item_ = iterator_->next();
    if (item_ == nullptr) {
      throw std::logic_error("next() handed out nothing after hasNext() said true");
    }
    if (currentKind() == PartKind::Tree) {
      reach = treeReach();
    }
    record(call, DemoCall::Kind::Next, reach);
    call.handedOut = reach.target;
    call.holder = holderOf(item_);
    call.description = "The Waiter calls next(): " + std::string(className(currentKind())) +
                       "Iterator " + reach.what + " and hands out " + quoted(*item_) + ".";
    handedOut_ = call;
    phase_ = Phase::Print;
  }

  void record(DemoCall& call, DemoCall::Kind kind, const Reach& reach) {
    const PartKind part = currentKind();
    call.kind = kind;
    call.part = part;
    call.touched = reach.touched;
    call.readsCount = part == PartKind::Cafe;
    call.readsFlag = part == PartKind::Dish;
    if (part != PartKind::Tree) {
      std::optional<int>& total = passSteps_.at(slotOf(part));
      total = total.value_or(0) + reach.steps;
      call.steps = reach.steps;
      call.passSteps = total;
    }
  }

  // Ends the current component's pass and moves to the next component, or to the thanks.
  Phase nextComponent() {
    passes_.at(slotOf(currentKind())) = PartState::Pass::Done;
    iterator_.reset();
    item_ = nullptr;
    ++current_;
    return current_ < contents_.listed.size() ? Phase::CreateIterator : Phase::Thanks;
  }

  Reach reachOfNextCall(bool handsOut) const {
    switch (currentKind()) {
      case PartKind::Pancakehouse:
        return pancakehouseReach(dynamic_cast<const PancakehouseMenuIterator&>(*iterator_),
                                 static_cast<int>(itemsInPass(*contents_.pancakehouse).size()));
      case PartKind::Cafe:
        return cafeReach(dynamic_cast<const CafeMenuIterator&>(*iterator_),
                         static_cast<int>(itemsInPass(*contents_.cafe).size()), handsOut);
      case PartKind::Diner:
        return dinerReach(dynamic_cast<const DinerMenuIterator&>(*iterator_), *contents_.diner);
      case PartKind::Tree: {
        Reach reach;
        reach.what =
            "asks the iterator of the child it walks, moving on through its stack of groups";
        return reach;
      }
      case PartKind::Dish:
        break;
    }
    return dishReach(handsOut);
  }

  // After a tree's next(): the row of the outline whose component holds the dish handed out.
  Reach treeReach() const {
    Reach reach;
    const std::vector<Menu*> order = outlineOrder(*contents_.tree);
    for (std::size_t row = 0; row < order.size(); ++row) {
      if (holds(*order[row], item_)) {
        reach.target = static_cast<int>(row);
        reach.touched.push_back(reach.target);
        break;
      }
    }
    reach.what = "walks its children depth first";
    return reach;
  }

  // In the tree, the menu part that holds a dish, and its node or place there.
  std::optional<std::pair<PartKind, int>> holderOf(const MenuItem* item) const {
    if (contents_.tree == nullptr) {
      return std::nullopt;
    }
    const std::array<std::pair<PartKind, Menu*>, 2> lists = {
        {{PartKind::Pancakehouse, contents_.pancakehouse}, {PartKind::Cafe, contents_.cafe}}};
    for (const auto& [kind, menu] : lists) {
      const std::vector<const MenuItem*> items = itemsInPass(*menu);
      const auto found = std::find(items.begin(), items.end(), item);
      if (found != items.end()) {
        return std::make_pair(kind, static_cast<int>(found - items.begin()));
      }
    }
    for (int place = 0; place < DinerMenu::kCapacity; ++place) {
      if (&contents_.diner->itemInPlace(place) == item) {
        return std::make_pair(PartKind::Diner, place);
      }
    }
    return std::nullopt;
  }

  std::optional<int> cursor() const {
    switch (currentKind()) {
      case PartKind::Pancakehouse:
        return dynamic_cast<const PancakehouseMenuIterator&>(*iterator_).position();
      case PartKind::Cafe:
        return dynamic_cast<const CafeMenuIterator&>(*iterator_).position();
      case PartKind::Diner:
        return dynamic_cast<const DinerMenuIterator&>(*iterator_).nextPlace();
      case PartKind::Dish:
        return dynamic_cast<const MenuItemIterator&>(*iterator_).hasMore() ? 1 : 0;
      case PartKind::Tree:
        break;
    }
    return std::nullopt;
  }

  PartState storageOf(PartKind kind) const {
    PartState state;
    state.kind = kind;
    switch (kind) {
      case PartKind::Pancakehouse:
        for (const MenuItem* item : itemsInPass(*contents_.pancakehouse)) {
          state.cells.push_back(cellOf(*item, true));
        }
        state.count = static_cast<int>(state.cells.size());
        break;
      case PartKind::Cafe:
        for (const MenuItem* item : itemsInPass(*contents_.cafe)) {
          state.cells.push_back(cellOf(*item, true));
        }
        state.count = static_cast<int>(state.cells.size());
        state.cells.resize(CafeMenu::kCapacity);
        break;
      case PartKind::Diner:
        for (int place = 0; place < DinerMenu::kCapacity; ++place) {
          const bool occupied = contents_.diner->isOccupied(place);
          state.cells.push_back(cellOf(contents_.diner->itemInPlace(place), occupied));
          state.count += occupied ? 1 : 0;
        }
        break;
      case PartKind::Dish:
        state.cells.push_back(cellOf(*contents_.dish, true));
        state.count = 1;
        break;
      case PartKind::Tree:
        for (std::string& line : outlineLines(*contents_.tree)) {
          state.cells.push_back({std::move(line), "", true});
        }
        state.count = static_cast<int>(itemsInPass(*contents_.tree).size());
        break;
    }
    return state;
  }

  const std::string& header_;
  Contents contents_;
  Waiter waiter_;

  Phase phase_ = Phase::Banner;
  std::size_t current_ = 0;
  std::unique_ptr<MenuIterator> iterator_;
  MenuItem* item_ = nullptr;
  DemoCall handedOut_;
  std::array<PartState::Pass, kPartKinds> passes_{};
  std::array<std::optional<int>, kPartKinds> passSteps_{};

  std::string output_;
  int calls_ = 0;
  std::optional<DemoCall> last_;
};

DemoStepper::DemoStepper(Layout layout)
    : layout_(layout), header_(waitersHeader()), run_(std::make_unique<Run>(header_, layout_)) {}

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

void DemoStepper::reset(Layout layout) {
  layout_ = layout;
  actions_.clear();
  replay();
}

AddResult DemoStepper::addDish(MenuChoice menu, const DishFields& fields) {
  MenuItem dish;
  try {
    dish.setName(fields.name);
    dish.setDescription(fields.description);
    dish.setPrice(fields.price);
  } catch (const std::logic_error& refusal) {
    AddResult refused;
    refused.message = refusal.what();
    return refused;
  }
  dish.setVegetarian(fields.vegetarian);
  AddResult result = run_->add(menu, dish);
  if (result.accepted) {
    actions_.push_back({std::make_pair(menu, dish)});
  }
  return result;
}

void DemoStepper::replay() {
  run_ = std::make_unique<Run>(header_, layout_);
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

std::vector<PartState> DemoStepper::parts() const { return run_->parts(); }
