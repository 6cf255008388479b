// What every menu promises through the Menu and MenuIterator interfaces, whatever its storage, and
// a menu inside a tree of groups promises the same. Every test here runs on every type of
// MenuTypes, the one list: a new kind of menu joins them all by being added to it. What one kind
// alone does (its limit, its order, what its iterator tells of its place) is pinned in that kind's
// own tests, and what it does with a dish added during a pass in tests/AddedDuringAPassTest.cpp.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "menus/MenuKinds.h"
#include "model/ItemRange.h"
#include "model/MenuGroup.h"
#include "tests/GroupAround.h"
#include "tests/SmallStack.h"
#include "tests/TestSupport.h"

namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::Ne;
using testing::Pointee;
using testing::Property;
using testing::StrEq;
using testing::UnorderedElementsAre;

// Every kind of menu alone, then each inside a tree of groups.
template <typename Kinds>
struct AloneAndInATree;
template <typename... Menus>
struct AloneAndInATree<KindList<Menus...>> {
  using Types = testing::Types<Menus..., GroupAround<Menus>...>;
};

using MenuTypes = AloneAndInATree<MenuKinds>::Types;

template <typename MenuType>
class MenuContract : public testing::Test {
 protected:
  MenuType menu;
};

TYPED_TEST_SUITE(MenuContract, MenuTypes, TypeIndex);

TYPED_TEST(MenuContract, StaysWhereItWasMade) {
  // Its iterators and the items they hand out point into it (StaysInPlace, model/Menu.h).
  static_assert(!std::is_copy_constructible_v<TypeParam> && !std::is_copy_assignable_v<TypeParam>);
  static_assert(!std::is_move_constructible_v<TypeParam> && !std::is_move_assignable_v<TypeParam>);
}

TYPED_TEST(MenuContract, NewMenuHandsOutNothing) {
  const std::unique_ptr<MenuIterator> iterator = this->menu.createIterator();
  ASSERT_NE(iterator, nullptr);
  EXPECT_FALSE(iterator->hasNext());
  EXPECT_EQ(iterator->next(), nullptr);
  EXPECT_EQ(iterator->next(), nullptr);
}

TYPED_TEST(MenuContract, StoresACopyOfTheRecord) {
  MenuItem record = makeItem("Flapjacks", "Short stack", 2.5, true);
  ASSERT_TRUE(this->menu.addItem(record));
  record.setName("Changed");
  record.setDescription("Changed too");
  record.setPrice(9.0);
  record.setVegetarian(false);

  EXPECT_THAT(
      itemsInPass(this->menu),
      ElementsAre(AllOf(Ne(&record),
                        Pointee(AllOf(Property(&MenuItem::getName, StrEq("Flapjacks")),
                                      Property(&MenuItem::getDescription, StrEq("Short stack")),
                                      Property(&MenuItem::getPrice, 2.5),
                                      Property(&MenuItem::isVegetarian, true))))));
}

TYPED_TEST(MenuContract, HandsOutEveryItemOnce) {
  for (const char* name : {"Alpha one", "Bravo two", "Charlie three"}) {
    ASSERT_TRUE(this->menu.addItem(makeItem(name)));
  }
  EXPECT_THAT(namesInPass(this->menu),
              UnorderedElementsAre("Alpha one", "Bravo two", "Charlie three"));
}

TYPED_TEST(MenuContract, HasNextHandsNothingOut) {
  for (const char* name : {"Alpha one", "Bravo two"}) {
    ASSERT_TRUE(this->menu.addItem(makeItem(name)));
  }
  const std::unique_ptr<MenuIterator> iterator = this->menu.createIterator();
  std::vector<std::string> names;
  for (int item = 0; item < 2; ++item) {
    for (int call = 1; call <= 3; ++call) {
      ASSERT_TRUE(iterator->hasNext()) << "call " << call << " before item " << item;
    }
    names.emplace_back(iterator->next()->getName());
  }
  EXPECT_FALSE(iterator->hasNext());
  EXPECT_EQ(names, namesInPass(this->menu));
}

TYPED_TEST(MenuContract, NextPastTheEndReturnsNull) {
  ASSERT_TRUE(this->menu.addItem(makeItem("Alpha one")));
  const std::unique_ptr<MenuIterator> iterator = this->menu.createIterator();
  ASSERT_TRUE(iterator->hasNext());
  ASSERT_NE(iterator->next(), nullptr);
  for (int call = 1; call <= 3; ++call) {
    EXPECT_FALSE(iterator->hasNext()) << "after " << call << " calls past the end";
    EXPECT_EQ(iterator->next(), nullptr) << "call " << call << " past the end";
  }
}

// Past the end, next() stays put: the rest of a pass after a dish is added is the same whether or
// not the pass was asked past its end first.
TYPED_TEST(MenuContract, NextPastTheEndStaysPut) {
  const auto restAfterAdding = [](int callsPastTheEnd) {
    TypeParam menu;
    EXPECT_TRUE(menu.addItem(makeItem("Alpha one")));
    const std::unique_ptr<MenuIterator> iterator = menu.createIterator();
    EXPECT_NE(iterator->next(), nullptr);
    for (int call = 0; call < callsPastTheEnd; ++call) {
      EXPECT_EQ(iterator->next(), nullptr);
    }
    EXPECT_TRUE(menu.addItem(makeItem("Beta two")));
    return restOfPass(*iterator);
  };
  EXPECT_EQ(restAfterAdding(3), restAfterAdding(0));
}

