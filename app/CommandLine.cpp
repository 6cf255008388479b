#include "app/CommandLine.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <new>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <utility>

namespace {

// Stands between std::cout and its own buffer while a run lasts: passes every write straight on
// and keeps the cause (errno) of the first that failed, since later work (an allocation that fell
// back on another way, a read) may change errno before the run looks.
class FirstWriteFailure : public std::streambuf {
 public:
  explicit FirstWriteFailure(std::streambuf* target) : target_(target) {}

  bool failed() const { return failed_; }
  // 0 when the failed write left no cause in errno.
  int cause() const { return cause_; }

 protected:
  // std::ostream hands overflow a character, never eof: this buffer has no room of its own.
  int_type overflow(int_type character) override {
    errno = 0;
    const int_type written = target_->sputc(traits_type::to_char_type(character));
    note(traits_type::eq_int_type(written, traits_type::eof()));
    return written;
  }

  std::streamsize xsputn(const char_type* text, std::streamsize count) override {
    errno = 0;
    const std::streamsize written = target_->sputn(text, count);
    note(written != count);
    return written;
  }

  int sync() override {
    errno = 0;
    const int result = target_->pubsync();
    note(result != 0);
    return result;
  }

 private:
  void note(bool writeFailed) {
    if (writeFailed && !failed_) {
      cause_ = errno;
      failed_ = true;
    }
  }

  std::streambuf* target_;
  bool failed_ = false;
  int cause_ = 0;
};

// What the run in progress reports to, and what it found of its writes.
struct Run {
  std::string_view program;
  std::ostream& errors;
  FirstWriteFailure output;
};

// The run in progress, which the new_handler ends: a new_handler takes no argument.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
Run* currentRun = nullptr;

// Writes what std::cout still holds and returns the run's status, after one line on errors when
// it failed: a write that failed is named first, then the failure that ended the body, if any (null
// when it returned), with its cause when there is one. Allocates nothing.
int finish(const Run& run, const char* failure) {
  std::cout.flush();
  int cause = 0;
  if (run.output.failed() || std::cout.fail()) {
    failure = "write error";
    cause = run.output.cause();
  }
  if (failure == nullptr) {
    return 0;
  }
  run.errors << run.program << ": " << failure;
  if (cause != 0) {
    run.errors << ": " << std::strerror(cause);
  }
  run.errors << '\n';
  run.errors.flush();
  return 1;
}

// When memory runs out nothing may allocate, and a std::bad_alloc thrown where nothing may throw
// (a destructor taking a tree apart) would abort the program.
[[noreturn]] void outOfMemory() {
  finish(*currentRun, "out of memory");
  std::_Exit(1);
}

int runBody(const Run& run, const std::function<void()>& body) {
  try {
    body();
  } catch (const std::bad_alloc&) {
    return finish(run, "out of memory");
  } catch (const std::exception& error) {
    return finish(run, error.what());
  } catch (...) {
    return finish(run, "unknown error");
  }
  return finish(run, nullptr);
}

}  // namespace

int runCommand(std::string_view program, std::ostream& errors, const std::function<void()>& body) {
  std::streambuf* const ownBuffer = std::cout.rdbuf();
  Run run{program, errors, FirstWriteFailure(ownBuffer)};
  std::cout.rdbuf(&run.output);
  Run* const outerRun = std::exchange(currentRun, &run);
  const std::new_handler outerHandler = std::set_new_handler(outOfMemory);
  const int status = runBody(run, body);
  std::set_new_handler(outerHandler);
  currentRun = outerRun;
  // Giving std::cout its buffer back clears its state too.
  std::cout.rdbuf(ownBuffer);
  return status;
}

void waitForEnter() {
  if (!std::cout.flush()) {
    return;
  }
  errno = 0;
  std::cin.get();
  // At the end of the input and at a failed read alike, get() only sets eofbit and failbit; C's
  // stdin tells them apart. A stream buffer of its own that fails sets badbit instead.
  if (std::cin.bad() || std::ferror(stdin) != 0) {
    const int cause = errno;
    throw std::runtime_error(cause == 0 ? "read error"
                                        : std::string("read error: ") + std::strerror(cause));
  }
}
