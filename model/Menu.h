#ifndef MODEL_MENU_H
#define MODEL_MENU_H

#include <memory>

class MenuIterator;

// A Menu is anything a waiter can list: a whole menu of dishes, a single dish, or a group of such
// components. Every component hands out an iterator over its items, and the caller never needs to
// know how the items are kept. The component owns its items; an iterator only points at them.
class Menu {
 public:
  Menu() = default;
  virtual ~Menu();

  // A new iterator over this component's items, owned by the caller, which must not let it outlive
  // the component. This generic version has no items: it writes a line saying so and returns null.
  [[nodiscard]] virtual std::unique_ptr<MenuIterator> createIterator();

 protected:
  // Copying belongs to the leaf that is a value (MenuItem); through a Menu it would slice.
  Menu(const Menu&) = default;
  Menu& operator=(const Menu&) = default;
  Menu(Menu&&) = default;
  Menu& operator=(Menu&&) = default;
};

#endif  // MODEL_MENU_H
