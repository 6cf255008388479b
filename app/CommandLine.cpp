#include "app/CommandLine.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <ios>
#include <iostream>
#include <new>
#include <streambuf>

namespace {

// Stands between std::cout and its own stream buffer while a run lasts: forwards every write
// unbuffered and keeps the cause (errno) of the first one that failed. By the time the run looks
// at std::cout's state, later work (an allocation that fell back on another way, a read) may have
// changed errno.
class WriteFailureRecorder : public std::streambuf {
 public:
  explicit WriteFailureRecorder(std::streambuf* target) : target_(target) {}

  bool failed() const { return failed_; }
  // 0 when the failed write left no cause in errno.
  int cause() const { return cause_; }

 protected:
  int_type overflow(int_type character) override {
    if (traits_type::eq_int_type(character, traits_type::eof())) {
      return traits_type::not_eof(character);
    }
    errno = 0;
    const int_type written = target_->sputc(traits_type::to_char_type(character));
    if (traits_type::eq_int_type(written, traits_type::eof())) {
      noteFailure();
    }
    return written;
  }

  std::streamsize xsputn(const char_type* text, std::streamsize count) override {
    errno = 0;
    const std::streamsize written = target_->sputn(text, count);
    if (written != count) {
      noteFailure();
    }
    return written;
  }

  int sync() override {
    errno = 0;
    const int result = target_->pubsync();
    if (result != 0) {
      noteFailure();
    }
    return result;
  }

 private:
  void noteFailure() {
    if (!failed_) {
      cause_ = errno;
      failed_ = true;
    }
  }

  std::streambuf* target_;
  bool failed_ = false;
  int cause_ = 0;
};

// What the run in progress reports to, and what it has met so far.
struct Run {
  std::string_view program;
  std::ostream& errors;
  const WriteFailureRecorder& output;
  bool readFailed = false;
  int readCause = 0;
};

// The run in progress, for the new_handler and waitForEnter(), which cannot be handed it.
Run*& activeRun() {
  // A new_handler has no arguments: this is how it finds the run it ends.
  // NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
  static Run* run = nullptr;
  return run;
}

bool writeFailed(const Run& run) { return run.output.failed() || std::cout.fail(); }

// "program: what: cause", or "program: what" when there is no cause. Allocates nothing.
void report(const Run& run, const char* what, int cause) {
  run.errors << run.program << ": " << what;
  if (cause != 0) {
    run.errors << ": " << std::strerror(cause);
  }
  run.errors << '\n';
  run.errors.flush();
}

void reportWriteError(const Run& run) { report(run, "write error", run.output.cause()); }

// The line for a failure that ends the run: a write that had already failed came first, so it is
// the one named; otherwise what std::cout holds is written, then the line naming what happened.
int fail(const Run& run, const char* what, int cause) {
  if (writeFailed(run)) {
    reportWriteError(run);
  } else {
    std::cout.flush();
    report(run, what, cause);
  }
  return 1;
}

// When memory runs out nothing may allocate, and nothing can be thrown: the exception itself would
// need memory, and without it the runtime aborts.
[[noreturn]] void outOfMemory() {
  fail(*activeRun(), "out of memory", 0);
  std::_Exit(1);
}

int runBody(const Run& run, const std::function<void()>& body) {
  try {
    body();
  } catch (const std::bad_alloc&) {
    return fail(run, "out of memory", 0);
  } catch (const std::exception& error) {
    return fail(run, error.what(), 0);
  } catch (...) {
    return fail(run, "unknown error", 0);
  }
  // The final flush: what is still held must be written too.
  std::cout.flush();
  if (writeFailed(run)) {
    reportWriteError(run);
    return 1;
  }
  if (run.readFailed) {
    report(run, "read error", run.readCause);
    return 1;
  }
  return 0;
}

}  // namespace

int runCommand(std::string_view program, std::ostream& errors, const std::function<void()>& body) {
  const std::ios_base::iostate savedMask = std::cout.exceptions();
  std::cout.exceptions(std::ios_base::goodbit);
  WriteFailureRecorder output(std::cout.rdbuf());
  std::streambuf* const savedBuffer = std::cout.rdbuf(&output);
  Run run{program, errors, output};
  Run* const outerRun = activeRun();
  activeRun() = &run;
  const std::new_handler savedHandler = std::set_new_handler(outOfMemory);

  const int status = runBody(run, body);

  std::set_new_handler(savedHandler);
  activeRun() = outerRun;
  std::cout.rdbuf(savedBuffer);
  std::cout.exceptions(savedMask);
  return status;
}

void waitForEnter() {
  Run& run = *activeRun();
  std::cout.flush();
  if (writeFailed(run)) {
    return;
  }
  errno = 0;
  std::cin.get();
  // At the end of the input and at a failed read alike, get() only sets eofbit and failbit; C's
  // stdin tells them apart. A stream buffer of its own that fails sets badbit instead.
  if (std::cin.bad() || std::ferror(stdin) != 0) {
    run.readFailed = true;
    run.readCause = errno;
  }
}
