#include "web/StorageView.h"

#include <algorithm>

namespace {

StorageCell cellOfItem(const MenuItem& item, bool occupied) {
  return {item.getName(), item.getDescription(), occupied};
}

// The steps a call took, as its iterator counted them.
std::size_t stepsOf(const RecordedStep& call) { return call.stepsAfter - call.stepsBefore; }

std::vector<std::size_t> run(std::size_t first, std::size_t count) {
  std::vector<std::size_t> cells(count);
  for (std::size_t i = 0; i < count; ++i) {
    cells[i] = first + i;
  }
  return cells;
}

// A table menu's places, each as its record and whether it is in use, read through the menu's
// own itemInPlace; inUse(place) tells the second.
template <typename TableMenu, typename InUse>
std::vector<StorageCell> placesOf(const TableMenu& menu, InUse inUse) {
  std::vector<StorageCell> cells;
  cells.reserve(TableMenu::kCapacity);
  for (std::size_t place = 0; place < TableMenu::kCapacity; ++place) {
    cells.push_back(cellOfItem(menu.itemInPlace(place), inUse(place)));
  }
  return cells;
}

// The place of a table menu whose record is item, if any.
template <typename TableMenu>
std::optional<std::size_t> placeOf(const TableMenu& menu, const MenuItem* item) {
  for (std::size_t place = 0; place < TableMenu::kCapacity; ++place) {
    if (&menu.itemInPlace(place) == item) {
      return place;
    }
  }
  return std::nullopt;
}

// Each step of the pancake house's iterator reaches one more node from the head.
class PancakehouseView : public StorageView {
 public:
  explicit PancakehouseView(const PancakehouseMenu& menu) : menu_(menu) {}

  std::string_view shape() const override { return "chain"; }
  std::string_view kind() const override { return "pancakehouse"; }

  std::vector<StorageCell> cells() const override {
    const std::vector<const MenuItem*> nodes = menu_.nodes();
    std::vector<StorageCell> cells;
    cells.reserve(nodes.size());
    for (const MenuItem* item : nodes) {
      cells.push_back(cellOfItem(*item, true));
    }
    return cells;
  }

  std::optional<std::size_t> cellOf(const MenuItem* item) const override {
    const std::vector<const MenuItem*> nodes = menu_.nodes();
    const auto found = std::find(nodes.begin(), nodes.end(), item);
    if (found == nodes.end()) {
      return std::nullopt;
    }
    return static_cast<std::size_t>(found - nodes.begin());
  }

  std::vector<std::size_t> cellsRead(const RecordedStep& call,
                                     std::optional<std::size_t> /*lastHandedOut*/) const override {
    return run(0, stepsOf(call));
  }

 private:
  const PancakehouseMenu& menu_;
};

// The cafe's iterator compares its index with the count; next() then reads the place at it.
class CafeView : public StorageView {
 public:
  explicit CafeView(const CafeMenu& menu) : menu_(menu) {}

  std::string_view shape() const override { return "places"; }
  std::string_view kind() const override { return "cafe"; }

  std::vector<StorageCell> cells() const override {
    return placesOf(menu_, [this](std::size_t place) { return place < menu_.count(); });
  }

  std::optional<std::size_t> cellOf(const MenuItem* item) const override {
    const std::optional<std::size_t> place = placeOf(menu_, item);
    return place && *place < menu_.count() ? place : std::nullopt;
  }

  std::vector<std::size_t> cellsRead(const RecordedStep& call,
                                     std::optional<std::size_t> /*lastHandedOut*/) const override {
    if (call.kind == RecordedStep::Kind::Next && call.item != nullptr) {
      return {cellOf(call.item).value_or(0)};
    }
    return {};
  }

  bool readsCount(const RecordedStep& call) const override {
    return call.kind != RecordedStep::Kind::CreateIterator;
  }

 private:
  const CafeMenu& menu_;
};

// The diner's iterator checks places one by one from the place after the last it handed out.
class DinerView : public StorageView {
 public:
  explicit DinerView(const DinerMenu& menu) : menu_(menu) {}

  std::string_view shape() const override { return "places"; }
  std::string_view kind() const override { return "diner"; }

  std::vector<StorageCell> cells() const override {
    return placesOf(menu_, [this](std::size_t place) { return menu_.isOccupied(place); });
  }

  std::optional<std::size_t> cellOf(const MenuItem* item) const override {
    return placeOf(menu_, item);
  }

  std::vector<std::size_t> cellsRead(const RecordedStep& call,
                                     std::optional<std::size_t> lastHandedOut) const override {
    return run(lastHandedOut ? *lastHandedOut + 1 : 0, stepsOf(call));
  }

 private:
  const DinerMenu& menu_;
};

// A lone dish: one cell, the dish itself, whose flag each call reads.
class DishView : public StorageView {
 public:
  explicit DishView(const MenuItem& dish) : dish_(dish) {}

  std::string_view shape() const override { return "dish"; }
  std::string_view kind() const override { return "dish"; }

  std::vector<StorageCell> cells() const override { return {cellOfItem(dish_, true)}; }

  std::optional<std::size_t> cellOf(const MenuItem* item) const override {
    return item == &dish_ ? std::optional<std::size_t>(0) : std::nullopt;
  }

  std::vector<std::size_t> cellsRead(const RecordedStep& call,
                                     std::optional<std::size_t> /*lastHandedOut*/) const override {
    return call.kind == RecordedStep::Kind::Next && call.item != nullptr
               ? std::vector<std::size_t>{0}
               : std::vector<std::size_t>{};
  }

 private:
  const MenuItem& dish_;
};

}  // namespace

StorageView::~StorageView() = default;

bool StorageView::readsCount(const RecordedStep& /*call*/) const { return false; }

std::unique_ptr<StorageView> viewOf(const PancakehouseMenu& menu) {
  return std::make_unique<PancakehouseView>(menu);
}

std::unique_ptr<StorageView> viewOf(const CafeMenu& menu) {
  return std::make_unique<CafeView>(menu);
}

std::unique_ptr<StorageView> viewOf(const DinerMenu& menu) {
  return std::make_unique<DinerView>(menu);
}

std::unique_ptr<StorageView> viewOf(const MenuItem& dish) {
  return std::make_unique<DishView>(dish);
}
