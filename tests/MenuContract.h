#ifndef TESTS_MENU_CONTRACT_H
#define TESTS_MENU_CONTRACT_H

// What every menu promises through the Menu and MenuIterator interfaces, whatever its storage, and
// a menu inside a tree of groups promises the same: the contract suite, one test per promise. It is
// instantiated for a list of kinds, each alone and inside a tree of groups (AloneAndInATree): the
// project's tests instantiate it for MenuKinds, the exercise's judge for the learner's kind. What
// one kind alone does (its limit, its order, what its iterator tells of its place) is pinned in
// that kind's own tests, and what it does with a dish added during a pass in
// tests/AddedDuringAPassTest.cpp.
//
// A broken promise reads first as the promise's words (kPromises) and what the kind did, with the
// dishes named. The suite is safe with any kind: every pass is bounded, so a hasNext() that never
// turns false is cut off; a null is never dereferenced; a dish's name is read only when the pass
// has just handed it out, and whether a dish moved is told by comparing addresses.
#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "menus/MenuKinds.h"
#include "model/ItemRange.h"
#include "model/MenuItem.h"
#include "model/MenuIterator.h"
#include "tests/ContractPromises.h"
#include "tests/GroupAround.h"
#include "tests/SmallStack.h"
#include "tests/TestSupport.h"

// Every kind of a list alone, then each inside a tree of groups.
template <typename Kinds>
struct AloneAndInATree;
template <typename... Menus>
struct AloneAndInATree<KindList<Menus...>> {
  using Types = testing::Types<Menus..., GroupAround<Menus>...>;
};

// The failure of the running test's promise: its words, then what the kind did.
inline testing::AssertionResult promiseBroken(const char* /*expression*/, const std::string& what) {
  const std::string_view test = testing::UnitTest::GetInstance()->current_test_info()->name();
  const Promise* promise = promiseOf(test);
  return testing::AssertionFailure()
         << (promise != nullptr ? promise->words : test) << ": " << what;
}

// Fails the running test with its promise's sentence as the message's first line.
#define PROMISE_BROKEN(what) EXPECT_PRED_FORMAT1(promiseBroken, what)

// Names in prose: "Pancakes", "Pancakes and Waffles", "Pancakes, Waffles and Omelette";
// "nothing" for none.
inline std::string inProse(const std::vector<std::string>& names) {
  if (names.empty()) {
    return "nothing";
  }
  std::string text = names.front();
  for (std::size_t i = 1; i < names.size(); ++i) {
    text += (i + 1 == names.size() ? " and " : ", ") + names[i];
  }
  return text;
}

// "1 dish", "3 dishes".
inline std::string dishes(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " dish" : " dishes");
}

// "1st", "2nd", "3rd", "4th".
inline std::string ordinal(std::size_t n) {
  const char* suffix = n % 100 / 10 == 1 ? "th"
                       : n % 10 == 1     ? "st"
                       : n % 10 == 2     ? "nd"
                       : n % 10 == 3     ? "rd"
                                         : "th";
  return std::to_string(n) + suffix;
}

template <typename MenuType>
class MenuPromises : public testing::Test {
 protected:
  // The most calls of next() a pass over a MenuType may take: its capacity, or 1000 dishes for a
  // kind with no bound, and a few more, after which a pass that has not ended is cut off.
  static constexpr std::size_t kPassLimit =
      (capacityOf<MenuType>() != 0 ? capacityOf<MenuType>() : 1000) + 3;

  // A new pass over menu; null, and the promise broken, when createIterator() returns none.
  static std::unique_ptr<MenuIterator> startPass(Menu& menu) {
    std::unique_ptr<MenuIterator> iterator = menu.createIterator();
    if (!iterator) {
      PROMISE_BROKEN("createIterator() returned null");
    }
    return iterator;
  }

  // The rest of the pass of iterator, cut off at kPassLimit; the promise broken, after context,
  // when it does not end or hands out null.
  static FollowedPass follow(MenuIterator& iterator, const std::string& context) {
    FollowedPass pass = followPass(iterator, kPassLimit);
    if (const std::string fault = pass.fault(); !fault.empty()) {
      PROMISE_BROKEN(context + ", " + fault);
    }
    return pass;
  }

