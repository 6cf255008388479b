#ifndef APP_COMMAND_LINE_H
#define APP_COMMAND_LINE_H

#include <functional>
#include <ostream>
#include <string_view>

// What every command-line program here does with a failure, so that none passes for success: one
// line on standard error, the program's name and what went wrong ("menu-demo: write error: No
// space left on device"), written after all that the program had written to std::cout, and exit
// status 1.

// Runs body as the whole work of the program called program and returns its exit status: 0 when
// body returned and everything it wrote to std::cout was written, otherwise 1 after one line on
// errors naming the first failure:
//   - a write to std::cout that did not happen: "write error: " and its cause, as errno told it at
//     the write that failed. Failed writes only set std::cout's state, which is checked after
//     body's writes and after the final flush, so this needs no memory, even when none is left;
//   - a read that failed at waitForEnter(): "read error: " and its cause;
//   - memory running out: "out of memory". While body runs, the new_handler writes what std::cout
//     holds, then the line, and ends the process at once with status 1, allocating nothing;
//   - anything thrown out of body: its what() ("the menu has no room for \"Pea Soup\""), or
//     "unknown error" for what is not a std::exception.
// errors must be able to write without allocating, as std::cerr can. program must stay valid until
// the call returns. Leaves std::cout (its state cleared) and the new_handler as it found them.
int runCommand(std::string_view program, std::ostream& errors, const std::function<void()>& body);

// Waits for Enter: writes what std::cout holds, then reads one character from std::cin, which must
// be in step with C's stdin, as it is by default. A character or the end of the input ends the
// wait; a read that fails (standard input a directory, closed, or with nothing to read yet without
// blocking) ends the run with a read error. When std::cout could not be written there is no prompt
// to answer, and nothing is read. Call it only from the body of runCommand.
void waitForEnter();

#endif  // APP_COMMAND_LINE_H
