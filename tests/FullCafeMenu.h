#ifndef TESTS_FULL_CAFE_MENU_H
#define TESTS_FULL_CAFE_MENU_H

#include <cstddef>
#include <stdexcept>
#include <string>

#include "app/DemoMenus.h"
#include "menus/CafeMenu.h"
#include "tests/TestSupport.h"

// A demo menu that has no room left: the cafe, given as many dishes as it holds. makeMenu takes the
// menu's type, so a refusal is made by a type whose default constructor fills it.
class FullCafeMenu : public CafeMenu {
 public:
  FullCafeMenu() {
    for (std::size_t place = 0; place < kCapacity; ++place) {
      if (!addItem(makeItem("Dish " + std::to_string(place)))) {
        throw std::logic_error("the cafe refused a dish before it was full");
      }
    }
  }
};

// The dish offered to the full menu.
constexpr Dish kPeaSoup = {"Pea Soup", "Green peas, mint and cream", 3.5, true};

#endif  // TESTS_FULL_CAFE_MENU_H