  // A whole pass over menu, as follow() reports it.
  static FollowedPass passOver(Menu& menu, const std::string& context) {
    const std::unique_ptr<MenuIterator> iterator = startPass(menu);
    return iterator ? follow(*iterator, context) : FollowedPass{};
  }

  // Adds a dish of each name; false, and the promise broken, when the menu refuses one.
  static bool addAll(MenuType& menu, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
      if (!menu.addItem(makeItem(name))) {
        PROMISE_BROKEN("addItem() refused " + name + " after " +
                       dishes(static_cast<std::size_t>(&name - names.data())) + " were added");
        return false;
      }
    }
    return true;
  }

  MenuType menu;
};

TYPED_TEST_SUITE_P(MenuPromises);

TYPED_TEST_P(MenuPromises, StaysWhereItWasMade) {
  // Its iterators and the items they hand out point into it (StaysInPlace, model/Menu.h).
  static_assert(!std::is_copy_constructible_v<TypeParam> && !std::is_copy_assignable_v<TypeParam>,
                "a menu stays where it was made: this kind can be copied (derive it from "
                "StaysInPlace)");
  static_assert(!std::is_move_constructible_v<TypeParam> && !std::is_move_assignable_v<TypeParam>,
                "a menu stays where it was made: this kind can be moved (derive it from "
                "StaysInPlace)");
}

TYPED_TEST_P(MenuPromises, NewMenuHandsOutNothing) {
  const std::unique_ptr<MenuIterator> iterator = this->startPass(this->menu);
  if (!iterator) {
    return;
  }
  if (iterator->hasNext()) {
    PROMISE_BROKEN("on a new menu, hasNext() answered true");
  }
  for (int call = 1; call <= 2; ++call) {
    if (iterator->next() != nullptr) {
      PROMISE_BROKEN("on a new menu, the " + ordinal(call) +
                     " call of next() handed out something, not null");
    }
  }
}

TYPED_TEST_P(MenuPromises, NextPastTheEndReturnsNull) {
  if (!this->addAll(this->menu, {"Pancakes"})) {
    return;
  }
  const std::unique_ptr<MenuIterator> iterator = this->startPass(this->menu);
  if (!iterator) {
    return;
  }
  if (!iterator->hasNext()) {
    PROMISE_BROKEN(
        "after 1 dish (Pancakes) was added, hasNext() answered false before it was "
        "handed out");
    return;
  }
  const MenuItem* last = iterator->next();
  if (last == nullptr) {
    PROMISE_BROKEN(
        "after 1 dish (Pancakes) was added, hasNext() answered true and next() handed "
        "out null");
    return;
  }
  for (int call = 1; call <= 3; ++call) {
    const std::string past = ", at the " + ordinal(call) + " call past the end, ";
    if (iterator->hasNext()) {
      PROMISE_BROKEN("after the last dish (Pancakes) was handed out" + past +
                     "hasNext() answered true");
    }
    if (const MenuItem* item = iterator->next()) {
      PROMISE_BROKEN("after the last dish (Pancakes) was handed out" + past + "next() handed out " +
                     (item == last ? "Pancakes again" : "something other than Pancakes"));
    }
  }
}

TYPED_TEST_P(MenuPromises, HandsOutEveryItemOnce) {
  const std::vector<std::string> added = {"Pancakes", "Waffles", "Omelette"};
  if (!this->addAll(this->menu, added)) {
    return;
  }
  const FollowedPass pass = this->passOver(this->menu, "after 3 dishes were added");
  std::map<std::string, std::size_t> times;
  for (const std::string& name : pass.names) {
    ++times[name];
  }
  std::vector<std::string> wrong;
  for (const std::string& name : added) {
    const std::size_t count = times[name];
    if (count != 1) {
      wrong.push_back(name + (count == 0   ? " never"
                              : count == 2 ? " twice"
                                           : " " + std::to_string(count) + " times"));
    }
    times.erase(name);
  }
  for (const auto& [name, count] : times) {
    wrong.push_back(name + ", which was not added,");
  }
  if (!wrong.empty()) {
    PROMISE_BROKEN("after 3 dishes were added, the pass handed out " +
                   (pass.names.empty() ? "nothing" : inProse(wrong)));
  }
}

