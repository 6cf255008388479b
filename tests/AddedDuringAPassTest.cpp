// What each kind of component does with a dish added while a pass is under way, one case a row of
// the table in model/MenuIterator.h. The pass has handed out a first dish and gone past its end,
// three calls past it, which leave it where it is; then a second dish is added, and the rest of the
// pass is what that row says.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "menus/CafeMenu.h"
#include "menus/DinerMenu.h"
#include "menus/PancakehouseMenu.h"
#include "model/MenuIterator.h"
#include "tests/GroupAround.h"
#include "tests/TestSupport.h"

namespace {

// The rest of the pass over a MenuType that held first alone, once added was added after its end.
template <typename MenuType>
std::vector<std::string> restAfterAdding(const char* first, const char* added) {
  MenuType menu;
  if (!menu.addItem(makeItem(first))) {
    throw std::logic_error("the menu refused the test's first dish");
  }
  const std::unique_ptr<MenuIterator> iterator = menu.createIterator();
  if (!iterator->hasNext() || iterator->next() == nullptr) {
    throw std::logic_error("the pass did not hand out the first dish");
  }
  for (int call = 1; call <= 3; ++call) {
    EXPECT_FALSE(iterator->hasNext()) << "call " << call << " past the end";
    EXPECT_EQ(iterator->next(), nullptr) << "call " << call << " past the end";
  }
  if (!menu.addItem(makeItem(added))) {
    throw std::logic_error("the menu refused the test's second dish");
  }
  return restOfPass(*iterator);
}

struct AddedCase {
  const char* label;
  std::function<std::vector<std::string>(const char*, const char*)> restAfterAdding;
  const char* first;
  const char* added;
  std::vector<std::string> rest;

  friend void PrintTo(const AddedCase& c, std::ostream* os) { *os << c.label; }
};

class DishAddedAfterTheEnd : public testing::TestWithParam<AddedCase> {};

TEST_P(DishAddedAfterTheEnd, IsHandedOutAsItsKindsRowSays) {
  const AddedCase& c = GetParam();
  EXPECT_EQ(c.restAfterAdding(c.first, c.added), c.rest);
}

// In the diner "BBQ chicken" takes place 3 and "Rib-eye Special" 12.
INSTANTIATE_TEST_SUITE_P(MenuIterator, DishAddedAfterTheEnd,
                         testing::Values(AddedCase{"PancakehouseAtTheEndOfTheList",
                                                   restAfterAdding<PancakehouseMenu>,
                                                   "BBQ chicken",
                                                   "Rib-eye Special",
                                                   {"Rib-eye Special"}},
                                         AddedCase{"CafeAfterTheCount",
                                                   restAfterAdding<CafeMenu>,
                                                   "BBQ chicken",
                                                   "Rib-eye Special",
                                                   {"Rib-eye Special"}},
                                         AddedCase{"DinerAfterTheLastPlaceHandedOut",
                                                   restAfterAdding<DinerMenu>,
                                                   "BBQ chicken",
                                                   "Rib-eye Special",
                                                   {"Rib-eye Special"}},
                                         AddedCase{"DinerBeforeTheLastPlaceHandedOut",
                                                   restAfterAdding<DinerMenu>,
                                                   "Rib-eye Special",
                                                   "BBQ chicken",
                                                   {}},
                                         AddedCase{"GroupWhosePassEndedInThePancakehouse",
                                                   restAfterAdding<GroupAround<PancakehouseMenu>>,
                                                   "BBQ chicken",
                                                   "Rib-eye Special",
                                                   {"Rib-eye Special"}},
                                         AddedCase{"GroupWhosePassEndedInTheCafe",
                                                   restAfterAdding<GroupAround<CafeMenu>>,
                                                   "BBQ chicken",
                                                   "Rib-eye Special",
                                                   {"Rib-eye Special"}},
                                         AddedCase{"GroupWhosePassEndedInTheDiner",
                                                   restAfterAdding<GroupAround<DinerMenu>>,
                                                   "BBQ chicken",
                                                   "Rib-eye Special",
                                                   {"Rib-eye Special"}}),
                         ByLabel());

}  // namespace
