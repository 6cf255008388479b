#include "app/DemoTree.h"

#include <cstddef>
#include <ostream>
#include <string>

#include "model/TreeWalk.h"

std::unique_ptr<MenuGroup> makeDemoTree() {
  return makeDemoTree([](auto component) { return component; });
}

void printOutline(std::ostream& out, Menu& tree) {
  out << tree.describe() << '\n';
  // What goes in front of a line at depth d: for each level above it, "|   " while that level's
  // component has siblings still to come, else four blanks. One string for the whole walk, cut back
  // and grown as the walk goes, so the outline keeps memory in proportion to the depth.
  constexpr std::size_t kIndentWidth = 4;
  std::string indent;
  TreeWalk walk(tree);
  while (walk.upcoming() != nullptr) {
    const TreeWalk::Step step = walk.take();
    indent.resize(kIndentWidth * (step.depth - 1));
    out << indent << (step.lastChild ? "`-- " : "|-- ") << step.component->describe() << '\n';
    if (step.inside) {
      indent.append(step.lastChild ? "    " : "|   ");
    }
  }
  out.flush();
}
