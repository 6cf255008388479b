// The page's bindings, with the fixture menu listed after the demo's components: the page's test
// opens this page to see a kind the page has no row for listed and drawn.
#include <emscripten/bind.h>

#include <string>

#include "tests/web/FixtureMenu.h"
#include "web/page/Session.h"

namespace {

std::string written(const nlohmann::ordered_json& answer) {
  return answer.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string run(const std::string& log) {
  static const RunScript components = withFixtureMenu();
  return written(runSession(log, components));
}
std::string facts() { return written(pageFacts()); }
std::string refusalOfDish(const std::string& dish) { return dishRefusal(dish); }

}  // namespace

EMSCRIPTEN_BINDINGS(menu_page) {
  emscripten::function("run", &run);
  emscripten::function("facts", &facts);
  emscripten::function("dishRefusal", &refusalOfDish);
}
