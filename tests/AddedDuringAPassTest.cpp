// The checks of what each kind does with a dish added during a pass; the cases are in each kind's
// own test file (tests/AddedDuringAPass.h).
#include <gtest/gtest.h>

#include "tests/AddedDuringAPass.h"

namespace {

TEST_P(DishAddedAfterTheEnd, IsHandedOutAsItsHeaderSays) {
  const AddedCase& c = GetParam();
  EXPECT_EQ(c.alone(c.first, c.added), c.rest);
}

TEST_P(DishAddedAfterTheEnd, IsHandedOutAlikeByAGroupWhosePassEndedInIt) {
  const AddedCase& c = GetParam();
  EXPECT_EQ(c.inAGroup(c.first, c.added), c.rest);
}

}  // namespace
