#ifndef APP_DEMO_MENUS_H
#define APP_DEMO_MENUS_H

#include <memory>

#include "menus/CafeMenu.h"
#include "menus/DinerMenu.h"
#include "menus/PancakehouseMenu.h"
#include "model/MenuGroup.h"
#include "model/MenuItem.h"

// The fixed contents of the demonstration: three menus of six dishes each and one lone dish. Each
// menu is filled through one reused record, which its addItem copies; a menu may be given any
// number of dishes, and one that it refuses throws std::length_error naming the dish.
std::unique_ptr<PancakehouseMenu> makePancakehouseMenu();
std::unique_ptr<CafeMenu> makeCafeMenu();
std::unique_ptr<DinerMenu> makeDinerMenu();
std::unique_ptr<MenuItem> makeChickenToGo();

// A group titled "Desserts" of two lone dishes, for the tree of menus.
std::unique_ptr<MenuGroup> makeDesserts();

#endif  // APP_DEMO_MENUS_H
