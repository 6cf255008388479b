#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <functional>
#include <ios>
#include <iostream>
#include <iterator>
#include <new>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>

#include "app/CommandLine.h"
#include "tests/FullCafeMenu.h"
#include "tests/TestSupport.h"

namespace {

using testing::StrEq;

// Where standard output goes: a device that takes what is written, one that takes it but leaves
// errno set (as POSIX lets a call that succeeds do), a full disk, a pipe whose reader has gone, or
// a device that fails and leaves no cause in errno.
enum class Disk { kFree, kInterrupted, kFull, kGone, kBroken };

constexpr std::size_t kDeviceBuffer = 64;
const std::string kAsLongAsTheDevice(kDeviceBuffer, '=');
const std::string kLongerThanTheDevice(2 * kDeviceBuffer, '=');

// Standard output as a file sees it: what is written is held in a small buffer until it is flushed
// or the buffer fills, then passed on to the sink. On a full disk passing on fails as write(2)
// would, with errno ENOSPC, and EPIPE once the reader has gone; on a broken device it fails with
// errno as it was.
class Device : public std::streambuf {
 public:
  Device(Disk disk, std::streambuf& sink) : disk_(disk), sink_(sink) { empty(); }

  void setDisk(Disk disk) { disk_ = disk; }

 protected:
  int_type overflow(int_type character) override {
    if (!passOn()) {
      return traits_type::eof();
    }
    if (!traits_type::eq_int_type(character, traits_type::eof())) {
      sputc(traits_type::to_char_type(character));
    }
    return traits_type::not_eof(character);
  }

  int sync() override { return passOn() ? 0 : -1; }

 private:
  void empty() { setp(buffer_.data(), buffer_.data() + buffer_.size()); }

  bool passOn() {
    if (disk_ == Disk::kFull) {
      errno = ENOSPC;
    }
    if (disk_ == Disk::kGone) {
      errno = EPIPE;
    }
    if (disk_ != Disk::kFree && disk_ != Disk::kInterrupted) {
      return false;
    }
    const std::streamsize held = pptr() - pbase();
    if (disk_ == Disk::kInterrupted && held > 0) {
      errno = EINTR;
    }
    if (sink_.sputn(pbase(), held) != held) {
      return false;
    }
    empty();
    return true;
  }

  std::array<char, kDeviceBuffer> buffer_{};
  Disk disk_;
  std::streambuf& sink_;
};

// Standard input whose read fails, as a stream buffer of its own reports it: a throw, which
// std::istream turns into badbit, with errno EIO, or with errno left as it was.
class FailingInput : public std::streambuf {
 public:
  explicit FailingInput(int cause = EIO) : cause_(cause) {}

 protected:
  int_type underflow() override {
    if (cause_ != 0) {
      errno = cause_;
    }
    throw std::ios_base::failure("read failed");
  }

 private:
  int cause_;
};

// A run of the demo's command line with standard output on a Device over a transcript, which the
// errors stream writes to as well, so the transcript holds both in the order they were written.
struct OnADevice {
  explicit OnADevice(Disk disk) : device(disk, *transcript.rdbuf()), errors(transcript.rdbuf()) {}

  // runCommand of body; checks, while std::cout is still on the device, that the run gave it its
  // buffer back with its state cleared.
  int run(const std::function<void()>& body) {
    const StreamRedirect toDevice(std::cout, device);
    const int status = runCommand("menu-demo", errors, body);
    EXPECT_EQ(std::cout.rdbuf(), &device) << "std::cout's own buffer was not given back";
    EXPECT_TRUE(std::cout.good()) << "std::cout's state was not cleared";
    return status;
  }

  TestOutput transcript;
  Device device;
  std::ostream errors;
};

struct FailureCase {
  const char* label;
  Disk disk;
  std::function<void()> body;
  // Standard output and standard error in the order they were written.
  const char* transcript;

  friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.label; }
};

class Failure : public testing::TestWithParam<FailureCase> {};

TEST_P(Failure, IsOneLineOnStandardErrorAndStatusOne) {
  OnADevice demo(GetParam().disk);
  EXPECT_EQ(demo.run(GetParam().body), 1);
  EXPECT_EQ(demo.transcript.text(), GetParam().transcript);
  EXPECT_EQ(demo.transcript.unflushed(), "") << "the line on the errors stream was not flushed";
}

