#ifndef APP_COMMAND_LINE_H
#define APP_COMMAND_LINE_H

#include <functional>
#include <ostream>
#include <string_view>

// Runs body as the whole work of a command-line program, so that no failure passes for success.
// While body runs, a write to standard output that does not happen throws; after it, what is still
// buffered is flushed and checked too. Anything thrown out of body, std::bad_alloc included,
// becomes one line on errors, "program: " and what happened ("menu-demo: write error: No space
// left on device"), and status 1. Returns 0 when body returned and all its output was written.
// Leaves std::cout's exception mask as it found it.
int runCommand(std::string_view program, std::ostream& errors, const std::function<void()>& body);

#endif  // APP_COMMAND_LINE_H
