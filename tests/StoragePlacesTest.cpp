/*
 * Checks that reading a menu's storage by place throws std::out_of_range, with an exact message,
 * for a place past the end. Each case wraps one reader in a function and carries the capacity and
 * menu name from which the single test body builds the message it expects.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <string>

#include "menus/CafeMenu.h"
#include "menus/DinerMenu.h"
#include "tests/TestSupport.h"

namespace {

// A menu that shows its storage place by place refuses a place past its end, naming the menu and
// its range, rather than reading outside the storage.
struct PlaceCase {
  const char* label;
  std::function<void(std::size_t)> read;
  std::size_t capacity;
  const char* kind;

  friend void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.label; }
};

class PlaceOutside : public testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceOutside, IsRefusedNamingTheMenuAndItsRange) {
  const PlaceCase& c = GetParam();
  // The first place past the end catches a bound that is off by one. The largest size_t catches a
  // check that adds to the place before comparing, since the sum would wrap round to 0.
  for (const std::size_t place : {c.capacity, std::numeric_limits<std::size_t>::max()}) {
    EXPECT_THAT([&] { c.read(place); },
                testing::ThrowsMessage<std::out_of_range>(
                    testing::StrEq(std::string(c.kind) + " place " + std::to_string(place) +
                                   " is outside 0 to " + std::to_string(c.capacity - 1))))
        << "place " << place;
  }
}

const CafeMenu kCafe;
const DinerMenu kDiner;

INSTANTIATE_TEST_SUITE_P(
    Storage, PlaceOutside,
    testing::Values(
        PlaceCase{"CafeItemInPlace", [](std::size_t place) { (void)kCafe.itemInPlace(place); },
                  CafeMenu::kCapacity, "CafeMenu"},
        PlaceCase{"DinerItemInPlace", [](std::size_t place) { (void)kDiner.itemInPlace(place); },
                  DinerMenu::kCapacity, "DinerMenu"},
        PlaceCase{"DinerIsOccupied", [](std::size_t place) { (void)kDiner.isOccupied(place); },
                  DinerMenu::kCapacity, "DinerMenu"}),
    ByLabel());

}  // namespace
