// menu-trace: writes what the page runs, natively, in the JSON the page reads, on one line. With
// no argument, the trace of the demo's components from the start; with a log of a session
// (web/page/Session.h), {"trace": ...} for it or {"refused": why}, with status 1 when refused; with
// "-", the log read from standard input (a long one does not fit an argument); with --facts, what
// the page needs besides.
#include <exception>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>

#include "web/page/Session.h"

namespace {

constexpr std::string_view kDemoLog = R"({"layout":"components","edits":[],"adds":[]})";

int write(const nlohmann::ordered_json& answer) {
  std::cout << answer.dump() << '\n' << std::flush;
  if (!std::cout) {
    std::cerr << "menu-trace: the trace could not be written\n";
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    if (argc > 2) {
      std::cerr << "usage: menu-trace [LOG | - | --facts]\n";
      return 2;
    }
    // NOLINTNEXTLINE(cppcoreguidelines-pro-bounds-pointer-arithmetic): main's own arguments.
    const std::string_view argument = argc == 2 ? argv[1] : kDemoLog;
    if (argument == "--facts") {
      return write(pageFacts());
    }
    // Input that cannot be read ends early, and is refused as a log that is not JSON.
    std::string read;
    if (argument == "-") {
      read.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    }
    const nlohmann::ordered_json answer = runSession(argument == "-" ? read : argument);
    if (answer.contains("refused")) {
      std::cerr << "menu-trace: the log is refused: " << answer["refused"].get<std::string>()
                << '\n';
    }
    return write(answer) != 0 || answer.contains("refused") ? 1 : 0;
  } catch (const std::exception& error) {
    std::cerr << "menu-trace: " << error.what() << '\n';
  }
  return 1;
}
