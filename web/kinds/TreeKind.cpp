// A tree of groups as the page draws it: one row for each line of its outline, and the frames of
// the group's iterator, read through MenuGroupIterator's own frames().
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/DemoTree.h"
#include "model/MenuGroup.h"
#include "model/TreeWalk.h"
#include "web/kinds/KindTable.h"

namespace {

class OutlineReaders : public Readers {
 public:
  explicit OutlineReaders(MenuGroup& group) : group_(group) {}

  // Each row is its line of the outline as printOutline writes it, and, as its description, what
  // the part there says of itself, the line's words without the branches.
  std::vector<StorageCell> cells() const override {
    std::ostringstream text;
    printOutline(text, group_);
    std::vector<std::string> describes{group_.describe()};
    TreeWalk walk(group_);
    while (walk.upcoming() != nullptr) {
      describes.push_back(walk.take().component->describe());
    }
    std::vector<StorageCell> rows;
    std::istringstream lines(text.str());
    for (std::string line; std::getline(lines, line);) {
      rows.push_back({line, describes.at(rows.size()), true});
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

}  // namespace

const KindRow& treeRow() {
  static const KindRow row{"tree", "", "MenuGroupIterator", "outline", 0, "#5d6775", "", "", ""};
  return row;
}

Kind kindOf(MenuGroup& group) { return {&treeRow(), std::make_unique<OutlineReaders>(group), {}}; }
