// A lone dish as the page draws it: one cell, the dish itself, which next() hands out once.
#include <memory>
#include <vector>

#include "model/MenuItem.h"
#include "web/kinds/CellReading.h"
#include "web/kinds/KindTable.h"

namespace {

class DishReaders : public Readers {
 public:
  explicit DishReaders(const MenuItem& dish) : dish_(dish) {}

  std::vector<StorageCell> cells() const override { return {cellOfItem(dish_, true)}; }
  StorageCell cellAt(std::size_t /*index*/) const override { return cellOfItem(dish_, true); }

  std::optional<std::size_t> cursorOf(const MenuIterator& iterator) const override {
    // One dish needs only two cursor values: 0 while it is still to come, 1 once it has been
    // handed out.
    return cursorAs<MenuItemIterator>(
        iterator, [](const MenuItemIterator& walk) { return walk.hasMore() ? 0U : 1U; });
  }

  CellMarks cellsRead(const CallFacts& call) const override {
    // The address is compared, so an equal dish elsewhere does not count. A match gives span(0, 0,
    // 0): one cell read from 0, found at 0; hasNext marks no cell.
    if (call.method == Method::Next && call.item == &dish_) {
      return span(0, 0, 0);
    }
    return {};
  }

 private:
  const MenuItem& dish_;
};

const KindRow& dishRow() {
  static const KindRow row{"dish", "", "MenuItemIterator", "dish", 0, "#5d6775", "", "", ""};
  return row;
}

}  // namespace

// The empty add goes with the row's empty addVerb, which makes takesDishes() false.
Kind kindOf(MenuItem& dish) { return {&dishRow(), std::make_unique<DishReaders>(dish), {}}; }
