// The contract suite (tests/MenuContract.h) over every kind of MenuKinds, alone and inside a tree
// of groups: a new kind of menu joins every promise by being added to that list. Named as the
// suite's tests were before it was shared, MenuContract.StoresACopyOfTheRecord<CafeMenu>.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

#include "menus/MenuKinds.h"
#include "tests/MenuContract.h"
#include "tests/TestSupport.h"

INSTANTIATE_TYPED_TEST_SUITE_P(MenuContract, MenuPromises, AloneAndInATree<MenuKinds>::Types,
                               TypeIndex);

namespace {

// The exercise's text lists every promise in the words its failure begins with, and every test of
// the suite is a promise with words: the two cannot drift apart.
TEST(MenuContractWords, EveryPromiseIsInTheExercisesText) {
  std::ifstream file(MENU_SOURCE_DIR "/exercise/README.md");
  ASSERT_TRUE(file) << "exercise/README.md cannot be read";
  const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  for (const Promise& promise : kPromises) {
    EXPECT_NE(text.find("- " + std::string(promise.words) + "\n"), std::string::npos)
        << "exercise/README.md lists no promise \"" << promise.words << "\"";
  }

  std::set<std::string> tests;
  const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
  for (int s = 0; s < unit.total_test_suite_count(); ++s) {
    const testing::TestSuite& suite = *unit.GetTestSuite(s);
    if (std::string(suite.name()).rfind("MenuContract/MenuPromises/", 0) != 0) {
      continue;
    }
    for (int t = 0; t < suite.total_test_count(); ++t) {
      tests.insert(suite.GetTestInfo(t)->name());
      EXPECT_NE(promiseOf(suite.GetTestInfo(t)->name()), nullptr)
          << suite.GetTestInfo(t)->name() << " has no words in kPromises";
    }
  }
  for (const Promise& promise : kPromises) {
    EXPECT_EQ(tests.count(std::string(promise.test)), 1U)
        << "kPromises names " << promise.test << ", which the suite does not hold";
  }
}

}  // namespace
