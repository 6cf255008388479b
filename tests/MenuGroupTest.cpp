/*
 * Exercises MenuGroup as a tree that owns its children: the order in which a pass hands out
 * dishes, what add() and child() refuse, and how a pass copes when the tree changes under it.
 * Trees are built from the bottom up, because add() takes over a unique_ptr; a test that needs a
 * child later keeps a raw pointer taken before the move. Passes are drained by namesInPass() or
 * restOfPass(), or stepped by hand where the moment of a change matters. The last two tests build
 * very deep trees and run them on a small stack.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <new>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "menus/CafeMenu.h"
#include "menus/DinerMenu.h"
#include "menus/PancakehouseMenu.h"
#include "model/MenuGroup.h"
#include "tests/SmallStack.h"
#include "tests/TestSupport.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StrEq;
using testing::ThrowsMessage;

// Adds one dish per name, in the order given. A refused addItem() is reported with the dish's name
// but does not stop the build: the ASSERT_ macros return without a value, so they cannot be used
// in a function that returns one.
template <typename MenuType>
std::unique_ptr<MenuType> menuOf(std::initializer_list<const char*> names) {
  auto menu = std::make_unique<MenuType>();
  for (const char* name : names) {
    EXPECT_TRUE(menu->addItem(makeItem(name))) << name;
  }
  return menu;
}

// Puts the dish under a unique_ptr, the form in which a group takes a child, so that a single dish
// can stand in a group with no menu around it.
std::unique_ptr<MenuItem> dish(const char* name) {
  return std::make_unique<MenuItem>(makeItem(name));
}

TEST(MenuGroup, HandsOutEveryDishDepthFirstInTheOrderAdded) {
  // All: pancakes, Lunch (cafe, Empty, Desserts (a dish, a generic Menu), diner), a dish.
  auto desserts = std::make_unique<MenuGroup>("Desserts");
  desserts->add(dish("Pie"));
  // A generic Menu gives a null iterator, so the pass must step over this child instead of calling
  // hasNext() on it.
  desserts->add(std::make_unique<Menu>());
  auto lunch = std::make_unique<MenuGroup>("Lunch");
  lunch->add(menuOf<CafeMenu>({"Burger", "Salad"}));
  lunch->add(std::make_unique<MenuGroup>("Empty"));
  lunch->add(std::move(desserts));
  lunch->add(menuOf<DinerMenu>({"Rib-eye Special", "BBQ chicken"}));
  MenuGroup all("All");
  all.add(menuOf<PancakehouseMenu>({"Stack", "Waffle"}));
  all.add(std::move(lunch));
  all.add(dish("Soup"));

  // Begins after the tree is built, so the text holds only what the pass itself causes to be
  // written.
  const CoutCapture capture;
  // The diner's two dishes come out in the opposite order to the one they were added in: the group
  // keeps the order of its children, but inside a child the order is that of the child's own
  // iterator.
  EXPECT_THAT(namesInPass(all), ElementsAre("Stack", "Waffle", "Burger", "Salad", "Pie",
                                            "BBQ chicken", "Rib-eye Special", "Soup"));
  EXPECT_EQ(capture.text(), "Oops!  It thinks I'm a generic Menu.\n")
      << "the generic Menu is asked for its iterator once and gives no dish";
}

TEST(MenuGroup, EmptyGroupsHandOutNothing) {
  MenuGroup outer("outer");
  outer.add(std::make_unique<MenuGroup>("inner"));
  // outer does have a child, so hasNext() cannot answer from the child count alone; it has to look
  // into inner to find that there is no dish.
  const std::unique_ptr<MenuIterator> iterator = outer.createIterator();
  EXPECT_FALSE(iterator->hasNext());
  EXPECT_EQ(iterator->next(), nullptr);
  MenuGroup alone("alone");
  EXPECT_THAT(namesInPass(alone), IsEmpty());
}

TEST(MenuGroup, RefusesANullChildAndStaysAsItWas) {
  MenuGroup group("Lunch");
  group.add(dish("Soup"));
  EXPECT_THAT(
      [&] { group.add(std::unique_ptr<Menu>()); },
      ThrowsMessage<std::invalid_argument>(StrEq("MenuGroup \"Lunch\" was given a null child")));
  // The check has to come before the child is stored: a stored null would make the count 2 and be
  // met by every later pass.
  EXPECT_EQ(group.childCount(), 1U);
  EXPECT_THAT(namesInPass(group), ElementsAre("Soup"));
}

TEST(MenuGroup, RefusesToHoldItselfAndTheCallerKeepsIt) {
  auto group = std::make_unique<MenuGroup>("Lunch");
  group->add(dish("Soup"));
  // The call goes through this pointer because group itself is the argument, and the check after
  // the refusal needs an address to compare with.
  MenuGroup* const self = group.get();
  EXPECT_THAT(
      [&] { self->add(std::move(group)); },
      ThrowsMessage<std::invalid_argument>(StrEq("MenuGroup \"Lunch\" cannot hold itself")));
  // std::move() is only a cast; group is emptied when something moves from it. If add() did that
  // before refusing, the group would be destroyed as the exception unwinds and group would be
  // null. ASSERT stops the test then, since the next lines dereference it.
  ASSERT_EQ(group.get(), self) << "the caller no longer owns the group it offered";
  EXPECT_EQ(group->childCount(), 1U);
  EXPECT_THAT(namesInPass(*group), ElementsAre("Soup"));
}

// The top of a tree offered to a group inside it, one or two levels down: the tree would own
// itself.
struct GroupAboveCase {
  const char* label;
  // 1 offers root to middle; any other value offers it to inner.
  int levelsDown;
  // The whole text of the exception: the group that refuses comes first, the group offered second.
  const char* message;

  // GoogleTest finds this through argument-dependent lookup and prints the label where it would
  // otherwise dump the bytes of the struct.
  friend void PrintTo(const GroupAboveCase& c, std::ostream* os) { *os << c.label; }
};

class GroupAbove : public testing::TestWithParam<GroupAboveCase> {};

TEST_P(GroupAbove, IsRefusedAndTheCallerKeepsIt) {
  // root holds middle and a dish; middle holds inner, which holds a dish.
  auto innerOwned = std::make_unique<MenuGroup>("inner");
  // Taken before innerOwned is moved from. It stays valid afterwards, because moving a unique_ptr
  // passes on the ownership and leaves the group at its address.
  MenuGroup* const inner = innerOwned.get();
  inner->add(dish("Soup"));
  auto middleOwned = std::make_unique<MenuGroup>("middle");
  MenuGroup* const middle = middleOwned.get();
  middle->add(std::move(innerOwned));
  auto root = std::make_unique<MenuGroup>("root");
  MenuGroup* const top = root.get();
  root->add(std::move(middleOwned));
  root->add(dish("Tart"));

  MenuGroup* const holder = GetParam().levelsDown == 1 ? middle : inner;
  EXPECT_THAT([&] { holder->add(std::move(root)); },
              ThrowsMessage<std::invalid_argument>(StrEq(GetParam().message)));
  ASSERT_EQ(root.get(), top) << "the caller no longer owns the tree it offered";
  // Had the holder taken root, its count would be 2. Both groups are checked in both cases, so the
  // one that was not asked is shown to be unchanged too.
  EXPECT_EQ(middle->childCount(), 1U);
  EXPECT_EQ(inner->childCount(), 1U);
  // A loop left behind would show here: the pass would come from root through middle back to root
  // and not end.
  EXPECT_THAT(namesInPass(*root), ElementsAre("Soup", "Tart"));
}

INSTANTIATE_TEST_SUITE_P(
    MenuGroup, GroupAbove,
    testing::Values(
        GroupAboveCase{"OneLevelDown", 1,
                       "MenuGroup \"middle\" cannot hold \"root\", a group it is inside"},
        GroupAboveCase{"TwoLevelsDown", 2,
                       "MenuGroup \"inner\" cannot hold \"root\", a group it is inside"}),
    ByLabel());

TEST(MenuGroup, ChildOutsideTheGroupIsRefused) {
  MenuGroup group("Lunch");
  group.add(dish("Soup"));
  // A const reference can reach only a const child(), so the lookup and the refusal are checked
  // for read-only callers as well.
  const MenuGroup& readOnly = group;
  EXPECT_EQ(group.child(0).describe(), "MenuItem: Soup");
  EXPECT_EQ(readOnly.child(0).describe(), "MenuItem: Soup");
  // Index 1 is the first one past the end, since the only child has index 0. The message gives the
  // index asked for and then the count.
  const char* const refusal = "MenuGroup \"Lunch\" has no child 1 (it has 1)";
  EXPECT_THAT([&] { (void)group.child(1); }, ThrowsMessage<std::out_of_range>(StrEq(refusal)));
  EXPECT_THAT([&] { (void)readOnly.child(1); }, ThrowsMessage<std::out_of_range>(StrEq(refusal)))
      << "through a const group";
}

TEST(MenuGroup, ChildAddedDuringAPassIsWalkedUnlessThePassLeftItsGroup) {
  auto innerOwned = std::make_unique<MenuGroup>("inner");
  MenuGroup* inner = innerOwned.get();
  inner->add(dish("First"));
  MenuGroup outer("outer");
  outer.add(std::move(innerOwned));
  outer.add(dish("Second"));

  const std::unique_ptr<MenuIterator> iterator = outer.createIterator();
  ASSERT_TRUE(iterator->hasNext());
  EXPECT_STREQ(iterator->next()->getName(), "First");
  // inner's only dish has been handed out, but next() did not leave the group. The following
  // hasNext() looks at inner again and finds this dish before it goes on to Second.
  inner->add(dish("Into the group being walked"));
  ASSERT_TRUE(iterator->hasNext());
  EXPECT_STREQ(iterator->next()->getName(), "Into the group being walked");
  ASSERT_TRUE(iterator->hasNext());
  EXPECT_STREQ(iterator->next()->getName(), "Second");
  // To reach Second the pass had to leave inner, and it does not go back.
  inner->add(dish("Into a group left behind"));
  EXPECT_FALSE(iterator->hasNext());
  EXPECT_EQ(iterator->next(), nullptr);
  // A false answer from hasNext() is not final: outer is still being walked, so a child added to
  // it is found.
  outer.add(dish("Into the outermost group"));
  ASSERT_TRUE(iterator->hasNext()) << "the pass never leaves the outermost group";
  EXPECT_STREQ(iterator->next()->getName(), "Into the outermost group");
  EXPECT_FALSE(iterator->hasNext());
}

// A component whose first createIterator() throws, as an allocation that finds no memory does;
// the next ones work.
class FailsOnce : public Menu {
 public:
  std::unique_ptr<MenuIterator> createIterator() override {
    if (!failed_) {
      // Set before the throw, because nothing after the throw runs; otherwise every call would
      // fail.
      failed_ = true;
      throw std::bad_alloc();
    }
    return soup_.createIterator();
  }

 private:
  // The iterator hands out the address of this member, so the component has to outlive the pass.
  // The group that owns it sees to that.
  MenuItem soup_ = makeItem("Soup");
  bool failed_ = false;
};

TEST(MenuGroup, ChildWhoseIteratorCouldNotBeMadeIsWalkedWhenThePassCarriesOn) {
  MenuGroup group("Lunch");
  group.add(std::make_unique<FailsOnce>());
  group.add(dish("Tart"));
  const std::unique_ptr<MenuIterator> iterator = group.createIterator();
  // Making the group's iterator did not throw. The child is asked for its own iterator only when
  // the pass first looks for a dish, so the failure comes out of hasNext().
  EXPECT_THROW((void)iterator->hasNext(), std::bad_alloc);
  EXPECT_THAT(restOfPass(*iterator), ElementsAre("Soup", "Tart"))
      << "the pass moved past the child before its iterator existed";
}

TEST(MenuGroup, DishAddedToAChildLeftForAnEmptyGroupIsNotHandedOut) {
  auto cafeOwned = menuOf<CafeMenu>({"Soup"});
  CafeMenu* cafe = cafeOwned.get();
  MenuGroup group("Lunch");
  group.add(std::move(cafeOwned));
  group.add(std::make_unique<MenuGroup>("Empty"));

  const std::unique_ptr<MenuIterator> iterator = group.createIterator();
  ASSERT_TRUE(iterator->hasNext());
  EXPECT_STREQ(iterator->next()->getName(), "Soup");
  // Not a mere query: looking for the next dish moves the pass beyond the spent cafe, and the
  // false answer does not undo that.
  EXPECT_FALSE(iterator->hasNext());
  ASSERT_TRUE(cafe->addItem(makeItem("Late")));
  EXPECT_FALSE(iterator->hasNext()) << "the pass took the empty group, so it left the cafe behind";
  EXPECT_EQ(iterator->next(), nullptr);
}

TEST(MenuGroup, IteratorCountsEachChildTakenAndEachGroupLeft) {
  // outer: inner (Soup), Tart. Taken: inner, Soup, Tart; left: inner. Not the dishes' own steps.
  auto inner = std::make_unique<MenuGroup>("inner");
  inner->add(dish("Soup"));
  MenuGroup outer("outer");
  outer.add(std::move(inner));
  outer.add(dish("Tart"));
  MenuGroupIterator iterator(outer);
  // Construction takes no step; children are opened only once the pass is asked for a dish.
  EXPECT_EQ(iterator.stepsTaken(), 0U);
  EXPECT_THAT(restOfPass(iterator), ElementsAre("Soup", "Tart"));
  // Three children taken and one group left make 4. The outermost group is never left, so it adds
  // nothing.
  EXPECT_EQ(iterator.stepsTaken(), 4U);
  // One frame remains at the end, that of outer, and its 2 matches the two children taken from it.
  // The frame of inner went when the pass left it.
  EXPECT_THAT(iterator.frames(), ElementsAre(testing::FieldsAre(&outer, 2U)));
}

// Wraps the chain in a new group at each turn, so building needs no recursion. The small stack of
// 256 KiB has under 3 bytes for each of the 100,000 levels, so a walk or a destructor that called
// itself once per level would overflow it.
void walkAndDestroyAChain() {
  constexpr int kDepth = 100'000;
  auto chain = std::make_unique<MenuGroup>("bottom");
  chain->add(dish("Deepest"));
  for (int level = 1; level < kDepth; ++level) {
    auto group = std::make_unique<MenuGroup>("level");
    // The move leaves chain null, so the assignment below has no old group to destroy.
    group->add(std::move(chain));
    chain = std::move(group);
  }
  // Added to the outermost group behind its child group, so it comes out only if the pass climbs
  // back up through all the levels.
  chain->add(dish("Shallowest"));
  EXPECT_THAT(namesInPass(*chain), ElementsAre("Deepest", "Shallowest"));
  chain.reset();
}

TEST(MenuGroup, ChainOfAHundredThousandGroupsIsWalkedAndDestroyed) {
  onSmallStack(walkAndDestroyAChain);
}

// Each level holds a group of one dish, the next level, and another group of one dish: the
// destructor meets groups while others still wait, so handing a group's children to another group,
// or destroying them where they stand, would recurse once per level.
void walkAndDestroyAComb() {
  constexpr int kDepth = 20'000;
  const auto groupOfOne = [](const char* name) {
    auto group = std::make_unique<MenuGroup>(name);
    group->add(dish(name));
    return group;
  };
  auto comb = groupOfOne("Bottom");
  for (int level = 1; level < kDepth; ++level) {
    auto group = std::make_unique<MenuGroup>("level");
    // The order of the three calls fixes the order of the names: every Before is met on the way
    // down, every After on the way back up.
    group->add(groupOfOne("Before"));
    group->add(std::move(comb));
    group->add(groupOfOne("After"));
    comb = std::move(group);
  }
  const std::vector<std::string> names = namesInPass(*comb);
  // The bottom gives 1 name and each of the 19,999 levels around it gives 2, so 39,999 in all,
  // which is 2 * 20,000 - 1. ASSERT, because the lines below index into the vector.
  ASSERT_EQ(names.size(), 2U * kDepth - 1);
  EXPECT_EQ(names.front(), "Before");
  // The 19,999 dishes named Before fill the indices 0 to 19,998, which puts Bottom at 19,999.
  EXPECT_EQ(names[kDepth - 1], "Bottom");
  EXPECT_EQ(names.back(), "After");
  comb.reset();
}

TEST(MenuGroup, CombOfTwentyThousandLevelsIsWalkedAndDestroyed) {
  onSmallStack(walkAndDestroyAComb);
}

}  // namespace
