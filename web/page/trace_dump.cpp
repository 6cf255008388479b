// menu-trace: writes the trace of one session of the page, as the page itself reads it, in JSON on
// one line (web/record/TraceJson.h). With no argument the session is the demo's components from
// the start; with one, it is the history a page's address holds (the text after its '#').
#include <exception>
#include <iostream>
#include <string>

#include "web/page/RunHistory.h"
#include "web/record/TraceJson.h"

int main(int argc, char** argv) {
  try {
    if (argc > 2) {
      std::cerr << "usage: menu-trace [HISTORY]\n";
      return 2;
    }
    RunHistory history;
    std::string why;
    if (argc == 2 && !history.restore(argv[1], why)) {
      std::cerr << "menu-trace: the history cannot be read: " << why << '\n';
      return 1;
    }
    std::cout << traceOf(history.record()).dump() << '\n' << std::flush;
    if (!std::cout) {
      std::cerr << "menu-trace: the trace could not be written\n";
      return 1;
    }
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "menu-trace: " << error.what() << '\n';
  }
  return 1;
}
