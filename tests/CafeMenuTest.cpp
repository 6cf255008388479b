#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/CafeMenu.h"
#include "tests/TestSupport.h"

namespace {

TEST(CafeMenu, HoldsTwentyItemsAndRefusesTheTwentyFirst) {
  CafeMenu menu;
  std::vector<std::string> added;
  for (int i = 0; i < CafeMenu::kCapacity; ++i) {
    added.push_back("Dish " + std::to_string(i));
    ASSERT_TRUE(menu.addItem(makeItem(added.back()))) << added.back();
  }
  EXPECT_FALSE(menu.addItem(makeItem("One too many")));
  EXPECT_FALSE(menu.addItem(makeItem("Two too many")));
  EXPECT_EQ(namesInPass(menu), added);
}

TEST(CafeMenu, IteratorSeesItemsAddedDuringAPass) {
  CafeMenu menu;
  const std::unique_ptr<MenuIterator> iterator = menu.createIterator();
  EXPECT_FALSE(iterator->hasNext());
  ASSERT_TRUE(menu.addItem(makeItem("Late")));
  ASSERT_TRUE(iterator->hasNext());
  EXPECT_STREQ(iterator->next()->getName(), "Late");
}

}  // namespace
