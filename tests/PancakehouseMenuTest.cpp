#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "menus/PancakehouseMenu.h"
#include "tests/TestSupport.h"

namespace {

TEST(PancakehouseMenu, ShowsItsNodesFromTheHead) {
  PancakehouseMenu menu;
  EXPECT_THAT(menu.nodes(), testing::IsEmpty());
  for (const char* name : {"Stack", "Waffle"}) {
    ASSERT_TRUE(menu.addItem(makeItem(name)));
  }
  const std::vector<MenuItem*> pass = itemsInPass(menu);
  EXPECT_THAT(menu.nodes(), testing::ElementsAre(pass.at(0), pass.at(1)))
      << "a node holds the very record the iterator hands out";
}

TEST(PancakehouseMenu, IteratorCountsEachNodeItReachesFromTheHead) {
  // Three items: each call at position k walks k + 1 nodes from the head, and at the end, the
  // three there are.
  PancakehouseMenu menu;
  for (const char* name : {"Stack", "Waffle", "Crepe"}) {
    ASSERT_TRUE(menu.addItem(makeItem(name)));
  }
  PancakehouseMenuIterator iterator(menu);
  EXPECT_EQ(iterator.stepsTaken(), 0U);
  std::vector<std::size_t> steps;
  for (int call = 0; call < 4; ++call) {
    EXPECT_EQ(iterator.hasNext(), call < 3);
    steps.push_back(iterator.stepsTaken());
    EXPECT_EQ(iterator.next() != nullptr, call < 3);
    steps.push_back(iterator.stepsTaken());
  }
  EXPECT_THAT(steps, testing::ElementsAre(1, 2, 4, 6, 9, 12, 15, 18));
}

TEST(PancakehouseMenu, IteratorOverAnEmptyMenuTakesNoStep) {
  PancakehouseMenu menu;
  PancakehouseMenuIterator iterator(menu);
  EXPECT_FALSE(iterator.hasNext());
  EXPECT_EQ(iterator.next(), nullptr);
  EXPECT_EQ(iterator.stepsTaken(), 0U);
}

}  // namespace
