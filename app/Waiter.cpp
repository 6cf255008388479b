#include "app/Waiter.h"

#include <iostream>
#include <memory>
#include <utility>

#include "model/MenuItem.h"
#include "model/MenuIterator.h"

Waiter::Waiter(std::vector<Menu*> menus) : menus_(std::move(menus)) {}

std::string Waiter::getName() const { return name_; }

void Waiter::printMenu() const {
  for (Menu* menu : menus_) {
    // Asked first: a component that writes while making its iterator writes before the header.
    const std::unique_ptr<MenuIterator> iterator = menu->createIterator();
    std::cout << "\nOn this menu we have..." << std::endl;
    if (!iterator) {
      continue;
    }
    while (iterator->hasNext()) {
      iterator->next()->print();
    }
  }
}
