#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/DemoMenus.h"
#include "tests/TestSupport.h"

namespace {

struct DemoComponentCase {
  const char* label;
  std::function<std::unique_ptr<Menu>()> make;
  std::vector<std::string> names;

  friend void PrintTo(const DemoComponentCase& c, std::ostream* os) { *os << c.label; }
};

class DemoComponent : public testing::TestWithParam<DemoComponentCase> {};

TEST_P(DemoComponent, HandsOutItsDishesInItsOwnOrder) {
  const std::unique_ptr<Menu> component = GetParam().make();
  EXPECT_EQ(namesInPass(*component), GetParam().names);
}

INSTANTIATE_TEST_SUITE_P(
    DemoMenus, DemoComponent,
    testing::Values(
        DemoComponentCase{"PancakehouseInInsertionOrder",
                          makePancakehouseMenu,
                          {"Stack-O-3", "Sausage Stack", "Bacon Stack", "Bacon-Eggs-Toast",
                           "Sausage-Eggs-Toast", "Big Breakfast"}},
        DemoComponentCase{"CafeInInsertionOrder",
                          makeCafeMenu,
                          {"Double Burger Basket", "Chicken Finger Basket", "Portabella Burger",
                           "Chef's Salad", "Fish Sandwich", "Steak Sandwich"}},
        // Places 3, 4, 6, 8, 12 and 19.
        DemoComponentCase{"DinerInPlaceOrder",
                          makeDinerMenu,
                          {"BBQ chicken", "Veggie Lunch", "Pork Chop Special",
                           "Chicken-fried Steak", "Rib-eye Special", "Super Veggie Lunch"}},
        DemoComponentCase{"LoneItemItself", makeChickenToGo, {"Chicken ToGo"}}),
    ByLabel());

}  // namespace
