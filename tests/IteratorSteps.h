#ifndef TESTS_ITERATOR_STEPS_H
#define TESTS_ITERATOR_STEPS_H

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "model/Menu.h"
#include "tests/TestSupport.h"

// What a kind's iterator counts as its steps (MenuIterator::stepsTaken): each case a component with
// its dishes, how that kind counts, and the count after each hasNext() and next() of a whole pass,
// the last pair past the end. Each kind's test file gives its own cases (IteratorSteps, in
// tests/IteratorStepsTest.cpp, holds the check).

// A new MenuType holding a dish of each name, in order.
template <typename MenuType>
std::unique_ptr<Menu> menuOf(std::initializer_list<const char*> names) {
  auto menu = std::make_unique<MenuType>();
  for (const char* name : names) {
    if (!menu->addItem(makeItem(name))) {
      throw std::logic_error("the menu refused a dish of the test's");
    }
  }
  return menu;
}

struct StepCase {
  const char* label;
  std::function<std::unique_ptr<Menu>()> make;
  const char* rule;
  std::vector<std::size_t> steps;

  friend void PrintTo(const StepCase& c, std::ostream* os) { *os << c.label; }
};

class IteratorSteps : public testing::TestWithParam<StepCase> {};

#endif  // TESTS_ITERATOR_STEPS_H
