#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/Waiter.h"
#include "menus/CafeMenu.h"
#include "menus/PancakehouseMenu.h"
#include "model/MenuGroup.h"
#include "tests/TestSupport.h"

namespace {

constexpr const char* kHeader = "\nOn this menu we have...\n";

TEST(Waiter, ListsMixedComponentsInListOrder) {
  PancakehouseMenu pancakes;
  ASSERT_TRUE(pancakes.addItem(makeItem("Stack", "Three pancakes", 3.95, true)));
  ASSERT_TRUE(pancakes.addItem(makeItem("Waffle", "One waffle", 4.5)));
  MenuItem lone = makeItem("Chicken ToGo", "Half a chicken", 6.95);
  CafeMenu emptyCafe;
  Menu generic;

  const Waiter waiter({&pancakes, &lone, &emptyCafe, &generic});
  const CoutCapture capture;
  waiter.printMenu();

  const std::string expected = std::string(kHeader) +
                               "   Stack - Three pancakes (Vegetarian)    $3.95\n"
                               "   Waffle - One waffle    $4.5\n" +
                               kHeader + "   Chicken ToGo - Half a chicken    $6.95\n" + kHeader +
                               "Oops!  It thinks I'm a generic Menu.\n" + kHeader;
  EXPECT_EQ(capture.text(), expected);
}

TEST(Waiter, ListsATreeAsOneComponent) {
  auto desserts = std::make_unique<MenuGroup>("Desserts");
  desserts->add(std::make_unique<MenuItem>(makeItem("Tart", "Lemon", 2.5, true)));
  auto lunch = std::make_unique<CafeMenu>();
  ASSERT_TRUE(lunch->addItem(makeItem("Soup", "Hot", 2.0)));
  MenuGroup tree("All");
  tree.add(std::move(lunch));
  tree.add(std::move(desserts));
  MenuItem lone = makeItem("Chicken ToGo", "Half a chicken", 6.95);

  const Waiter waiter({&tree, &lone});
  const CoutCapture capture;
  waiter.printMenu();
  EXPECT_EQ(capture.text(), std::string(kHeader) +
                                "   Soup - Hot    $2\n"
                                "   Tart - Lemon (Vegetarian)    $2.5\n" +
                                kHeader + "   Chicken ToGo - Half a chicken    $6.95\n");
}

TEST(Waiter, EachListingStartsFreshPasses) {
  MenuItem lone = makeItem("Soup", "Hot", 2.0);
  const Waiter waiter({&lone});
  const CoutCapture capture;
  waiter.printMenu();
  waiter.printMenu();
  const std::string once = std::string(kHeader) + "   Soup - Hot    $2\n";
  EXPECT_EQ(capture.text(), once + once);
}

TEST(Waiter, EmptyListWritesNothing) {
  const Waiter waiter({});
  const CoutCapture capture;
  waiter.printMenu();
  EXPECT_EQ(capture.text(), "");
}

TEST(Waiter, RefusesANullComponentNamingItsPosition) {
  MenuItem lone;
  EXPECT_THAT([&] { const Waiter waiter({&lone, &lone, nullptr, &lone}); },
              testing::ThrowsMessage<std::invalid_argument>(
                  testing::StrEq("Waiter component 2 (counting from 0) is null")));
}

TEST(Waiter, IsCalledFloWhateverItLists) {
  MenuItem lone;
  EXPECT_EQ(Waiter({}).getName(), "Flo");
  EXPECT_EQ(Waiter({&lone}).getName(), "Flo");
}

}  // namespace