TYPED_TEST_P(MenuPromises, StoresACopyOfTheRecord) {
  MenuItem record = makeItem("Flapjacks", "Short stack", 2.5, true);
  if (!this->menu.addItem(record)) {
    PROMISE_BROKEN("addItem() refused Flapjacks, the only dish");
    return;
  }
  record.setName("Changed");
  record.setDescription("Changed too");
  record.setPrice(9.0);
  record.setVegetarian(false);

  const FollowedPass pass = this->passOver(this->menu, "after 1 dish (Flapjacks) was added");
  if (pass.items.size() != 1) {
    PROMISE_BROKEN("after 1 dish (Flapjacks) was added, the pass handed out " +
                   inProse(pass.names));
    return;
  }
  const MenuItem& item = *pass.items.front();
  if (&item == &record) {
    PROMISE_BROKEN("the pass handed out the very record given to addItem(), not a copy of it");
    return;
  }
  const bool same = std::string_view(item.getName()) == "Flapjacks" &&
                    std::string_view(item.getDescription()) == "Short stack" &&
                    item.getPrice() == 2.5 && item.isVegetarian();
  if (!same) {
    std::ostringstream read;
    PrintTo(item, &read);
    PROMISE_BROKEN(
        "after {Flapjacks, Short stack, 2.5, vegetarian} was added and the record given "
        "to addItem() was changed, the dish handed out reads " +
        read.str());
  }
}

TYPED_TEST_P(MenuPromises, HasNextHandsNothingOut) {
  if (!this->addAll(this->menu, {"Pancakes", "Waffles"})) {
    return;
  }
  const std::unique_ptr<MenuIterator> iterator = this->startPass(this->menu);
  if (!iterator) {
    return;
  }
  std::vector<std::string> names;
  for (std::size_t dish = 1; dish <= 2; ++dish) {
    for (std::size_t call = 1; call <= 3; ++call) {
      if (!iterator->hasNext()) {
        PROMISE_BROKEN("after 2 dishes were added, hasNext() answered false at its " +
                       ordinal(call) + " call before the " + ordinal(dish) + " dish");
        return;
      }
    }
    const MenuItem* item = iterator->next();
    if (item == nullptr) {
      PROMISE_BROKEN("after 2 dishes were added, next() handed out null for the " + ordinal(dish) +
                     " dish");
      return;
    }
    names.emplace_back(item->getName());
  }
  if (iterator->hasNext()) {
    PROMISE_BROKEN("after both dishes were handed out, hasNext() answered true");
  }
  const FollowedPass once = this->passOver(this->menu, "asking hasNext() once before each dish");
  if (names != once.names) {
    PROMISE_BROKEN("asking hasNext() 3 times before each dish, the pass handed out " +
                   inProse(names) + "; asking once, " + inProse(once.names));
  }
}

// Past the end, next() stays put: the rest of a pass after a dish is added is the same whether or
// not the pass was asked past its end first.
TYPED_TEST_P(MenuPromises, NextPastTheEndStaysPut) {
  const auto restAfterAdding = [](std::size_t callsPastTheEnd) -> std::vector<std::string> {
    TypeParam menu;
    if (!TestFixture::addAll(menu, {"Pancakes"})) {
      return {};
    }
    const std::unique_ptr<MenuIterator> iterator = TestFixture::startPass(menu);
    if (!iterator) {
      return {};
    }
    if (iterator->next() == nullptr) {
      PROMISE_BROKEN("after 1 dish (Pancakes) was added, the first next() handed out null");
    }
    for (std::size_t call = 1; call <= callsPastTheEnd; ++call) {
      if (iterator->next() != nullptr) {
        PROMISE_BROKEN("after the last dish (Pancakes), the " + ordinal(call) +
                       " call of next() handed out something, not null");
      }
    }
    if (!TestFixture::addAll(menu, {"Waffles"})) {
      return {};
    }
    return TestFixture::follow(*iterator, "after Waffles was added past the end").names;
  };
  const std::vector<std::string> asked = restAfterAdding(3);
  const std::vector<std::string> notAsked = restAfterAdding(0);
  if (asked != notAsked) {
    PROMISE_BROKEN(
        "after the last dish (Pancakes), 3 calls of next() and Waffles added, the pass "
        "handed out " +
        inProse(asked) + "; without those 3 calls, " + inProse(notAsked));
  }
}

