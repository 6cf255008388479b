// The pancake house as the page draws it: a chain of nodes from the head, which every call walks
// from the head to the node at the iterator's cursor.
#include <memory>
#include <vector>

#include "menus/PancakehouseMenu.h"
#include "web/kinds/CellReading.h"
#include "web/kinds/KindTable.h"

namespace {

class ChainReaders : public Readers {
 public:
  explicit ChainReaders(const PancakehouseMenu& menu) : menu_(menu) {}

  std::vector<StorageCell> cells() const override {
    std::vector<StorageCell> cells;
    for (const MenuItem* item : menu_.nodes()) {
      cells.push_back(cellOfItem(*item, true));
    }
    return cells;
  }

  StorageCell cellAt(std::size_t index) const override {
    return cellOfItem(*menu_.nodes().at(index), true);
  }

  std::optional<std::size_t> cursorOf(const MenuIterator& iterator) const override {
    return cursorAs<PancakehouseMenuIterator>(
        iterator, [](const PancakehouseMenuIterator& walk) { return walk.position(); });
  }

  // A walk to cursor p reads the nodes from the head to node p, or to the last node when p is
  // past it, as a call that found no dish tells.
  CellMarks cellsRead(const CallFacts& call) const override {
    if (!call.cursorBefore) {
      return {};
    }
    const std::size_t cursor = *call.cursorBefore;
    if (call.answer) {
      return span(0, cursor, cursor);
    }
    return {0, cursor, false, std::nullopt};
  }

 private:
  const PancakehouseMenu& menu_;
};

const KindRow& pancakehouseRow() {
  static const KindRow row{"pancakehouse",
                           "Pancake house",
                           "PancakehouseMenuIterator",
                           "chain",
                           0,
                           "#b3261e",
                           "appended",
                           "as node",
                           ""};
  return row;
}

}  // namespace

// The chain takes every dish (its addItem answers true), as a node of its own at the end.
Kind kindOf(PancakehouseMenu& menu) {
  return {&pancakehouseRow(), std::make_unique<ChainReaders>(menu), [&menu](const MenuItem& dish) {
            const bool accepted = menu.addItem(dish);
            return AddOutcome{accepted, menu.nodes().size() - 1, true, std::nullopt};
          }};
}
