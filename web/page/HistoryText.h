#ifndef WEB_PAGE_HISTORY_TEXT_H
#define WEB_PAGE_HISTORY_TEXT_H

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "web/page/CustomList.h"
#include "web/record/DemoScripts.h"
#include "web/record/RunRecord.h"

// The page's history as text, for its address: "v1;LAYOUT;POSITION" and, for each dish added, in
// order, ";AFTER,TO,PRICE,VEGETARIAN,NAME,DESCRIPTION": the events before it, the kind's name (or,
// for a list of the learner's own, the place in it of the component the dish goes to), the price's
// 64 bits in hexadecimal (so it comes back exactly), 0 or 1, and the two texts with every byte but
// letters, digits and "-._~" percent-encoded. LAYOUT is "components", "tree", or "custom:" and
// the list: its parts by their kinds' names, separated by commas, a group as
// "group(TITLE:PARTS)" with its title encoded as the dishes' texts are ("custom:cafe,group(
// Lunch:diner,menu),dish").

// The most a history may hold: its length in bytes, and the dishes it adds. A history of the most
// dishes with the longest texts is longer than the most bytes, and is refused by that limit.
inline constexpr std::size_t kMostHistoryBytes = 1 << 20;
inline constexpr std::size_t kMostAddedDishes = 2000;

struct History {
  Layout layout = Layout::Components;
  std::vector<ListPart> list;
  std::size_t position = 0;
  std::vector<AddedDish> added;
};

// The dishes' part of the text, which changes only when a dish is added or dropped, and the
// whole text with it.
std::string dishesText(const std::vector<AddedDish>& added);
std::string historyText(Layout layout, const std::vector<ListPart>& list, std::size_t position,
                        std::string_view dishes);

// The history the text holds, each dish checked by the page's one rule for dishes
// (web/page/DishRules.h); empty, with why it cannot be read, for text that is not such a history,
// that is longer than kMostHistoryBytes, whose list breaks a rule of web/page/CustomList.h, adds
// more than kMostAddedDishes, or holds a number that does not fit the page's std::size_t. Whether
// the run can take its dishes and its position is for the caller to find.
std::optional<History> parseHistory(std::string_view text, std::string& why);

#endif  // WEB_PAGE_HISTORY_TEXT_H
