// Compiled as C++20, where the compiler has it: the range satisfies the standard's own concepts, so
// the ranges algorithms take it as it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <ranges>

#include "menus/CafeMenu.h"
#include "model/ItemRange.h"
#include "tests/TestSupport.h"

static_assert(std::input_iterator<ItemRange::Iterator>);
static_assert(std::sentinel_for<ItemRange::Iterator, ItemRange::Iterator>);
static_assert(std::ranges::input_range<ItemRange>);

namespace {

TEST(ItemRange, CountsWithTheRangesAlgorithms) {
  CafeMenu menu;
  ASSERT_TRUE(menu.addItem(makeItem("Soup", "Hot", 2.0, true)));
  ASSERT_TRUE(menu.addItem(makeItem("Steak")));
  EXPECT_EQ(std::ranges::count_if(itemsOf(menu), &MenuItem::isVegetarian), 1);
}

}  // namespace
