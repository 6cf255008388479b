/*
 * Checks the readers that kindOf gives for a DinerMenu: its places as cells, the cells that a
 * hasNext or next reads, and the cursor of a live iterator. The first test finds where its dish
 * landed by asking isOccupied and works out the expected texts from that; the second covers a dish
 * in the last place.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/DemoMenus.h"
#include "menus/DinerMenu.h"
#include "tests/web/KindSupport.h"
#include "web/kinds/KindTable.h"

namespace {

TEST(DinerKind, TableIsItsPlacesAndAScanReadsFromThePlaceAfterTheLast) {
  DinerMenu menu;
  const MenuItem soup = dishNamed("Soup");
  ASSERT_TRUE(menu.addItem(soup));
  const Kind kind = kindOf(menu);
  // The capacity stands for not found. With one dish added the loop leaves that dish's place, and
  // the ASSERT_LT stops the test before cells is indexed if there is none.
  std::size_t soupPlace = DinerMenu::kCapacity;
  for (std::size_t at = 0; at < DinerMenu::kCapacity; ++at) {
    soupPlace = menu.isOccupied(at) ? at : soupPlace;
  }
  ASSERT_LT(soupPlace, DinerMenu::kCapacity);
  const std::vector<StorageCell> cells = kind.readers->cells();
  EXPECT_EQ(cells[soupPlace].name, "Soup");
  EXPECT_TRUE(cells[soupPlace].occupied);
  EXPECT_EQ(cells[(soupPlace + 1) % DinerMenu::kCapacity].name, "----") << "a free place's record";
  EXPECT_FALSE(cells[(soupPlace + 1) % DinerMenu::kCapacity].occupied);
  EXPECT_EQ(kind.readers->cellAt(soupPlace).description, "Soup described");
  const std::string last = std::to_string(DinerMenu::kCapacity - 1);
  // The text gives the first cell read, the number of cells read and, after the @, the place of
  // the dish found: a dish in place 4 gives "0+5 @4".
  EXPECT_EQ(marked(kind.readers->cellsRead(call(Method::HasNext, true, 0))),
            "0+" + std::to_string(soupPlace + 1) + " @" + std::to_string(soupPlace));
  // Needs Soup to land before the last place, so that at least one cell is left to read.
  EXPECT_EQ(
      marked(kind.readers->cellsRead(call(Method::HasNext, false, soupPlace + 1))),
      std::to_string(soupPlace + 1) + "+" + std::to_string(DinerMenu::kCapacity - soupPlace - 1))
      << "a scan that finds nothing reads to the last place";
  EXPECT_EQ(
      marked(kind.readers->cellsRead(call(Method::Next, true, 0, &menu.itemInPlace(soupPlace)))),
      "0+" + std::to_string(soupPlace + 1) + " @" + std::to_string(soupPlace));
  EXPECT_EQ(marked(kind.readers->cellsRead(call(Method::HasNext, false, DinerMenu::kCapacity))),
            "0+0")
      << "at the end of the table nothing is read";
  EXPECT_EQ(marked(kind.readers->cellsRead(call(Method::HasNext, false, DinerMenu::kCapacity - 1))),
            last + "+1");
  const std::unique_ptr<MenuIterator> walk = menu.createIterator();
  static_cast<void>(walk->next());
  EXPECT_EQ(kind.readers->cursorOf(*walk), std::optional<std::size_t>(soupPlace + 1));
  const std::unique_ptr<MenuIterator> other = makeChickenToGo()->createIterator();
  EXPECT_EQ(kind.readers->cursorOf(*other), std::nullopt) << "an iterator of another class";
}

TEST(DinerKind, ScanFindsADishInTheLastPlace) {
  DinerMenu menu;
  ASSERT_TRUE(menu.addItem(dishNamed("Super Veggie Lunch")));
  // The test rests on where this name hashes, so a change to the hash or to the capacity may call
  // for another name.
  ASSERT_TRUE(menu.isOccupied(DinerMenu::kCapacity - 1)) << "its name's first place";
  const Kind kind = kindOf(menu);
  const CellMarks marks = kind.readers->cellsRead(call(Method::HasNext, true, 0));
  EXPECT_EQ(marks.found, std::optional<std::size_t>(DinerMenu::kCapacity - 1));
  EXPECT_EQ(marks.cellsRead, DinerMenu::kCapacity);
}

}  // namespace
