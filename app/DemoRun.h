#ifndef APP_DEMO_RUN_H
#define APP_DEMO_RUN_H

#include <iosfwd>
#include <vector>

#include "model/Menu.h"

// The two demonstrations, written to any stream: menu-demo and menu-tree write them to std::cout,
// the browser page to a stream of its own, over components it watches. Neither waits for Enter.

// The banner, the request to the waiter, the Waiter's listing of components, the thanks, and the
// prompt with no line end after it. REQUIRES: no component is null (the Waiter refuses one).
void writeDemo(std::ostream& out, const std::vector<Menu*>& components);

// The tree's banner, its outline, the request, the Waiter's listing of the whole tree as one
// component, and the thanks.
void writeTreeDemo(std::ostream& out, Menu& tree);

#endif  // APP_DEMO_RUN_H
