#ifndef APP_DEMO_TEXT_H
#define APP_DEMO_TEXT_H

#include <string_view>

// The fixed lines the demonstration writes around the Waiter's listing, in the order it writes
// them. Both runs take them from here. Each is defined once, in DemoText.cpp, so its bytes lie at
// one address wherever it is written from.
// NOLINTBEGIN(bugprone-dynamic-static-initializers): a string_view of a literal is initialized
// at compile time.
struct DemoText {
  static const std::string_view kBanner;
  // Follows the waiter's name; the run ends it with two line ends.
  static const std::string_view kRequest;
  // Precedes the waiter's name; the run ends it with two line ends.
  static const std::string_view kThanks;
  // Written with no line end; the run then waits for one character.
  static const std::string_view kPrompt;

  // The tree's run: its banner, and the request that follows the outline and the waiter's name.
  static const std::string_view kTreeBanner;
  static const std::string_view kTreeRequest;
  // The tree's last line, before the count of its vegetarian dishes.
  static const std::string_view kVegetarianCount;
};
// NOLINTEND(bugprone-dynamic-static-initializers)

#endif  // APP_DEMO_TEXT_H
