// A wrong answer to the exercise: the worked one, its header included, but for its iterator's
// hasNext(), which waits for the position to reach a dish instead of comparing it with the count:
// past the last dish nothing moves the position, so the call never returns.
#include "tests/exercise/answer/FoodTruckMenu.h"

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

bool FoodTruckMenu::addItem(const MenuItem& item) {
  items_.push_back(std::make_unique<MenuItem>(item));
  return true;
}

std::unique_ptr<MenuIterator> FoodTruckMenu::createIterator() {
  return std::make_unique<FoodTruckMenuIterator>(*this);
}

std::string_view FoodTruckMenu::className() const { return "FoodTruckMenu"; }

std::string FoodTruckMenu::describe() const { return dishesLine(className(), items_.size()); }

bool FoodTruckMenuIterator::hasNext() {
  while (position_ >= menu_->items_.size()) {
    // Nothing here changes the position: the loop waits for ever, a second at a time.
    std::this_thread::sleep_for(std::chrono::seconds(1));
  }
  return true;
}

MenuItem* FoodTruckMenuIterator::next() {
  if (position_ >= menu_->items_.size()) {
    return nullptr;
  }
  return menu_->items_[position_++].get();
}
