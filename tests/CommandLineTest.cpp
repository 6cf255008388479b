#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <functional>
#include <iostream>
#include <new>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>

#include "app/CommandLine.h"
#include "tests/TestSupport.h"

namespace {

// Standard output on a full disk: what is written is kept in a buffer until it is flushed, and
// then it fails as write(2) would, with errno ENOSPC.
class FullDevice : public std::streambuf {
 public:
  FullDevice() { setp(buffer_.data(), buffer_.data() + buffer_.size()); }

 protected:
  int_type overflow(int_type /*character*/) override {
    errno = ENOSPC;
    return traits_type::eof();
  }
  int sync() override {
    errno = ENOSPC;
    return -1;
  }

 private:
  std::array<char, 64> buffer_{};
};

// Points std::cout at a full device while alive, and leaves it as it was found.
class CoutOnFullDevice {
 public:
  CoutOnFullDevice() : saved_(std::cout.rdbuf(&device_)) {}
  ~CoutOnFullDevice() {
    std::cout.rdbuf(saved_);
    std::cout.clear();
  }
  CoutOnFullDevice(const CoutOnFullDevice&) = delete;
  CoutOnFullDevice& operator=(const CoutOnFullDevice&) = delete;
  CoutOnFullDevice(CoutOnFullDevice&&) = delete;
  CoutOnFullDevice& operator=(CoutOnFullDevice&&) = delete;

 private:
  FullDevice device_;
  std::streambuf* saved_;
};

struct FailureCase {
  const char* label;
  std::function<void()> body;
  const char* report;

  friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.label; }
};

class Failure : public testing::TestWithParam<FailureCase> {};

TEST_P(Failure, IsOneLineOnStandardErrorAndStatusOne) {
  std::ostringstream errors;
  int status = 0;
  {
    const CoutOnFullDevice fullDevice;
    status = runCommand("menu-demo", errors, GetParam().body);
  }
  EXPECT_EQ(status, 1);
  EXPECT_EQ(errors.str(), GetParam().report);
  EXPECT_EQ(std::cout.exceptions(), std::ios_base::goodbit)
      << "the exception mask was not restored";
}

INSTANTIATE_TEST_SUITE_P(
    CommandLine, Failure,
    testing::Values(
        FailureCase{"WriteThatDidNotHappen", [] { std::cout << "Flo" << std::endl; },
                    "menu-demo: write error: No space left on device\n"},
        FailureCase{"WriteLeftInTheBuffer", [] { std::cout << "Flo"; },
                    "menu-demo: write error: No space left on device\n"},
        FailureCase{"OutOfMemory", [] { throw std::bad_alloc(); }, "menu-demo: out of memory\n"},
        FailureCase{
            "Exception",
            [] { throw std::invalid_argument("Waiter component 2 (counting from 0) is null"); },
            "menu-demo: Waiter component 2 (counting from 0) is null\n"},
        FailureCase{"AnythingElse", [] { throw 42; }, "menu-demo: unknown error\n"}),
    ByLabel());

TEST(CommandLine, SuccessWritesItsOutputAndNothingElse) {
  std::ostringstream errors;
  const CoutCapture capture;
  EXPECT_EQ(runCommand("menu-demo", errors, [] { std::cout << "Flo" << std::endl; }), 0);
  EXPECT_EQ(capture.text(), "Flo\n");
  EXPECT_EQ(errors.str(), "");
  EXPECT_EQ(std::cout.exceptions(), std::ios_base::goodbit)
      << "the exception mask was not restored";
}

}  // namespace
