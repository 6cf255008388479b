#ifndef TESTS_DEMO_COMPONENT_H
#define TESTS_DEMO_COMPONENT_H

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "model/Menu.h"

// A component of the demo, made by its own factory of app/DemoMenus.h, hands out its dishes in its
// own order. Each kind's test file gives the case of its component (DemoComponent, in
// tests/DemoMenusTest.cpp, holds the check).
struct DemoComponentCase {
  const char* label;
  std::function<std::unique_ptr<Menu>()> make;
  std::vector<std::string> names;

  friend void PrintTo(const DemoComponentCase& c, std::ostream* os) { *os << c.label; }
};

class DemoComponent : public testing::TestWithParam<DemoComponentCase> {};

#endif  // TESTS_DEMO_COMPONENT_H
