#ifndef APP_DEMO_TREE_H
#define APP_DEMO_TREE_H

#include <memory>

#include "model/MenuGroup.h"

// The demonstration's contents as one tree of MenuGroups: "All menus" holds the pancake house, a
// "Lunch" group, and the lone dish; "Lunch" holds the cafe, the diner and a "Desserts" group of two
// lone dishes.
std::unique_ptr<MenuGroup> makeDemoTree();

// Writes the outline of tree to standard output: one line per component, each child indented under
// its group, a group by its title, a lone dish by its name, a menu by its kind and number of dishes
// (counted with a pass of its own iterator).
// It walks the groups with a stack of its own, so any depth works.
void printOutline(MenuGroup& tree);

#endif  // APP_DEMO_TREE_H
