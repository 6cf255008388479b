#ifndef EXERCISE_FOOD_TRUCK_MENU_H
#define EXERCISE_FOOD_TRUCK_MENU_H

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/Menu.h"
#include "model/MenuItem.h"
#include "model/MenuIterator.h"

class FoodTruckMenuIterator;

// The food truck keeps its dishes in a std::vector, in the order they were added, with no limit
// but memory. Its iterator goes through the vector by index.
//
// Added during a pass: a dish is handed out. It goes at the end of the vector, which the pass has
// not passed.
//
// NOLINTNEXTLINE(cppcoreguidelines-special-member-functions): StaysInPlace deletes copy and move.
class FoodTruckMenu : public Menu, private StaysInPlace {
 public:
  // The iterator that createIterator() makes.
  using Iterator = FoodTruckMenuIterator;

  // Appends a copy of item at the end of the vector. Always true: the vector has no fixed size.
  [[nodiscard]] bool addItem(const MenuItem& item);

  // A new iterator over the items in the order they were added, owned by the caller.
  [[nodiscard]] std::unique_ptr<MenuIterator> createIterator() override;

  [[nodiscard]] std::string_view className() const override;
  [[nodiscard]] std::string describe() const override;

 private:
  friend class FoodTruckMenuIterator;

  std::vector<MenuItem> items_;
};

// Walks a FoodTruckMenu's vector from its first dish to its last.
class FoodTruckMenuIterator : public MenuIterator {
 public:
  explicit FoodTruckMenuIterator(FoodTruckMenu& menu) : menu_(&menu) {}

  // True while a dish stands at the current position.
  bool hasNext() override;

  // The dish at the current position, and moves on; past the end, null, staying put.
  MenuItem* next() override;

 private:
  // TODO: what the iterator needs to know where it stands in the vector. Then drop
  // [[maybe_unused]], which only keeps the compiler quiet while nothing reads menu_.
  [[maybe_unused]] FoodTruckMenu* menu_;
};

#endif  // EXERCISE_FOOD_TRUCK_MENU_H