INSTANTIATE_TEST_SUITE_P(
    CommandLine, Failure,
    testing::Values(
        FailureCase{"WriteThatDidNotHappen", Disk::kFull, [] { std::cout << "Flo" << std::endl; },
                    "menu-demo: write error: No space left on device\n"},
        FailureCase{"WriteLeftInTheBuffer", Disk::kFull, [] { std::cout << "Flo"; },
                    "menu-demo: write error: No space left on device\n"},
        // Work after the failed write (an allocation, a read) may leave errno changed.
        FailureCase{"WriteCauseOutlivesLaterWork", Disk::kFull,
                    [] {
                      std::cout << "Flo" << std::endl;
                      errno = ENOMEM;
                    },
                    "menu-demo: write error: No space left on device\n"},
        // errno as the failed write left it, at a flush, a text and a single character: a cause
        // from before the write would be the wrong one.
        FailureCase{"NoCauseAtAFlush", Disk::kBroken,
                    [] {
                      std::cout << "Flo";
                      errno = ENOENT;
                      std::cout.flush();
                    },
                    "menu-demo: write error\n"},
        FailureCase{"NoCauseInAText", Disk::kBroken,
                    [] {
                      errno = ENOENT;
                      std::cout << kLongerThanTheDevice;
                    },
                    "menu-demo: write error\n"},
        FailureCase{"CauseOfAText", Disk::kFull, [] { std::cout << kLongerThanTheDevice; },
                    "menu-demo: write error: No space left on device\n"},
        FailureCase{"CauseOfOneCharacter", Disk::kFull,
                    [] {
                      std::cout << kAsLongAsTheDevice;
                      std::cout.put('!');
                    },
                    "menu-demo: write error: No space left on device\n"},
        FailureCase{"NoCauseInOneCharacter", Disk::kBroken,
                    [] {
                      std::cout << kAsLongAsTheDevice;
                      errno = ENOENT;
                      std::cout.put('!');
                    },
                    "menu-demo: write error\n"},
        // The stream refuses a null text without asking its buffer: only std::cout's state tells.
        FailureCase{"WriteTheStreamRefused", Disk::kFree,
                    [] { std::cout << static_cast<const char*>(nullptr); },
                    "menu-demo: write error\n"},
        FailureCase{"WriteFailedBeforeAThrow", Disk::kFull,
                    [] {
                      std::cout << "Flo" << std::endl;
                      throw std::invalid_argument("Waiter component 2 (counting from 0) is null");
                    },
                    "menu-demo: write error: No space left on device\n"},
        FailureCase{"OutOfMemory", Disk::kFree,
                    [] {
                      std::cout << "Flo\n";
                      throw std::bad_alloc();
                    },
                    "Flo\nmenu-demo: out of memory\n"},
        FailureCase{"Exception", Disk::kFree,
                    [] {
                      std::cout << "Flo\n";
                      throw std::invalid_argument("Waiter component 2 (counting from 0) is null");
                    },
                    "Flo\nmenu-demo: Waiter component 2 (counting from 0) is null\n"},
        FailureCase{"AnythingElse", Disk::kFree,
                    [] {
                      std::cout << "Flo\n";
                      throw 42;
                    },
                    "Flo\nmenu-demo: unknown error\n"},
        FailureCase{"RefusedDish", Disk::kFree,
                    [] {
                      std::cout << "Flo\n";
                      static_cast<void>(makeMenu<FullCafeMenu>({kPeaSoup}));
                    },
                    "Flo\nmenu-demo: the menu has no room for \"Pea Soup\"\n"},
        // A write that succeeds may leave errno set, and with std::cin not tied to std::cout no
        // flush comes between it and the read: a read that fails with no cause of its own must
        // not be given that one.
        FailureCase{"ReadWithNoCause", Disk::kInterrupted,
                    [] {
                      FailingInput input(0);
                      const StreamRedirect fromInput(std::cin, input);
                      std::ostream* const tie = std::cin.tie(nullptr);
                      std::cout << "Flo\n";
                      waitForEnter();
                      std::cin.tie(tie);
                    },
                    "Flo\nmenu-demo: read error\n"},
        FailureCase{"ReadAtTheWait", Disk::kFree,
                    [] {
                      FailingInput input;
                      const StreamRedirect fromInput(std::cin, input);
                      std::cout << "Flo\n";
                      waitForEnter();
                    },
                    "Flo\nmenu-demo: read error: Input/output error\n"}),
    ByLabel());

