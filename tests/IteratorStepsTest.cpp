// The check of what each kind's iterator counts as its steps; the cases are in each kind's own test
// file (tests/IteratorSteps.h).
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <vector>

#include "model/Menu.h"
#include "model/MenuIterator.h"
#include "tests/IteratorSteps.h"

namespace {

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

}  // namespace
