/*
 * Keeps a separately allocated copy of each dish in the order added. The iterator bounds its pass
 * by its own end_, which neither hasNext() nor next() changes, and not by the current size of the
 * vector.
 */
#include "tests/exercise/skips-added-dish/FoodTruckMenu.h"

bool FoodTruckMenu::addItem(const MenuItem& item) {
  items_.push_back(std::make_unique<MenuItem>(item));
  return true;
}

std::unique_ptr<MenuIterator> FoodTruckMenu::createIterator() {
  return std::make_unique<FoodTruckMenuIterator>(*this);
}

std::string_view FoodTruckMenu::className() const { return "FoodTruckMenu"; }

std::string FoodTruckMenu::describe() const { return dishesLine(className(), items_.size()); }

bool FoodTruckMenuIterator::hasNext() { return position_ < end_; }

MenuItem* FoodTruckMenuIterator::next() {
  if (position_ >= end_) {
    return nullptr;
  }
  return menu_->items_[position_++].get();
}
