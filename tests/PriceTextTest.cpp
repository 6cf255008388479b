/*
 * Checks writePriceText(), which writes a price into a caller's buffer of a given capacity and
 * returns the length, or 0 if the text does not fit. One table of prices and texts feeds three
 * checks: a capacity that fits exactly, one a byte short, and numeric locales that write the
 * decimal point differently. Each call gets a fresh buffer, filled with a marker byte and longer
 * than the capacity passed, so a write beyond the capacity can be seen afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <clocale>
#include <cstddef>
#include <cstring>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "model/PriceText.h"
#include "tests/TestSupport.h"

namespace {

struct PriceTextCase {
  const char* label;
  double price;
  // Its strlen() also sets the capacity for the call, so it decides how much room the function
  // gets.
  const char* text;

  friend void PrintTo(const PriceTextCase& c, std::ostream* os) { *os << c.label; }
};

constexpr double kLargest = std::numeric_limits<double>::max();

// 999999.5 has seven significant digits; rounded to six it becomes 1000000, which needs an
// exponent and is cut to 1e+06. Negative and infinite values are written too, although MenuItem
// refuses them as prices. The widest text here has 13 characters.
const std::vector<PriceTextCase> kPriceTexts = {
    {"Cents", 3.95, "3.95"},
    {"NoTrailingZero", 4.5, "4.5"},
    {"WholeDollars", 10.0, "10"},
    {"Zero", 0.0, "0"},
    {"SixSignificantDigits", 1234.5678, "1234.57"},
    {"RoundsUpToAnExponent", 999999.5, "1e+06"},
    {"ExponentPastSixDigits", 1234567.0, "1.23457e+06"},
    {"SmallWithoutExponent", 0.0001, "0.0001"},
    {"SmallWithExponent", 0.00001234, "1.234e-05"},
    {"Negative", -1.5, "-1.5"},
    {"Largest", kLargest, "1.79769e+308"},
    {"Widest", -kLargest, "-1.79769e+308"},
    {"Smallest", std::numeric_limits<double>::denorm_min(), "4.94066e-324"},
    {"Infinity", std::numeric_limits<double>::infinity(), "inf"},
    {"MinusInfinity", -std::numeric_limits<double>::infinity(), "-inf"},
};

// A byte that no price's text holds: what is still there was not written.
constexpr char kUnwritten = '#';
// Bytes behind the widest text, where a write past a capacity would land.
constexpr std::size_t kGuardLength = 8;

// One call of writePriceText into unwritten bytes, more of them than any capacity it is given.
struct Written {
  using Buffer = std::array<char, kMaxPriceTextLength + kGuardLength>;

  static Buffer unwrittenBuffer() {
    Buffer unwritten{};
    unwritten.fill(kUnwritten);
    return unwritten;
  }

  Written(double price, std::size_t capacity)
      : buffer(unwrittenBuffer()), length(writePriceText(price, buffer.data(), capacity)) {}

  // Limited to the buffer's size, so a wrong, too large length makes the comparison fail instead
  // of reading past the array.
  std::string text() const { return {buffer.data(), std::min(length, buffer.size())}; }

  // The bytes from capacity on, which must all be unwritten.
  std::string_view behind(std::size_t capacity) const {
    return std::string_view(buffer.data(), buffer.size()).substr(capacity);
  }

  // Must stay declared before length: members are initialised in the order of declaration, and
  // initialising length is what writes into buffer. The other way round, the marker bytes would
  // overwrite the text.
  Buffer buffer;
  std::size_t length;
};

std::string unwritten(std::size_t count) { return std::string(count, kUnwritten); }

class PriceText : public testing::TestWithParam<PriceTextCase> {};

TEST_P(PriceText, FillsACapacityOfExactlyItsLength) {
  const PriceTextCase& c = GetParam();
  const std::size_t length = std::strlen(c.text);
  // Stops the test first, because a longer text could ask for a capacity beyond the end of the
  // buffer.
  ASSERT_LE(length, kMaxPriceTextLength) << "kMaxPriceTextLength is too small for " << c.text;
  const Written written(c.price, length);
  EXPECT_EQ(written.length, length);
  EXPECT_EQ(written.text(), c.text);
  EXPECT_EQ(written.behind(length), unwritten(written.buffer.size() - length))
      << "wrote past its capacity";
}

TEST_P(PriceText, IsRefusedByACapacityOneShort) {
  const PriceTextCase& c = GetParam();
  // No text in the table is empty, so this does not wrap around. For "0" the capacity is 0, and
  // that call must be refused as well.
  const std::size_t capacity = std::strlen(c.text) - 1;
  const Written written(c.price, capacity);
  EXPECT_EQ(written.length, 0U) << "returned a length for a text that does not fit";
  // Looks only at the bytes from the capacity on; a refused call may leave part of the text in
  // front of it.
  EXPECT_EQ(written.behind(capacity), unwritten(written.buffer.size() - capacity))
      << "wrote past its capacity";
}

INSTANTIATE_TEST_SUITE_P(Written, PriceText, testing::ValuesIn(kPriceTexts), ByLabel());

// Makes a locale LC_NUMERIC, the C library's, while alive, then puts back the one it replaced.
class NumericLocale {
 public:
  // With a null name setlocale() only reports the current locale. The result is copied into a
  // string before the second call, since that call may overwrite the memory it points to;
  // previous_ must therefore stay declared before found_.
  explicit NumericLocale(const char* name)
      : previous_(std::setlocale(LC_NUMERIC, nullptr)),
        found_(std::setlocale(LC_NUMERIC, name) != nullptr) {}
  // Also right when the locale was not found: the failed call changed nothing, so this sets what
  // is already in force.
  ~NumericLocale() { std::setlocale(LC_NUMERIC, previous_.c_str()); }
  NumericLocale(const NumericLocale&) = delete;
  NumericLocale& operator=(const NumericLocale&) = delete;
  NumericLocale(NumericLocale&&) = delete;
  NumericLocale& operator=(NumericLocale&&) = delete;

  bool found() const { return found_; }

 private:
  std::string previous_;
  bool found_;
};

struct LocaleCase {
  const char* label;
  const char* name;

  friend void PrintTo(const LocaleCase& c, std::ostream* os) { *os << c.label; }
};

class PriceTextInLocale : public testing::TestWithParam<LocaleCase> {};

TEST_P(PriceTextInLocale, KeepsItsPointAndItsLength) {
  const NumericLocale locale(GetParam().name);
  if (!locale.found()) {
    GTEST_SKIP() << GetParam().name << " is not installed (the tests make it with localedef)";
  }
  for (const PriceTextCase& c : kPriceTexts) {
    const std::size_t length = std::strlen(c.text);
    // The capacity counts the point as one byte. A function that first wrote a two-byte point and
    // replaced it later would run out of room here.
    const Written written(c.price, length);
    EXPECT_EQ(written.text(), c.text) << c.label << " in " << GetParam().name;
  }
}

// The point as some locales write it: a comma, and U+066B, two bytes of UTF-8.
INSTANTIATE_TEST_SUITE_P(Written, PriceTextInLocale,
                         testing::Values(LocaleCase{"DecimalComma", "de_DE.UTF-8"},
                                         LocaleCase{"TwoBytePoint", "ps_AF.UTF-8"}),
                         ByLabel());

}  // namespace
