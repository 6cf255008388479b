// A tree of groups as the page draws it: one row for each part in the order of its outline, and the
// frames of the group's iterator, read through MenuGroupIterator's own frames().
#include <memory>
#include <vector>

#include "model/MenuGroup.h"
#include "model/TreeWalk.h"
#include "web/kinds/KindTable.h"

namespace {

class OutlineReaders : public Readers {
 public:
  explicit OutlineReaders(MenuGroup& group) : group_(group) {}

  // A row for the group and one for each part below it, in the order of its outline: what the part
  // says of itself, and how deep it lies.
  std::vector<StorageCell> cells() const override {
    std::vector<StorageCell> rows{{group_.describe(), "", true, 0}};
    TreeWalk walk(group_);
    while (walk.upcoming() != nullptr) {
      const TreeWalk::Step step = walk.take();
      rows.push_back({step.component->describe(), "", true, step.depth});
    }
    return rows;
  }

  StorageCell cellAt(std::size_t index) const override { return cells().at(index); }
  std::optional<std::size_t> cursorOf(const MenuIterator& /*iterator*/) const override {
    return std::nullopt;
  }
  CellMarks cellsRead(const CallFacts& /*call*/) const override { return {}; }

  bool walksATree() const override { return true; }
  std::vector<TreeWalk::Frame> frames(const MenuIterator& iterator) const override {
    const auto* walk = dynamic_cast<const MenuGroupIterator*>(&iterator);
    return walk != nullptr ? walk->frames() : std::vector<TreeWalk::Frame>{};
  }

 private:
  MenuGroup& group_;
};

const KindRow& treeRow() {
  static const KindRow row{"tree", "", "MenuGroupIterator", "outline", 0, "#5d6775", "", "", ""};
  return row;
}

}  // namespace

Kind kindOf(MenuGroup& group) { return {&treeRow(), std::make_unique<OutlineReaders>(group), {}}; }