// Memory running out ends the process from inside the new_handler, so these run in a child, whose
// standard error is what they check: the device passes what std::cout holds on to it, and the
// errors stream is not tied to std::cout, so nothing but the handler writes what std::cout held.
struct OutOfMemoryCase {
  const char* label;
  Disk disk;
  // Whether a run of its own (menu-tree's, which succeeds) comes first inside the run.
  bool runInside;
  const char* standardError;

  friend void PrintTo(const OutOfMemoryCase& c, std::ostream* os) { *os << c.label; }
};

class CommandLineDeathTest : public testing::TestWithParam<OutOfMemoryCase> {
 protected:
  // The child is this program started afresh, running this test alone: under valgrind it runs
  // natively, so its status is its own, not valgrind's, and its memory left at the end is no leak.
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_P(CommandLineDeathTest, OutOfMemoryEndsTheRunWithOneLineAndStatusOne) {
  EXPECT_EXIT(
      {
        Device device(GetParam().disk, *std::cerr.rdbuf());
        const StreamRedirect toDevice(std::cout, device);
        std::ostream errors(std::cerr.rdbuf());
        runCommand("menu-demo", errors, [&errors, runInside = GetParam().runInside] {
          if (runInside) {
            runCommand("menu-tree", errors, [] { std::cout << "Tree\n"; });
          }
          std::cout << "Flo" << std::endl << "Pancakes\n";
          // What operator new does when it finds no memory.
          std::get_new_handler()();
        });
      },
      testing::ExitedWithCode(1), StrEq(GetParam().standardError));
}

INSTANTIATE_TEST_SUITE_P(
    CommandLine, CommandLineDeathTest,
    testing::Values(OutOfMemoryCase{"AfterWhatWasWritten", Disk::kFree, false,
                                    "Flo\nPancakes\nmenu-demo: out of memory\n"},
                    OutOfMemoryCase{"AfterAFailedWrite", Disk::kFull, false,
                                    "menu-demo: write error: No space left on device\n"},
                    // The run inside has ended: the outer one is the run memory ran out in.
                    OutOfMemoryCase{"AfterARunInsideIt", Disk::kFree, true,
                                    "Tree\nFlo\nPancakes\nmenu-demo: out of memory\n"}),
    ByLabel());

TEST(CommandLine, TheFirstFailedWriteIsTheOneNamed) {
  // Once a write has failed, the state cleared and a write failing again for another cause.
  OnADevice demo(Disk::kFull);
  const int status = demo.run([&demo] {
    std::cout << kLongerThanTheDevice;
    std::cout.clear();
    demo.device.setDisk(Disk::kGone);
    std::cout << kLongerThanTheDevice;
  });
  EXPECT_EQ(status, 1);
  EXPECT_EQ(demo.transcript.text(), "menu-demo: write error: No space left on device\n");
}

TEST(CommandLine, LostWriteIsReportedThoughTheBodyClearedTheState) {
  // Half the text is lost to a full device; the body clears std::cout's state and the device
  // frees up, so the final flush succeeds: only the buffer's own record of the loss is left.
  OnADevice demo(Disk::kFull);
  const int status = demo.run([&demo] {
    std::cout << kLongerThanTheDevice;
    std::cout.clear();
    demo.device.setDisk(Disk::kFree);
  });
  EXPECT_EQ(status, 1);
  EXPECT_EQ(demo.transcript.text(),
            kAsLongAsTheDevice + "menu-demo: write error: No space left on device\n");
}

TEST(CommandLine, FailedWriteTellsTheBodyAsAStreamShould) {
  // The buffer between std::cout and its own passes each failure on, a flush's and a single
  // character's, so code that checks a write is told the truth.
  OnADevice demo(Disk::kFull);
  bool flushTold = false;
  bool putTold = false;
  static_cast<void>(demo.run([&flushTold, &putTold] {
    // The text fills the device's buffer, so the character after it fails at once.
    std::cout << kAsLongAsTheDevice;
    putTold = !std::cout.put('!');
    std::cout.clear();
    flushTold = !std::cout.flush();
  }));
  EXPECT_TRUE(flushTold) << "std::cout.flush() reported success for a flush that failed";
  EXPECT_TRUE(putTold) << "std::cout.put() reported success for a character not written";
}

TEST(CommandLine, RunInsideARunLeavesTheOuterOneItsOwnFailures) {
  // The inner run succeeds; the outer one's wait then fails, and the outer run reports it.
  FailingInput input;
  std::ostringstream innerErrors;
  std::ostringstream errors;
  int innerStatus = 1;
  int status = 0;
  {
    const StreamRedirect fromInput(std::cin, input);
    const CoutCapture capture;
    status = runCommand("menu-demo", errors, [&] {
      innerStatus = runCommand("menu-tree", innerErrors, [] { std::cout << "Tree\n"; });
      std::cout << "Demo\n";
      waitForEnter();
    });
    EXPECT_EQ(capture.text(), "Tree\nDemo\n");
  }
  EXPECT_EQ(innerStatus, 0);
  EXPECT_EQ(innerErrors.str(), "");
  EXPECT_EQ(status, 1);
  EXPECT_EQ(errors.str(), "menu-demo: read error: Input/output error\n");
}

// A new_handler of the caller's own, to tell from the run's and from one an earlier run left.
void callersNewHandler() { throw std::bad_alloc(); }

TEST(CommandLine, SuccessWritesItsOutputAndNothingElse) {
  std::ostringstream errors;
  const std::new_handler handlerBefore = std::set_new_handler(callersNewHandler);
  const CoutCapture capture;
  EXPECT_EQ(runCommand("menu-demo", errors, [] { std::cout << "Flo" << std::endl; }), 0);
  EXPECT_EQ(std::cout.rdbuf(), capture.rdbuf()) << "std::cout's own buffer was not given back";
  EXPECT_EQ(capture.text(), "Flo\n");
  EXPECT_EQ(errors.str(), "");
  EXPECT_EQ(std::get_new_handler(), &callersNewHandler) << "the new_handler was not restored";
  std::set_new_handler(handlerBefore);
}

// What is left of standard input after a run.
std::string unread(std::streambuf& input) {
  return {std::istreambuf_iterator<char>(&input), std::istreambuf_iterator<char>()};
}

struct WaitCase {
  const char* label;
  const char* input;
  const char* left;

