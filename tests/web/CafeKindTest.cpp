/*
 * Checks how the array menu is described to the web side: its places as cells, the cells a call
 * reads, and the cursor of a live iterator. The calls given to cellsRead() are built by hand, so
 * only the last part needs a real pass.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "menus/CafeMenu.h"
#include "tests/web/KindSupport.h"
#include "web/kinds/KindTable.h"

namespace {

TEST(CafeKind, ArrayIsItsPlacesAndTheCountIsReadByEveryCall) {
  CafeMenu menu;
  ASSERT_TRUE(addsAll(menu, {"Soup", "Stew"}));
  const Kind kind = kindOf(menu);
  const std::vector<StorageCell> cells = kind.readers->cells();
  ASSERT_EQ(cells.size(), CafeMenu::kCapacity);
  EXPECT_THAT(namesOf({cells[0], cells[1], cells[2], cells.back()}),
              ::testing::ElementsAre("Soup", "Stew", " (free)", " (free)"));
  EXPECT_EQ(kind.readers->cellAt(1).name, "Stew");
  EXPECT_TRUE(kind.readers->cellAt(1).occupied);
  EXPECT_FALSE(kind.readers->cellAt(2).occupied);
  EXPECT_EQ(marked(kind.readers->cellsRead(call(Method::HasNext, true, 1))), "0+0 count");
  EXPECT_EQ(marked(kind.readers->cellsRead(call(Method::Next, true, 1, &menu.itemInPlace(1)))),
            "1+1 count @1");
  // Position 2 is past the two dishes, so next() reads the count and no place, where at position 1
  // it read both.
  EXPECT_EQ(marked(kind.readers->cellsRead(call(Method::Next, false, 2))), "0+0 count");
  const std::unique_ptr<MenuIterator> walk = menu.createIterator();
  ASSERT_TRUE(walk->hasNext());
  // Only the move matters here: one next() takes the cursor from 0 to 1.
  static_cast<void>(walk->next());
  EXPECT_EQ(kind.readers->cursorOf(*walk), std::optional<std::size_t>(1));
  EXPECT_EQ(kind.row->capacity, CafeMenu::kCapacity);
}

}  // namespace
