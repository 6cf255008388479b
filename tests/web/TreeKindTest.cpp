/*
 * Checks that the readers of a MenuGroup's kind give its outline as rows and tell frames for the
 * group's own iterator alone.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/DemoMenus.h"
#include "app/DemoTree.h"
#include "model/MenuGroup.h"
#include "web/kinds/KindTable.h"

namespace {

TEST(TreeKind, IsItsOutlineAndItsIteratorsFrames) {
  const std::unique_ptr<MenuGroup> tree = makeDemoTree();
  const Kind kind = kindOf(*tree);
  const std::vector<StorageCell> rows = kind.readers->cells();
  ASSERT_GE(rows.size(), 2U);
  EXPECT_EQ(rows[0].name, "All menus (MenuGroup)");
  EXPECT_TRUE(rows[1].occupied);
  EXPECT_EQ(kind.readers->cellAt(1).name, rows[1].name);
  const std::unique_ptr<MenuIterator> walk = tree->createIterator();
  ASSERT_TRUE(walk->hasNext());
  ASSERT_TRUE(kind.readers->walksATree());
  EXPECT_EQ(kind.readers->frames(*walk).size(), 1U);
  // The menu made here is a temporary that lives to the end of the statement, so its iterator can
  // still be read.
  EXPECT_TRUE(kind.readers->frames(*makeChickenToGo()->createIterator()).empty());
}

}  // namespace
