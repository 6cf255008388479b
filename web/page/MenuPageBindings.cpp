// The one place that knows both the C++ and the page: the page sends the config of a run in JSON
// and reads back its trace, or why it is refused, in JSON; nothing thrown crosses into the script.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>

#include "web/page/PageScript.h"
#include "web/page/Session.h"

namespace {

// An answer's JSON in UTF-8, as a view of the module's memory that the page decodes at once
// (TextDecoder): embind's own conversion of a string reads a long trace byte by byte in
// JavaScript, several times slower. The bytes are kept until the next answer is written. Invalid
// UTF-8 cannot reach a trace (every text is checked before a run takes it); were some to, it is
// written as U+FFFD rather than thrown at the page.
emscripten::val written(const nlohmann::ordered_json& answer) {
  static std::string bytes;
  bytes = answer.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  return emscripten::val(emscripten::typed_memory_view(bytes.size(), bytes.data()));
}

emscripten::val run(const std::string& config) {
  return written(runSession(config, pageComponents()));
}
emscripten::val facts() { return written(pageFacts()); }
std::string refusalOfDish(const std::string& dish) { return dishRefusal(dish); }

}  // namespace

EMSCRIPTEN_BINDINGS(menu_page) {
  emscripten::function("run", &run);
  emscripten::function("facts", &facts);
  emscripten::function("dishRefusal", &refusalOfDish);
}