// A kind with a capacity holds that many dishes and refuses the next; one without takes any number.
TYPED_TEST(MenuContract, HoldsAsManyDishesAsItsCapacity) {
  constexpr std::size_t kCapacity = capacityOf<TypeParam>();
  constexpr std::size_t kDishes = kCapacity != 0 ? kCapacity : 100;
  for (std::size_t dish = 0; dish < kDishes; ++dish) {
    ASSERT_TRUE(this->menu.addItem(makeItem("Dish " + std::to_string(dish)))) << dish;
  }
  EXPECT_EQ(this->menu.addItem(makeItem("One more")), kCapacity == 0);
}

TYPED_TEST(MenuContract, HandedOutItemStaysWhereItIsAsTheMenuGrows) {
  ASSERT_TRUE(this->menu.addItem(makeItem("Alpha one")));
  const std::vector<MenuItem*> before = itemsInPass(this->menu);
  ASSERT_EQ(before.size(), 1U);
  // Up to the kind's capacity, or 20 dishes for a kind with no bound: storage that moves its items
  // as it grows would move this one.
  constexpr std::size_t kDishes = capacityOf<TypeParam>() != 0 ? capacityOf<TypeParam>() : 20;
  for (std::size_t i = 1; i < kDishes; ++i) {
    ASSERT_TRUE(this->menu.addItem(makeItem("Bravo " + std::to_string(i)))) << i;
  }
  const std::vector<MenuItem*> after = itemsInPass(this->menu);
  EXPECT_THAT(after, testing::Contains(before[0])) << "the item handed out first has moved";
  EXPECT_STREQ(before[0]->getName(), "Alpha one");
}

TYPED_TEST(MenuContract, IteratorsAreIndependent) {
  ASSERT_TRUE(this->menu.addItem(makeItem("Alpha one")));
  ASSERT_TRUE(this->menu.addItem(makeItem("Bravo two")));
  const std::unique_ptr<MenuIterator> first = this->menu.createIterator();
  ASSERT_TRUE(first->hasNext());
  MenuItem* firstItem = first->next();

  const std::unique_ptr<MenuIterator> second = this->menu.createIterator();
  ASSERT_TRUE(second->hasNext());
  EXPECT_EQ(second->next(), firstItem);
  ASSERT_TRUE(first->hasNext());
  EXPECT_NE(first->next(), firstItem);
}

// A step of a pass with items added during it: add a dish, or take the next item (null past the
// end).
struct PassStep {
  const char* addName;  // null for a call of next()
};

constexpr PassStep add(const char* name) { return {name}; }
constexpr PassStep kNext = {nullptr};

struct PassScript {
  const char* label;
  std::vector<PassStep> steps;
};

// Orders in which a dish lands before, on or after the place a pass has reached. In the diner
// "BBQ chicken" takes place 3, "Chicken-fried Steak" 8, "Chicken ToGo" 1 and "Rib-eye Special" 12.
const std::vector<PassScript> kPassScripts = {
    {"AddedBeforeTheCurrentPlace",
     {add("BBQ chicken"), add("Chicken-fried Steak"), kNext, add("Chicken ToGo"), kNext, kNext,
      kNext}},
    {"AddedAfterThePassEnded",
     {add("Chicken-fried Steak"), kNext, kNext, add("BBQ chicken"), kNext, kNext}},
    {"AddedAheadOfThePass",
     {add("BBQ chicken"), kNext, add("Rib-eye Special"), add("Chicken-fried Steak"), kNext, kNext,
      kNext}},
    {"AddedIntoAnEmptyPass", {kNext, add("Rib-eye Special"), kNext, kNext}},
};

TYPED_TEST(MenuContract, NoPassHandsOutADishTwiceOrSkipsOneItStartedWith) {
  for (const PassScript& script : kPassScripts) {
    SCOPED_TRACE(script.label);
    TypeParam menu;
    std::unique_ptr<MenuIterator> iterator;
    std::vector<std::string> atStart;
    std::vector<std::string> handedOut;
    for (const PassStep& step : script.steps) {
      if (step.addName != nullptr) {
        ASSERT_TRUE(menu.addItem(makeItem(step.addName)));
        continue;
      }
      if (!iterator) {
        atStart = namesInPass(menu);
        iterator = menu.createIterator();
      }
      const bool more = iterator->hasNext();
      const MenuItem* item = iterator->next();
      ASSERT_EQ(item != nullptr, more) << "hasNext() disagrees with next()";
      if (item != nullptr) {
        handedOut.emplace_back(item->getName());
      }
    }
    EXPECT_FALSE(iterator->hasNext()) << "the script must walk its pass to the end";
    const std::set<std::string> distinct(handedOut.begin(), handedOut.end());
    EXPECT_EQ(distinct.size(), handedOut.size())
        << "a dish was handed out twice: " << testing::PrintToString(handedOut);
    EXPECT_THAT(handedOut, testing::IsSupersetOf(atStart))
        << "a dish that was there when the pass began was not handed out";
  }
}

TYPED_TEST(MenuContract, RangeForWalksTheSamePassAsTheIterator) {
  for (const char* name : {"Rib-eye Special", "BBQ chicken", "Chicken-fried Steak"}) {
    ASSERT_TRUE(this->menu.addItem(makeItem(name)));
  }
  std::vector<std::string> names;
  for (MenuItem& item : itemsOf(this->menu)) {
    names.emplace_back(item.getName());
  }
  EXPECT_EQ(names, namesInPass(this->menu));
  EXPECT_EQ(names.size(), 3U);
}

TYPED_TEST(MenuContract, EmptyMenuIsAnEmptyRange) {
  const ItemRange items = itemsOf(this->menu);
  EXPECT_TRUE(items.begin() == items.end());
}

TYPED_TEST(MenuContract, IsDestroyedOnASmallStack) {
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

}  // namespace
