#include "app/CommandLine.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <ios>
#include <iostream>
#include <new>

namespace {

// Called first in every handler. From then on a failed write to std::cout only sets its state, so
// the report cannot throw again: std::cerr flushes std::cout before every write of its own.
void stopThrowingOnWriteErrors() { std::cout.exceptions(std::ios_base::goodbit); }

}  // namespace

int runCommand(std::string_view program, std::ostream& errors, const std::function<void()>& body) {
  const std::ios_base::iostate savedMask = std::cout.exceptions();
  int status = 1;
  try {
    std::cout.exceptions(std::ios_base::badbit);
    body();
    std::cout.flush();
    status = 0;
  } catch (const std::ios_base::failure&) {
    // Thrown straight after the write that failed, so errno still tells why.
    const int cause = errno;
    stopThrowingOnWriteErrors();
    errors << program << ": write error";
    if (cause != 0) {
      errors << ": " << std::strerror(cause);
    }
    errors << '\n';
  } catch (const std::bad_alloc&) {
    stopThrowingOnWriteErrors();
    errors << program << ": out of memory\n";
  } catch (const std::exception& error) {
    stopThrowingOnWriteErrors();
    errors << program << ": " << error.what() << '\n';
  } catch (...) {
    stopThrowingOnWriteErrors();
    errors << program << ": unknown error\n";
  }
  std::cout.clear();
  std::cout.exceptions(savedMask);
  return status;
}
