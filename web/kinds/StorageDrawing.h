#ifndef WEB_KINDS_STORAGE_DRAWING_H
#define WEB_KINDS_STORAGE_DRAWING_H

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "model/MenuItem.h"
#include "model/MenuIterator.h"

// A StorageDrawing is a read-only view of one component's storage, for the page to draw: its cells
// as they stand, and what a call read there, told from the concrete iterator's own position before
// and after the call. It only points at the component, which must outlive it.

// The calls the page records, through Menu and MenuIterator.
enum class Method { CreateIterator, HasNext, Next };

// One node, place or row of a storage.
struct StorageCell {
  std::string name;
  std::string description;
  bool occupied = false;
};

// What a call was, as a drawing needs it: the method, its answer (hasNext's result, or whether a
// dish or an iterator came back), the dish handed out, and the iterator's position around it.
struct CallFacts {
  Method method = Method::HasNext;
  bool answer = false;
  const MenuItem* item = nullptr;
  std::optional<std::size_t> positionBefore;
  std::optional<std::size_t> positionAfter;
};

// What a call read: a run of cells from firstRead (every walk here reads cells one after another),
// whether it read the storage's count rather than a cell, and the cell holding the dish it found
// (hasNext) or handed out (next). Its size is the same however long the walk.
struct CellMarks {
  std::size_t firstRead = 0;
  std::size_t cellsRead = 0;
  bool readsCount = false;
  std::optional<std::size_t> found;
};

class StorageDrawing {
 public:
  virtual ~StorageDrawing();

  [[nodiscard]] virtual std::vector<StorageCell> cells() const = 0;

  // The cell at index, as cells() would give it.
  // REQUIRES: index < cells().size().
  [[nodiscard]] virtual StorageCell cellAt(std::size_t index) const = 0;

  // The cell that holds item; empty when this storage does not hold it.
  [[nodiscard]] virtual std::optional<std::size_t> cellOf(const MenuItem* item) const = 0;

  // The iterator's own read-only position (a node's index, a place), read through the concrete
  // iterator's public members; empty for an iterator of another class.
  [[nodiscard]] virtual std::optional<std::size_t> positionOf(
      const MenuIterator& iterator) const = 0;

  // What call read, from its facts and the storage as it stands.
  [[nodiscard]] virtual CellMarks marks(const CallFacts& call) const = 0;

 protected:
  StorageDrawing() = default;
  StorageDrawing(const StorageDrawing&) = default;
  StorageDrawing& operator=(const StorageDrawing&) = default;
  StorageDrawing(StorageDrawing&&) = default;
  StorageDrawing& operator=(StorageDrawing&&) = default;
};

#endif  // WEB_KINDS_STORAGE_DRAWING_H
