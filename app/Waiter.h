#ifndef APP_WAITER_H
#define APP_WAITER_H

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "model/Menu.h"

// The Waiter lists every item of every component it was given, in order, through Menu and
// MenuIterator alone: it never knows whether a component is a whole menu or a single dish, so a
// new kind of menu needs no change here. It does not own the components.
class Waiter {
 public:
  // REQUIRES: every component outlives the waiter, and none is null; a null one throws
  // std::invalid_argument naming its position (counting from 0).
  explicit Waiter(std::vector<Menu*> menus);

  // What the runs call the waiter by, in "Flo, would you please..." and "Thank you, Flo".
  std::string getName() const;

  // The header written over each component's items, after a line end and before its own.
  static constexpr std::string_view kMenuHeader = "\nOn this menu we have...";

  // For each component: asks it for an iterator, writes a header to out, then one line per item.
  // A component that yields no iterator gets its header alone.
  void printMenu(std::ostream& out) const;
  // The same listing on std::cout.
  void printMenu() const;

 private:
  std::vector<Menu*> menus_;
  std::string name_ = "Flo";
};

#endif  // APP_WAITER_H
