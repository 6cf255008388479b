/*
 * Holds the curves from costCurves(), which give a count of steps for each number of dishes, to
 * exact formulas where the count is fixed and to a bound where the place a name hashes to decides
 * it. stepsOf picks a curve by its row's name and drops the dish numbers, so index 0 means one
 * dish; the second test checks that the points do run 1, 2, 3 and so on.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "menus/CafeMenu.h"
#include "menus/DinerMenu.h"
#include "web/kinds/CostCurves.h"

namespace {

// The steps of a whole pass over 1, 2, ... dishes of the kind named.
std::vector<std::size_t> stepsOf(const std::string& kind) {
  for (const CostCurve& curve : costCurves()) {
    if (curve.row->name == kind) {
      std::vector<std::size_t> steps;
      for (const auto& [dishes, count] : curve.points) {
        steps.push_back(count);
      }
      return steps;
    }
  }
  // A kind with no curve gives no steps, so the size checks stop the test before a step is read by
  // index.
  return {};
}

TEST(CostCurves, AreTheIteratorsOwnCounts) {
  const std::vector<std::size_t> list = stepsOf("pancakehouse");
  const std::vector<std::size_t> array = stepsOf("cafe");
  const std::vector<std::size_t> table = stepsOf("diner");
  ASSERT_EQ(list.size(), kMostListDishes);
  ASSERT_EQ(array.size(), CafeMenu::kCapacity);
  ASSERT_EQ(table.size(), DinerMenu::kCapacity);
  for (std::size_t dishes = 1; dishes <= list.size(); ++dishes) {
    EXPECT_EQ(list[dishes - 1], dishes * dishes + 2 * dishes) << dishes << " dishes in a list";
  }
  for (std::size_t dishes = 1; dishes <= array.size(); ++dishes) {
    EXPECT_EQ(array[dishes - 1], 2 * dishes + 1) << dishes << " dishes in the array";
    EXPECT_LE(table[dishes - 1], 2 * DinerMenu::kCapacity) << dishes << " dishes in the table";
  }
  EXPECT_THAT(stepsOf("dish"), ::testing::ElementsAre(3));
  // One dish named "Dish 1" in place p: hasNext and next each check places 0 to p, and the last
  // hasNext the places after it.
  const std::size_t place = DinerMenu::firstProbe(DinerMenu::hashKey("Dish 1"));
  // With capacity C the sum comes to C + place + 1, so a dish in the last place, C - 1, costs 2 *
  // C, the bound used above.
  EXPECT_EQ(table[0], place + 1 + place + 1 + (DinerMenu::kCapacity - place - 1));
}

TEST(CostCurves, EachPointIsItsNumberOfDishes) {
  for (const CostCurve& curve : costCurves()) {
    for (std::size_t point = 0; point < curve.points.size(); ++point) {
      EXPECT_EQ(curve.points[point].first, point + 1) << curve.row->name;
    }
    EXPECT_FALSE(curve.className.empty()) << curve.row->name;
  }
}

}  // namespace
