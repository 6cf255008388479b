// A native dump of the page's run for the page's JavaScript to read a pass that breaks a promise
// from: the demo's components with a WrongPassMenu after them, broken the way MENU_WRONG_PASS
// names (one of WrongPassMenu::Wrong).
#include <memory>

#include "tests/web/WrongPassMenu.h"
#include "web/page/PageScript.h"

const RunScript& pageComponents() {
  static const RunScript components = withComponentAfter(
      [] { return std::make_unique<WrongPassMenu>(WrongPassMenu::Wrong::MENU_WRONG_PASS); });
  return components;
}
