#ifndef MENUS_CAFE_MENU_H
#define MENUS_CAFE_MENU_H

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "model/Menu.h"
#include "model/MenuItem.h"
#include "model/MenuIterator.h"

class CafeMenuIterator;

// The cafe keeps its dishes in a fixed array of kCapacity places inside the menu, filled from the
// front, with a count of the places in use. Its iterator walks the array by index: each hasNext and
// next costs constant time, and a pass over n items takes 2n + 1 steps.
//
// Added during a pass: a dish is handed out, when the cafe has room. It goes after the count the
// pass reads.
class CafeMenu : public Menu, private StaysInPlace {
 public:
  // The iterator that createIterator() makes.
  using Iterator = CafeMenuIterator;

  static constexpr std::size_t kCapacity = 20;

  // Copies item into the next free place. False, and nothing stored, once all places are in use.
  [[nodiscard]] bool addItem(const MenuItem& item);

  // A new iterator over the items in the order they were added, owned by the caller. It reads the
  // count at every call.
  [[nodiscard]] std::unique_ptr<MenuIterator> createIterator() override;

  // The number of places in use, for a caller that shows the array.
  [[nodiscard]] std::size_t count() const { return numberOfItems_; }

  // The record in a place, a default one while the place is unused.
  // REQUIRES: place < kCapacity; otherwise throws std::out_of_range.
  [[nodiscard]] const MenuItem& itemInPlace(std::size_t place) const;

  [[nodiscard]] std::string_view className() const override;
  [[nodiscard]] std::string describe() const override;

 private:
  friend class CafeMenuIterator;

  std::array<MenuItem, kCapacity> items_;
  std::size_t numberOfItems_ = 0;
};

// Walks a CafeMenu's array from place 0 up to its count.
class CafeMenuIterator : public MenuIterator {
 public:
  explicit CafeMenuIterator(CafeMenu& menu) : menu_(&menu) {}

  // True while the current position is below the menu's count.
  bool hasNext() override;

  // The item at the current position, and moves on; past the end, null, staying put.
  MenuItem* next() override;

  // The index of the place that the next call compares with the count and next reads, counting
  // from 0: the number of items handed out so far.
  std::size_t position() const { return position_; }

  // One step for each comparison of the position with the count.
  [[nodiscard]] std::size_t stepsTaken() const override { return steps_; }

 private:
  std::size_t position_ = 0;
  std::size_t steps_ = 0;
  CafeMenu* menu_;
};

#endif  // MENUS_CAFE_MENU_H
