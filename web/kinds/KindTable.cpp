/*
 * Ties each kind of component to what the page needs to draw it and add to it. A kindOf overload
 * picks the kind's row from one fixed table by name and pairs it with a drawing of the component's
 * storage, plus a function that adds a dish or reads a tree iterator's frames where the kind has
 * one. A drawing turns the storage into cells, and turns a call, given by its iterator's position
 * beforehand and its answer, into the range of cells read. Drawings and functions refer to the
 * component without owning it, so it must outlive them.
 */
#include "web/kinds/KindTable.h"

#include <algorithm>
#include <memory>
#include <sstream>

#include "app/DemoTree.h"
#include "menus/CafeMenu.h"
#include "menus/DinerMenu.h"
#include "menus/PancakehouseMenu.h"
#include "model/MenuGroup.h"
#include "web/kinds/StorageDrawing.h"

StorageDrawing::~StorageDrawing() = default;

namespace {

StorageCell cellOfItem(const MenuItem& item, bool occupied) {
  return {item.getName(), item.getDescription(), occupied};
}

// The cells first to last, both included, read; found, if any, is where the walk stopped.
CellMarks span(std::size_t first, std::size_t last, std::optional<std::size_t> found) {
  // The added 1 counts both ends: places 3 to 5 give 5 + 1 - 3 = 3 cells.
  return {first, last + 1 - first, false, found};
}

// The position of an iterator of class Iterator, read by read; empty for any other class.
template <typename Iterator, typename Read>
std::optional<std::size_t> positionAs(const MenuIterator& iterator, Read read) {
  const auto* concrete = dynamic_cast<const Iterator*>(&iterator);
  return concrete != nullptr ? std::optional<std::size_t>(read(*concrete)) : std::nullopt;
}

// A table's places, each as the drawing's cellAt gives it.
std::vector<StorageCell> placesOf(const StorageDrawing& drawing, std::size_t capacity) {
  std::vector<StorageCell> cells;
  for (std::size_t place = 0; place < capacity; ++place) {
    cells.push_back(drawing.cellAt(place));
  }
  return cells;
}

template <typename TableMenu>
std::optional<std::size_t> placeOf(const TableMenu& menu, const MenuItem* item) {
  for (std::size_t place = 0; place < TableMenu::kCapacity; ++place) {
    // Matched by address, not by content, so a copy of a dish is not found and two records with
    // equal names stay apart.
    if (&menu.itemInPlace(place) == item) {
      return place;
    }
  }
  return std::nullopt;
}

// Each call walks from the head to the node at the iterator's position.
class ChainDrawing : public StorageDrawing {
 public:
  explicit ChainDrawing(const PancakehouseMenu& menu) : menu_(menu) {}

  std::vector<StorageCell> cells() const override {
    std::vector<StorageCell> cells;
    for (const MenuItem* item : menu_.nodes()) {
      cells.push_back(cellOfItem(*item, true));
    }
    return cells;
  }

  std::optional<std::size_t> cellOf(const MenuItem* item) const override {
    const std::vector<const MenuItem*> nodes = menu_.nodes();
    const auto found = std::find(nodes.begin(), nodes.end(), item);
    return found == nodes.end() ? std::nullopt : std::optional<std::size_t>(found - nodes.begin());
  }

  std::optional<std::size_t> positionOf(const MenuIterator& iterator) const override {
    return positionAs<PancakehouseMenuIterator>(
        iterator, [](const PancakehouseMenuIterator& walk) { return walk.position(); });
  }

  StorageCell cellAt(std::size_t index) const override {
    // The list of nodes is fetched again on each call, and at() throws std::out_of_range for an
    // index past the last node.
    return cellOfItem(*menu_.nodes().at(index), true);
  }

  // A walk to position p reads the nodes from the head to node p, or to the last node when p is
  // past it, as a call that found no dish tells.
  CellMarks marks(const CallFacts& call) const override {
    if (!call.positionBefore) {
      return {};
    }
    const std::size_t position = *call.positionBefore;
    // The node reached counts as read: position 2 gives nodes 0, 1 and 2, with the walk stopped at
    // 2.
    if (call.answer) {
      return span(0, position, position);
    }
    // With no dish found, the position equals the number of nodes walked: position 3 of a
    // three-node list gives nodes 0 to 2, and position 0 of an empty list gives none.
    return {0, position, false, std::nullopt};
  }

 private:
  const PancakehouseMenu& menu_;
};

// The iterator compares its index with the count, and next() reads the place at it.
class ArrayDrawing : public StorageDrawing {
 public:
  explicit ArrayDrawing(const CafeMenu& menu) : menu_(menu) {}

  std::vector<StorageCell> cells() const override { return placesOf(*this, CafeMenu::kCapacity); }

