// The cafe as the page draws it: a fixed array of places, of which the first count hold dishes; the
// iterator compares its index with the count, and next() reads the place at it.
#include <memory>
#include <vector>

#include "menus/CafeMenu.h"
#include "web/kinds/CellReading.h"
#include "web/kinds/KindTable.h"

namespace {

class ArrayReaders : public Readers {
 public:
  explicit ArrayReaders(const CafeMenu& menu) : menu_(menu) {}

  std::vector<StorageCell> cells() const override {
    std::vector<StorageCell> cells;
    for (std::size_t place = 0; place < CafeMenu::kCapacity; ++place) {
      cells.push_back(cellAt(place));
    }
    return cells;
  }

  // The places past the count hold default records, which the page shows as empty places.
  StorageCell cellAt(std::size_t place) const override {
    return place < menu_.count() ? cellOfItem(menu_.itemInPlace(place), true) : StorageCell{};
  }

  std::optional<std::size_t> cursorOf(const MenuIterator& iterator) const override {
    return cursorAs<CafeMenuIterator>(iterator,
                                      [](const CafeMenuIterator& walk) { return walk.position(); });
  }

  CellMarks cellsRead(const CallFacts& call) const override {
    CellMarks marks{0, 0, true, std::nullopt};
    if (call.method == Method::Next && call.item != nullptr && call.cursorBefore) {
      marks = span(*call.cursorBefore, *call.cursorBefore, call.cursorBefore);
      marks.readsCount = true;
    }
    return marks;
  }

 private:
  const CafeMenu& menu_;
};

const KindRow& cafeRow() {
  static const KindRow row{
      "cafe",    "Cafe",     "CafeMenuIterator", "places",     CafeMenu::kCapacity,
      "#2f6fdb", "copied",   "into place",       "are in use", {},
      false,     "the count"};
  return row;
}

}  // namespace

Kind kindOf(CafeMenu& menu) {
  return {&cafeRow(), std::make_unique<ArrayReaders>(menu), [&menu](const MenuItem& dish) {
            const bool accepted = menu.addItem(dish);
            return AddOutcome{
                accepted, accepted ? std::optional<std::size_t>(menu.count() - 1) : std::nullopt,
                false, std::nullopt};
          }};
}
