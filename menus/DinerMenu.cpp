/*
 * Places dishes in a fixed table by double hashing. A name becomes a signed key, the key gives a
 * first place and a step, and probe follows these over the occupied_ flags to a free place without
 * changing the table; addItem then writes there. Walking the table uses neither names nor keys:
 * itemAt and the iterator both go through firstOccupiedFrom, which reads the same flags.
 */
#include "menus/DinerMenu.h"

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <stdexcept>
#include <string>

namespace {

constexpr std::size_t kKeyLength = DinerMenu::kKeyLength;
constexpr std::int64_t kLettersInTheAlphabet = 26;

// The weights need 64 bits: 26^6 times a value as low as -193 is about -6 * 10^10.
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

// The table's size for arithmetic on keys, which are signed.
constexpr auto kPlacesForKeys = static_cast<std::int64_t>(DinerMenu::kCapacity);

// A place that a caller names, which must lie in the table.
std::size_t checkedPlace(std::size_t place) {
  if (place >= DinerMenu::kCapacity) {
    throw std::out_of_range("DinerMenu place " + std::to_string(place) + " is outside 0 to " +
                            std::to_string(DinerMenu::kCapacity - 1));
  }
  return place;
}

}  // namespace

DinerMenu::DinerMenu() {
  for (MenuItem& place : items_) {
    place.setName(kEmptyMarker);
  }
}

std::array<DinerMenu::KeyTerm, DinerMenu::kKeyLength> DinerMenu::keyTerms(std::string_view name) {
  std::array<KeyTerm, kKeyLength> terms{};
  for (std::size_t i = 0; i < kKeyLength; ++i) {
    KeyTerm& term = terms.at(i);
    term.character = i < name.size() ? name[i] : '\0';
    // The cast fixes the sign on platforms where plain char is unsigned: byte 0xC3 reads as -61
    // and gives -126 everywhere.
    term.value = static_cast<signed char>(term.character) - 'A';
    term.weight = kWeights.at(i);
    term.product = term.value * term.weight;
  }
  return terms;
}

std::int64_t DinerMenu::hashKey(std::string_view name) {
  std::int64_t key = 0;
  for (const KeyTerm& term : keyTerms(name)) {
    key += term.product;
  }
  return key;
}

std::size_t DinerMenu::firstProbe(std::int64_t key) {
  // In C++ the remainder takes the sign of the key, and short names can make it negative. "A" has
  // the key -803179325, so the remainder is -5 and the first place 15.
  const std::int64_t remainder = key % kPlacesForKeys;
  return static_cast<std::size_t>(remainder < 0 ? remainder + kPlacesForKeys : remainder);
}

std::size_t DinerMenu::probeStep(std::int64_t key) {
  const std::int64_t quotient = key / kPlacesForKeys;
  return quotient > 0 ? static_cast<std::size_t>(quotient) : 1;
}

DinerMenu::Probe DinerMenu::probe(std::string_view name) const {
  Probe probe;
  probe.key = hashKey(name);
  probe.firstPlace = firstProbe(probe.key);
  probe.quotient = probe.key / kPlacesForKeys;
  probe.step = probeStep(probe.key);
  probe.stride = probe.step % kCapacity;
  // Stride 15 shares the factor 5 with 20, so from place 3 the sequence is 3, 18, 13, 8 and then 3
  // again. A stride of 0 gives gcd 20 and reaches just the first place.
  probe.reachable = kCapacity / std::gcd(probe.stride, kCapacity);
  std::size_t place = probe.firstPlace;
  do {
    probe.probed.push_back(place);
    if (!occupied_.at(place)) {
      probe.place = place;
      return probe;
    }
    place = (place + probe.stride) % kCapacity;
  } while (place != probe.firstPlace);

  // The step shares a factor with kCapacity and every place it reaches is taken.
  probe.fellBack = true;
  // When the table is full this scan finds nothing either, so place stays empty while fellBack is
  // true.
  for (place = 0; place < kCapacity; ++place) {
    if (!occupied_.at(place)) {
      probe.place = place;
      break;
    }
  }
  return probe;
}

bool DinerMenu::addItem(const MenuItem& item) {
  const std::optional<std::size_t> place = probe(item.getName()).place;
  if (!place) {
    return false;
  }
  // The record and its flag must change together: without the flag, walks would skip the dish and
  // a later one could overwrite it.
  items_.at(*place) = item;
  occupied_.at(*place) = true;
  return true;
}

bool DinerMenu::isOccupied(std::size_t place) const { return occupied_.at(checkedPlace(place)); }

const MenuItem& DinerMenu::itemInPlace(std::size_t place) const {
  return items_.at(checkedPlace(place));
}

std::size_t DinerMenu::firstOccupiedFrom(std::size_t place) const {
  // The bound is tested first because callers may pass kCapacity itself, one past the last place,
  // where at() would throw.
  while (place < kCapacity && !occupied_.at(place)) {
    ++place;
  }
  return place;
}

MenuItem* DinerMenu::itemAt(std::size_t n) {
  std::size_t place = firstOccupiedFrom(0);
  // With places 2, 5 and 9 occupied, n = 2 moves from 2 to 5 to 9; n = 3 runs on to kCapacity and
  // yields null.
  for (std::size_t seen = 0; seen < n && place < kCapacity; ++seen) {
    place = firstOccupiedFrom(place + 1);
  }
  return place < kCapacity ? &items_.at(place) : nullptr;
}

std::unique_ptr<MenuIterator> DinerMenu::createIterator() {
  return std::make_unique<DinerMenuIterator>(*this);
}

std::string_view DinerMenu::className() const { return "DinerMenu"; }

std::string DinerMenu::describe() const {
  return dishesLine(className(),
                    static_cast<std::size_t>(std::count(occupied_.begin(), occupied_.end(), true)));
}

std::size_t DinerMenuIterator::scanFromNextPlace() {
  // From nextPlace_ 4, finding place 7 counts 4 checks; finding none counts 16, places 4 to 19.
  const std::size_t place = menu_->firstOccupiedFrom(nextPlace_);
  // The places checked: the free ones passed over, and the occupied one found, if any.
  steps_ += std::min(place + 1, DinerMenu::kCapacity) - nextPlace_;
  return place;
}

// Leaves nextPlace_ alone, so calling it repeatedly skips no dish, though the checks are counted
// again.
bool DinerMenuIterator::hasNext() { return scanFromNextPlace() < DinerMenu::kCapacity; }

MenuItem* DinerMenuIterator::next() {
  const std::size_t place = scanFromNextPlace();
  if (place == DinerMenu::kCapacity) {
    return nullptr;
  }
  nextPlace_ = place + 1;
  return &menu_->items_.at(place);
}
