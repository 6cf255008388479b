// The demonstration: three menus and a lone dish handed to one Waiter as a single list of
// components, listed, and a wait for Enter. A failure (a write to standard output that did not
// happen, a read at the wait that failed, memory running out) is one line on standard error and
// exit status 1.
#include <iostream>
#include <memory>
#include <vector>

#include "app/CommandLine.h"
#include "app/DemoMenus.h"
#include "app/DemoText.h"
#include "app/Waiter.h"
#include "model/Menu.h"

namespace {

void runDemo() {
  std::vector<std::unique_ptr<Menu>> owned;
  std::cout << DemoText::kBanner;

  owned.push_back(makePancakehouseMenu());
  owned.push_back(makeCafeMenu());
  owned.push_back(makeDinerMenu());
  owned.push_back(makeChickenToGo());

  std::vector<Menu*> components;
  components.reserve(owned.size());
  for (const std::unique_ptr<Menu>& component : owned) {
    components.push_back(component.get());
  }

  const Waiter waiter(components);
  std::cout << waiter.getName() << DemoText::kRequest << std::endl << std::endl;
  waiter.printMenu();
  std::cout << DemoText::kThanks << waiter.getName() << std::endl << std::endl;

  std::cout << DemoText::kPrompt << std::flush;
  waitForEnter();
}

}  // namespace

int main() { return runCommand("menu-demo", std::cerr, runDemo); }
