#ifndef APP_DEMO_RUN_H
#define APP_DEMO_RUN_H

#include <algorithm>
#include <cstddef>
#include <ostream>
#include <vector>

#include "app/DemoText.h"
#include "app/DemoTree.h"
#include "app/Waiter.h"
#include "model/ItemRange.h"
#include "model/Menu.h"
#include "model/MenuItem.h"

// The two demonstrations, written to any stream: menu-demo and menu-tree write them to std::cout,
// the browser page to a stream of its own, over components it watches. Neither waits for Enter.

// The banner, the request to the waiter, the Waiter's listing of components, the thanks, and the
// prompt with no line end after it. REQUIRES: no component is null (the Waiter refuses one).
void writeDemo(std::ostream& out, const std::vector<Menu*>& components);

// How many dishes of a range of MenuItems are vegetarian, counted by a standard algorithm over the
// range adapter, as any C++ code may walk a menu: std::count_if asks only for begin(), end(), ++,
// * and !=, and the adapter answers them with the component's own MenuIterator.
template <typename Range>
std::ptrdiff_t countVegetarian(const Range& dishes) {
  return std::count_if(dishes.begin(), dishes.end(),
                       [](const MenuItem& dish) { return dish.isVegetarian(); });
}

// The tree's banner, its outline, the request, the Waiter's listing of the whole tree as one
// component, the thanks, and last how many of the tree's dishes are vegetarian, counted over
// rangeOf(tree): itemsOf(tree) itself, or a range that watches it.
template <typename RangeOf>
void writeTreeDemo(std::ostream& out, Menu& tree, RangeOf&& rangeOf) {
  out << DemoText::kTreeBanner;
  printOutline(out, tree);
  const Waiter waiter({&tree});
  out << '\n' << waiter.getName() << DemoText::kTreeRequest << std::endl << std::endl;
  waiter.printMenu(out);
  out << DemoText::kThanks << waiter.getName() << std::endl;
  const std::ptrdiff_t vegetarian = countVegetarian(rangeOf(tree));
  out << DemoText::kVegetarianCount << vegetarian << std::endl;
}

inline void writeTreeDemo(std::ostream& out, Menu& tree) { writeTreeDemo(out, tree, itemsOf); }

#endif  // APP_DEMO_RUN_H
