/*
 * Checks CafeMenu in two ways: tests of its own fill it to capacity and look at its places one by
 * one, and cases made here feed parameterized suites shared with other kinds of menu. Those suites
 * keep their checks elsewhere, so a case here gives only the inputs and the expected result.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/DemoMenus.h"
#include "menus/CafeMenu.h"
#include "tests/AddedDuringAPass.h"
#include "tests/DemoComponent.h"
#include "tests/IteratorSteps.h"
#include "tests/StoragePlaces.h"
#include "tests/TestSupport.h"

namespace {

TEST(CafeMenu, HoldsTwentyItemsAndRefusesTheTwentyFirst) {
  CafeMenu menu;
  std::vector<std::string> added;
  for (int i = 0; i < 20; ++i) {
    added.push_back("Dish " + std::to_string(i));
    // The name is already in the expected list, so a refusal has to stop the test here.
    ASSERT_TRUE(menu.addItem(makeItem(added.back()))) << added.back();
  }
  EXPECT_FALSE(menu.addItem(makeItem("One too many")));
  // A second refusal shows that the first one freed no room; neither may change the count or the
  // pass.
  EXPECT_FALSE(menu.addItem(makeItem("Two too many")));
  EXPECT_EQ(namesInPass(menu), added);
  EXPECT_EQ(menu.count(), 20U);
  EXPECT_EQ(CafeMenu::kCapacity, 20U);
}

TEST(CafeMenu, ShowsEachPlaceWithTheCountOfThoseInUse) {
  CafeMenu menu;
  EXPECT_EQ(menu.count(), 0U);
  ASSERT_TRUE(menu.addItem(makeItem("Soup", "Hot", 2.0, true)));
  ASSERT_TRUE(menu.addItem(makeItem("Salad")));
  EXPECT_EQ(menu.count(), 2U);
  const std::vector<MenuItem*> pass = itemsInPass(menu);
  // Stops the test before pass[0] and pass[1] could be read out of range.
  ASSERT_EQ(pass.size(), 2U);
  EXPECT_EQ(&menu.itemInPlace(0), pass[0]) << "a place is the very record the iterator hands out";
  EXPECT_EQ(&menu.itemInPlace(1), pass[1]);
  // Places 2 to 19 already hold a record, with the default name, though only two dishes were
  // added.
  for (std::size_t place = 2; place < CafeMenu::kCapacity; ++place) {
    EXPECT_STREQ(menu.itemInPlace(place).getName(), "Unknown") << "place " << place;
  }
}

// The pass ends at position 1 with a count of 1; adding the second dish makes the count 2, so the
// same iterator goes on and hands out that dish alone.
INSTANTIATE_TEST_SUITE_P(CafeMenu, DishAddedAfterTheEnd,
                         testing::Values(AddedCase::of<CafeMenu>("AfterTheCount", "BBQ chicken",
                                                                 "Rib-eye Special",
                                                                 {"Rib-eye Special"})),
                         ByLabel());

// The figures are a running total: one comparison more at each call, up to 6.
INSTANTIATE_TEST_SUITE_P(
    CafeMenu, IteratorSteps,
    testing::Values(StepCase{
        "OfTwo",
        [] {
          return menuOf<CafeMenu>({"Soup", "Salad"});
        },
        "each call compares the position with the count once, next() through hasNext()",
        {1, 2, 3, 4, 5, 6}}),
    ByLabel());

INSTANTIATE_TEST_SUITE_P(CafeMenu, PlaceOutside,
                         testing::Values(PlaceCase::of("ItemInPlace", &CafeMenu::itemInPlace,
                                                       "CafeMenu")),
                         ByLabel());

// The whole list is compared in order, so a dish added to, dropped from or moved in makeCafeMenu
// needs the same change here.
INSTANTIATE_TEST_SUITE_P(CafeMenu, DemoComponent,
                         testing::Values(DemoComponentCase{
                             "InInsertionOrder",
                             makeCafeMenu,
                             {"Double Burger Basket", "Chicken Finger Basket", "Portabella Burger",
                              "Chef's Salad", "Fish Sandwich", "Steak Sandwich"}}),
                         ByLabel());

}  // namespace
