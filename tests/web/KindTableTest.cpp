#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "menus/MenuKinds.h"
#include "model/MenuGroup.h"
#include "tests/web/KindSupport.h"
#include "web/kinds/KindTable.h"

namespace {

using ::testing::Contains;
using ::testing::UnorderedElementsAreArray;

// The kinds of menu (menus/MenuKinds.h) as the test's list of types.
template <typename List>
struct TypesOf;
template <typename... Kinds>
struct TypesOf<KindList<Kinds...>> {
  using Types = ::testing::Types<Kinds...>;
};

// Whether the page draws a kind of menu, known when the test compiles: the kind has a kindOf of its
// own (its file in web/kinds/), which gives it readers; any other kind takes kindOf(Menu&)'s.
template <typename MenuType, typename = void>
struct Drawn : std::false_type {};
template <typename MenuType>
struct Drawn<MenuType, std::void_t<decltype(static_cast<Kind (*)(MenuType&)>(&kindOf))>>
    : std::true_type {};
template <typename MenuType>
inline constexpr bool kDrawn = Drawn<MenuType>::value;

// Each kind of menu the page draws has its row among the rows, under a name no other row has, with
// its own bound; the form adds to those kinds alone, and starts on one of them.
TEST(KindTable, RowsNameEachKindOnceAndTheFormStartsOnOne) {
  std::vector<std::string> menus;
  forEachKind(MenuKinds{}, [&menus](auto* kind) {
    using MenuType = std::remove_pointer_t<decltype(kind)>;
    MenuType menu;
    const Kind drawing = kindOf(menu);
    const KindRow* row = drawing.row;
    EXPECT_EQ(drawing.readers != nullptr, kDrawn<MenuType>)
        << menu.className() << ": readers exactly when it has a kindOf of its own";
    if (!kDrawn<MenuType>) {
      EXPECT_EQ(row, &kUnknownKind) << menu.className() << " has no kindOf but a row";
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

// The check of MarksAreTheStepsEachCallTook over a kind the page draws; compiled for those alone,
// since another kind has no readers.
template <typename MenuType>
void checkMarksAgainstSteps() {
  constexpr std::size_t kMostDishes = 7;
  const std::size_t most = capacityOf<MenuType>() != 0 ? capacityOf<MenuType>() : kMostDishes;
  for (const std::size_t dishes : {std::size_t{0}, std::size_t{1}, std::size_t{4}, most}) {
    MenuType menu;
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
      EXPECT_TRUE(!marks.readsCount || !kind.row->noCellRead.empty())
          << where << ": its row has no words for what a read that marks no cell reads";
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

TYPED_TEST(KindReaders, MarksAreTheStepsEachCallTook) {
  if constexpr (kDrawn<TypeParam>) {
    checkMarksAgainstSteps<TypeParam>();
  } else {
    GTEST_SKIP() << TypeParam().className() << ": the page draws it as the dishes handed out";
  }
}

}  // namespace