  std::optional<std::size_t> cellOf(const MenuItem* item) const override {
    const std::optional<std::size_t> place = placeOf(menu_, item);
    // placeOf searches the whole array, so a record past the count is turned away here: it holds
    // no dish of the menu.
    return place && *place < menu_.count() ? place : std::nullopt;
  }

  std::optional<std::size_t> positionOf(const MenuIterator& iterator) const override {
    return positionAs<CafeMenuIterator>(
        iterator, [](const CafeMenuIterator& walk) { return walk.position(); });
  }

  // The places past the count hold default records, which the page shows as empty places.
  StorageCell cellAt(std::size_t place) const override {
    return place < menu_.count() ? cellOfItem(menu_.itemInPlace(place), true) : StorageCell{};
  }

  CellMarks marks(const CallFacts& call) const override {
    // Zero cells with the count flagged as read is the whole answer for a call that only compares,
    // such as hasNext(), or a next() that hands out nothing.
    CellMarks marks{0, 0, true, std::nullopt};
    if (call.method == Method::Next && call.item != nullptr && call.positionBefore) {
      marks = span(*call.positionBefore, *call.positionBefore, call.positionBefore);
      // span clears this flag, so it is set again: a next() at position 4 reads both the count and
      // place 4.
      marks.readsCount = true;
    }
    return marks;
  }

 private:
  const CafeMenu& menu_;
};

// The iterator checks places one by one from the place after the last it handed out.
class TableDrawing : public StorageDrawing {
 public:
  explicit TableDrawing(const DinerMenu& menu) : menu_(menu) {}

  std::vector<StorageCell> cells() const override { return placesOf(*this, DinerMenu::kCapacity); }

  std::optional<std::size_t> cellOf(const MenuItem* item) const override {
    return placeOf(menu_, item);
  }

  StorageCell cellAt(std::size_t place) const override {
    return cellOfItem(menu_.itemInPlace(place), menu_.isOccupied(place));
  }

  std::optional<std::size_t> positionOf(const MenuIterator& iterator) const override {
    return positionAs<DinerMenuIterator>(
        iterator, [](const DinerMenuIterator& walk) { return walk.nextPlace(); });
  }

  CellMarks marks(const CallFacts& call) const override {
    constexpr std::size_t kLastPlace = DinerMenu::kCapacity - 1;
    // Once the position is past the last place there is nothing left to scan, so such a call reads
    // no cell. The check also keeps the range given to span from running backwards.
    if (!call.positionBefore || *call.positionBefore > kLastPlace) {
      return {};
    }
    // A scan that found a dish, for hasNext or for next, stopped at the first occupied place.
    const std::size_t from = *call.positionBefore;
    std::optional<std::size_t> found;
    // A call that found nothing skips this loop and is marked as read through to the last place.
    // Otherwise, from place 3 with 3 and 4 free and 5 taken, the loop stops at 5 and three cells
    // are marked. Occupancy is read from the menu as it stands now, so the marks fit the call only
    // while no dish has been added since.
    for (std::size_t place = from; call.answer && place <= kLastPlace && !found; ++place) {
      found = menu_.isOccupied(place) ? std::optional<std::size_t>(place) : std::nullopt;
    }
    return span(from, found.value_or(kLastPlace), found);
  }

 private:
  const DinerMenu& menu_;
};

// A lone dish: one cell, the dish itself, which next() hands out once.
class DishDrawing : public StorageDrawing {
 public:
  explicit DishDrawing(const MenuItem& dish) : dish_(dish) {}

  std::vector<StorageCell> cells() const override { return {cellOfItem(dish_, true)}; }
  StorageCell cellAt(std::size_t /*index*/) const override { return cellOfItem(dish_, true); }

  std::optional<std::size_t> cellOf(const MenuItem* item) const override {
    return item == &dish_ ? std::optional<std::size_t>(0) : std::nullopt;
  }

  std::optional<std::size_t> positionOf(const MenuIterator& iterator) const override {
    // The iterator keeps no index here, so its state is mapped to one: 0 while the dish is still
    // to come, 1 once it has been handed out.
    return positionAs<MenuItemIterator>(
        iterator, [](const MenuItemIterator& walk) { return walk.hasMore() ? 0U : 1U; });
  }

  CellMarks marks(const CallFacts& call) const override {
    // Only the next() that hands out the dish reads the cell; hasNext() and a next() after the end
    // mark nothing.
    if (call.method == Method::Next && call.item == &dish_) {
      return span(0, 0, 0);
    }
    return {};
  }

 private:
  const MenuItem& dish_;
};

// A tree: one row for each line of its outline.
class OutlineDrawing : public StorageDrawing {
 public:
  explicit OutlineDrawing(MenuGroup& group) : group_(group) {}

