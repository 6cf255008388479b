/*
 * Checks how DinerMenu turns a name into probe numbers: the weighed character terms, their sum as
 * the key, and the quotient, step and reach that follow from it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "menus/DinerMenu.h"

namespace {

using ::testing::ElementsAre;

std::vector<std::int64_t> valuesOf(std::string_view name) {
  std::vector<std::int64_t> values;
  for (const DinerMenu::KeyTerm& term : DinerMenu::keyTerms(name)) {
    values.push_back(term.value);
  }
  return values;
}

TEST(DinerKeyTerms, AreTheCharactersLessAWeighedAndSummedIntoTheKey) {
  // 'B' is 66 and gives 1; the space is 32 and gives -33, so a term can lower the key.
  EXPECT_THAT(valuesOf("BBQ chicken"), ElementsAre(1, 1, 16, -33, 34, 39));
  std::int64_t sum = 0;
  for (const DinerMenu::KeyTerm& term : DinerMenu::keyTerms("BBQ chicken")) {
    EXPECT_EQ(term.product, term.value * term.weight) << "the term of '" << term.character << "'";
    sum += term.product;
  }
  EXPECT_EQ(sum, DinerMenu::hashKey("BBQ chicken"));
  EXPECT_THAT(valuesOf("Pie"), ElementsAre(15, 40, 36, -65, -65, -65))
      << "past the end of a short name each character is a zero byte";
}

TEST(DinerKeyTerms, ProbeTellsTheQuotientAndHowManyPlacesItsStepReaches) {
  const DinerMenu menu;
  const DinerMenu::Probe stuck = menu.probe("Super Veggie Lunch");
  EXPECT_EQ(stuck.step % DinerMenu::kCapacity, 0);
  EXPECT_EQ(stuck.reachable, 1) << "a step that is a multiple of 20 never leaves its place";
  // The quotient is above 0, so it serves as the step unchanged.
  EXPECT_EQ(stuck.quotient, stuck.step);
  // '!' is 33, so the heaviest term is 33 - 65 = -32 times its weight, which pulls the key below
  // zero.
  const DinerMenu::Probe negative = menu.probe("!");
  EXPECT_LT(negative.key, 0);
  EXPECT_LE(negative.quotient, 0);
  EXPECT_EQ(negative.step, 1) << "a quotient of 0 or less steps by 1";
  EXPECT_EQ(negative.reachable, DinerMenu::kCapacity);
  EXPECT_EQ(menu.probe("BBQ chicken").reachable, DinerMenu::kCapacity) << "step 9 reaches all";
}

}  // namespace
