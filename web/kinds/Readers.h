#ifndef WEB_KINDS_READERS_H
#define WEB_KINDS_READERS_H

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "model/MenuItem.h"
#include "model/MenuIterator.h"
#include "model/TreeWalk.h"

// Readers are what the recorder reads of one component's storage, through the concrete class's
// public members, as each call ends: its cells, its iterator's cursor, and what the call read. The
// recorder keeps each answer as a field of the call, and the cells an add changed as the add ends,
// so that no reader is asked after the run; what each entry shows is then worked out from those
// fields (web/record/RunRecord.cpp). Each kind the page draws has its readers in a file of its own
// (web/kinds/); a kind with none is drawn as the dishes its iterator handed out. Readers only point
// at the component, which must outlive them.

// The calls the page records, through Menu and MenuIterator.
enum class Method { CreateIterator, HasNext, Next };

// One node, place or row of a storage; a row of a tree's outline also says how deep its part lies
// (1 for a child of the root; 0 for the root, and for any cell of another kind).
struct StorageCell {
  std::string name;
  std::string description;
  bool occupied = false;
  std::size_t depth = 0;
};

// What a call was: the method, its answer (hasNext's result, or whether a dish or an iterator came
// back), the dish handed out, and the iterator's cursor before it.
struct CallFacts {
  Method method = Method::HasNext;
  bool answer = false;
  const MenuItem* item = nullptr;
  std::optional<std::size_t> cursorBefore;
};

// What a call read: a run of cells from firstRead (every walk here reads cells one after another),
// whether it read something of the storage that is no cell (the cafe's count; the kind's row names
// it), and the cell holding the dish it found
// (hasNext) or handed out (next). Its size is the same however long the walk.
struct CellMarks {
  std::size_t firstRead = 0;
  std::size_t cellsRead = 0;
  bool readsCount = false;
  std::optional<std::size_t> found;
};

class Readers {
 public:
  virtual ~Readers();

  [[nodiscard]] virtual std::vector<StorageCell> cells() const = 0;

  // The cell at index, as cells() would give it.
  // REQUIRES: index < cells().size().
  [[nodiscard]] virtual StorageCell cellAt(std::size_t index) const = 0;

  // The iterator's own read-only cursor (a node's index, a place); empty for an iterator of
  // another class.
  [[nodiscard]] virtual std::optional<std::size_t> cursorOf(const MenuIterator& iterator) const = 0;

  // What call read, from its facts and the storage as it stands when the call ends.
  [[nodiscard]] virtual CellMarks cellsRead(const CallFacts& call) const = 0;

  // Whether this component's iterator walks a tree, and the frames of that walk now: each group it
  // is inside and that group's next child, outermost first. Only a group's readers have them.
  [[nodiscard]] virtual bool walksATree() const { return false; }
  [[nodiscard]] virtual std::vector<TreeWalk::Frame> frames(
      const MenuIterator& /*iterator*/) const {
    return {};
  }

 protected:
  Readers() = default;
  Readers(const Readers&) = default;
  Readers& operator=(const Readers&) = default;
  Readers(Readers&&) = default;
  Readers& operator=(Readers&&) = default;
};

#endif  // WEB_KINDS_READERS_H
