/*
 * Checks a menu kept as a linked list: one test compares the records its nodes show with those an
 * iterator hands out, and the rest is tables of cases for parameterised suites shared with other
 * tests. The suites hold the checks, so a change to the list's order or to how its iterator walks
 * shows up here in the expected values.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "app/DemoMenus.h"
#include "menus/PancakehouseMenu.h"
#include "tests/AddedDuringAPass.h"
#include "tests/DemoComponent.h"
#include "tests/IteratorSteps.h"
#include "tests/TestSupport.h"

namespace {

TEST(PancakehouseMenu, ShowsItsNodesFromTheHead) {
  PancakehouseMenu menu;
  EXPECT_THAT(menu.nodes(), testing::IsEmpty());
  for (const char* name : {"Stack", "Waffle"}) {
    ASSERT_TRUE(menu.addItem(makeItem(name)));
  }
  const std::vector<MenuItem*> pass = itemsInPass(menu);
  // at() throws when the pass gave fewer than two dishes, so a short pass fails the test instead
  // of reading outside the vector.
  EXPECT_THAT(menu.nodes(), testing::ElementsAre(pass.at(0), pass.at(1)))
      << "a node holds the very record the iterator hands out";
}

INSTANTIATE_TEST_SUITE_P(
    PancakehouseMenu, DishAddedAfterTheEnd,
    testing::Values(AddedCase::of<PancakehouseMenu>("AtTheEndOfTheList", "BBQ chicken",
                                                    "Rib-eye Special", {"Rib-eye Special"})),
    ByLabel());

INSTANTIATE_TEST_SUITE_P(
    PancakehouseMenu, IteratorSteps,
    testing::Values(
        StepCase{"OfThree",
                 [] {
                   // The expected values are running totals: two calls at each of positions 0, 1
                   // and 2 add 1, 2 and 3 steps a call, giving 1, 2, 4, 6, 9, 12, and two calls at
                   // the end add 3 each, giving 15 and 18.
                   return menuOf<PancakehouseMenu>({"Stack", "Waffle", "Crepe"});
                 },
                 "each call at position k walks k + 1 nodes from the head, and at the end the n "
                 "there are",
                 {1, 2, 4, 6, 9, 12, 15, 18}},
        StepCase{"Empty",
                 [] { return menuOf<PancakehouseMenu>({}); },
                 "an empty list has no node to walk",
                 {0, 0}}),
    ByLabel());

INSTANTIATE_TEST_SUITE_P(PancakehouseMenu, DemoComponent,
                         testing::Values(DemoComponentCase{
                             "InInsertionOrder",
                             makePancakehouseMenu,
                             {"Stack-O-3", "Sausage Stack", "Bacon Stack", "Bacon-Eggs-Toast",
                              "Sausage-Eggs-Toast", "Big Breakfast"}}),
                         ByLabel());

}  // namespace
