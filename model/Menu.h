#ifndef MODEL_MENU_H
#define MODEL_MENU_H

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class MenuGroup;
class MenuIterator;

// A Menu is anything a waiter can list: a whole menu of dishes, a single dish, or a group of such
// components. Every component hands out an iterator over its items, and the caller never needs to
// know how the items are kept. The component owns its items; an iterator only points at them.
class Menu {
 public:
  Menu() = default;
  virtual ~Menu();

  // A new iterator over this component's items, owned by the caller; it must not outlive the
  // component. This generic version has no items: it writes "Oops!  It thinks I'm a generic
  // Menu." and a line end to std::cout, flushed, and returns null.
  [[nodiscard]] virtual std::unique_ptr<MenuIterator> createIterator();

  // The name of the component's class, as an outline or a trace of calls shows it: "CafeMenu".
  [[nodiscard]] virtual std::string_view className() const;

  // The component in one line of an outline: "CafeMenu: 6 dishes", "MenuItem: Lemon Tart",
  // "Lunch (MenuGroup)". This generic version has no dishes: "Menu: no dishes".
  [[nodiscard]] virtual std::string describe() const;

  // How many components this one holds, so that a tree is walked through the interface
  // (model/TreeWalk.h): a group's children; 0 for every other component.
  [[nodiscard]] virtual std::size_t childCount() const;

  // The child at index, in the order held.
  // REQUIRES: index < childCount(); otherwise throws std::out_of_range.
  [[nodiscard]] virtual Menu& child(std::size_t index);

 protected:
  // "KIND: N dishes", the line describe() gives a menu of dishes.
  static std::string dishesLine(std::string_view kind, std::size_t count);

  // Copying belongs to the leaf that is a value (MenuItem); through a Menu it would slice. Every
  // other component stays in place (StaysInPlace, below).
  Menu(const Menu&) = default;
  Menu& operator=(const Menu&) = default;
  Menu(Menu&&) = default;
  Menu& operator=(Menu&&) = default;

 private:
  // What the composite alone asks of the components it holds.
  friend class MenuGroup;

  // Moves out the children this component owns, leaving it none, for a group that takes a tree
  // apart one level at a time. A component that holds none, or that destroys its own, gives none.
  virtual std::vector<std::unique_ptr<Menu>> releaseChildren();

  // Tells the component that parent now holds it. A group keeps the link, to refuse a child that is
  // a group above it; every other component needs none.
  virtual void heldBy(const MenuGroup& parent);
};

// The one copy and move policy of the components that iterators point into: the menus and the
// group. Their iterators, and the items those hand out, point into the component, so it stays
// where it was made, neither copied nor moved; it is handed around by pointer, and owned by a
// std::unique_ptr. Each such component derives from this class. A MenuItem alone is a value,
// copied whole into the menus' storage; an iterator of one points at that very item.
class StaysInPlace {
 public:
  StaysInPlace(const StaysInPlace&) = delete;
  StaysInPlace& operator=(const StaysInPlace&) = delete;
  StaysInPlace(StaysInPlace&&) = delete;
  StaysInPlace& operator=(StaysInPlace&&) = delete;

 protected:
  StaysInPlace() = default;
  ~StaysInPlace() = default;
};

#endif  // MODEL_MENU_H
