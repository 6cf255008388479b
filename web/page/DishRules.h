#ifndef WEB_PAGE_DISH_RULES_H
#define WEB_PAGE_DISH_RULES_H

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "model/MenuItem.h"

// The rule by which the page's run takes a dish (and a group's title), whether it was typed into
// the form or read from the page's address: what a line of the listing needs of a text, a price
// the listing writes whole, then MenuItem's own setters. The page checks a text by the same rule
// before it asks for a run (web/page/rules.mjs), whose classes of code points this one uses, and
// refuses in the same words; a config is finally held to this one.

// A dish as it arrives, before any check: its texts in UTF-8 and its price.
struct DishFields {
  std::string_view name;
  std::string_view description;
  double price;
  bool vegetarian;
};

// The highest price the rule admits: four digits, a point and two, so that the listing's six
// significant digits show it whole.
inline constexpr double kHighestPrice = 9999.99;

// The rule for a price, in its own words.
std::string priceRule();

// Whether a price is one the rule's text can write: whole cents from 0 to kHighestPrice.
bool followsPriceRule(double price);

// The fields of text the page takes: a dish's name and description, and a group's title.
enum class TextField { Name, Description, Title };

// Why text cannot be the field, in words that name it, or empty when it can: text that is not
// well-formed UTF-8, holds a line end or another control character, or a control of the text's
// direction, or, for a name or a title, holds no character that shows (a letter, digit, punctuation
// or symbol, but none that is ignored where it has no glyph, such as U+3164, nor U+2800, the
// Braille pattern with no dots).
std::string textRefusal(TextField field, std::string_view text);

// The most bytes of UTF-8 in a group's title.
inline constexpr std::size_t kMostTitleBytes = 40;

// Why a group's title is refused, or empty when it is taken: a text the rule refuses, or longer
// than kMostTitleBytes.
std::string titleRefusal(std::string_view title);

// The record the fields make, or empty with why it is refused: a text the rule refuses (the name's
// first), a price the rule does not admit, or a text MenuItem's setters refuse.
std::optional<MenuItem> dishFrom(const DishFields& fields, std::string& why);

#endif  // WEB_PAGE_DISH_RULES_H
