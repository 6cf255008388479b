#ifndef WEB_PAGE_NARRATION_H
#define WEB_PAGE_NARRATION_H

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "menus/DinerMenu.h"
#include "web/page/CustomList.h"
#include "web/record/DemoScripts.h"
#include "web/record/RunRecord.h"

// Every sentence the page shows about the run or a kind, written here and nowhere else, from the
// facts the record gives. Nothing reads a sentence back.
// What the entry did, in one sentence; empty for no entry.
std::string entrySentence(const EntryFacts& facts);

// The line over the drawings: where the history stands and what its entry did.
std::string callLine(const EntryFacts& facts, std::size_t position, std::size_t length);

// What adding a dish did.
std::string addSentence(const AddFacts& facts);

// Where a part's pass stands: its steps and calls so far, and a group's frames.
std::string partStateSentence(const PartState& part);

// A part's roles in the two patterns, told by what it holds.
std::string rolesSentence(const PartState& part);

// How the diner's probe for a name went, line by line.
std::vector<std::string> probeLines(const DinerMenu::Probe& probe);

// The key table's caption, its column titles, each term's row, and the notes below it.
std::string keyCaption(std::string_view name);
std::vector<std::string> keyColumns();
std::vector<std::string> keyRow(const DinerMenu::KeyTerm& term);
std::vector<std::string> keyNotes(const DinerMenu::Probe& probe, std::string_view name);

// What the Waiter is given now that the layout is layout, and what became of the dishes added
// before, which Back brings back; again is true for the same layout anew (Reset).
std::string layoutSentence(Layout layout, bool again, std::size_t dropped);

// The limits of a list of one's own, and a part of it as the builder and the form name it ("3.
// DinerMenu: 6 dishes").
std::string listLimits();
std::string rowLabel(const ListRow& row);

// The caption under the chart of what a pass costs.
std::string chartCaption();

// Refusals: a kind the form cannot add to, and an
// address that holds no history the page can read (why, as the reader said). A refused dish is said
// by the rule for dishes (web/page/DishRules.h).
std::string noSuchKind(std::string_view kind);
std::string addressRefused(std::string_view why);

// Predicting: what the question asks, how a choice is named, whether the one chosen was right
// and why, the count of right answers, and what Step says while a question waits for its answer.
std::string questionSentence(const Question& question);
std::string choiceLabel(const Question& question, std::size_t choice);
std::string verdictSentence(const Question& question, std::size_t chosen);
std::string scoreSentence(std::size_t right, std::size_t answered);
std::string answerFirst();

// "1 step", "2 steps".
std::string counted(std::size_t count, std::string_view one, std::string_view many);

#endif  // WEB_PAGE_NARRATION_H
