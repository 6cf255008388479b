// The base Menu and MenuIterator themselves: what a component that makes no iterator and an
// iterator that counts nothing of its own do.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "model/Menu.h"
#include "model/MenuItem.h"
#include "model/MenuIterator.h"
#include "tests/TestSupport.h"

namespace {

// An iterator that counts nothing of its own.
class EmptyIterator : public MenuIterator {
 public:
  bool hasNext() override { return false; }
  MenuItem* next() override { return nullptr; }
};

TEST(MenuIterator, CountsNoStepsUnlessItSaysSo) {
  EmptyIterator iterator;
  EXPECT_FALSE(iterator.hasNext());
  EXPECT_EQ(iterator.stepsTaken(), 0U);
}

TEST(Menu, GenericMenuHoldsNoChild) {
  Menu menu;
  EXPECT_EQ(menu.childCount(), 0U);
  EXPECT_THAT([&] { (void)menu.child(0); },
              testing::ThrowsMessage<std::out_of_range>(
                  testing::StrEq("Menu has no child 0 (it has none)")));
}

TEST(Menu, GenericMenuSaysSoAndYieldsNoIterator) {
  Menu menu;
  const CoutCapture capture;
  EXPECT_EQ(menu.createIterator(), nullptr);
  EXPECT_EQ(capture.text(), "Oops!  It thinks I'm a generic Menu.\n");
  EXPECT_EQ(capture.unflushed(), "") << "the line was not flushed";
}

}  // namespace
