// The one place that knows both the C++ and the page: the page sends the log of a session in JSON
// and reads back its trace, or why it is refused, in JSON; nothing thrown crosses into the script.
#include <emscripten/bind.h>

#include <string>

#include "web/page/Session.h"

namespace {

// Invalid UTF-8 cannot reach a trace (every text is checked before a run takes it); were some to,
// it is written as U+FFFD rather than thrown at the page.
std::string written(const nlohmann::ordered_json& answer) {
  return answer.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string run(const std::string& log) { return written(runSession(log)); }
std::string facts() { return written(pageFacts()); }
std::string refusalOfDish(const std::string& dish) { return dishRefusal(dish); }

}  // namespace

EMSCRIPTEN_BINDINGS(menu_page) {
  emscripten::function("run", &run);
  emscripten::function("facts", &facts);
  emscripten::function("dishRefusal", &refusalOfDish);
}
