// The fixture menu for a page built with MENU_PAGE_FIXTURE_MENU, which lists it after the demo's
// components.
#include "tests/web/FixtureMenu.h"

#include <memory>

std::unique_ptr<Menu> makeFixtureMenu() { return std::make_unique<TastingMenu>(); }
