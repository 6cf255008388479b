#ifndef APP_COMMAND_LINE_H
#define APP_COMMAND_LINE_H

#include <functional>
#include <ostream>
#include <string_view>

// Runs body as the whole work of the program called program and returns its exit status: 0 when
// body returned and all it wrote to std::cout was written; otherwise 1, after one line on errors
// naming the first failure: a write that did not happen, with the cause errno gave at the first
// that failed ("menu-demo: write error: No space left on device"); memory running out ("out of
// memory", from the new_handler, which then ends the process with status 1, or for a
// std::bad_alloc); or what body threw ("unknown error" for what is not a std::exception).
// Gives std::cout back its own buffer, its state cleared, and the new_handler as it found it. A run
// may be made inside another's body.
// REQUIRES: std::cout throws nothing (its exception mask is goodbit, the default); errors writes
// without allocating, as std::cerr does.
int runCommand(std::string_view program, std::ostream& errors, const std::function<void()>& body);

// Waits for Enter: writes what std::cout holds, then reads one character from std::cin. A
// character or the end of the input ends the wait. When std::cout could not be written there is no
// prompt to answer, and nothing is read. A read that fails (standard input a directory, closed, or
// with nothing to read yet without blocking) throws std::runtime_error, "read error" and its cause
// ("read error: Is a directory"), which runCommand reports as its line.
// REQUIRES: std::cin is in step with C's stdin, as it is by default.
void waitForEnter();

#endif  // APP_COMMAND_LINE_H
