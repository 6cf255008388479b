#ifndef EXERCISE_FOOD_TRUCK_MENU_H
#define EXERCISE_FOOD_TRUCK_MENU_H

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/Menu.h"
#include "model/MenuItem.h"
#include "model/MenuIterator.h"

// The food truck keeps its dishes in a std::vector. Its iterator does not walk them yet.
class FoodTruckMenu : public Menu, private StaysInPlace {
 public:
  // Copies item to the end of the dishes.
  bool addItem(const MenuItem& item);

  // A new iterator over the dishes, owned by the caller.
  [[nodiscard]] std::unique_ptr<MenuIterator> createIterator() override;

  [[nodiscard]] std::string_view className() const override;
  [[nodiscard]] std::string describe() const override;

 private:
  std::vector<MenuItem> items_;
};

// Hands out nothing yet.
class FoodTruckMenuIterator : public MenuIterator {
 public:
  // False: no dish is handed out yet.
  bool hasNext() override;

  // Null: no dish is handed out yet.
  MenuItem* next() override;
};

#endif  // EXERCISE_FOOD_TRUCK_MENU_H
