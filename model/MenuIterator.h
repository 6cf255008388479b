#ifndef MODEL_MENU_ITERATOR_H
#define MODEL_MENU_ITERATOR_H

#include <cstddef>

class MenuItem;

// A MenuIterator walks the items of one Menu, once, front to back. The menu owns the items; the
// iterator only points at them, so it must not outlive its menu. A new pass needs a new iterator.
class MenuIterator {
 public:
  virtual ~MenuIterator();

  // True while another item can be handed out.
  virtual bool hasNext() = 0;

  // The current item, and moves on. The item stays owned by the menu and valid as long as the menu
  // lives. Call only after hasNext() returned true. Past the end it returns null and does not move,
  // however often it is called: the position never passes the number of items, so it cannot
  // overflow, and an item the menu adds behind the position later is still handed out.
  virtual MenuItem* next() = 0;

  // The steps this iterator's walk has taken so far, counted by the walk itself (nodes followed,
  // places checked, flags read): what the pass has cost. 0 for an iterator that does not count.
  [[nodiscard]] virtual std::size_t stepsTaken() const;

 protected:
  MenuIterator() = default;
  MenuIterator(const MenuIterator&) = default;
  MenuIterator& operator=(const MenuIterator&) = default;
  MenuIterator(MenuIterator&&) = default;
  MenuIterator& operator=(MenuIterator&&) = default;
};

#endif  // MODEL_MENU_ITERATOR_H
