/*
 * Keeps a separately allocated copy of each dish and walks them with two values: handedOut_ is
 * held against the current size to bound the pass, while position_ picks the dish and then takes
 * handedOut_'s value from before its increment.
 */
#include "tests/exercise/hands-out-twice/FoodTruckMenu.h"

bool FoodTruckMenu::addItem(const MenuItem& item) {
  items_.push_back(std::make_unique<MenuItem>(item));
  return true;
}

std::unique_ptr<MenuIterator> FoodTruckMenu::createIterator() {
  return std::make_unique<FoodTruckMenuIterator>(*this);
}

std::string_view FoodTruckMenu::className() const { return "FoodTruckMenu"; }

std::string FoodTruckMenu::describe() const { return dishesLine(className(), items_.size()); }

bool FoodTruckMenuIterator::hasNext() { return handedOut_ < menu_->items_.size(); }

MenuItem* FoodTruckMenuIterator::next() {
  if (handedOut_ >= menu_->items_.size()) {
    return nullptr;
  }
  MenuItem* dish = menu_->items_[position_].get();
  position_ = handedOut_++;
  return dish;
}
