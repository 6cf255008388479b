// The demonstration's menus as one tree of MenuGroups: its outline, then the same Waiter listing
// the whole tree as a single component. A failure (a write to standard output that did not
// happen, memory running out) is one line on standard error and exit status 1.
#include <iostream>
#include <memory>

#include "app/CommandLine.h"
#include "app/DemoRun.h"
#include "app/DemoTree.h"
#include "model/MenuGroup.h"

namespace {

void runTree() {
  const std::unique_ptr<MenuGroup> tree = makeDemoTree();
  writeTreeDemo(std::cout, *tree);
}

}  // namespace

int main() { return runCommand("menu-tree", std::cerr, runTree); }
