/*
 * Checks that the cafe menu stops at its fixed capacity and that its numbered places and its
 * iterator show the same records.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "menus/CafeMenu.h"
#include "tests/TestSupport.h"

namespace {

TEST(CafeMenu, HoldsTwentyItemsAndRefusesTheTwentyFirst) {
  CafeMenu menu;
  std::vector<std::string> added;
  for (int i = 0; i < 20; ++i) {
    added.push_back("Dish " + std::to_string(i));
    ASSERT_TRUE(menu.addItem(makeItem(added.back()))) << added.back();
  }
  EXPECT_FALSE(menu.addItem(makeItem("One too many")));
  EXPECT_FALSE(menu.addItem(makeItem("Two too many")));
  // Both refusals must leave the twenty dishes and their order as they were.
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
  ASSERT_EQ(pass.size(), 2U);
  // Addresses are compared, not names, so a copy with equal contents would fail.
  EXPECT_EQ(&menu.itemInPlace(0), pass[0]) << "a place is the very record the iterator hands out";
  EXPECT_EQ(&menu.itemInPlace(1), pass[1]);
  // Places 2 to 19 are past the count but can still be read: each holds an item named "Unknown".
  for (std::size_t place = 2; place < CafeMenu::kCapacity; ++place) {
    EXPECT_STREQ(menu.itemInPlace(place).getName(), "Unknown") << "place " << place;
  }
}

}  // namespace
