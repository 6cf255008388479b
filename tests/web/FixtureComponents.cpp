// The tests' page lists the fixture menu after the demo's components: the page's test opens it to
// see a kind the page has no row for listed and drawn.
#include "tests/web/FixtureMenu.h"
#include "web/page/PageScript.h"

const RunScript& pageComponents() {
  static const RunScript components = withFixtureMenu();
  return components;
}
