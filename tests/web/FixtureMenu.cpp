/*
 * Passes a factory, so each call of it makes a new TastingMenu.
 */
#include "tests/web/FixtureMenu.h"

#include <memory>

#include "web/page/PageScript.h"

RunScript withFixtureMenu() {
  return withComponentAfter([] { return std::make_unique<TastingMenu>(); });
}
