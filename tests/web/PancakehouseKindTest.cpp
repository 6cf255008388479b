/*
 * Checks which cells the readers of a two-dish PancakehouseMenu list and mark as read. The call
 * facts are made by hand, so a cursor can be tried without walking to it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "menus/PancakehouseMenu.h"
#include "tests/web/KindSupport.h"
#include "web/kinds/KindTable.h"

namespace {

TEST(PancakehouseKind, ChainIsTheNodesFromTheHeadAndAWalkReadsThemToItsPosition) {
  PancakehouseMenu menu;
  ASSERT_TRUE(addsAll(menu, {"Waffle", "Crepe"}));
  const Kind kind = kindOf(menu);
  EXPECT_EQ(kind.row->name, "pancakehouse");
  EXPECT_EQ(kind.row->capacity, 0U) << "a chain has no bound";
  EXPECT_THAT(namesOf(kind.readers->cells()), ::testing::ElementsAre("Waffle", "Crepe"));
  EXPECT_EQ(kind.readers->cellAt(1).description, "Crepe described");
  const std::unique_ptr<MenuIterator> walk = menu.createIterator();
  EXPECT_EQ(kind.readers->cursorOf(*walk), std::optional<std::size_t>(0));
  // The walk to cursor 1 starts at the head, so it reads cells 0 and 1 and finds the dish in 1.
  EXPECT_EQ(marked(kind.readers->cellsRead(call(Method::HasNext, true, 1))), "0+2 @1");
  EXPECT_EQ(marked(kind.readers->cellsRead(call(Method::HasNext, false, 2))), "0+2")
      << "past the last node: every node and the null after it";
  // With no cursor known, no cell is marked, even for a true answer.
  EXPECT_EQ(marked(kind.readers->cellsRead(call(Method::HasNext, true, std::nullopt))), "0+0");
  EXPECT_EQ(marked(kind.readers->cellsRead(call(Method::Next, true, 1, menu.nodes()[1]))), "0+2 @1")
      << "next() hands out the node at the cursor";
}

}  // namespace
