/*
 * Gives the defaults of a component with no dishes and no children, so a derived class overrides
 * only what differs.
 */
#include "model/Menu.h"

#include <iostream>
#include <stdexcept>

#include "model/MenuIterator.h"

Menu::~Menu() = default;

std::unique_ptr<MenuIterator> Menu::createIterator() {
  std::cout << "Oops!  It thinks I'm a generic Menu." << std::endl;
  return nullptr;
}

std::string_view Menu::className() const { return "Menu"; }

std::string Menu::describe() const { return "Menu: no dishes"; }

std::size_t Menu::childCount() const { return 0; }

Menu& Menu::child(std::size_t index) {
  // className() is virtual, so the message names the derived class that kept this version.
  throw std::out_of_range(std::string(className()) + " has no child " + std::to_string(index) +
                          " (it has none)");
}

std::vector<std::unique_ptr<Menu>> Menu::releaseChildren() { return {}; }

void Menu::heldBy(const MenuGroup& /*parent*/) {}

std::string Menu::dishesLine(std::string_view kind, std::size_t count) {
  // Only a count of 1 takes the singular: 0 gives "0 dishes".
  return std::string(kind) + ": " + std::to_string(count) + (count == 1 ? " dish" : " dishes");
}
