#include "model/PriceText.h"

// <charconv> defines __cpp_lib_to_chars where the library has std::to_chars for double.
#include <charconv>
#include <cstddef>
#include <iterator>

#if defined(__cpp_lib_to_chars) && !defined(MENU_PRICE_TEXT_FALLBACK)

#include <system_error>

// std::to_chars with chars_format::general and a precision of 6 is defined as %g in the C locale:
// it reads no locale, allocates nothing, and writes nothing past the end it is given.
std::size_t writePriceText(double price, char* out, std::size_t capacity) {
  constexpr int kSignificantDigits = 6;
  const std::to_chars_result written =
      std::to_chars(out, std::next(out, static_cast<std::ptrdiff_t>(capacity)), price,
                    std::chars_format::general, kSignificantDigits);
  if (written.ec != std::errc()) {
    return 0;
  }
  return static_cast<std::size_t>(written.ptr - out);
}

#else

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

namespace {

// Room for %g of any double, its decimal point included, whatever bytes the locale spells it with.
constexpr std::size_t kFormattedCapacity = 32;

}  // namespace

// std::snprintf's %g into a buffer on the stack: the same digits as std::to_chars's. Only its
// decimal point follows a locale, C's (LC_NUMERIC). Emscripten's C library, musl, always writes "."
// and allocates nothing for it; elsewhere whatever the locale writes for the point, one byte or
// several, is replaced by ".". Nothing else in %g's output depends on a locale: it groups no
// digits, and spells the exponent the same everywhere.
std::size_t writePriceText(double price, char* out, std::size_t capacity) {
  std::array<char, kFormattedCapacity> formatted{};
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg): %g is the text this function promises.
  const int length = std::snprintf(formatted.data(), formatted.size(), "%g", price);
  if (length < 0 || static_cast<std::size_t>(length) >= formatted.size()) {
    return 0;  // Cannot happen: kFormattedCapacity holds any double.
  }
  const std::string_view text(formatted.data(), static_cast<std::size_t>(length));
  constexpr std::string_view kDigits = "0123456789";
  const std::size_t sign = text.substr(0, 1) == "-" ? 1 : 0;
  const std::size_t point = text.find_first_not_of(kDigits, sign);
  // A point follows the leading digits, unless they are all there is, or stand before an exponent,
  // or the text is a word (inf, nan).
  const bool hasPoint = point != sign && point != std::string_view::npos && text[point] != 'e';
  const std::string_view whole = hasPoint ? text.substr(0, point) : text;
  // The fraction starts at the first digit after the point's bytes; %g writes no point without one.
  const std::string_view fraction =
      hasPoint ? text.substr(std::min(text.find_first_of(kDigits, point), text.size()))
               : std::string_view();
  const std::size_t size = whole.size() + (hasPoint ? 1 : 0) + fraction.size();
  if (size > capacity) {
    return 0;
  }
  char* const end = std::copy(whole.begin(), whole.end(), out);
  if (hasPoint) {
    *end = '.';
    std::copy(fraction.begin(), fraction.end(), std::next(end));
  }
  return size;
}

#endif
