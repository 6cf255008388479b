#ifndef TESTS_ADDED_DURING_A_PASS_H
#define TESTS_ADDED_DURING_A_PASS_H

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "model/MenuIterator.h"
#include "tests/GroupAround.h"
#include "tests/TestSupport.h"

// What a kind does with a dish added while a pass is under way, as the paragraph "Added during a
// pass" of its header says. The pass has handed out a first dish and gone past its end, three calls
// past it, which leave it where it is; then a second dish is added, and the rest of the pass is
// what that paragraph says. Each kind's test file gives its own cases (DishAddedAfterTheEnd, in
// tests/AddedDuringAPassTest.cpp, holds the checks), each made by AddedCase::of.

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
  using Rest = std::function<std::vector<std::string>(const char*, const char*)>;

  const char* label;
  // The rest of the pass over the menu alone, and over the menu two groups deep, whose pass has
  // ended in it and so hands out what it does.
  Rest alone;
  Rest inAGroup;
  const char* first;
  const char* added;
  std::vector<std::string> rest;

  // A case of MenuType: the pass over it held first alone, then added was added.
  template <typename MenuType>
  static AddedCase of(const char* label, const char* first, const char* added,
                      std::vector<std::string> rest) {
    return AddedCase{label,
                     restAfterAdding<MenuType>,
                     restAfterAdding<GroupAround<MenuType>>,
                     first,
                     added,
                     std::move(rest)};
  }

  friend void PrintTo(const AddedCase& c, std::ostream* os) { *os << c.label; }
};

class DishAddedAfterTheEnd : public testing::TestWithParam<AddedCase> {};

#endif  // TESTS_ADDED_DURING_A_PASS_H
