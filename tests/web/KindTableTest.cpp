#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "app/DemoMenus.h"
#include "app/DemoTree.h"
#include "menus/CafeMenu.h"
#include "menus/DinerMenu.h"
#include "menus/MenuKinds.h"
#include "menus/PancakehouseMenu.h"
#include "model/MenuGroup.h"
#include "tests/web/TextSupport.h"
#include "web/kinds/KindTable.h"

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAreArray;

std::vector<std::string> namesOf(const std::vector<StorageCell>& cells) {
  std::vector<std::string> names;
  for (const StorageCell& cell : cells) {
    names.push_back(cell.name + (cell.occupied ? "" : " (free)"));
  }
  return names;
}

MenuItem dishNamed(const char* name) {
  MenuItem dish;
  dish.setName(name);
  dish.setDescription(std::string(name) + " described");
  return dish;
}

// What a call read, as "first+count", with "count" for the storage's count and "@cell" for the
// cell it found.
std::string marked(const CellMarks& marks) {
  std::string text = std::to_string(marks.firstRead) + "+" + std::to_string(marks.cellsRead);
  if (marks.readsCount) {
    text += " count";
  }
  if (marks.found) {
    text += " @" + std::to_string(*marks.found);
  }
  return text;
}

CallFacts call(Method method, bool answer, std::optional<std::size_t> before,
               const MenuItem* item = nullptr) {
  return {method, answer, item, before};
}

TEST(KindTable, ChainIsTheNodesFromTheHeadAndAWalkReadsThemToItsPosition) {
  PancakehouseMenu menu;
  ASSERT_TRUE(menu.addItem(dishNamed("Waffle")));
  ASSERT_TRUE(menu.addItem(dishNamed("Crepe")));
  const Kind kind = kindOf(menu);
  EXPECT_EQ(kind.row->name, "pancakehouse");
  EXPECT_EQ(kind.row->capacity, 0U) << "a chain has no bound";
  EXPECT_THAT(namesOf(kind.readers->cells()), ElementsAre("Waffle", "Crepe"));
  EXPECT_EQ(kind.readers->cellAt(1).description, "Crepe described");
  const std::unique_ptr<MenuIterator> walk = menu.createIterator();
  EXPECT_EQ(kind.readers->cursorOf(*walk), std::optional<std::size_t>(0));
  EXPECT_EQ(marked(kind.readers->cellsRead(call(Method::HasNext, true, 1))), "0+2 @1");
  EXPECT_EQ(marked(kind.readers->cellsRead(call(Method::HasNext, false, 2))), "0+2")
      << "past the last node: every node and the null after it";
  EXPECT_EQ(marked(kind.readers->cellsRead(call(Method::HasNext, true, std::nullopt))), "0+0");
  EXPECT_EQ(marked(kind.readers->cellsRead(call(Method::Next, true, 1, menu.nodes()[1]))), "0+2 @1")
      << "next() hands out the node at the cursor";
}

TEST(KindTable, ArrayIsItsPlacesAndTheCountIsReadByEveryCall) {
  CafeMenu menu;
  ASSERT_TRUE(menu.addItem(dishNamed("Soup")));
  ASSERT_TRUE(menu.addItem(dishNamed("Stew")));
  const Kind kind = kindOf(menu);
  const std::vector<StorageCell> cells = kind.readers->cells();
  ASSERT_EQ(cells.size(), CafeMenu::kCapacity);
  EXPECT_THAT(namesOf({cells[0], cells[1], cells[2], cells.back()}),
              ElementsAre("Soup", "Stew", " (free)", " (free)"));
  EXPECT_EQ(kind.readers->cellAt(1).name, "Stew");
  EXPECT_TRUE(kind.readers->cellAt(1).occupied);
  EXPECT_FALSE(kind.readers->cellAt(2).occupied);
  EXPECT_EQ(marked(kind.readers->cellsRead(call(Method::HasNext, true, 1))), "0+0 count");
  EXPECT_EQ(marked(kind.readers->cellsRead(call(Method::Next, true, 1, &menu.itemInPlace(1)))),
            "1+1 count @1");
  EXPECT_EQ(marked(kind.readers->cellsRead(call(Method::Next, false, 2))), "0+0 count");
  const std::unique_ptr<MenuIterator> walk = menu.createIterator();
  ASSERT_TRUE(walk->hasNext());
  static_cast<void>(walk->next());
  EXPECT_EQ(kind.readers->cursorOf(*walk), std::optional<std::size_t>(1));
  EXPECT_EQ(kind.row->capacity, CafeMenu::kCapacity);
}

