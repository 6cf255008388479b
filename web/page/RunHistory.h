#ifndef WEB_PAGE_RUN_HISTORY_H
#define WEB_PAGE_RUN_HISTORY_H

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "web/page/CustomList.h"
#include "web/page/DishRules.h"
#include "web/record/DemoScripts.h"
#include "web/record/RunRecord.h"

// What an attempt to add a dish did: refused by the page's rule for dishes (why), or handed to the
// run, which tells what the component did with it.
struct AddAttempt {
  std::string refusal;
  std::optional<AddFacts> facts;
  bool accepted() const { return facts && facts->outcome.accepted; }
};

// A run of a layout as a history the page moves through, one entry at a time. A dish added from
// the page is added by the same run at the point where it was added, so every state shown is one
// the run passed through, in that order. Back undoes the last entry, a call, a write or an added
// dish; Forward redoes what Back undid, exactly, and then goes on with the run. Adding a dish after
// Back drops the dishes added after that point.
class RunHistory {
 public:
  // REQUIRES: layout is not Custom; a list of one's own is given by reset().
  explicit RunHistory(Layout layout = Layout::Components);
  ~RunHistory();
  RunHistory(const RunHistory&) = delete;
  RunHistory& operator=(const RunHistory&) = delete;
  RunHistory(RunHistory&&) = delete;
  RunHistory& operator=(RunHistory&&) = delete;

  // One entry forward, or back. False, and nothing done, at the end, or at the start.
  bool forward();
  bool back();
  void runToEnd();
  // A new run of the same layout with every dish added so far added before it starts.
  void restart();
  // The demo's contents again, in the layout given, nothing added; for Custom, the list given.
  void reset(Layout layout, std::vector<ListPart> list = {});

  // Makes a record of the fields by the page's rule for dishes (web/page/DishRules.h) and adds it
  // at the current point to the first component of the kind named, or in a list of one's own to
  // the component at the place given in digits ("3"). A refused text or price, or no component
  // there that takes the dish, changes nothing.
  AddAttempt addDish(std::string_view target, const DishFields& fields);

  // The history as text for the page's address, and back. restore() takes the whole history or
  // nothing: on text it cannot take it returns false with why, and leaves the history as it was.
  std::string history() const;
  bool restore(std::string_view text, std::string& why);

  Layout layout() const { return layout_; }
  // The list of one's own; empty for the other layouts.
  const std::vector<ListPart>& list() const { return list_; }
  // The dishes the history adds, before the current point and after it.
  std::size_t dishesAdded() const { return added_.size(); }
  std::size_t position() const { return position_; }
  std::size_t length() const;
  bool finished() const { return position_ == length(); }
  std::string_view output() const;
  // The entry just made; Kind::None at the start.
  EntryFacts lastEntry() const;
  std::vector<PartState> parts() const;
  std::vector<StorageCell> cells(std::size_t component) const;
  // What can be asked before the next entry is shown; Type::None at the end.
  Question upcoming() const { return record_->question(position_); }
  const RunRecord& record() const { return *record_; }

 private:
  std::unique_ptr<RunRecord> record(const std::vector<AddedDish>& added) const;
  RunRecord::Point point() const { return record_->pointAfter(position_); }
  // The dishes added before the current point.
  std::vector<AddedDish> addedSoFar() const;

  Layout layout_;
  std::vector<ListPart> list_;
  // The script of the list of one's own, which the records read while they last; null for the
  // other layouts.
  std::unique_ptr<const RunScript> customScript_;
  std::vector<AddedDish> added_;
  // The dishes added, as the history's text has them.
  std::string dishesText_;
  std::unique_ptr<RunRecord> record_;
  std::size_t position_ = 0;
};

#endif  // WEB_PAGE_RUN_HISTORY_H
