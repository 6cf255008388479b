/*
 * Moves a position through a finished record of the run, so going forward or back only changes
 * position_, and the output, parts and cells are looked up there. Adding a dish, restarting,
 * resetting and restoring each build a new RunRecord, which runs the whole demo again. added_,
 * dishesText_ and record_ describe the same run and are replaced together, since an add entry's
 * index points into added_. The position counts entries, steps and added dishes alike, from 0 to
 * length().
 */
#include "web/DemoStepper.h"

#include <stdexcept>
#include <utility>

#include "web/HistoryText.h"

// record() reads layout_ and is given added_, so both must stay declared before record_.
DemoStepper::DemoStepper(Layout layout) : layout_(layout), record_(record(added_)) {}

DemoStepper::~DemoStepper() = default;

std::unique_ptr<RunRecord> DemoStepper::record(const std::vector<AddedDish>& added) const {
  return std::make_unique<RunRecord>(layout_, added);
}

std::size_t DemoStepper::length() const { return record_->entries().size(); }

std::size_t DemoStepper::stepsMade() const {
  std::size_t steps = 0;
  for (std::size_t entry = 0; entry < position_; ++entry) {
    steps += record_->entries()[entry].isAdd ? 0 : 1;
  }
  return steps;
}

std::size_t DemoStepper::addsDone() const { return position_ - stepsMade(); }

bool DemoStepper::step() {
  if (finished()) {
    return false;
  }
  ++position_;
  return true;
}

bool DemoStepper::back() {
  if (position_ == 0) {
    return false;
  }
  --position_;
  return true;
}

void DemoStepper::runToEnd() { position_ = length(); }

// Dishes before the position are kept with their point set to 0, so they form the new record's
// first entries and the position lands just after them. Three kept dishes give position 3, with no
// step made.
void DemoStepper::restart() {
  std::vector<AddedDish> kept;
  for (std::size_t entry = 0; entry < position_; ++entry) {
    const auto& made = record_->entries()[entry];
    if (made.isAdd) {
      AddedDish add = added_.at(made.index);
      add.afterSteps = 0;
      kept.push_back(std::move(add));
    }
  }
  added_ = std::move(kept);
  dishesText_ = dishesText(added_);
  record_ = record(added_);
  position_ = added_.size();
}

void DemoStepper::reset(Layout layout) {
  layout_ = layout;
  added_.clear();
  dishesText_.clear();
  record_ = record(added_);
  position_ = 0;
}

AddResult DemoStepper::addDish(MenuChoice menu, const DishFields& fields) {
  MenuItem dish;
  try {
    dish.setName(fields.name);
    dish.setDescription(fields.description);
    dish.setPrice(fields.price);
  } catch (const std::logic_error& refusal) {
    AddResult refused;
    refused.message = refusal.what();
    return refused;
  }
  dish.setVegetarian(fields.vegetarian);

  // The dishes added up to this point stay; those added after it, which Back undid, go.
  std::vector<AddedDish> added;
  for (std::size_t entry = 0; entry < position_; ++entry) {
    const auto& made = record_->entries()[entry];
    if (made.isAdd) {
      added.push_back(added_.at(made.index));
    }
  }
  // The whole run is made again with the dish in it, and no member is replaced until that run has
  // accepted it.
  added.push_back({stepsMade(), menu, dish});
  std::unique_ptr<RunRecord> candidate = std::make_unique<RunRecord>(layout_, added);
  AddResult result = candidate->results().back();
  if (candidate->refused()) {
    return result;
  }
  // Entries before the position come out the same in the new record, so the new dish is the entry
  // at position_ and the stepper moves just past it.
  const std::size_t position = position_ + 1;
  added_ = std::move(added);
  dishesText_ = dishesText(added_);
  record_ = std::move(candidate);
  position_ = position;
  return result;
}

std::string_view DemoStepper::output() const {
  std::size_t end = 0;
  // Added dishes write nothing, so the output ends where the last step before the position left
  // it.
  for (std::size_t entry = position_; entry-- > 0;) {
    const auto& made = record_->entries()[entry];
    if (!made.isAdd) {
      end = record_->steps()[made.index].outputAfter;
      break;
    }
  }
  return std::string_view(record_->output()).substr(0, end);
}

EntryView DemoStepper::lastEntry() const {
  if (position_ == 0) {
    return {};
  }
  return record_->entryAt(position_ - 1);
}

std::vector<PartView> DemoStepper::parts() const {
  return record_->parts({stepsMade(), addsDone()});
}

std::vector<StorageCell> DemoStepper::cells(std::size_t part) const {
  return record_->cellsAt(part, {stepsMade(), addsDone()});
}

std::string DemoStepper::history() const { return historyText(layout_, position_, dishesText_); }

bool DemoStepper::restore(std::string_view text, std::string& message) {
  const auto refuse = [&message](const std::string& why) {
    message = "The page's address holds no history it can read (" + why + "), so it starts anew.";
    return false;
  };
  std::string why;
  std::optional<History> history = parseHistory(text, why);
  if (!history) {
    return refuse(why);
  }
  auto candidate = std::make_unique<RunRecord>(history->layout, history->added);
  if (candidate->refused()) {
    return refuse("a menu refuses one of its dishes");
  }
  // A dish becomes an entry only if its point is met, in order, within the run, so one that is
  // left out shows here as a smaller count.
  if (candidate->entries().size() != candidate->steps().size() + history->added.size()) {
    return refuse("a dish is added past the end of the run");
  }
  if (history->position > candidate->entries().size()) {
    return refuse("its position lies past the end of the run");
  }
  layout_ = history->layout;
  added_ = std::move(history->added);
  dishesText_ = dishesText(added_);
  record_ = std::move(candidate);
  position_ = history->position;
  message.clear();
  return true;
}
