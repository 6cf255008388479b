/*
 * Keeps dishes in the order added, with numberOfItems_ serving both as the next free index for
 * addItem and as the end mark for iterators.
 */
#include "menus/CafeMenu.h"

#include <stdexcept>
#include <string>

bool CafeMenu::addItem(const MenuItem& item) {
  if (numberOfItems_ >= kCapacity) {
    return false;
  }
  items_.at(numberOfItems_) = item;
  ++numberOfItems_;
  return true;
}

std::unique_ptr<MenuIterator> CafeMenu::createIterator() {
  return std::make_unique<CafeMenuIterator>(*this);
}

const MenuItem& CafeMenu::itemInPlace(std::size_t place) const {
  // The bound is the capacity, not the count: with 3 dishes stored, place 5 is still readable and
  // place 20 throws.
  if (place >= kCapacity) {
    throw std::out_of_range("CafeMenu place " + std::to_string(place) + " is outside 0 to " +
                            std::to_string(kCapacity - 1));
  }
  return items_.at(place);
}

std::string_view CafeMenu::className() const { return "CafeMenu"; }

std::string CafeMenu::describe() const { return dishesLine(className(), numberOfItems_); }

bool CafeMenuIterator::hasNext() {
  ++steps_;
  return position_ < menu_->numberOfItems_;
}

MenuItem* CafeMenuIterator::next() {
  // Testing through hasNext also adds the step for this call, so next must not count one itself.
  if (!hasNext()) {
    return nullptr;
  }
  return &menu_->items_.at(position_++);
}