// A kind with a capacity holds that many dishes and refuses the next; one without takes any number.
TYPED_TEST_P(MenuPromises, HoldsAsManyDishesAsItsCapacity) {
  constexpr std::size_t kCapacity = capacityOf<TypeParam>();
  constexpr std::size_t kDishes = kCapacity != 0 ? kCapacity : 100;
  for (std::size_t dish = 1; dish <= kDishes; ++dish) {
    if (!this->menu.addItem(makeItem("Dish " + std::to_string(dish)))) {
      PROMISE_BROKEN("addItem() refused the " + ordinal(dish) + " dish" +
                     (kCapacity != 0 ? " of " + std::to_string(kCapacity)
                                     : ", though the kind has no capacity"));
      return;
    }
  }
  const bool tookOneMore = this->menu.addItem(makeItem("One more"));
  if (tookOneMore != (kCapacity == 0)) {
    PROMISE_BROKEN(kCapacity != 0
                       ? "addItem() took a dish past the capacity of " + std::to_string(kCapacity)
                       : "addItem() refused the " + ordinal(kDishes + 1) +
                             " dish, though the kind has no capacity");
  }
}

TYPED_TEST_P(MenuPromises, HandedOutItemStaysWhereItIsAsTheMenuGrows) {
  if (!this->addAll(this->menu, {"Pancakes"})) {
    return;
  }
  const FollowedPass before = this->passOver(this->menu, "after 1 dish (Pancakes) was added");
  if (before.names != std::vector<std::string>{"Pancakes"}) {
    PROMISE_BROKEN("after 1 dish (Pancakes) was added, the pass handed out " +
                   inProse(before.names));
    return;
  }
  // Up to the kind's capacity, or 20 dishes for a kind with no bound: storage that moves its items
  // as it grows would move this one. Its address is compared, never read through.
  constexpr std::size_t kDishes = capacityOf<TypeParam>() != 0 ? capacityOf<TypeParam>() : 20;
  for (std::size_t i = 1; i < kDishes; ++i) {
    if (!this->menu.addItem(makeItem("Bravo " + std::to_string(i)))) {
      PROMISE_BROKEN("addItem() refused the " + ordinal(i + 1) + " dish");
      return;
    }
  }
  const std::string grown = "after " + std::to_string(kDishes - 1) + " more dishes were added";
  const FollowedPass after = this->passOver(this->menu, grown);
  for (std::size_t i = 0; i < after.items.size(); ++i) {
    if (after.items[i] == before.items.front()) {
      if (after.names[i] != "Pancakes") {
        PROMISE_BROKEN(grown + ", the place Pancakes was handed out from holds " + after.names[i]);
      }
      return;
    }
  }
  PROMISE_BROKEN(grown +
                 ", the pass handed out Pancakes from another place than before: a "
                 "std::vector<MenuItem> moves its dishes when it grows, where a dish kept "
                 "on its own (a std::unique_ptr<MenuItem>) stays put");
}

TYPED_TEST_P(MenuPromises, IteratorsAreIndependent) {
  if (!this->addAll(this->menu, {"Pancakes", "Waffles"})) {
    return;
  }
  const std::unique_ptr<MenuIterator> first = this->startPass(this->menu);
  if (!first) {
    return;
  }
  const MenuItem* firstItem = first->hasNext() ? first->next() : nullptr;
  if (firstItem == nullptr) {
    PROMISE_BROKEN("after 2 dishes were added, the first pass handed out nothing");
    return;
  }
  const std::string firstName = firstItem->getName();
  const std::unique_ptr<MenuIterator> second = this->startPass(this->menu);
  if (!second) {
    return;
  }
  const MenuItem* secondItem = second->hasNext() ? second->next() : nullptr;
  if (secondItem != firstItem) {
    PROMISE_BROKEN(
        "a second pass, begun after the first handed out " + firstName + ", began " +
        (secondItem == nullptr ? "with nothing" : "at " + std::string(secondItem->getName())));
  }
  const MenuItem* nextOfFirst = first->hasNext() ? first->next() : nullptr;
  if (nextOfFirst == nullptr || nextOfFirst == firstItem) {
    PROMISE_BROKEN("once a second pass began, the first pass handed out " +
                   (nextOfFirst == nullptr ? std::string("nothing more") : firstName + " again"));
  }
}

