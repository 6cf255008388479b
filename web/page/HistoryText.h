#ifndef WEB_PAGE_HISTORY_TEXT_H
#define WEB_PAGE_HISTORY_TEXT_H

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "web/record/DemoScripts.h"
#include "web/record/RunRecord.h"

// The page's history as text, for its address: "v1;LAYOUT;POSITION" and, for each dish added, in
// order, ";AFTER,KIND,PRICE,VEGETARIAN,NAME,DESCRIPTION": the events before it, the kind's name,
// the price's 64 bits in hexadecimal (so it comes back exactly), 0 or 1, and the two texts with
// every byte but letters, digits and "-._~" percent-encoded.

struct History {
  Layout layout = Layout::Components;
  std::size_t position = 0;
  std::vector<AddedDish> added;
};

// The dishes' part of the text, which changes only when a dish is added or dropped, and the
// whole text with it.
std::string dishesText(const std::vector<AddedDish>& added);
std::string historyText(Layout layout, std::size_t position, std::string_view dishes);

// The history the text holds, each dish checked by MenuItem's own setters; empty, with why it
// cannot be read, for text that is not such a history. Whether the run can take its dishes and
// its position is for the caller to find.
std::optional<History> parseHistory(std::string_view text, std::string& why);

// Reads a price the way the page states it: digits, then optionally a decimal point and more
// digits ("4", "4.5", "4.95"); empty for anything else ("3,5", "", "1e3", "-1").
std::optional<double> parsePrice(std::string_view text);

#endif  // WEB_PAGE_HISTORY_TEXT_H
