#ifndef TESTS_STORAGE_PLACES_H
#define TESTS_STORAGE_PLACES_H

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <ostream>

// A menu that shows its storage place by place refuses a place past its end, naming the menu and
// its range, rather than reading outside the storage. Each such kind's test file gives a case for
// each accessor (PlaceOutside, in tests/StoragePlacesTest.cpp, holds the check).
struct PlaceCase {
  const char* label;
  std::function<void(std::size_t)> read;
  std::size_t capacity;
  const char* kind;

  // A case of MenuType's accessor read, on a new menu of that type, whose places are its kCapacity.
  template <typename MenuType, typename Result>
  static PlaceCase of(const char* label, Result (MenuType::*read)(std::size_t) const,
                      const char* kind) {
    return PlaceCase{label,
                     [read](std::size_t place) {
                       const MenuType menu;
                       static_cast<void>((menu.*read)(place));
                     },
                     MenuType::kCapacity, kind};
  }

  friend void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.label; }
};

class PlaceOutside : public testing::TestWithParam<PlaceCase> {};

#endif  // TESTS_STORAGE_PLACES_H
