#include "exercise/FoodTruckMenu.h"

bool FoodTruckMenu::addItem(const MenuItem& item) {
  items_.push_back(item);
  return true;
}

std::unique_ptr<MenuIterator> FoodTruckMenu::createIterator() {
  return std::make_unique<FoodTruckMenuIterator>(*this);
}

std::string_view FoodTruckMenu::className() const { return "FoodTruckMenu"; }

std::string FoodTruckMenu::describe() const { return dishesLine(className(), items_.size()); }

bool FoodTruckMenuIterator::hasNext() {
  // TODO: true while the position is below the number of dishes in menu_->items_.
  return false;
}

MenuItem* FoodTruckMenuIterator::next() {
  // TODO: past the end, return nullptr and stay put; otherwise return the dish at the position
  // and move the position on by one.
  return nullptr;
}
