// The demonstration: three menus and a lone dish handed to one Waiter as a single list of
// components, listed, and a wait for Enter.
#include <iostream>
#include <memory>
#include <vector>

#include "app/DemoMenus.h"
#include "app/Waiter.h"
#include "model/Menu.h"

int main() {
  std::vector<std::unique_ptr<Menu>> owned;
  std::cout << "=== Demonstration of the Composite Design Pattern ===\n\n";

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
  std::cout << waiter.getName() << ", would you please list all the menus?" << std::endl
            << std::endl;
  waiter.printMenu();
  std::cout << "\n\nThank you, " << waiter.getName() << std::endl << std::endl;

  std::cout << "\n\nPress enter to end this demonstation..." << std::flush;
  std::cin.get();
  return 0;
}
