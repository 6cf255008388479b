#ifndef MODEL_ITEM_RANGE_H
#define MODEL_ITEM_RANGE_H

#include <cstddef>
#include <iterator>
#include <memory>

#include "model/Menu.h"
#include "model/MenuItem.h"
#include "model/MenuIterator.h"

// The C++ spelling of a pass: itemsOf(menu) lets a range-for or a standard algorithm walk the items
// of any component, through the very MenuIterator that the component's createIterator() makes.
//
//   for (MenuItem& item : itemsOf(menu)) { item.print(); }
//   std::count_if(items.begin(), items.end(), [](const MenuItem& item) { ... });
//
// The range only points at its component, which must outlive it and its iterators. Each begin()
// starts a new pass. A component whose createIterator() returns null is an empty range.
class ItemRange {
 public:
  // An input iterator over one pass. Its copies own the MenuIterator together, so the pass lives
  // as long as any of them, until one reaches the end, which lets it go; as for any input
  // iterator, advancing one copy moves the pass for all.
  class Iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = MenuItem;
    using difference_type = std::ptrdiff_t;
    using pointer = MenuItem*;
    using reference = MenuItem&;

    // The end of every pass.
    Iterator() = default;

    // REQUIRES: a non-end iterator.
    reference operator*() const { return *current_; }
    pointer operator->() const { return current_; }

    // Moves to the next item, or to the end.
    Iterator& operator++();
    Iterator operator++(int);

    // Iterators of one pass are equal when they stand on the same item; all ends are equal.
    friend bool operator==(const Iterator& left, const Iterator& right) {
      return left.current_ == right.current_;
    }
    friend bool operator!=(const Iterator& left, const Iterator& right) { return !(left == right); }

   private:
    friend class ItemRange;

    explicit Iterator(std::unique_ptr<MenuIterator> pass);

    std::shared_ptr<MenuIterator> pass_;
    MenuItem* current_ = nullptr;
  };

  explicit ItemRange(Menu& menu) : menu_(&menu) {}

  // A new pass over the component's items, from its first.
  Iterator begin() const;
  // NOLINTNEXTLINE(readability-convert-member-functions-to-static): a range's end is its own.
  Iterator end() const { return {}; }

 private:
  Menu* menu_;
};

// The items of menu as a range.
inline ItemRange itemsOf(Menu& menu) { return ItemRange(menu); }

#endif  // MODEL_ITEM_RANGE_H
