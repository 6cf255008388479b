#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/DemoMenus.h"
#include "app/DemoTree.h"
#include "menus/CafeMenu.h"
#include "menus/DinerMenu.h"
#include "menus/PancakehouseMenu.h"
#include "model/MenuGroup.h"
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

// A kind of component that the outline does not know.
// A kind of menu that app/ has never heard of: it names itself in the outline.
class TastingMenu : public Menu {
 public:
  std::unique_ptr<MenuIterator> createIterator() override { return nullptr; }
  std::string describe() const override { return "TastingMenu: 5 courses"; }
};

TEST(DemoTree, OutlineNamesEachKindOfComponentAndCountsItsDishes) {
  auto inner = std::make_unique<MenuGroup>("Inner");
  inner->add(std::make_unique<Menu>());
  inner->add(std::make_unique<TastingMenu>());
  auto middle = std::make_unique<MenuGroup>("Middle");
  middle->add(std::move(inner));
  middle->add(std::make_unique<MenuItem>(makeItem("Soup")));
  auto pancakes = std::make_unique<PancakehouseMenu>();
  ASSERT_TRUE(pancakes->addItem(makeItem("Waffle")));
  auto cafe = std::make_unique<CafeMenu>();
  ASSERT_TRUE(cafe->addItem(makeItem("Burger")));
  ASSERT_TRUE(cafe->addItem(makeItem("Salad")));
  MenuGroup tree("Top");
  tree.add(std::move(middle));
  tree.add(std::move(pancakes));
  tree.add(std::move(cafe));
  tree.add(std::make_unique<DinerMenu>());

  TestOutput out;
  printOutline(out, tree);
  EXPECT_EQ(out.text(),
            "Top (MenuGroup)\n"
            "|-- Middle (MenuGroup)\n"
            "|   |-- Inner (MenuGroup)\n"
            "|   |   |-- Menu: no dishes\n"
            "|   |   `-- TastingMenu: 5 courses\n"
            "|   `-- MenuItem: Soup\n"
            "|-- PancakehouseMenu: 1 dish\n"
            "|-- CafeMenu: 2 dishes\n"
            "`-- DinerMenu: 0 dishes\n")
      << "a plain Menu is not asked for an iterator, so it writes nothing of its own";
  EXPECT_EQ(out.unflushed(), "") << "the outline was not flushed";
}

}  // namespace
