#ifndef WEB_PAGE_DISH_RULES_H
#define WEB_PAGE_DISH_RULES_H

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/MenuItem.h"

// The one rule by which the page reads a dish (and a group's title), whether it was typed into the
// form or read from the page's address: the texts and the price are checked here, then by
// MenuItem's own setters.

// A dish as it arrives, before any check: its texts in UTF-8 and its price.
struct DishFields {
  std::string_view name;
  std::string_view description;
  double price = 0.0;
  bool vegetarian = false;
};

// The highest price the rule admits: four digits, a point and two, so that the listing's six
// significant digits show it whole.
inline constexpr double kHighestPrice = 9999.99;

// The rule for a price, in its own words.
std::string priceRule();

// A price typed as text: digits, then optionally a point and one or two digits, up to
// kHighestPrice ("4", "4.5", "4.95"); empty for anything else ("3,5", "", "1e3", "-1", "4.955").
std::optional<double> parsePrice(std::string_view text);

// Whether a price read as a number (from the address's bits) is one that the rule's text can
// write.
bool followsPriceRule(double price);

// The text of a field from the form, which crosses from the page as UTF-16 code units: its UTF-8,
// or empty with why when it holds half of a surrogate pair.
std::optional<std::string> utf8FromUtf16(std::string_view field, const std::vector<char16_t>& units,
                                         std::string& why);

// The most bytes of UTF-8 in a group's title.
inline constexpr std::size_t kMostTitleBytes = 40;

// Why a group's title is refused, by the same rule as a dish's texts, or empty when it is taken:
// not valid UTF-8, a line end or another control character, empty or blank, or longer than
// kMostTitleBytes.
std::string titleRefusal(std::string_view title);

// The record the fields make, or empty with why it is refused: a text that is not valid UTF-8
// (overlong forms and surrogates included), holds a line end or another control character, or is
// too long for its field; a name that is empty or all blanks; a price the rule does not admit.
std::optional<MenuItem> dishFrom(const DishFields& fields, std::string& why);

#endif  // WEB_PAGE_DISH_RULES_H
