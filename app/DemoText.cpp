/*
 * Defines the fixed texts as views of string literals, which last for the whole run and carry
 * their own leading or trailing line ends.
 */
#include "app/DemoText.h"

const std::string_view DemoText::kBanner =
    "=== Demonstration of the Composite Design Pattern ===\n\n";
const std::string_view DemoText::kRequest = ", would you please list all the menus?";
// An item's line already ends itself, so these two line ends leave two blank lines after the last
// item.
const std::string_view DemoText::kThanks = "\n\nThank you, ";
// "demonstation" is the program's own spelling, which its output keeps byte for byte.
const std::string_view DemoText::kPrompt = "\n\nPress enter to end this demonstation...";
const std::string_view DemoText::kTreeBanner =
    "=== A tree of menus: groups hold menus, dishes and other groups ===\n\n";
const std::string_view DemoText::kTreeRequest = ", would you please list the whole tree?";
const std::string_view DemoText::kVegetarianCount =
    "\nVegetarian dishes in the tree, counted by std::count_if over itemsOf(tree): ";
