// The iterators that tell their position as the number of items handed out so far. The diner's
// tells a place instead (DinerMenu.IteratorScansOnFromThePlaceAfterTheLastHandedOut).
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "menus/CafeMenu.h"
#include "menus/PancakehouseMenu.h"
#include "tests/TestSupport.h"

namespace {

// Each menu whose iterator tells its position, with the type of its iterator.
template <typename MenuType>
struct IteratorOf;
template <>
struct IteratorOf<PancakehouseMenu> {
  using Type = PancakehouseMenuIterator;
};
template <>
struct IteratorOf<CafeMenu> {
  using Type = CafeMenuIterator;
};

template <typename MenuType>
class IteratorPosition : public testing::Test {
 protected:
  MenuType menu;
};

using MenuTypesWithAPosition = testing::Types<PancakehouseMenu, CafeMenu>;
TYPED_TEST_SUITE(IteratorPosition, MenuTypesWithAPosition, TypeIndex);

TYPED_TEST(IteratorPosition, CountsItemsHandedOutAndStaysPastTheEnd) {
  ASSERT_TRUE(this->menu.addItem(makeItem("Alpha one")));
  ASSERT_TRUE(this->menu.addItem(makeItem("Bravo two")));
  typename IteratorOf<TypeParam>::Type iterator(this->menu);
  EXPECT_EQ(iterator.position(), 0U);
  for (std::size_t handedOut = 1; handedOut <= 2; ++handedOut) {
    ASSERT_TRUE(iterator.hasNext());
    EXPECT_EQ(iterator.position(), handedOut - 1) << "hasNext moved the position";
    ASSERT_NE(iterator.next(), nullptr);
    EXPECT_EQ(iterator.position(), handedOut);
  }
  EXPECT_FALSE(iterator.hasNext());
  EXPECT_EQ(iterator.next(), nullptr);
  EXPECT_EQ(iterator.position(), 2U) << "a call past the end moved the position";
}

}  // namespace
