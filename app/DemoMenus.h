#ifndef APP_DEMO_MENUS_H
#define APP_DEMO_MENUS_H

#include <array>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "menus/CafeMenu.h"
#include "menus/DinerMenu.h"
#include "menus/PancakehouseMenu.h"
#include "model/Menu.h"
#include "model/MenuItem.h"

// The fixed contents of the demonstration: the components the Waiter lists (makeDemoComponents,
// below) and two desserts for the tree. Each menu is filled through one reused record, which its
// addItem copies; a menu may be given any number of dishes, and one that it refuses throws
// std::length_error naming the dish.

// One dish of the contents, as a menu receives it.
struct Dish {
  std::string_view name;
  std::string_view description;
  double price;
  bool vegetarian;
};

// Sets every field of record from dish.
void writeDish(MenuItem& record, const Dish& dish);

// A new lone dish.
std::unique_ptr<MenuItem> makeDish(const Dish& dish);

// A new MenuType holding the dishes (a named list of Dish, or a braced one), added in order through
// one reused record. A dish the menu refuses is a mistake in the contents, not something to list
// without: it throws std::length_error naming the dish ("the menu has no room for \"Pea Soup\"").
template <typename MenuType, typename Dishes = std::initializer_list<Dish>>
std::unique_ptr<MenuType> makeMenu(const Dishes& dishes) {
  auto menu = std::make_unique<MenuType>();
  MenuItem record;
  for (const Dish& dish : dishes) {
    writeDish(record, dish);
    if (!menu->addItem(record)) {
      throw std::length_error("the menu has no room for \"" + std::string(dish.name) + "\"");
    }
  }
  return menu;
}

std::unique_ptr<PancakehouseMenu> makePancakehouseMenu();
std::unique_ptr<CafeMenu> makeCafeMenu();
std::unique_ptr<DinerMenu> makeDinerMenu();
std::unique_ptr<MenuItem> makeChickenToGo();

// The two desserts of the tree of menus, each a lone dish.
inline constexpr std::array<Dish, 2> kDessertDishes = {{
    {"Rice Pudding", "Baked rice pudding with cinnamon and raisins", 2.25, true},
    {"Lemon Tart", "Lemon curd in a butter crust, with cream", 2.5, true},
}};

// The demo's components, in the order they are listed, each handed to keep with its own type as
// soon as it is made.
template <typename Keep>
void makeDemoComponents(Keep&& keep) {
  keep(makePancakehouseMenu());
  keep(makeCafeMenu());
  keep(makeDinerMenu());
  keep(makeChickenToGo());
}

// The same components, owned by the list.
std::vector<std::unique_ptr<Menu>> makeDemoComponents();

#endif  // APP_DEMO_MENUS_H
