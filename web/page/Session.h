#ifndef WEB_PAGE_SESSION_H
#define WEB_PAGE_SESSION_H

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "web/record/DemoScripts.h"
#include "web/record/RunRecord.h"

// What a run is made of is its config, which the page works out from the log of what the learner
// did (configOf in web/page/session.mjs) and sends here whole, in JSON:
//
//   {"layout": "components" | "tree" | "custom",
//    "edits": [{"add": {"into": PLACE, "kind": KIND, "title": TITLE}},
//              {"move": {"place": PLACE, "into": PLACE}}, {"remove": PLACE}, ...],
//    "adds": [{"after": EVENTS, "to": KIND or PLACE, "dish": {"name": ..., "description": ...,
//              "price": DOLLARS, "vegetarian": BOOL}}, ...]}
//
// The edits build the list of one's own, in order, from none, each as the builder makes it
// (web/page/CustomList.h), whatever the layout, which lists it only when "custom". Each add goes
// into the run after that many of its events, to the first component of the kind named or, in a
// list of one's own, to the part at the place given in digits ("3"). An add may give "afterEnds"
// in place of "after": that many of the events that end something, each call's end and each
// write, not counting where a call begins, as the page's addresses of log format 3 count them; it
// goes in just after that end. The adds come in the order made, their points never going back;
// those that count ends come before those that count every event.

// The most dishes a config adds.
inline constexpr std::size_t kMostAddedDishes = 2000;

// Runs the config from the start: {"trace": the trace of its run (web/record/TraceJson.h), with
// "list", the list's parts as the builder shows them ({place, object, depth, kind, describe,
// group, takesDishes}, object the id of the run's object there, or null), and "refusedAdd", the
// index of the first dish that went nowhere or that a menu refused, when one did}; or {"refused":
// why} when the config is not one the page can run: not such JSON, an edit or a dish the rules
// refuse, or a dish added past the run's end. The layout "components" is the run of components,
// by default the demo's own.
nlohmann::ordered_json runSession(std::string_view config,
                                  const RunScript& components = scriptOf(Layout::Components));

// Why the page's rule for dishes refuses a dish, {"name", "description", "price", "vegetarian"}
// in JSON, or empty when it takes it: the form asks before it adds, so that what it says is the
// rule's own words.
std::string dishRefusal(std::string_view dish);

// What the page needs besides a trace: every kind's row, the kinds of part a list is built of and
// its limits, the rule for a price in its own words, the limits of a config, what a pass of each
// kind costs, and what a list of one plain Menu writes.
nlohmann::ordered_json pageFacts();

#endif  // WEB_PAGE_SESSION_H