TEST(KindTable, TableIsItsPlacesAndAScanReadsFromThePlaceAfterTheLast) {
  DinerMenu menu;
  const MenuItem soup = dishNamed("Soup");
  ASSERT_TRUE(menu.addItem(soup));
  const Kind kind = kindOf(menu);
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
  EXPECT_EQ(marked(kind.readers->cellsRead(call(Method::HasNext, true, 0))),
            "0+" + std::to_string(soupPlace + 1) + " @" + std::to_string(soupPlace));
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

TEST(KindTable, ScanFindsADishInTheLastPlace) {
  DinerMenu menu;
  ASSERT_TRUE(menu.addItem(dishNamed("Super Veggie Lunch")));
  ASSERT_TRUE(menu.isOccupied(DinerMenu::kCapacity - 1)) << "its name's first place";
  const Kind kind = kindOf(menu);
  const CellMarks marks = kind.readers->cellsRead(call(Method::HasNext, true, 0));
  EXPECT_EQ(marks.found, std::optional<std::size_t>(DinerMenu::kCapacity - 1));
  EXPECT_EQ(marks.cellsRead, DinerMenu::kCapacity);
}

TEST(KindTable, DishIsOneCellWhichNextHandsOut) {
  MenuItem dish = dishNamed("Tart");
  const Kind kind = kindOf(dish);
  EXPECT_THAT(namesOf(kind.readers->cells()), ElementsAre("Tart"));
  EXPECT_TRUE(kind.readers->cellAt(0).occupied);
  EXPECT_EQ(marked(kind.readers->cellsRead(call(Method::Next, true, 0, &dish))), "0+1 @0");
  EXPECT_EQ(marked(kind.readers->cellsRead(call(Method::HasNext, true, 0))), "0+0");
  EXPECT_EQ(marked(kind.readers->cellsRead(call(Method::Next, false, 1))), "0+0");
  const std::unique_ptr<MenuIterator> walk = dish.createIterator();
  EXPECT_EQ(kind.readers->cursorOf(*walk), std::optional<std::size_t>(0));
  static_cast<void>(walk->next());
  EXPECT_EQ(kind.readers->cursorOf(*walk), std::optional<std::size_t>(1));
  EXPECT_FALSE(kind.add) << "the form adds to no lone dish";
}

TEST(KindTable, TreeIsItsOutlineAndItsIteratorsFrames) {
  const std::unique_ptr<MenuGroup> tree = makeDemoTree();
  const Kind kind = kindOf(*tree);
  const std::vector<StorageCell> rows = kind.readers->cells();
  ASSERT_GE(rows.size(), 2U);
  EXPECT_EQ(rows[0].name, "All menus (MenuGroup)");
  EXPECT_TRUE(rows[1].occupied);
  EXPECT_EQ(kind.readers->cellAt(1).name, rows[1].name);
  const std::unique_ptr<MenuIterator> walk = tree->createIterator();
  ASSERT_TRUE(walk->hasNext());
  ASSERT_TRUE(kind.readers->walksATree());
  EXPECT_EQ(kind.readers->frames(*walk).size(), 1U);
  EXPECT_TRUE(kind.readers->frames(*makeChickenToGo()->createIterator()).empty());
}

// The kinds of menu (menus/MenuKinds.h) as the test's list of types.
template <typename List>
struct TypesOf;
template <typename... Kinds>
struct TypesOf<KindList<Kinds...>> {
  using Types = ::testing::Types<Kinds...>;
};

// Whether the page draws a kind of menu: its kindOf gives it readers.
template <typename MenuType>
bool drawn() {
  MenuType menu;
  return kindOf(menu).readers != nullptr;
}

// Each kind of menu the page draws has its row among the rows, under a name no other row has, with
// its own bound; the form adds to those kinds alone, and starts on one of them.
TEST(KindTable, RowsNameEachKindOnceAndTheFormStartsOnOne) {
  std::vector<std::string> menus;
  forEachKind(MenuKinds{}, [&menus](auto* kind) {
    using MenuType = std::remove_pointer_t<decltype(kind)>;
    MenuType menu;
    const KindRow* row = kindOf(menu).row;
    if (!drawn<MenuType>()) {
      return;
    }
    menus.emplace_back(row->name);
    EXPECT_THAT(kindRows(), Contains(row)) << row->name << " is drawn but not listed";
    EXPECT_EQ(row->capacity, capacityOf<MenuType>()) << row->name;
  });
  std::vector<std::string> takingDishes;
  std::vector<std::string> defaults;
  for (const KindRow* row : kindRows()) {
    EXPECT_FALSE(row->name.empty());
    EXPECT_EQ(kindNamed(row->name), row) << "two rows are named " << row->name;
    if (row->takesDishes()) {
      takingDishes.emplace_back(row->name);
    } else {
      EXPECT_EQ(row->capacity, 0U) << row->name << ": a kind the form cannot fill has no bound";
    }
    if (row->formDefault) {
      defaults.emplace_back(row->name);
    }
  }
  EXPECT_THAT(takingDishes, UnorderedElementsAreArray(menus))
      << "the form adds to the menus of dishes alone";
  ASSERT_EQ(defaults.size(), 1U) << "the form starts on one kind";
  EXPECT_THAT(menus, Contains(defaults[0]));
  MenuItem dish;
  MenuGroup tree("");
  EXPECT_THAT(kindRows(), Contains(kindOf(dish).row)) << "the lone dish is drawn";
  EXPECT_THAT(kindRows(), Contains(kindOf(tree).row)) << "the tree is drawn";
  EXPECT_EQ(kindNamed("bar"), nullptr);
  Menu plain;
  EXPECT_EQ(kindOf(plain).row, &kUnknownKind);
  EXPECT_EQ(kUnknownKind.capacity, 0U);
  EXPECT_EQ(kindOf(plain).readers, nullptr);
}

// What a call marks agrees with the steps its iterator counted for it: each cell it marks is a
// step, but for the cell an array's next() takes at its index once it has read the count; a read of
// the count is a step that marks no cell. Over whole passes of each kind of menu the page draws,
// empty, with one dish, and with several, with a next() past the end.
template <typename MenuType>
class KindReaders : public ::testing::Test {};

// Each kind's tests are named by its class: KindReaders/DinerMenu.
struct ClassNamed {
  template <typename MenuType>
  static std::string GetName(int /*index*/) {
    return std::string(MenuType().className());
  }
};
TYPED_TEST_SUITE(KindReaders, TypesOf<MenuKinds>::Types, ClassNamed);

TYPED_TEST(KindReaders, MarksAreTheStepsEachCallTook) {
  if (!drawn<TypeParam>()) {
    GTEST_SKIP() << "the page draws this kind as the dishes handed out";
  }
  constexpr std::size_t kMostDishes = 7;
  const std::size_t most = capacityOf<TypeParam>() != 0 ? capacityOf<TypeParam>() : kMostDishes;
  for (const std::size_t dishes : {std::size_t{0}, std::size_t{1}, std::size_t{4}, most}) {
    TypeParam menu;
    for (std::size_t number = 1; number <= dishes; ++number) {
      ASSERT_TRUE(menu.addItem(dishNamed(("Dish " + std::to_string(number)).c_str())));
    }
    const Kind kind = kindOf(menu);
    const std::size_t cells = kind.readers->cells().size();
    const std::unique_ptr<MenuIterator> walk = menu.createIterator();
    // Each call of the pass: hasNext, then next while it answers true, and a last next.
    bool more = true;
    for (std::size_t call = 0; call < 2 * dishes + 2; ++call) {
      const bool hasNext = call % 2 == 0 && call < 2 * dishes + 1;
      const std::optional<std::size_t> before = kind.readers->cursorOf(*walk);
      const std::size_t stepsBefore = walk->stepsTaken();
      CallFacts facts{hasNext ? Method::HasNext : Method::Next, false, nullptr, before};
      if (hasNext) {
        more = walk->hasNext();
        facts.answer = more;
      } else {
        facts.item = walk->next();
        facts.answer = facts.item != nullptr;
      }
      const std::size_t steps = walk->stepsTaken() - stepsBefore;
      const CellMarks marks = kind.readers->cellsRead(facts);
      const std::string where = std::string(menu.className()) + " of " + std::to_string(dishes) +
                                " dishes, call " + std::to_string(call) + " (" + marked(marks) +
                                "), " + std::to_string(steps) + " steps";
      EXPECT_LE(marks.cellsRead, steps) << where << ": it marks a cell it never read";
      EXPECT_LE(steps, marks.cellsRead + (marks.readsCount ? 1 : 0))
          << where << ": a step it took marks nothing";
      EXPECT_LE(marks.firstRead + marks.cellsRead, cells) << where;
      if (marks.found && marks.cellsRead > 0) {
        EXPECT_GE(*marks.found, marks.firstRead) << where;
        EXPECT_LT(*marks.found, marks.firstRead + marks.cellsRead) << where;
      }
      if (facts.item != nullptr) {
        ASSERT_TRUE(marks.found) << where << ": the dish handed out stands in no cell";
        EXPECT_EQ(kind.readers->cellAt(*marks.found).name, facts.item->getName()) << where;
      }
    }
    EXPECT_FALSE(more) << "the pass ends after its dishes";
  }
}

}  // namespace
