#ifndef WEB_RECORD_TRACE_JSON_H
#define WEB_RECORD_TRACE_JSON_H

#include <nlohmann/json.hpp>

#include "web/record/RunRecord.h"

// The version of the trace's format, which the page checks before it reads one. Version 3: an add
// tells how the storage chose its cell in words and cells of the kind's own (detail), where it
// told the diner's probe in its numbers; a kind's row says whether the form starts on it; an
// object has no id, a call or a begin no pass, a call no cursor, and an add's dish is its name.
// Version 2: a call inside which something else happens is two events, its begin and its end.
// Before it, a trace had no version, and each call was one event, at its end.
inline constexpr int kTraceVersion = 3;

// The trace of a recorded run, as one JSON document: the page draws it, and the native dump
// (menu-trace) writes the same bytes, so each is checked against the other.
//
//   version  kTraceVersion.
//   objects  each component, which the events name by its place in this list: its class, its
//            kind's row (name, shape, bound, iterator class, colour, the words for an add, whether
//            the form starts on it), whether it holds components, its row in its tree's outline,
//            what it says of itself, and its cells at the start ({name, description, occupied}).
//   stacks   each stack an event stands in, once: the functions running [{function, calls}],
//            outermost first; an event names its own by its index here, as its stack.
//   events   the entries of the history in order, each {type, ...}:
//            "call"   object, function, method, answer, dish (the name handed out, or null),
//                     steps [before, after], read {first, count, readsCount, found},
//                     dishAt {object, cell}, tree {object, frames: [[row, nextChild], ...]},
//                     stack, whose last function is the one called, and begin, the index among
//                     the events of where the call began, or null for a call that is one event;
//            "begin"  where a call that makes others begins, before anything it makes: object,
//                     function, method, tree and stack, as its end has them;
//            "write"  text, lines, dish and dishAt (the dish whose line it is), byRunner, tree,
//                     stack;
//            "add"    asked (a kind, or a place of the list), placeAsked (whether a place), object,
//                     dish {name}, accepted, cell, detail (for a storage that chooses the cell:
//                     tried, the cells tried in order; why, a sentence's end; steps, lines; table
//                     {caption, columns, rows, notes}), or null, changes [{object, type, cell,
//                     cells, describe}] for every component whose drawing it changed, and stack,
//                     the component's addItem that the page's form calls (none when no component
//                     took the dish).
//   cutOff   null, or where the run was cut off (web/record/CallRecorder.h): why ("endless", a pass
//            that made its most calls; "null", a next() that handed out null after hasNext()
//            answered true), object, function, the one called last, and calls, the pass's.
// more: members the caller's trace holds after these, moved in.
nlohmann::ordered_json traceOf(const RunRecord& record,
                               nlohmann::ordered_json more = nlohmann::ordered_json::object());

// Each part of a trace as JSON, for nlohmann's library to find by its argument's type.
void to_json(nlohmann::ordered_json& out, const StorageCell& cell);
void to_json(nlohmann::ordered_json& out, const CellMarks& marks);
void to_json(nlohmann::ordered_json& out, const DishPlace& place);
void to_json(nlohmann::ordered_json& out, const Frame& frame);
void to_json(nlohmann::ordered_json& out, const KindRow& row);
void to_json(nlohmann::ordered_json& out, const AddDetail& detail);

#endif  // WEB_RECORD_TRACE_JSON_H
