#ifndef APP_DEMO_TEXT_H
#define APP_DEMO_TEXT_H

#include <string_view>

// The fixed lines the demonstration writes around the Waiter's listing, in the order it writes
// them. Both runs take them from here.
struct DemoText {
  static constexpr std::string_view kBanner =
      "=== Demonstration of the Composite Design Pattern ===\n\n";
  // Follows the waiter's name; the run ends it with two line ends.
  static constexpr std::string_view kRequest = ", would you please list all the menus?";
  // Precedes the waiter's name; the run ends it with two line ends.
  static constexpr std::string_view kThanks = "\n\nThank you, ";
  // Written with no line end; the run then waits for one character. "demonstation" is the
  // program's own spelling, which its output keeps byte for byte.
  static constexpr std::string_view kPrompt = "\n\nPress enter to end this demonstation...";

  // The tree's run: its banner, and the request that follows the outline and the waiter's name.
  static constexpr std::string_view kTreeBanner =
      "=== A tree of menus: groups hold menus, dishes and other groups ===\n\n";
  static constexpr std::string_view kTreeRequest = ", would you please list the whole tree?";
  // The tree's last line, before the count of its vegetarian dishes.
  static constexpr std::string_view kVegetarianCount =
      "\nVegetarian dishes in the tree, counted by std::count_if over itemsOf(tree): ";
};

#endif  // APP_DEMO_TEXT_H
