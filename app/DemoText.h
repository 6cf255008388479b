#ifndef APP_DEMO_TEXT_H
#define APP_DEMO_TEXT_H

// The fixed lines the demonstration writes around the Waiter's listing, in the order it writes
// them. Both runs take them from here. Each is one array, so its bytes lie at one address wherever
// it is written from.
struct DemoText {
  static constexpr char kBanner[] =
      "=== Demonstration of the Composite Design Pattern ===\n\n";
  // Follows the waiter's name; the run ends it with two line ends.
  static constexpr char kRequest[] = ", would you please list all the menus?";
  // Precedes the waiter's name; the run ends it with two line ends.
  static constexpr char kThanks[] = "\n\nThank you, ";
  // Written with no line end; the run then waits for one character.
  static constexpr char kPrompt[] = "\n\nPress enter to end this demonstation...";

  // The tree's run: its banner, and the request that follows the outline and the waiter's name.
  static constexpr char kTreeBanner[] =
      "=== A tree of menus: groups hold menus, dishes and other groups ===\n\n";
  static constexpr char kTreeRequest[] = ", would you please list the whole tree?";
};

#endif  // APP_DEMO_TEXT_H
