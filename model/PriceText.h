#ifndef MODEL_PRICE_TEXT_H
#define MODEL_PRICE_TEXT_H

#include <cstddef>

// A price's text, as %g writes it in the C locale: six significant digits, no trailing zeros, "."
// for the point, an exponent from 1e+06 on (1234567 is 1.23457e+06), whatever the locale. It is
// std::to_chars's where the standard library has it for double, and std::snprintf's otherwise (the
// libc++ of Debian's emscripten, which builds the page); compiling PriceText.cpp with
// MENU_PRICE_TEXT_FALLBACK defined takes the std::snprintf version on any library.

// The longest text of any double: "-1.79769e+308".
constexpr std::size_t kMaxPriceTextLength = 13;

// Writes price's text into the capacity chars at out, with no terminating zero, and returns its
// length. A text longer than capacity is refused: it returns 0 and writes nothing past capacity.
// Allocates nothing.
std::size_t writePriceText(double price, char* out, std::size_t capacity);

#endif  // MODEL_PRICE_TEXT_H
