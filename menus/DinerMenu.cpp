#include "menus/DinerMenu.h"

#include <cstddef>

namespace {

constexpr std::size_t kKeyLength = 6;
constexpr std::int64_t kLettersInTheAlphabet = 26;

constexpr std::int64_t powerOf26(int exponent) {
  std::int64_t power = 1;
  for (int i = 0; i < exponent; ++i) {
    power *= kLettersInTheAlphabet;
  }
  return power;
}

// The sixth character weighs 1, not 26: no character has the weight 26.
constexpr std::array<std::int64_t, kKeyLength> kWeights = {powerOf26(6), powerOf26(5), powerOf26(4),
                                                           powerOf26(3), powerOf26(2), 1};

std::size_t slot(int place) { return static_cast<std::size_t>(place); }

}  // namespace

DinerMenu::DinerMenu() {
  for (MenuItem& place : items_) {
    place.setName(kEmptyMarker);
  }
}

std::int64_t DinerMenu::hashKey(std::string_view name) {
  std::int64_t key = 0;
  for (std::size_t i = 0; i < kKeyLength; ++i) {
    const char character = i < name.size() ? name[i] : '\0';
    key += (static_cast<signed char>(character) - 'A') * kWeights.at(i);
  }
  return key;
}

int DinerMenu::firstProbe(std::int64_t key) {
  const auto remainder = static_cast<int>(key % kCapacity);
  return remainder < 0 ? remainder + kCapacity : remainder;
}

int DinerMenu::probeStep(std::int64_t key) {
  const std::int64_t quotient = key / kCapacity;
  return quotient > 0 ? static_cast<int>(quotient) : 1;
}

std::optional<int> DinerMenu::findFreePlace(std::string_view name) const {
  const std::int64_t key = hashKey(name);
  const int first = firstProbe(key);
  const int step = probeStep(key) % kCapacity;
  int place = first;
  do {
    if (!occupied_.at(slot(place))) {
      return place;
    }
    place = (place + step) % kCapacity;
  } while (place != first);

  // The step shares a factor with kCapacity and every place it reaches is taken.
  for (place = 0; place < kCapacity; ++place) {
    if (!occupied_.at(slot(place))) {
      return place;
    }
  }
  return std::nullopt;
}

bool DinerMenu::addItem(const MenuItem& item) {
  const std::optional<int> place = findFreePlace(item.getName());
  if (!place) {
    return false;
  }
  items_.at(slot(*place)) = item;
  occupied_.at(slot(*place)) = true;
  return true;
}

MenuItem* DinerMenu::itemAt(int n) {
  int seen = 0;
  for (int place = 0; place < kCapacity; ++place) {
    if (occupied_.at(slot(place))) {
      if (seen == n) {
        return &items_.at(slot(place));
      }
      ++seen;
    }
  }
  return nullptr;
}

std::unique_ptr<MenuIterator> DinerMenu::createIterator() {
  return std::make_unique<DinerMenuIterator>(*this);
}

bool DinerMenuIterator::hasNext() { return menu_->itemAt(position_) != nullptr; }

MenuItem* DinerMenuIterator::next() {
  MenuItem* item = menu_->itemAt(position_);
  if (item != nullptr) {
    ++position_;
  }
  return item;
}