TYPED_TEST_P(MenuPromises, HandsOutADishAddedBeforeItHandedOutAny) {
  // A pass that has handed out nothing stands before every place, so whatever the kind, a dish
  // added then is behind it, and handed out: whether the menu held a dish already, or was empty
  // and hasNext() has answered.
  struct Start {
    std::vector<std::string> before;
    const char* when;
  };
  for (const Start& start : {Start{{"Pancakes"}, "once createIterator() had begun the pass"},
                             Start{{}, "to an empty menu once hasNext() had answered"}}) {
    TypeParam menu;
    if (!TestFixture::addAll(menu, start.before)) {
      return;
    }
    const std::unique_ptr<MenuIterator> iterator = TestFixture::startPass(menu);
    if (!iterator) {
      return;
    }
    if (start.before.empty()) {
      static_cast<void>(iterator->hasNext());
    }
    if (!TestFixture::addAll(menu, {"Waffles"})) {
      return;
    }
    const std::string added = std::string("Waffles was added ") + start.when;
    const FollowedPass pass = TestFixture::follow(*iterator, "after " + added);
    std::vector<std::string> expected = start.before;
    expected.emplace_back("Waffles");
    if (std::multiset<std::string>(pass.names.begin(), pass.names.end()) !=
        std::multiset<std::string>(expected.begin(), expected.end())) {
      PROMISE_BROKEN(added + ", and the pass handed out " + inProse(pass.names));
    }
  }
}

// A step of a pass with items added during it: add a dish, or take the next item (null past the
// end).
struct PassStep {
  const char* addName;  // null for a call of next()
};

constexpr PassStep add(const char* name) { return {name}; }
constexpr PassStep kNext = {nullptr};

// The steps in words: "Waffles added, next(), next()".
inline std::string inWords(const std::vector<PassStep>& steps) {
  std::string text;
  for (const PassStep& step : steps) {
    text += (text.empty() ? "" : ", ") +
            (step.addName != nullptr ? std::string(step.addName) + " added" : "next()");
  }
  return text;
}

// Orders in which a dish lands before, on or after the place a pass has reached. In the diner
// "BBQ chicken" takes place 3, "Chicken-fried Steak" 8, "Chicken ToGo" 1 and "Rib-eye Special" 12.
inline const std::vector<std::vector<PassStep>> kPassScripts = {
    {add("BBQ chicken"), add("Chicken-fried Steak"), kNext, add("Chicken ToGo"), kNext, kNext,
     kNext},
    {add("Chicken-fried Steak"), kNext, kNext, add("BBQ chicken"), kNext, kNext},
    {add("BBQ chicken"), kNext, add("Rib-eye Special"), add("Chicken-fried Steak"), kNext, kNext,
     kNext},
    {kNext, add("Rib-eye Special"), kNext, kNext},
};

