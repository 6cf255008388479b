#include "exercise/FoodTruckMenu.h"

bool FoodTruckMenu::addItem(const MenuItem& item) {
  items_.push_back(item);
  return true;
}

std::unique_ptr<MenuIterator> FoodTruckMenu::createIterator() {
  return std::make_unique<FoodTruckMenuIterator>();
}

std::string_view FoodTruckMenu::className() const { return "FoodTruckMenu"; }

std::string FoodTruckMenu::describe() const { return dishesLine(className(), items_.size()); }

bool FoodTruckMenuIterator::hasNext() { return false; }

MenuItem* FoodTruckMenuIterator::next() { return nullptr; }
