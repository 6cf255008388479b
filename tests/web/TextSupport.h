#ifndef TESTS_WEB_TEXT_SUPPORT_H
#define TESTS_WEB_TEXT_SUPPORT_H

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>

// A file of the repository, whole.
inline std::string fileText(const std::string& name) {
  std::ifstream file(std::string(MENU_SOURCE_DIR) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Passes when actual is expected; otherwise names the first line that differs, both ways.
inline ::testing::AssertionResult sameLines(std::string_view actual, std::string_view expected) {
  if (actual == expected) {
    return ::testing::AssertionSuccess();
  }
  std::istringstream got{std::string(actual)};
  std::istringstream wanted{std::string(expected)};
  std::string gotLine;
  std::string wantedLine;
  for (std::size_t number = 1;; ++number) {
    const bool more = static_cast<bool>(std::getline(got, gotLine));
    const bool moreWanted = static_cast<bool>(std::getline(wanted, wantedLine));
    if (!more || !moreWanted || gotLine != wantedLine) {
      return ::testing::AssertionFailure()
             << "line " << number
             << " differs:\n  got:      " << (more ? "\"" + gotLine + "\"" : "(end)")
             << "\n  expected: " << (moreWanted ? "\"" + wantedLine + "\"" : "(end)")
             << (more || moreWanted ? "" : "\n  (the same lines; the last line end differs)");
    }
  }
}

// Passes when actual is the text of the file named name. Run by tools/refresh-demo.sh
// (MENU_REFRESH_PAGE_TEXTS set), it first writes actual to the file, to be reviewed with git diff.
inline ::testing::AssertionResult sameAsFile(std::string_view actual, const std::string& name) {
  if (std::getenv("MENU_REFRESH_PAGE_TEXTS") != nullptr) {
    std::ofstream(std::string(MENU_SOURCE_DIR) + "/" + name, std::ios::binary) << actual;
  }
  return sameLines(actual, fileText(name))
         << "\nafter a deliberate change, refresh " << name
         << " and the rest of what shows the demo (tools/refresh-demo.sh) and review it";
}

#endif  // TESTS_WEB_TEXT_SUPPORT_H
