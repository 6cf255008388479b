#include <gtest/gtest.h>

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
  EXPECT_EQ(namesInPass(menu), added);
}

}  // namespace
