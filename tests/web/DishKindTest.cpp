/*
 * Checks the readers for a lone MenuItem, shown as a single occupied cell, with a cursor that is 0
 * before next hands the dish out and 1 after.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "model/MenuItem.h"
#include "tests/web/KindSupport.h"
#include "web/kinds/KindTable.h"

namespace {

TEST(DishKind, IsOneCellWhichNextHandsOut) {
  MenuItem dish = dishNamed("Tart");
  const Kind kind = kindOf(dish);
  EXPECT_THAT(namesOf(kind.readers->cells()), ::testing::ElementsAre("Tart"));
  EXPECT_TRUE(kind.readers->cellAt(0).occupied);
  EXPECT_EQ(marked(kind.readers->cellsRead(call(Method::Next, true, 0, &dish))), "0+1 @0");
  // A hasNext that answers true still reads no cell, and neither does a next past the end; only
  // the next that hands the dish out reads one.
  EXPECT_EQ(marked(kind.readers->cellsRead(call(Method::HasNext, true, 0))), "0+0");
  EXPECT_EQ(marked(kind.readers->cellsRead(call(Method::Next, false, 1))), "0+0");
  const std::unique_ptr<MenuIterator> walk = dish.createIterator();
  EXPECT_EQ(kind.readers->cursorOf(*walk), std::optional<std::size_t>(0));
  static_cast<void>(walk->next());
  EXPECT_EQ(kind.readers->cursorOf(*walk), std::optional<std::size_t>(1));
  EXPECT_FALSE(kind.add) << "the form adds to no lone dish";
}

}  // namespace
