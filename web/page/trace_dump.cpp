// menu-trace: writes what the page runs, natively, in the JSON the page reads, on one line. With
// no argument, the trace of the page's components (web/page/PageScript.h) from the start; with the
// config of a run (web/page/Session.h), {"trace": ...} for it or {"refused": why}, with status 1
// when refused; with "-", the config read from standard input (a long one does not fit an
// argument); with --facts, what the page needs besides.
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/CommandLine.h"
#include "web/page/PageScript.h"
#include "web/page/Session.h"

namespace {

constexpr std::string_view kDemoConfig = R"({"layout":"components","edits":[],"adds":[]})";

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2) {
    std::cerr << "usage: menu-trace [CONFIG | - | --facts]\n";
    return 2;
  }
  // NOLINTNEXTLINE(cppcoreguidelines-pro-bounds-pointer-arithmetic): main's own arguments.
  const std::string_view argument = argc == 2 ? argv[1] : kDemoConfig;
  // A write that did not happen, or anything thrown, is one line on standard error and status 1.
  return runCommand("menu-trace", std::cerr, [argument] {
    if (argument == "--facts") {
      std::cout << pageFacts().dump() << '\n';
      return;
    }
    // Input that cannot be read ends early, and is refused as a config that is not JSON.
    std::string read;
    if (argument == "-") {
      read.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    }
    const nlohmann::ordered_json answer =
        runSession(argument == "-" ? read : argument, pageComponents());
    std::cout << answer.dump() << '\n';
    if (answer.contains("refused")) {
      throw std::runtime_error("the config is refused: " + answer["refused"].get<std::string>());
    }
  });
}
