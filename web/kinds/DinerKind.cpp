// The diner as the page draws it: a table of places, which the iterator checks one by one from the
// place after the last one it handed out.
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "menus/DinerMenu.h"
#include "web/kinds/CellReading.h"
#include "web/kinds/KindTable.h"

namespace {

class TableReaders : public Readers {
 public:
  explicit TableReaders(const DinerMenu& menu) : menu_(menu) {}

  std::vector<StorageCell> cells() const override {
    std::vector<StorageCell> cells;
    for (std::size_t place = 0; place < DinerMenu::kCapacity; ++place) {
      cells.push_back(cellAt(place));
    }
    return cells;
  }

  StorageCell cellAt(std::size_t place) const override {
    return cellOfItem(menu_.itemInPlace(place), menu_.isOccupied(place));
  }

  std::optional<std::size_t> cursorOf(const MenuIterator& iterator) const override {
    return cursorAs<DinerMenuIterator>(
        iterator, [](const DinerMenuIterator& walk) { return walk.nextPlace(); });
  }

  // A scan that found a dish, for hasNext or for next, stopped at the first occupied place from
  // the cursor before the call, as the table stands when the call ends.
  CellMarks cellsRead(const CallFacts& call) const override {
    constexpr std::size_t kLastPlace = DinerMenu::kCapacity - 1;
    if (!call.cursorBefore || *call.cursorBefore > kLastPlace) {
      return {};
    }
    const std::size_t from = *call.cursorBefore;
    std::optional<std::size_t> found;
    for (std::size_t place = from; call.answer && place <= kLastPlace && !found; ++place) {
      found = menu_.isOccupied(place) ? std::optional<std::size_t>(place) : std::nullopt;
    }
    return span(from, found.value_or(kLastPlace), found);
  }

 private:
  const DinerMenu& menu_;
};

// The places that hold a dish now.
std::vector<bool> occupiedPlaces(const DinerMenu& menu) {
  std::vector<bool> occupied;
  for (std::size_t place = 0; place < DinerMenu::kCapacity; ++place) {
    occupied.push_back(menu.isOccupied(place));
  }
  return occupied;
}

}  // namespace

const KindRow& dinerRow() {
  static const KindRow row{
      "diner",   "Diner", "DinerMenuIterator", "places",   DinerMenu::kCapacity,
      "#1d6b3a", "put",   "in place",          "are taken"};
  return row;
}

// The probe is asked once, before the add; the place the add then fills must be the one it named.
Kind kindOf(DinerMenu& menu) {
  return {&dinerRow(), std::make_unique<TableReaders>(menu), [&menu](const MenuItem& dish) {
            DinerMenu::Probe probe = menu.probe(dish.getName());
            const std::vector<bool> before = occupiedPlaces(menu);
            const bool accepted = menu.addItem(dish);
            const std::vector<bool> after = occupiedPlaces(menu);
            std::optional<std::size_t> filled;
            for (std::size_t place = 0; place < DinerMenu::kCapacity; ++place) {
              filled = before[place] != after[place] ? std::optional<std::size_t>(place) : filled;
            }
            if (filled != (accepted ? probe.place : std::nullopt)) {
              throw std::logic_error("DinerMenu::addItem filled another place than its probe's");
            }
            return AddOutcome{accepted, filled, false, std::move(probe)};
          }};
}
