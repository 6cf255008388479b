// The demonstration: the demo's components (app/DemoMenus.h) handed to one Waiter as a single list,
// listed, and a wait for Enter. A failure (a write to standard output that did not
// happen, a read at the wait that failed, memory running out) is one line on standard error and
// exit status 1.
#include <iostream>
#include <memory>
#include <vector>

#include "app/CommandLine.h"
#include "app/DemoMenus.h"
#include "app/DemoRun.h"
#include "model/Menu.h"

namespace {

void runDemo() {
  const std::vector<std::unique_ptr<Menu>> owned = makeDemoComponents();
  std::vector<Menu*> components;
  components.reserve(owned.size());
  for (const std::unique_ptr<Menu>& component : owned) {
    components.push_back(component.get());
  }
  writeDemo(std::cout, components);
  waitForEnter();
}

}  // namespace

int main() { return runCommand("menu-demo", std::cerr, runDemo); }
