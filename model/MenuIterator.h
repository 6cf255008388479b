#ifndef MODEL_MENU_ITERATOR_H
#define MODEL_MENU_ITERATOR_H

#include <cstddef>

class MenuItem;

// A MenuIterator walks the items of one Menu, once, front to back. The menu owns the items; the
// iterator only points at them, so it must not outlive its menu. A new pass needs a new iterator.
//
// Whether a pass under way hands out a dish added meanwhile depends on the kind of component: each
// says so in its own header, in a paragraph that begins "Added during a pass". Whatever the kind,
// no pass hands out a dish twice or skips one that was there when it began.
class MenuIterator {
 public:
  virtual ~MenuIterator();

  // True while another item can be handed out. It hands nothing out, so asking again gives the
  // same answer.
  virtual bool hasNext() = 0;

  // The next item, and moves past it; past the end, null, and it stays put, so that an item added
  // later behind it is still handed out. The item is the menu's, valid as long as the menu lives.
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
