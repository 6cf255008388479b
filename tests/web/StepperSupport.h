#ifndef TESTS_WEB_STEPPER_SUPPORT_H
#define TESTS_WEB_STEPPER_SUPPORT_H

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "web/page/DemoStepper.h"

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
             << "line " << number << " differs:\n  got:      "
             << (more ? "\"" + gotLine + "\"" : "(end)") << "\n  expected: "
             << (moreWanted ? "\"" + wantedLine + "\"" : "(end)")
             << (more || moreWanted ? "" : "\n  (the same lines; the last line end differs)");
    }
  }
}

// The part of the kind named, as the stepper shows it where it stands.
inline PartState partOfKind(const DemoStepper& stepper, std::string_view kind) {
  for (const PartState& part : stepper.parts()) {
    if (part.row->name == kind) {
      return part;
    }
  }
  throw std::logic_error("no part of kind " + std::string(kind));
}

// Moves the stepper forward to the first entry, from where it stands, that is a call of function
// for which matches holds; fails the test when none is.
inline void forwardToCall(DemoStepper& stepper, std::string_view function,
                          const std::function<bool(const RecordedEvent&)>& matches =
                              [](const RecordedEvent& /*call*/) { return true; }) {
  while (stepper.forward()) {
    const EntryFacts entry = stepper.lastEntry();
    if (entry.kind == EntryFacts::Kind::Call && entry.event->function == function &&
        matches(*entry.event)) {
      return;
    }
  }
  ADD_FAILURE() << "no call of " << function << " that matches";
}

// The same, to a call that handed out the dish named.
inline void forwardToHandOut(DemoStepper& stepper, std::string_view function, std::string_view dish) {
  forwardToCall(stepper, function, [dish](const RecordedEvent& call) {
    return call.facts.item != nullptr && call.facts.item->getName() == dish;
  });
}

inline void moveTo(DemoStepper& stepper, std::size_t position) {
  while (stepper.position() < position && stepper.forward()) {
  }
  while (stepper.position() > position && stepper.back()) {
  }
}

#endif  // TESTS_WEB_STEPPER_SUPPORT_H
