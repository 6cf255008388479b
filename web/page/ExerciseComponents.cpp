// The page built with the exercise lists the learner's FoodTruckMenu after the demo's components,
// with three dishes of its own, built from exercise/ as the learner left it.
#include <initializer_list>
#include <memory>

#include "app/DemoMenus.h"
#include "exercise/FoodTruckMenu.h"
#include "model/MenuItem.h"
#include "web/page/PageScript.h"

namespace {

const std::initializer_list<Dish> kFoodTruckDishes = {
    {"Fish Taco", "Grilled fish, lime and cabbage in a corn tortilla", 3.5, false},
    {"Falafel Wrap", "Falafel, pickles and tahini in a flatbread", 4.25, true},
    {"Churros", "Fried dough with cinnamon sugar", 2.75, true},
};

// A dish the learner's addItem refuses is left out, as the menu left it: the page shows what the
// menu holds, and its pass what it hands out.
std::unique_ptr<Menu> makeFoodTruckMenu() {
  auto menu = std::make_unique<FoodTruckMenu>();
  MenuItem record;
  for (const Dish& dish : kFoodTruckDishes) {
    writeDish(record, dish);
    static_cast<void>(menu->addItem(record));
  }
  return menu;
}

}  // namespace

const RunScript& pageComponents() {
  static const RunScript components = withComponentAfter(makeFoodTruckMenu);
  return components;
}
