/*
 * Refuses a null component once, at construction, so that a listing can call each one untested,
 * and lists each component in a single pass of its own iterator.
 */
#include "app/Waiter.h"

#include <algorithm>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "model/MenuItem.h"
#include "model/MenuIterator.h"

Waiter::Waiter(std::vector<Menu*> menus) : menus_(std::move(menus)) {
  const auto null = std::find(menus_.begin(), menus_.end(), nullptr);
  if (null != menus_.end()) {
    // Only the first null is named: for {&a, nullptr, nullptr} the distance from begin() is 1.
    throw std::invalid_argument("Waiter component " + std::to_string(null - menus_.begin()) +
                                " (counting from 0) is null");
  }
}

std::string Waiter::getName() const { return name_; }

void Waiter::printMenu() const { printMenu(std::cout); }

void Waiter::printMenu(std::ostream& out) const {
  for (Menu* menu : menus_) {
    // Asked first: a component that writes while making its iterator writes before the header.
    const std::unique_ptr<MenuIterator> iterator = menu->createIterator();
    out << kMenuHeader << std::endl;
    if (!iterator) {
      continue;
    }
    while (iterator->hasNext()) {
      // The result is used without a null test because hasNext() has just returned true.
      iterator->next()->print(out);
    }
  }
}
