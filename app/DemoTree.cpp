#include "app/DemoTree.h"

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

std::unique_ptr<MenuGroup> makeDemoTree() {
  return makeDemoTree([](auto component) { return component; });
}

void printOutline(std::ostream& out, Menu& tree) {
  // A frame per component whose children are being written: the component, its next child, and
  // the text that goes in front of its children's lines.
  struct Frame {
    Menu* holder;
    std::size_t nextChild;
    std::string indent;
  };
  out << tree.describe() << '\n';
  std::vector<Frame> stack{{&tree, 0, ""}};
  while (!stack.empty()) {
    Frame& top = stack.back();
    if (top.nextChild == top.holder->childCount()) {
      stack.pop_back();
      continue;
    }
    Menu& child = top.holder->child(top.nextChild++);
    const bool last = top.nextChild == top.holder->childCount();
    out << top.indent << (last ? "`-- " : "|-- ") << child.describe() << '\n';
    if (child.childCount() > 0) {
      std::string indent = top.indent + (last ? "    " : "|   ");
      stack.push_back({&child, 0, std::move(indent)});
    }
  }
  out.flush();
}
