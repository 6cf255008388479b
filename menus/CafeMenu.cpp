#include "menus/CafeMenu.h"

#include <cstddef>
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