TYPED_TEST_P(MenuPromises, NoPassHandsOutADishTwiceOrSkipsOneItStartedWith) {
  for (const std::vector<PassStep>& script : kPassScripts) {
    const std::string steps = "in the pass \"" + inWords(script) + "\"";
    TypeParam menu;
    std::unique_ptr<MenuIterator> iterator;
    std::vector<std::string> atStart;
    std::vector<std::string> handedOut;
    for (const PassStep& step : script) {
      if (step.addName != nullptr) {
        if (!TestFixture::addAll(menu, {step.addName})) {
          return;
        }
        if (!iterator) {
          atStart.emplace_back(step.addName);
        }
        continue;
      }
      if (!iterator) {
        // What the pass must hand out: every dish added so far, and every dish a pass begun
        // now hands out.
        for (std::string& name : TestFixture::passOver(menu, steps).names) {
          atStart.push_back(std::move(name));
        }
        iterator = TestFixture::startPass(menu);
        if (!iterator) {
          return;
        }
      }
      const bool more = iterator->hasNext();
      const MenuItem* item = iterator->next();
      if ((item != nullptr) != more) {
        PROMISE_BROKEN(steps + ", hasNext() answered " + (more ? "true" : "false") +
                       " and next() then handed out " +
                       (item != nullptr ? std::string(item->getName()) : "null"));
        return;
      }
      if (item != nullptr) {
        handedOut.emplace_back(item->getName());
      }
    }
    if (iterator->hasNext()) {
      PROMISE_BROKEN(steps + ", the pass had not ended after its last next()");
    }
    std::vector<std::string> faults;
    const std::multiset<std::string> times(handedOut.begin(), handedOut.end());
    for (const std::string& name : std::set<std::string>(handedOut.begin(), handedOut.end())) {
      if (times.count(name) > 1) {
        faults.push_back("handed out " + name +
                         (times.count(name) == 2 ? " twice" : " more than twice"));
      }
    }
    std::vector<std::string> skipped;
    for (const std::string& name : std::set<std::string>(atStart.begin(), atStart.end())) {
      if (times.count(name) == 0) {
        skipped.push_back(name);
      }
    }
    if (!skipped.empty()) {
      faults.push_back("never handed out " + inProse(skipped) +
                       (skipped.size() == 1 ? ", which was" : ", which were") +
                       " there when it began");
    }
    if (!faults.empty()) {
      PROMISE_BROKEN(steps + ", the pass " + inProse(faults));
    }
  }
}

TYPED_TEST_P(MenuPromises, RangeForWalksTheSamePassAsTheIterator) {
  const std::vector<std::string> added = {"Rib-eye Special", "BBQ chicken", "Chicken-fried Steak"};
  if (!this->addAll(this->menu, added)) {
    return;
  }
  std::vector<std::string> names;
  for (MenuItem& item : itemsOf(this->menu)) {
    if (names.size() == this->kPassLimit) {
      PROMISE_BROKEN("after 3 dishes were added, the range-for did not end after " +
                     dishes(names.size()) + ", and was cut off there");
      return;
    }
    names.emplace_back(item.getName());
  }
  const FollowedPass pass = this->passOver(this->menu, "after 3 dishes were added");
  if (names != pass.names) {
    PROMISE_BROKEN("after 3 dishes were added, the range-for handed out " + inProse(names) +
                   "; the iterator's pass, " + inProse(pass.names));
  } else if (names.size() != added.size()) {
    PROMISE_BROKEN(
        "after 3 dishes were added, the range-for and the iterator's pass both handed "
        "out " +
        inProse(names));
  }
}

TYPED_TEST_P(MenuPromises, EmptyMenuIsAnEmptyRange) {
  const ItemRange items = itemsOf(this->menu);
  if (!(items.begin() == items.end())) {
    PROMISE_BROKEN("the range of a new menu does not begin at its end");
  }
}

TYPED_TEST_P(MenuPromises, IsDestroyedOnASmallStack) {
  // A destructor that left each item to destroy the next would recurse once per item. A compiler
  // may fold a few items into each frame of that recursion, so the stack is a quarter of the usual
  // small one: ten thousand items would still overflow it. A menu with a limit takes what it holds.
  constexpr std::size_t kStackBytes = kSmallStackBytes / 4;
  onSmallStack(
      [] {
        constexpr int kItems = 10'000;
        auto menu = std::make_unique<TypeParam>();
        for (int i = 0; i < kItems && menu->addItem(makeItem("Dish " + std::to_string(i))); ++i) {
        }
        menu.reset();
      },
      kStackBytes);
}

REGISTER_TYPED_TEST_SUITE_P(MenuPromises, StaysWhereItWasMade, NewMenuHandsOutNothing,
                            NextPastTheEndReturnsNull, HandsOutEveryItemOnce,
                            StoresACopyOfTheRecord, HasNextHandsNothingOut, NextPastTheEndStaysPut,
                            HoldsAsManyDishesAsItsCapacity,
                            HandedOutItemStaysWhereItIsAsTheMenuGrows, IteratorsAreIndependent,
                            HandsOutADishAddedBeforeItHandedOutAny,
                            NoPassHandsOutADishTwiceOrSkipsOneItStartedWith,
                            RangeForWalksTheSamePassAsTheIterator, EmptyMenuIsAnEmptyRange,
                            IsDestroyedOnASmallStack);

#endif  // TESTS_MENU_CONTRACT_H
