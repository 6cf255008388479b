#include "menus/CafeMenu.h"

#include <cstddef>
#include <stdexcept>
#include <string>

bool CafeMenu::addItem(const MenuItem& item) {
  if (numberOfItems_ >= kCapacity) {
    return false;
  }
  items_.at(static_cast<std::size_t>(numberOfItems_)) = item;
  ++numberOfItems_;
  return true;
}

std::unique_ptr<MenuIterator> CafeMenu::createIterator() {
  return std::make_unique<CafeMenuIterator>(*this);
}

const MenuItem& CafeMenu::itemInPlace(int place) const {
  if (place < 0 || place >= kCapacity) {
    throw std::out_of_range("CafeMenu place " + std::to_string(place) + " is outside 0 to " +
                            std::to_string(kCapacity - 1));
  }
  return items_.at(static_cast<std::size_t>(place));
}

std::string_view CafeMenu::className() const { return "CafeMenu"; }

std::string CafeMenu::describe() const {
  return dishesLine(className(), static_cast<std::size_t>(numberOfItems_));
}

bool CafeMenuIterator::hasNext() {
  ++steps_;
  return position_ < menu_->numberOfItems_;
}

MenuItem* CafeMenuIterator::next() {
  if (!hasNext()) {
    return nullptr;
  }
  return &menu_->items_.at(static_cast<std::size_t>(position_++));
}