  // The rows come from the printed outline itself, split at line ends, so row numbers match its
  // lines from 0. Each row carries its whole line as the name, with no description.
  std::vector<StorageCell> cells() const override {
    std::ostringstream text;
    printOutline(text, group_);
    std::vector<StorageCell> rows;
    std::istringstream lines(text.str());
    for (std::string line; std::getline(lines, line);) {
      rows.push_back({line, "", true});
    }
    return rows;
  }

  // Prints the whole outline again for one row, so a caller that wants many rows does better with
  // cells().
  StorageCell cellAt(std::size_t index) const override { return cells().at(index); }
  // Rows are lines of text with no link back to a dish, so neither a dish nor an iterator can be
  // matched to one; progress through a tree is told by its iterator's frames instead.
  std::optional<std::size_t> cellOf(const MenuItem* /*item*/) const override {
    return std::nullopt;
  }
  std::optional<std::size_t> positionOf(const MenuIterator& /*iterator*/) const override {
    return std::nullopt;
  }
  CellMarks marks(const CallFacts& /*call*/) const override { return {}; }

 private:
  MenuGroup& group_;
};

}  // namespace

// Built once, on the first call, and not changed afterwards, so pointers to its rows stay valid
// for the rest of the program. A capacity of 0 marks a kind with no fixed number of places. The
// first field of each row is the key the kindOf overloads look up, so a name changed here must
// change there too.
const std::vector<KindRow>& kindRows() {
  static const std::vector<KindRow> rows = {
      {"pancakehouse", "Pancake house", "PancakehouseMenuIterator", "chain", 0, "#b3261e",
       "appended", "as node", ""},
      {"cafe", "Cafe", "CafeMenuIterator", "places", CafeMenu::kCapacity, "#2f6fdb", "copied",
       "into place", "are in use"},
      {"diner", "Diner", "DinerMenuIterator", "places", DinerMenu::kCapacity, "#1d6b3a", "put",
       "in place", "are taken"},
      {"dish", "", "MenuItemIterator", "dish", 0, "#5d6775", "", "", ""},
      {"tree", "", "MenuGroupIterator", "outline", 0, "#5d6775", "", "", ""},
  };
  return rows;
}

// Gives null for an unknown name, which a caller passing a name from outside must check.
const KindRow* kindNamed(std::string_view name) {
  for (const KindRow& row : kindRows()) {
    if (row.name == name) {
      return &row;
    }
  }
  return nullptr;
}

Kind kindOf(PancakehouseMenu& menu) {
  return {kindNamed("pancakehouse"),
          std::make_unique<ChainDrawing>(menu),
          [&menu](const MenuItem& dish) {
            const bool accepted = menu.addItem(dish);
            return AddOutcome{accepted, menu.nodes().size() - 1, std::nullopt};
          },
          {}};
}

Kind kindOf(CafeMenu& menu) {
  return {kindNamed("cafe"),
          std::make_unique<ArrayDrawing>(menu),
          [&menu](const MenuItem& dish) {
            const bool accepted = menu.addItem(dish);
            return AddOutcome{
                accepted, accepted ? std::optional<std::size_t>(menu.count() - 1) : std::nullopt,
                std::nullopt};
          },
          {}};
}

Kind kindOf(DinerMenu& menu) {
  return {kindNamed("diner"),
          std::make_unique<TableDrawing>(menu),
          [&menu](const MenuItem& dish) {
            // The probe has to run before the dish is added, while the table is still as addItem
            // will find it; afterwards it would meet the dish already in its place.
            DinerMenu::Probe probe = menu.probe(dish.getName());
            const bool accepted = menu.addItem(dish);
            // Copied out before the probe is moved into the outcome. A refused dish has no place,
            // but its probe is still returned, so the page can show how the search went.
            const std::optional<std::size_t> place = accepted ? probe.place : std::nullopt;
            return AddOutcome{accepted, place, std::move(probe)};
          },
          {}};
}

// Both functions stay empty, since a lone dish takes no further dishes and its iterator has no
// frames; a caller must test them before calling.
Kind kindOf(MenuItem& dish) {
  return {kindNamed("dish"), std::make_unique<DishDrawing>(dish), {}, {}};
}

Kind kindOf(MenuGroup& group) {
  return {kindNamed("tree"),
          std::make_unique<OutlineDrawing>(group),
          {},
          [](const MenuIterator& iterator) {
            // An iterator of another class gives an empty list of frames rather than an error.
            const auto* walk = dynamic_cast<const MenuGroupIterator*>(&iterator);
            return walk != nullptr ? walk->frames() : std::vector<TreeWalk::Frame>{};
          }};
}
