#include "model/MenuItem.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>

namespace {

constexpr std::string_view kDefaultText = "Unknown";

// Stores text in a zero-terminated buffer and zero-fills the rest of it. Checks come first, so a
// refused text leaves the buffer untouched.
template <std::size_t Capacity>
void writeText(std::array<char, Capacity>& buffer, std::string_view text, const char* field) {
  constexpr std::size_t kMaxLength = Capacity - 1;
  if (text.size() > kMaxLength) {
    // The limit is in bytes, which a character of UTF-8 beyond ASCII takes two to four of.
    throw std::length_error(std::string("MenuItem ") + field + " is longer than " +
                            std::to_string(kMaxLength) + " bytes (at most " +
                            std::to_string(kMaxLength) + " bytes of UTF-8: \u00e9 counts two)");
  }
  if (text.find('\0') != std::string_view::npos) {
    throw std::invalid_argument(std::string("MenuItem ") + field + " contains a zero byte");
  }
  std::fill(std::copy(text.begin(), text.end(), buffer.begin()), buffer.end(), '\0');
}

// The fixed pieces of an item's line, in the order they are written.
constexpr std::string_view kIndent = "   ";
constexpr std::string_view kSeparator = " - ";
constexpr std::string_view kVegetarianMark = " (Vegetarian)";
constexpr std::string_view kPriceMark = "    $";
constexpr std::string_view kLineEnd = "\n";

// Room for any double as %g writes it: the longest, "-1.79769e+308", takes 13 characters.
constexpr std::size_t kPriceCapacity = 32;

// One line put together in a buffer on the stack, so that printing it allocates nothing.
class Line {
 public:
  // Room for the longest line: both texts at their limits, every fixed piece and any price.
  static constexpr std::size_t kCapacity = kIndent.size() + MenuItem::kMaxNameLength +
                                           kSeparator.size() + MenuItem::kMaxDescriptionLength +
                                           kVegetarianMark.size() + kPriceMark.size() +
                                           kPriceCapacity + kLineEnd.size();

  void append(std::string_view text) {
    std::copy(text.begin(), text.end(),
              std::next(text_.begin(), static_cast<std::ptrdiff_t>(length_)));
    length_ += text.size();
  }

  // Appends price as %g writes it in the C locale: six significant digits, no trailing zeros,
  // "." for the point, an exponent from 1e+06 on (1234567 is 1.23457e+06).
  void appendPrice(double price);

  const char* data() const { return text_.data(); }
  std::streamsize size() const { return static_cast<std::streamsize>(length_); }

 private:
  std::array<char, kCapacity> text_{};
  std::size_t length_ = 0;
};

#if defined(__cpp_lib_to_chars)

// std::to_chars with chars_format::general and a precision of 6 is defined as %g in the C locale:
// it reads no locale, no stream's settings, and allocates nothing.
void Line::appendPrice(double price) {
  char* const first = std::next(text_.data(), static_cast<std::ptrdiff_t>(length_));
  const std::to_chars_result written =
      std::to_chars(first, std::next(first, static_cast<std::ptrdiff_t>(kPriceCapacity)), price,
                    std::chars_format::general, 6);
  // Cannot fail: kPriceCapacity holds any double.
  if (written.ec == std::errc()) {
    length_ += static_cast<std::size_t>(written.ptr - first);
  }
}

#else

// A standard library without std::to_chars for double, such as the libc++ of Debian's emscripten
// (libc++ 13), which builds the browser page: std::snprintf's %g into a buffer on the stack, the
// same digits. Only its decimal point follows a locale, C's (LC_NUMERIC). Emscripten's C library,
// musl, always writes "." and allocates nothing for it; elsewhere whatever the locale writes for
// the point, one byte or several, is replaced by ".". Nothing else in %g's output depends on a
// locale: it groups no digits, and spells the exponent the same everywhere.
void Line::appendPrice(double price) {
  std::array<char, kPriceCapacity> formatted{};
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg): %g is the rendering print() documents.
  const int length = std::snprintf(formatted.data(), formatted.size(), "%g", price);
  if (length < 0 || static_cast<std::size_t>(length) >= formatted.size()) {
    return;  // Cannot happen: kPriceCapacity holds any double.
  }
  const std::string_view text(formatted.data(), static_cast<std::size_t>(length));
  constexpr std::string_view kDigits = "0123456789";
  const std::size_t point = text.find_first_not_of(kDigits);
  if (point == 0 || point == std::string_view::npos || text[point] == 'e') {
    append(text);  // No point: digits alone, a word (inf), or digits and an exponent.
    return;
  }
  append(text.substr(0, point));
  append(".");
  const std::size_t fraction = text.find_first_of(kDigits, point);
  if (fraction != std::string_view::npos) {
    append(text.substr(fraction));
  }
}

#endif

}  // namespace

MenuItem::MenuItem() {
  setName(kDefaultText);
  setDescription(kDefaultText);
}

void MenuItem::setName(std::string_view name) { writeText(name_, name, "name"); }

void MenuItem::setDescription(std::string_view description) {
  writeText(description_, description, "description");
}

void MenuItem::setPrice(double price) {
  if (!std::isfinite(price) || std::signbit(price)) {
    throw std::invalid_argument("MenuItem price must be a finite number of dollars, 0 or more");
  }
  price_ = price;
}

void MenuItem::print() const { print(std::cout); }

void MenuItem::print(std::ostream& out) const {
  // The line is put together on the stack and goes out in one unformatted write: whatever flags,
  // width or locale the caller gave out, the line is the same and out's settings stay as they were.
  Line line;
  line.append(kIndent);
  line.append(getName());
  line.append(kSeparator);
  line.append(getDescription());
  if (vegetarian_) {
    line.append(kVegetarianMark);
  }
  line.append(kPriceMark);
  line.appendPrice(price_);
  line.append(kLineEnd);
  out.write(line.data(), line.size());
  out.flush();
}

std::unique_ptr<MenuIterator> MenuItem::createIterator() {
  return std::make_unique<MenuItemIterator>(*this);
}

std::string_view MenuItem::className() const { return "MenuItem"; }

std::string MenuItem::describe() const { return std::string("MenuItem: ") + getName(); }

bool MenuItemIterator::hasNext() {
  ++steps_;
  return hasMore_;
}

MenuItem* MenuItemIterator::next() {
  ++steps_;
  if (!hasMore_) {
    return nullptr;
  }
  hasMore_ = false;
  return item_;
}
