// What each kind's iterator counts as its steps (MenuIterator::stepsTaken), in one table: each case
// a component with its dishes, how that kind counts, and the count after each hasNext() and next()
// of a whole pass, the last pair past the end.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "menus/CafeMenu.h"
#include "menus/DinerMenu.h"
#include "menus/PancakehouseMenu.h"
#include "model/Menu.h"
#include "model/MenuItem.h"
#include "model/MenuIterator.h"
#include "tests/TestSupport.h"

namespace {

template <typename MenuType>
std::unique_ptr<Menu> menuOf(std::initializer_list<const char*> names) {
  // Held as its own type while it is filled, since addItem is called on the concrete menu; the
  // return converts it to a Menu pointer.
  auto menu = std::make_unique<MenuType>();
  for (const char* name : names) {
    if (!menu->addItem(makeItem(name))) {
      // An ASSERT macro can't be used in a function that returns a value, so a refusal is thrown
      // and fails the test that called.
      throw std::logic_error("the menu refused a dish of the test's");
    }
  }
  return menu;
}

struct StepCase {
  const char* label;
  // A factory and not a menu, because menus can't be copied or moved while a test's parameters
  // are; each run builds its own.
  std::function<std::unique_ptr<Menu>()> make;
  const char* rule;
  std::vector<std::size_t> steps;

  // GoogleTest finds this by argument lookup and prints the label in place of the struct's raw
  // bytes.
  friend void PrintTo(const StepCase& c, std::ostream* os) { *os << c.label; }
};

class IteratorSteps : public testing::TestWithParam<StepCase> {};

TEST_P(IteratorSteps, CountWhatTheWalkReads) {
  const std::unique_ptr<Menu> menu = GetParam().make();
  const std::unique_ptr<MenuIterator> iterator = menu->createIterator();
  ASSERT_NE(iterator, nullptr);
  EXPECT_EQ(iterator->stepsTaken(), 0U) << "a new iterator has taken no step";
  std::vector<std::size_t> steps;
  // Runs once more after the last item, so n items give n + 1 pairs of counts: three dishes give
  // eight numbers. The count is read after each call, which shows the cost of hasNext() and next()
  // apart.
  for (bool more = true; more;) {
    more = iterator->hasNext();
    steps.push_back(iterator->stepsTaken());
    EXPECT_EQ(iterator->next() != nullptr, more);
    steps.push_back(iterator->stepsTaken());
  }
  EXPECT_EQ(steps, GetParam().steps) << GetParam().rule;
}

// The counts are running totals. For the three pancakehouse dishes the calls cost 1, 1, 2, 2, 3, 3
// and then 3, 3 at the end, which adds up to 18. For the diner, finding place 3 from place 0
// checks 4 places, finding 8 from 4 checks 5, and the scan from 9 checks the last 11 of 20; each
// cost is paid twice, by hasNext() and again by next(), giving 40. A change to how an iterator
// walks its storage changes these numbers even when the items handed out stay the same.
INSTANTIATE_TEST_SUITE_P(
    MenuIterator, IteratorSteps,
    testing::Values(
        StepCase{"PancakehouseOfThree",
                 [] {
                   return menuOf<PancakehouseMenu>({"Stack", "Waffle", "Crepe"});
                 },
                 "each call at position k walks k + 1 nodes from the head, and at the end the n "
                 "there are",
                 {1, 2, 4, 6, 9, 12, 15, 18}},
        StepCase{"EmptyPancakehouse",
                 [] { return menuOf<PancakehouseMenu>({}); },
                 "an empty list has no node to walk",
                 {0, 0}},
        StepCase{"CafeOfTwo",
                 [] {
                   return menuOf<CafeMenu>({"Soup", "Salad"});
                 },
                 "each call compares the position with the count once, next() through hasNext()",
                 {1, 2, 3, 4, 5, 6}},
        StepCase{"DinerAtPlaces3And8",
                 [] {
                   return menuOf<DinerMenu>({"BBQ chicken", "Chicken-fried Steak"});
                 },
                 "each scan checks the places from where it starts up to the one it finds, or to "
                 "the end of the table",
                 {4, 8, 13, 18, 29, 40}},
        StepCase{"LoneDish",
                 [] { return std::make_unique<MenuItem>(makeItem("Chicken ToGo")); },
                 "each call reads the dish's flag once, next() through hasNext()",
                 {1, 2, 3, 4}}),
    ByLabel());

}  // namespace
