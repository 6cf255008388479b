#include "app/DemoTree.h"

#include <cstddef>
#include <iostream>
#include <iterator>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "app/DemoMenus.h"
#include "model/ItemRange.h"
#include "model/Menu.h"
#include "model/MenuItem.h"

namespace {

// Counts a menu's dishes with one pass of its own iterator.
std::string dishCount(Menu& menu) {
  const ItemRange items = itemsOf(menu);
  const auto count = std::distance(items.begin(), items.end());
  return std::to_string(count) + (count == 1 ? " dish" : " dishes");
}

// One line of the outline for a component that is not a group.
std::string label(Menu& component) {
  if (const auto* item = dynamic_cast<const MenuItem*>(&component)) {
    return std::string("MenuItem: ") + item->getName();
  }
  if (auto* menu = dynamic_cast<PancakehouseMenu*>(&component)) {
    return "PancakehouseMenu: " + dishCount(*menu);
  }
  if (auto* menu = dynamic_cast<CafeMenu*>(&component)) {
    return "CafeMenu: " + dishCount(*menu);
  }
  if (auto* menu = dynamic_cast<DinerMenu*>(&component)) {
    return "DinerMenu: " + dishCount(*menu);
  }
  // A plain Menu writes a line when asked for an iterator, so it is not walked here.
  return typeid(component) == typeid(Menu) ? "Menu: no dishes" : "a menu of another kind";
}

}  // namespace

std::unique_ptr<MenuGroup> makeDemoTree() {
  auto lunch = std::make_unique<MenuGroup>("Lunch");
  lunch->add(makeCafeMenu());
  lunch->add(makeDinerMenu());
  lunch->add(makeDesserts());

  auto tree = std::make_unique<MenuGroup>("All menus");
  tree->add(makePancakehouseMenu());
  tree->add(std::move(lunch));
  tree->add(makeChickenToGo());
  return tree;
}

void printOutline(MenuGroup& tree) {
  // A frame per group being written: the group, its next child, and the text that goes in front
  // of its children's lines.
  struct Frame {
    MenuGroup* group;
    std::size_t nextChild;
    std::string indent;
  };
  std::cout << tree.getTitle() << " (MenuGroup)\n";
  std::vector<Frame> stack{{&tree, 0, ""}};
  while (!stack.empty()) {
    Frame& top = stack.back();
    if (top.nextChild == top.group->childCount()) {
      stack.pop_back();
      continue;
    }
    Menu& child = top.group->child(top.nextChild++);
    const bool last = top.nextChild == top.group->childCount();
    const std::string branch = top.indent + (last ? "`-- " : "|-- ");
    if (auto* group = dynamic_cast<MenuGroup*>(&child)) {
      std::cout << branch << group->getTitle() << " (MenuGroup)\n";
      std::string indent = top.indent + (last ? "    " : "|   ");
      stack.push_back({group, 0, std::move(indent)});
    } else {
      std::cout << branch << label(child) << '\n';
    }
  }
  std::cout.flush();
}
