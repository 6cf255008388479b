#ifndef WEB_KINDS_CELL_READING_H
#define WEB_KINDS_CELL_READING_H

#include <cstddef>
#include <optional>

#include "model/MenuItem.h"
#include "model/MenuIterator.h"
#include "web/kinds/Readers.h"

// What the kinds' readers share: a dish as a cell, a run of cells read, and an iterator's cursor
// read through its concrete class.

inline StorageCell cellOfItem(const MenuItem& item, bool occupied) {
  return {item.getName(), item.getDescription(), occupied};
}

// The cells first to last, both included, read; found, if any, is where the walk stopped.
inline CellMarks span(std::size_t first, std::size_t last, std::optional<std::size_t> found) {
  return {first, last + 1 - first, false, found};
}

// The cursor of an iterator of class Iterator, read by read; empty for any other class.
template <typename Iterator, typename Read>
std::optional<std::size_t> cursorAs(const MenuIterator& iterator, Read read) {
  const auto* concrete = dynamic_cast<const Iterator*>(&iterator);
  return concrete != nullptr ? std::optional<std::size_t>(read(*concrete)) : std::nullopt;
}

#endif  // WEB_KINDS_CELL_READING_H
