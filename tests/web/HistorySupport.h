#ifndef TESTS_WEB_HISTORY_SUPPORT_H
#define TESTS_WEB_HISTORY_SUPPORT_H

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "web/page/RunHistory.h"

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

// Passes when actual is the text of the file named name. Run by the refresh-page-texts target
// (MENU_REFRESH_PAGE_TEXTS set), it first writes actual to the file, to be reviewed with git diff.
inline ::testing::AssertionResult sameAsFile(std::string_view actual, const std::string& name) {
  if (std::getenv("MENU_REFRESH_PAGE_TEXTS") != nullptr) {
    std::ofstream(std::string(MENU_SOURCE_DIR) + "/" + name, std::ios::binary) << actual;
  }
  return sameLines(actual, fileText(name))
         << "\nafter a deliberate change, refresh " << name
         << " (cmake --build --preset test --target refresh-page-texts) and review it";
}

// The part of the kind named, as the history shows it where it stands.
inline PartState partOfKind(const RunHistory& history, std::string_view kind) {
  for (const PartState& part : history.parts()) {
    if (part.row->name == kind) {
      return part;
    }
  }
  throw std::logic_error("no part of kind " + std::string(kind));
}

// Moves the history forward to the first entry, from where it stands, that is a call of function
// for which matches holds; fails the test when none is.
inline void forwardToCall(
    RunHistory& history, std::string_view function,
    const std::function<bool(const RecordedEvent&)>& matches = [](const RecordedEvent& /*call*/) {
      return true;
    }) {
  while (history.forward()) {
    const EntryFacts entry = history.lastEntry();
    if (entry.kind == EntryFacts::Kind::Call && entry.event->function == function &&
        matches(*entry.event)) {
      return;
    }
  }
  ADD_FAILURE() << "no call of " << function << " that matches";
}

// The same, to a call that handed out the dish named.
inline void forwardToHandOut(RunHistory& history, std::string_view function,
                             std::string_view dish) {
  forwardToCall(history, function, [dish](const RecordedEvent& call) {
    return call.facts.item != nullptr && call.facts.item->getName() == dish;
  });
}

// The cells a call read, one by one.
inline std::vector<std::size_t> cellsRead(const CellMarks& marks) {
  std::vector<std::size_t> cells;
  for (std::size_t cell = marks.firstRead; cell < marks.firstRead + marks.cellsRead; ++cell) {
    cells.push_back(cell);
  }
  return cells;
}

inline void moveTo(RunHistory& history, std::size_t position) {
  while (history.position() < position && history.forward()) {
  }
  while (history.position() > position && history.back()) {
  }
}

#endif  // TESTS_WEB_HISTORY_SUPPORT_H
