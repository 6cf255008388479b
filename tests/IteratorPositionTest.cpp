// The iterators that tell their position as the number of items handed out so far: every kind of
// the list whose iterator has a position(). The diner's tells a place instead, nextPlace()
// (DinerMenu.IteratorScansOnFromThePlaceAfterTheLastHandedOut).
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "menus/MenuKinds.h"
#include "tests/TestSupport.h"

namespace {

// Whether an iterator tells its position().
template <typename Iterator, typename = void>
struct HasPosition : std::false_type {};
template <typename Iterator>
struct HasPosition<Iterator, std::void_t<decltype(std::declval<const Iterator&>().position())>>
    : std::true_type {};

// The kinds of a list whose iterator, Kind::Iterator, tells its position, as a typed suite's types.
template <typename Kinds, typename... Found>
struct WithAPosition;
template <typename... Found>
struct WithAPosition<KindList<>, Found...> {
  using Types = testing::Types<Found...>;
};
template <typename Kind, typename... Rest, typename... Found>
struct WithAPosition<KindList<Kind, Rest...>, Found...>
    : std::conditional_t<HasPosition<typename Kind::Iterator>::value,
                         WithAPosition<KindList<Rest...>, Found..., Kind>,
                         WithAPosition<KindList<Rest...>, Found...>> {};

template <typename MenuType>
class IteratorPosition : public testing::Test {
 protected:
  MenuType menu;
};

using MenuTypesWithAPosition = WithAPosition<MenuKinds>::Types;
TYPED_TEST_SUITE(IteratorPosition, MenuTypesWithAPosition, TypeIndex);

TYPED_TEST(IteratorPosition, CountsItemsHandedOutAndStaysPastTheEnd) {
  using Iterator = typename TypeParam::Iterator;
  EXPECT_NE(dynamic_cast<Iterator*>(this->menu.createIterator().get()), nullptr)
      << "createIterator() makes another type than the menu's Iterator";
  ASSERT_TRUE(this->menu.addItem(makeItem("Alpha one")));
  ASSERT_TRUE(this->menu.addItem(makeItem("Bravo two")));
  Iterator iterator(this->menu);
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
