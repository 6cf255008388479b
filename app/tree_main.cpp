// The demonstration's menus as one tree of MenuGroups: its outline, then the same Waiter listing
// the whole tree as a single component. A failure (a write to standard output that did not
// happen, memory running out) is one line on standard error and exit status 1.
#include <iostream>
#include <memory>

#include "app/CommandLine.h"
#include "app/DemoTree.h"
#include "app/Waiter.h"
#include "model/MenuGroup.h"

namespace {

void runTree() {
  std::cout << "=== A tree of menus: groups hold menus, dishes and other groups ===\n\n";
  const std::unique_ptr<MenuGroup> tree = makeDemoTree();
  printOutline(*tree);

  const Waiter waiter({tree.get()});
  std::cout << '\n'
            << waiter.getName() << ", would you please list the whole tree?" << std::endl
            << std::endl;
  waiter.printMenu();
  std::cout << "\n\nThank you, " << waiter.getName() << std::endl;
}

}  // namespace

int main() { return runCommand("menu-tree", std::cerr, runTree); }
