#ifndef APP_DEMO_TREE_H
#define APP_DEMO_TREE_H

#include <iosfwd>
#include <memory>
#include <utility>

#include "app/DemoMenus.h"
#include "model/Menu.h"
#include "model/MenuGroup.h"

// The demonstration's contents as one tree of MenuGroups, a group inside a group inside the whole
// (its outline opens tests/expected_tree_output.txt). Each component that is not a group passes,
// with its own type, through wrap, and the tree holds what wrap returns in its place: the component
// itself, or something that watches it.
template <typename Wrap>
std::unique_ptr<MenuGroup> makeDemoTree(Wrap&& wrap) {
  auto desserts = std::make_unique<MenuGroup>("Desserts");
  for (const Dish& dish : kDessertDishes) {
    desserts->add(wrap(makeDish(dish)));
  }
  auto lunch = std::make_unique<MenuGroup>("Lunch");
  lunch->add(wrap(makeCafeMenu()));
  lunch->add(wrap(makeDinerMenu()));
  lunch->add(std::move(desserts));

  auto tree = std::make_unique<MenuGroup>("All menus");
  tree->add(wrap(makePancakehouseMenu()));
  tree->add(std::move(lunch));
  tree->add(wrap(makeChickenToGo()));
  return tree;
}

// The same tree, holding the components themselves.
std::unique_ptr<MenuGroup> makeDemoTree();

// Writes the outline of tree to out and flushes it: one line per component, as its describe()
// gives it, each child indented under the component that holds it, in the order of a TreeWalk.
// Any depth works: beyond the output, memory grows with the depth, and no call stack at all.
void printOutline(std::ostream& out, Menu& tree);

#endif  // APP_DEMO_TREE_H
