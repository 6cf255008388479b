#include "model/Menu.h"

#include <iostream>

#include "model/MenuIterator.h"

Menu::~Menu() = default;

std::unique_ptr<MenuIterator> Menu::createIterator() {
  std::cout << "Oops!  It thinks I'm a generic Menu." << std::endl;
  return nullptr;
}
