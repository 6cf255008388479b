#ifndef APP_COMMAND_LINE_H
#define APP_COMMAND_LINE_H

#include <functional>
#include <ostream>
#include <string_view>

// Runs body as the whole work of the program called program and returns its exit status: 0 when
// body returned and all it wrote to std::cout was written; otherwise 1, after one line on errors
// naming the first failure ("menu-demo: write error: No space left on device", "read error: ...",
// "out of memory", or what body threw). A failed write needs no memory to report: it only marks
// std::cout, which is checked after body and after the final flush. Leaves std::cout (its state
// cleared) and the new_handler as it found them.
// REQUIRES: errors writes without allocating, as std::cerr does; program outlives the call.
int runCommand(std::string_view program, std::ostream& errors, const std::function<void()>& body);

// Waits for Enter: writes what std::cout holds, then reads one character from std::cin, which must
// be in step with C's stdin, as it is by default. A character or the end of the input ends the
// wait; a read that fails (standard input a directory, closed, or with nothing to read yet without
// blocking) ends the run with a read error. When std::cout could not be written there is no prompt
// to answer, and nothing is read. Call it only from the body of runCommand.
void waitForEnter();

#endif  // APP_COMMAND_LINE_H
