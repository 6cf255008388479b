/*
 * Checks that nodes() is empty for a new menu and, after two dishes, lists the same records in the
 * same order as a pass.
 */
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
  // The at() calls below throw if the pass gave fewer than two records.
  const std::vector<MenuItem*> pass = itemsInPass(menu);
  EXPECT_THAT(menu.nodes(), testing::ElementsAre(pass.at(0), pass.at(1)))
      << "a node holds the very record the iterator hands out";
}

}  // namespace
