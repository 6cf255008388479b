/*
 * Holds a finished record of a whole run and a position in it. Moving forward or back changes the
 * position alone, and the state shown is read from the record at that point. Adding a dish,
 * restarting, resetting and restoring run the script again with another list of dishes and replace
 * the record. The list, its text and the record must change together; addDish() and restore()
 * therefore build a candidate first and touch the members only once it has passed.
 */
#include "web/page/RunHistory.h"

#include <memory>
#include <utility>
#include <vector>

#include "web/page/HistoryText.h"

namespace {

// The script of a list of one's own, made once for the records that read it; null for the other
// layouts, whose scripts scriptOf(layout) keeps.
std::unique_ptr<const RunScript> listScript(Layout layout, const std::vector<ListPart>& list) {
  return layout == Layout::Custom ? std::make_unique<const RunScript>(scriptOf(list)) : nullptr;
}

const RunScript& scriptFor(Layout layout, const std::unique_ptr<const RunScript>& listScript) {
  return listScript ? *listScript : scriptOf(layout);
}

}  // namespace

// record() reads layout_ and customScript_ as well as the list passed in, so record_ must stay
// declared after all three.
RunHistory::RunHistory(Layout layout) : layout_(layout), record_(record(added_)) {}

RunHistory::~RunHistory() = default;

std::unique_ptr<RunRecord> RunHistory::record(const std::vector<AddedDish>& added) const {
  return std::make_unique<RunRecord>(scriptFor(layout_, customScript_), added);
}

std::size_t RunHistory::length() const { return record_->entries().size(); }

bool RunHistory::forward() {
  if (finished()) {
    return false;
  }
  ++position_;
  return true;
}

bool RunHistory::back() {
  if (position_ == 0) {
    return false;
  }
  --position_;
  return true;
}

void RunHistory::runToEnd() { position_ = length(); }

std::vector<AddedDish> RunHistory::addedSoFar() const {
  std::vector<AddedDish> kept;
  // Stops at the position, so dishes whose entries Back has undone are left out. An entry's dish
  // is an index into added_.
  for (std::size_t entry = 0; entry < position_; ++entry) {
    const RunRecord::Entry& made = record_->entries()[entry];
    if (made.type == RunRecord::Entry::Type::Add) {
      kept.push_back(added_.at(made.dish));
    }
  }
  return kept;
}

void RunHistory::restart() {
  std::vector<AddedDish> kept = addedSoFar();
  for (AddedDish& add : kept) {
    // Zero events done puts each dish ahead of the first call, so the new record opens with one
    // entry for each dish.
    add.afterEvents = 0;
  }
  added_ = std::move(kept);
  dishesText_ = dishesText(added_);
  record_ = record(added_);
  // Stands just past those opening entries, where the run itself begins.
  position_ = added_.size();
}

void RunHistory::reset(Layout layout, std::vector<ListPart> list) {
  layout_ = layout;
  list_ = layout == Layout::Custom ? std::move(list) : std::vector<ListPart>{};
  // Must come before record(), which reads the script from this member.
  customScript_ = listScript(layout, list_);
  added_.clear();
  dishesText_.clear();
  record_ = record(added_);
  position_ = 0;
}

AddAttempt RunHistory::addDish(std::string_view target, const DishFields& fields) {
  std::string why;
  const std::optional<MenuItem> dish = dishFrom(fields, why);
  if (!dish) {
    return {why, std::nullopt};
  }

  // The dishes added up to this point stay; those added after it, which Back undid, go.
  std::vector<AddedDish> added = addedSoFar();
  // The count of events done at this point tells the new run where to add the dish.
  added.push_back({record_->pointAfter(position_).eventsDone, std::string(target), *dish});
  std::unique_ptr<RunRecord> candidate = record(added);
  AddAttempt attempt{"", candidate->adds().back()};
  // The candidate is dropped here, so a refused dish leaves even the undone dishes in place.
  if (candidate->refused()) {
    return attempt;
  }
  added_ = std::move(added);
  dishesText_ = dishesText(added_);
  record_ = std::move(candidate);
  // The entries before the position are as they were and the new dish comes next, so one step
  // shows it.
  ++position_;
  return attempt;
}

std::string_view RunHistory::output() const {
  return std::string_view(record_->output()).substr(0, record_->outputAt(point()));
}

EntryFacts RunHistory::lastEntry() const {
  return position_ == 0 ? EntryFacts{} : record_->entry(position_ - 1);
}

std::vector<PartState> RunHistory::parts() const { return record_->parts(point()); }

std::vector<StorageCell> RunHistory::cells(std::size_t component) const {
  return record_->cells(component, point());
}

std::string RunHistory::history() const {
  return historyText(layout_, list_, position_, dishesText_);
}

bool RunHistory::restore(std::string_view text, std::string& why) {
  std::optional<History> history = parseHistory(text, why);
  if (!history) {
    return false;
  }
  // Kept in a local until all checks pass. Moving the pointer later leaves the script at its
  // address, so the candidate can go on reading it.
  std::unique_ptr<const RunScript> script = listScript(history->layout, history->list);
  auto candidate = std::make_unique<RunRecord>(scriptFor(history->layout, script), history->added);
  for (std::size_t add = 0; add < candidate->adds().size(); ++add) {
    const AddFacts& facts = candidate->adds()[add];
    if (!facts.component) {
      why = "dish " + std::to_string(add + 1) + " goes to " +
            (facts.placeAsked ? "place " + facts.kindAsked : facts.kindAsked) +
            ", where its list holds nothing that takes a dish";
      return false;
    }
  }
  if (candidate->refused()) {
    why = "a menu refuses one of its dishes";
    return false;
  }
  // A full run has one entry for each event and each dish: 40 events and 2 dishes make 42. Fewer
  // means that a dish's point was not reached.
  if (candidate->entries().size() != candidate->events().size() + history->added.size()) {
    why = "a dish is added past the end of the run";
    return false;
  }
  // Equal to the size is allowed: it is the end of the run.
  if (history->position > candidate->entries().size()) {
    why = "its position lies past the end of the run";
    return false;
  }
  layout_ = history->layout;
  list_ = std::move(history->list);
  customScript_ = std::move(script);
  added_ = std::move(history->added);
  dishesText_ = dishesText(added_);
  record_ = std::move(candidate);
  position_ = history->position;
  why.clear();
  return true;
}
