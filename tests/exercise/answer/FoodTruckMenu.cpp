/*
 * Keeps a separately allocated copy of each dish, so a pointer handed out stays good when the
 * vector grows. The iterator compares its position with the current size, so a dish appended after
 * the end is still reached.
 */
#include "tests/exercise/answer/FoodTruckMenu.h"

bool FoodTruckMenu::addItem(const MenuItem& item) {
  items_.push_back(std::make_unique<MenuItem>(item));
  return true;
}

std::unique_ptr<MenuIterator> FoodTruckMenu::createIterator() {
  return std::make_unique<FoodTruckMenuIterator>(*this);
}

std::string_view FoodTruckMenu::className() const { return "FoodTruckMenu"; }

std::string FoodTruckMenu::describe() const { return dishesLine(className(), items_.size()); }

bool FoodTruckMenuIterator::hasNext() { return position_ < menu_->items_.size(); }

MenuItem* FoodTruckMenuIterator::next() {
  if (position_ >= menu_->items_.size()) {
    return nullptr;
  }
  return menu_->items_[position_++].get();
}
