// The check of a place past the end of a menu's storage; the cases are in each kind's own test
// file (tests/StoragePlaces.h).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <limits>
#include <stdexcept>
#include <string>

#include "tests/StoragePlaces.h"

namespace {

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

}  // namespace
