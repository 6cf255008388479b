/*
 * Keeps the demonstration's dishes as constant data and builds menus from them. Each list goes
 * through makeMenu, which refills one MenuItem with writeDish and passes it to addItem, while a
 * lone dish goes through makeDish and the same writeDish. makeDemoComponents gathers the results
 * as Menu pointers in one owning vector.
 */
#include "app/DemoMenus.h"

#include <initializer_list>
#include <utility>

namespace {

// Each menu's dishes, in the order they are added; a list may hold any number of them.
const std::initializer_list<Dish> kPancakehouseDishes = {
    {"Stack-O-3", "Stack of 3 Buttermilk pancakes with syrup", 3.95, true},
    {"Sausage Stack", "Stack of 3 Buttermilk pancakes with sausage", 4.95, false},
    {"Bacon Stack", "Stack of 3 Buttermilk pancakes with bacon", 4.95, false},
    {"Bacon-Eggs-Toast", "2 eggs cooked anyway, with bacon and toast", 4.95, false},
    {"Sausage-Eggs-Toast", "2 eggs cooked anyway, with sausage and toast", 4.95, false},
    {"Big Breakfast", "2 eggs, stack of 3 pancakes, with bacon or sausage", 6.95, false},
};

// The array behind an initializer_list at namespace scope lasts as long as the list itself, so
// makeMenu can read it at any later call.
const std::initializer_list<Dish> kCafeDishes = {
    {"Double Burger Basket", "Two flame-broiled burgers with large fries", 4.95, false},
    {"Chicken Finger Basket", "Large chicken fingers, slaw, fries.", 4.95, false},
    {"Portabella Burger", "Grilled Portabella on bun", 3.95, true},
    {"Chef's Salad", "Mixed chopped veggies on lettuce base.", 4.5, true},
    {"Fish Sandwich", "Fried fish filet, slaw, on bun with special sauce", 4.95, false},
    {"Steak Sandwich", "Grilled rib-eye sandwich, salad, and fries", 6.95, false},
};

// The listing does not follow this order, as the diner places a dish by its name's first six
// characters: "Chicken-fried Steak" gets place 8 and "BBQ chicken" place 3, so the second is
// listed before the first.
const std::initializer_list<Dish> kDinerDishes = {
    {"Chicken-fried Steak", "Chicken-fried steak with 2 veggies, dessert", 6.95, false},
    {"BBQ chicken", "1/2 chicken, tangy BBQ sauce, with 2 veggies, dessert", 6.95, false},
    {"Veggie Lunch", "Any 3 veggies, bread and dessert", 3.95, true},
    {"Super Veggie Lunch", "Any 4 veggies, bread and dessert", 4.5, true},
    {"Pork Chop Special", "2 grilled pork chops, with 2 veggies, dessert", 4.95, false},
    {"Rib-eye Special", "Grilled 8-oz steak, salad, baked potato, dessert", 6.95, false},
};

constexpr Dish kChickenToGo = {"Chicken ToGo", "1/2 Roast Chicken with 2 veggies, dessert", 6.95,
                               false};

}  // namespace

// Sets all four fields because makeMenu reuses the record: without setVegetarian, "Sausage Stack"
// would keep the true left by "Stack-O-3".
void writeDish(MenuItem& record, const Dish& dish) {
  record.setName(dish.name);
  record.setDescription(dish.description);
  record.setPrice(dish.price);
  record.setVegetarian(dish.vegetarian);
}

std::unique_ptr<MenuItem> makeDish(const Dish& dish) {
  auto item = std::make_unique<MenuItem>();
  writeDish(*item, dish);
  return item;
}

std::unique_ptr<PancakehouseMenu> makePancakehouseMenu() {
  return makeMenu<PancakehouseMenu>(kPancakehouseDishes);
}

std::unique_ptr<CafeMenu> makeCafeMenu() { return makeMenu<CafeMenu>(kCafeDishes); }

std::unique_ptr<DinerMenu> makeDinerMenu() { return makeMenu<DinerMenu>(kDinerDishes); }

std::unique_ptr<MenuItem> makeChickenToGo() { return makeDish(kChickenToGo); }

std::vector<std::unique_ptr<Menu>> makeDemoComponents() {
  std::vector<std::unique_ptr<Menu>> components;
  // The lambda is generic because the calls pass different unique_ptr types; push_back converts
  // each to a unique_ptr to Menu, which then owns the component.
  makeDemoComponents([&components](auto component) { components.push_back(std::move(component)); });
  return components;
}