  friend void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.label; }
};

class Wait : public testing::TestWithParam<WaitCase> {};

TEST_P(Wait, ReadsOneCharacterAfterThePromptAndEndsWithStatusZero) {
  std::stringbuf input(GetParam().input, std::ios_base::in);
  std::ostringstream errors;
  int status = 1;
  {
    const StreamRedirect fromInput(std::cin, input);
    const CoutCapture capture;
    status = runCommand("menu-demo", errors, [] {
      std::cout << "Press enter";
      waitForEnter();
    });
    EXPECT_EQ(capture.text(), "Press enter");
  }
  EXPECT_EQ(status, 0);
  EXPECT_EQ(errors.str(), "");
  EXPECT_EQ(unread(input), GetParam().left);
}

INSTANTIATE_TEST_SUITE_P(CommandLine, Wait,
                         testing::Values(WaitCase{"Enter", "\n", ""},
                                         WaitCase{"TypedTextBeforeEnter", "x\ny", "\ny"},
                                         WaitCase{"EndOfInput", "", ""}),
                         ByLabel());

TEST(CommandLine, WaitOutsideARunThrowsAtAFailedRead) {
  // waitForEnter needs no run around it: its caller is given the failed read as an exception.
  FailingInput input;
  const StreamRedirect fromInput(std::cin, input);
  const CoutCapture capture;
  std::cout << "Press enter";
  EXPECT_THAT([] { waitForEnter(); },
              testing::ThrowsMessage<std::runtime_error>(StrEq("read error: Input/output error")));
  EXPECT_EQ(capture.text(), "Press enter");
}

TEST(CommandLine, WaitReadsNothingWhenThePromptWasNotWritten) {
  std::stringbuf input("\n", std::ios_base::in);
  std::ostringstream errors;
  Device fullDisk(Disk::kFull, *errors.rdbuf());
  int status = 0;
  {
    const StreamRedirect fromInput(std::cin, input);
    const StreamRedirect toDevice(std::cout, fullDisk);
    status = runCommand("menu-demo", errors, [] {
      std::cout << "Press enter";
      waitForEnter();
    });
  }
  EXPECT_EQ(status, 1);
  EXPECT_EQ(errors.str(), "menu-demo: write error: No space left on device\n");
  EXPECT_EQ(unread(input), "\n");
}

}  // namespace
