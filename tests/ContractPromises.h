#ifndef TESTS_CONTRACT_PROMISES_H
#define TESTS_CONTRACT_PROMISES_H

#include <array>
#include <string_view>

// One promise of the suite: the test that checks it and the words that state it, which
// exercise/README.md lists too.
struct Promise {
  std::string_view test;
  std::string_view words;
};

// Every promise, in the order a learner mends them: the simplest first.
inline constexpr std::array<Promise, 15> kPromises = {{
    {"StaysWhereItWasMade", "a menu stays where it was made"},
    {"NewMenuHandsOutNothing", "a new menu hands out nothing"},
    {"NextPastTheEndReturnsNull", "a pass ends after its last dish"},
    {"HandsOutEveryItemOnce", "a pass hands out each dish once"},
    {"StoresACopyOfTheRecord", "a menu keeps its own copy of each dish"},
    {"HasNextHandsNothingOut", "hasNext() hands nothing out"},
    {"NextPastTheEndStaysPut", "past the end the iterator stays put"},
    {"HoldsAsManyDishesAsItsCapacity", "a menu holds as many dishes as its capacity"},
    {"HandedOutItemStaysWhereItIsAsTheMenuGrows",
     "a dish handed out stays where it is as the menu grows"},
    {"IteratorsAreIndependent", "two passes are independent"},
    {"HandsOutADishAddedBeforeItHandedOutAny",
     "a pass that has handed out nothing yet hands out a dish added to it"},
    {"NoPassHandsOutADishTwiceOrSkipsOneItStartedWith",
     "no pass hands out a dish twice or skips one it started with"},
    {"RangeForWalksTheSamePassAsTheIterator", "a range-for hands out what the iterator hands out"},
    {"EmptyMenuIsAnEmptyRange", "an empty menu is an empty range"},
    {"IsDestroyedOnASmallStack", "a menu is destroyed on a small stack"},
}};

// The promise a test of the suite checks; null for a test that is not one.
inline const Promise* promiseOf(std::string_view test) {
  for (const Promise& promise : kPromises) {
    if (promise.test == test) {
      return &promise;
    }
  }
  return nullptr;
}

#endif  // TESTS_CONTRACT_PROMISES_H
