/*
 * Pins how a menu behaves when walked through ItemRange, from the iterator's traits to the calls
 * it makes underneath. The tests of whole walks compare the range with a plain hasNext()/next()
 * pass or with the names expected. The tests of the protocol put a scripted or a watched
 * MenuIterator inside MenuWithIterator, so that the order of calls and the end of the pass can be
 * seen from outside. Each begin() asks for a new pass, which decides how often a test may call it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/DemoTree.h"
#include "menus/CafeMenu.h"
#include "model/ItemRange.h"
#include "model/MenuGroup.h"
#include "model/MenuIterator.h"
#include "tests/TestSupport.h"

namespace {

using Traits = std::iterator_traits<ItemRange::Iterator>;
// Input category only: a pass can be walked once, so algorithms that need to go back over a range
// must not be given this one.
static_assert(std::is_same_v<Traits::iterator_category, std::input_iterator_tag>);
static_assert(std::is_same_v<Traits::value_type, MenuItem>);
static_assert(std::is_same_v<Traits::difference_type, std::ptrdiff_t>);
static_assert(std::is_same_v<Traits::pointer, MenuItem*>);
static_assert(std::is_same_v<Traits::reference, MenuItem&>);
static_assert(std::is_copy_constructible_v<ItemRange::Iterator>);
static_assert(std::is_default_constructible_v<ItemRange::Iterator>);

// Copies each name into a string, so the result stays good after the pass and the menu are gone.
std::vector<std::string> namesByRangeFor(Menu& menu) {
  std::vector<std::string> names;
  for (MenuItem& item : itemsOf(menu)) {
    names.emplace_back(item.getName());
  }
  return names;
}

TEST(ItemRange, WalksATreeWithTheStandardAlgorithms) {
  const std::unique_ptr<MenuGroup> tree = makeDemoTree();
  const ItemRange items = itemsOf(*tree);
  // The same pass through hasNext() and next(), whatever the demo's contents are.
  const std::vector<MenuItem*> pass = itemsInPass(*tree);
  const auto vegetarian = std::count_if(pass.begin(), pass.end(),
                                        [](const MenuItem* item) { return item->isVegetarian(); });
  // Some dishes but not all must be vegetarian; otherwise a count that ignored the predicate could
  // still agree.
  ASSERT_GT(vegetarian, 0);
  ASSERT_LT(vegetarian, static_cast<std::ptrdiff_t>(pass.size()));
  // Counting uses up its pass, yet the searches below start afresh because each calls begin()
  // again.
  EXPECT_EQ(std::distance(items.begin(), items.end()), static_cast<std::ptrdiff_t>(pass.size()));
  EXPECT_EQ(std::count_if(items.begin(), items.end(),
                          [](const MenuItem& item) { return item.isVegetarian(); }),
            vegetarian);
  const auto tart = std::find_if(items.begin(), items.end(), [](const MenuItem& item) {
    // getName() gives a C string, so it is wrapped to compare the characters and not the pointers.
    return std::string(item.getName()) == "Lemon Tart";
  });
  // Must stop the test here, as the end position has no item to read a description from.
  ASSERT_TRUE(tart != items.end());
  EXPECT_STREQ(tart->getDescription(), "Lemon curd in a butter crust, with cream");
}

TEST(ItemRange, LoneDishIsARangeOfOne) {
  MenuItem soup = makeItem("Soup");
  EXPECT_THAT(namesByRangeFor(soup), testing::ElementsAre("Soup"));
}

TEST(ItemRange, MenuWithoutAnIteratorIsAnEmptyRange) {
  Menu generic;
  const CoutCapture capture;
  const ItemRange items = itemsOf(generic);
  EXPECT_TRUE(items.begin() == items.end());
  // The whole output is compared, so a message printed twice, by begin() and again by end(), would
  // fail.
  EXPECT_EQ(capture.text(), "Oops!  It thinks I'm a generic Menu.\n");
}

class MockIterator : public MenuIterator {
 public:
  MOCK_METHOD(bool, hasNext, (), (override));
  MOCK_METHOD(MenuItem*, next, (), (override));
};

// A component that hands out the iterator it was given, once.
class MenuWithIterator : public Menu {
 public:
  explicit MenuWithIterator(std::unique_ptr<MenuIterator> iterator)
      : iterator_(std::move(iterator)) {}

  // Moving the pointer out leaves null behind, so a test may start only one pass over this menu.
  std::unique_ptr<MenuIterator> createIterator() override { return std::move(iterator_); }

 private:
  std::unique_ptr<MenuIterator> iterator_;
};

TEST(ItemRange, AsksHasNextBeforeEveryNext) {
  MenuItem soup = makeItem("Soup");
  // Both calls are expected, so any call out of this order fails the test.
  auto iterator = std::make_unique<MockIterator>();
  {
    // Expectations made while this object lives must be met in the order written; the inner block
    // ends that before the menu is used.
    const testing::InSequence inOrder;
    EXPECT_CALL(*iterator, hasNext()).WillOnce(testing::Return(true));
    EXPECT_CALL(*iterator, next()).WillOnce(testing::Return(&soup));
    EXPECT_CALL(*iterator, hasNext()).WillOnce(testing::Return(false));
  }
  MenuWithIterator menu(std::move(iterator));
  EXPECT_THAT(namesByRangeFor(menu), testing::ElementsAre("Soup"));
}

// An iterator over nothing that tells when it is destroyed.
class WatchedIterator : public MenuIterator {
 public:
  explicit WatchedIterator(bool& destroyed) : destroyed_(&destroyed) {}
  ~WatchedIterator() override { *destroyed_ = true; }
  // A copy would set the flag when it died, while the original was still in use.
  WatchedIterator(const WatchedIterator&) = delete;
  WatchedIterator& operator=(const WatchedIterator&) = delete;
  WatchedIterator(WatchedIterator&&) = delete;
  WatchedIterator& operator=(WatchedIterator&&) = delete;

  bool hasNext() override { return false; }
  MenuItem* next() override { return nullptr; }

 private:
  bool* destroyed_;
};

TEST(ItemRange, PassEndsWhenAnIteratorReachesTheEnd) {
  bool destroyed = false;
  MenuWithIterator menu(std::make_unique<WatchedIterator>(destroyed));
  const ItemRange items = itemsOf(menu);
  // Kept alive through the checks, so the flag can't have been set merely by the position going
  // out of scope.
  const ItemRange::Iterator position = items.begin();
  EXPECT_TRUE(position == items.end());
  EXPECT_TRUE(destroyed) << "an iterator at the end still holds the pass";
}

TEST(ItemRange, CopiesShareOnePassAndPostIncrementYieldsTheItemItLeft) {
  CafeMenu menu;
  ASSERT_TRUE(menu.addItem(makeItem("First")));
  ASSERT_TRUE(menu.addItem(makeItem("Second")));
  const ItemRange items = itemsOf(menu);
  ItemRange::Iterator position = items.begin();
  const ItemRange::Iterator copy = position;
  // The increment moves position on to "Second", but its result must still give "First".
  EXPECT_STREQ((*position++).getName(), "First");
  EXPECT_STREQ(position->getName(), "Second");
  ++position;
  EXPECT_TRUE(position == items.end());
  EXPECT_STREQ(copy->getName(), "First") << "a copy keeps the item it stood on";
  EXPECT_STREQ(items.begin()->getName(), "First") << "each begin() starts a new pass";
}

}  // namespace
