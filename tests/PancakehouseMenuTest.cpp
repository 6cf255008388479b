#include <gtest/gtest.h>

#include "menus/PancakehouseMenu.h"
#include "tests/TestSupport.h"

namespace {

TEST(PancakehouseMenu, NextPastTheEndStillMovesOn) {
  PancakehouseMenu menu;
  const std::unique_ptr<MenuIterator> iterator = menu.createIterator();
  EXPECT_EQ(iterator->next(), nullptr);
  ASSERT_TRUE(menu.addItem(makeItem("Late")));
  EXPECT_FALSE(iterator->hasNext()) << "the spent call moved the position past the new item";
}

}  // namespace
