#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "menus/CafeMenu.h"
#include "tests/TestSupport.h"

namespace {

TEST(CafeMenu, HoldsTwentyItemsAndRefusesTheTwentyFirst) {
  CafeMenu menu;
  std::vector<std::string> added;
  for (std::size_t i = 0; i < CafeMenu::kCapacity; ++i) {
    added.push_back("Dish " + std::to_string(i));
    ASSERT_TRUE(menu.addItem(makeItem(added.back()))) << added.back();
  }
  EXPECT_FALSE(menu.addItem(makeItem("One too many")));
  EXPECT_FALSE(menu.addItem(makeItem("Two too many")));
  EXPECT_EQ(namesInPass(menu), added);
}

TEST(CafeMenu, IteratorCountsEachComparisonWithTheCount) {
  CafeMenu menu;
  ASSERT_TRUE(menu.addItem(makeItem("Soup")));
  ASSERT_TRUE(menu.addItem(makeItem("Salad")));
  CafeMenuIterator iterator(menu);
  EXPECT_EQ(iterator.stepsTaken(), 0U);
  std::vector<std::size_t> steps;
  for (int call = 0; call < 3; ++call) {
    EXPECT_EQ(iterator.hasNext(), call < 2);
    steps.push_back(iterator.stepsTaken());
    EXPECT_EQ(iterator.next() != nullptr, call < 2);
    steps.push_back(iterator.stepsTaken());
  }
  EXPECT_THAT(steps, testing::ElementsAre(1, 2, 3, 4, 5, 6));
}

}  // namespace
