/*
 * Carries out a script once, in the constructor, and keeps what later questions need: the events,
 * the adds made between them, and how each add changed the drawings. The recorder calls addAt
 * after each event, and addAt makes the dishes due there through addTo and noteChange before the
 * run goes on. Each add appends to adds_, changes_ and describes_ together, so one index serves
 * the first two. The reading methods answer from these records and from the component tree, which
 * the record owns.
 */
#include "web/record/RunRecord.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "model/TreeWalk.h"
#include "web/record/StandardOutputTo.h"

namespace {

// A last line without its newline still counts: "a\nb" and "a\nb\n" both give 2, and empty text
// gives 0.
std::size_t lineCount(std::string_view text) {
  const auto count = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
  return text.empty() || text.back() == '\n' ? count : count + 1;
}

// Whether an add names the place of a component in the list, in digits, rather than a kind.
bool namesAPlace(std::string_view target) {
  // The test for empty is needed because find_first_not_of answers npos for an empty text too,
  // which would pass it off as a place.
  return !target.empty() && target.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

const WatchedKind& Watcher::kindAt(std::size_t index) const { return kinds_.at(index); }

// The adds must be sorted by their points, as addAt goes through them once, in order.
RunRecord::RunRecord(const RunScript& script, const std::vector<AddedDish>& added)
    : script_(script),
      added_(&added),
      recorder_([this](std::size_t events) { addAt(events); }, script.texts),
      watcher_(recorder_) {
  owned_ = script.make(watcher_);
  const auto& components = recorder_.components();
  cells_.resize(components.size());
  // Cells are kept as they stand before any add; a component without readers keeps an empty list,
  // so that the index still matches the recorder's.
  for (std::size_t component = 0; component < components.size(); ++component) {
    if (const Readers* readers = components[component]->readers()) {
      cells_[component] = readers->cells();
    }
  }
  for (const std::unique_ptr<RecordingMenu>& top : owned_) {
    rowsOf(*top);
  }
  describes_.push_back(describeAll());
  // Dishes due before the first event go in only now, after the cells, rows and descriptions of
  // the untouched menus have been taken.
  addAt(0);
  std::vector<Menu*> listed;
  for (const std::unique_ptr<RecordingMenu>& component : owned_) {
    listed.push_back(component.get());
  }
  {
    const StandardOutputTo redirect(recorder_.out());
    try {
      // A run that is cut off still leaves a usable record: the events up to the cut stay, and
      // cutOff_ says where it stopped.
      script.run(recorder_.out(), watcher_, listed);
    } catch (const RunCutOff& cut) {
      cutOff_ = cut.cutOff();
    }
  }
  // Text not yet flushed becomes a last event here, which calls addAt once more, so added_ must
  // stay set until this returns. It points at the caller's list and is dropped afterwards.
  recorder_.finish();
  added_ = nullptr;
}

// Gives the component as it was before any add: the first description and the first cells.
ObjectFacts RunRecord::object(std::size_t component) const {
  const RecordingMenu& menu = *recorder_.components().at(component);
  return {watcher_.kindAt(component).row,
          std::string(menu.className()),
          menu.childCount() > 0,
          rowOf(&menu),
          describes_.front().at(component),
          cells_.at(component)};
}

// Each group must have been given a row by rowsOf; value() throws for one that was not.
std::vector<std::pair<std::size_t, std::size_t>> RunRecord::frameRows(
    const RecordedEvent& event) const {
  std::vector<std::pair<std::size_t, std::size_t>> rows;
  for (const TreeWalk::Frame& frame : event.groupFrames) {
    rows.emplace_back(rowOf(frame.group).value(), frame.nextChild);
  }
  return rows;
}

// Places follow the walk and indexes the order of wrapping, so they differ: the demo tree's top is
// place 1 but has the last index.
std::vector<std::optional<std::size_t>> RunRecord::placeObjects() const {
  std::vector<std::optional<std::size_t>> objects;
  for (const Menu* place : places()) {
    const auto& watched = recorder_.components();
    const auto found = std::find(watched.begin(), watched.end(), place);
    objects.push_back(found == watched.end() ? std::nullopt
                                             : std::optional<std::size_t>((*found)->index()));
  }
  return objects;
}

// The entry must be of type Event. An Add entry's index counts adds, so it would pick an unrelated
// event here.
EntryFacts RunRecord::entry(std::size_t index) const {
  EntryFacts facts{};
  const RecordedEvent& event = events().at(entries_.at(index).index);
  const RecordedCall* call = event.call();
  const RecordedWrite* write = event.write();
  const std::optional<Frame> client = call != nullptr ? call->client : std::nullopt;
  // The functions are gathered outermost first: the client, the open calls, then the call itself.
  // A call made through the range adapter puts its own client in front instead of the script's.
  std::vector<std::string> functions{client ? client->function : script_.client};
  functions.insert(functions.end(), event.callers.begin(), event.callers.end());
  if (call != nullptr) {
    functions.push_back(call->function);
  } else {
    facts.lines = lineCount(std::string_view(output()).substr(
        write->outputBefore, write->outputAfter - write->outputBefore));
    if (write->printed.dish != nullptr && event.callers.empty()) {
      functions.emplace_back("MenuItem::print");
      // With no call open, no pass held and a text that is not the client's, the runner wrote the
      // piece itself, so it replaces the client as the only frame.
      facts.printedDish = write->printed.dish;
    } else if (event.callers.empty() && !write->inClientPass && !write->byClient) {
      functions = {script_.runner};
      facts.byRunner = true;
    }
  }
  for (std::size_t index = 0; index < functions.size(); ++index) {
    std::string calls;
    if (index == 0 && client) {
      calls = client->calls;
    } else if (index + 1 < functions.size()) {
      const std::string& callee = functions[index + 1];
      // Each frame names the next one's method without its class: above
      // "CafeMenuIterator::hasNext" it calls "hasNext". This relies on the callee's name
      // containing "::". The innermost frame of a call keeps an empty text.
      calls = callee.substr(callee.rfind("::") + 2);
    } else if (facts.printedDish != nullptr) {
      calls = "write";
    } else if (write != nullptr) {
      calls = write->textName.empty() ? "<<" : write->textName;
    }
    facts.frames.push_back({functions[index], calls});
  }
  return facts;
}

// The top gets row 0 under two addresses, its wrapper's and that of the component inside, so a
// lookup by either finds it. The components the walk comes to follow from row 1, and each top
// starts again at 0.
void RunRecord::rowsOf(RecordingMenu& top) {
  rows_[&top.component()] = 0;
  rows_[&top] = 0;
  std::size_t row = 1;
  TreeWalk walk(top);
  while (walk.upcoming() != nullptr) {
    rows_[walk.take().component] = row++;
  }
}

// The row of a component in the outline of the tree that holds it; empty outside a tree.
std::optional<std::size_t> RunRecord::rowOf(const Menu* menu) const {
  const auto found = rows_.find(menu);
  return found == rows_.end() ? std::nullopt : std::optional<std::size_t>(found->second);
}

std::vector<std::string> RunRecord::describeAll() const {
  std::vector<std::string> lines;
  for (const RecordingMenu* component : recorder_.components()) {
    lines.push_back(component->describe());
  }
  return lines;
}

// Adds every dish whose point is after this many events, or after this many ends.
void RunRecord::addAt(std::size_t events) {
  // The event just noted is the last, so its index is one less than the count. Begins do not count
  // as ends, while writes do: after a begin, a write and an end, events is 3 and ends_ is 2.
  if (events > 0) {
    entries_.push_back({Entry::Type::Event, events - 1});
    const RecordedCall* call = recorder_.events().back().call();
    ends_ += call != nullptr && call->begins ? 0 : 1;
  }
  const auto due = [this, events](const AddedDish& add) {
    return add.afterEvents == (add.countsEnds ? ends_ : events);
  };
  // Several dishes may share a point. The loop stops at the first one not due, and a point the run
  // never reaches leaves its dish, and those after it, unadded.
  while (nextAdd_ < added_->size() && due((*added_)[nextAdd_])) {
    const AddedDish& add = (*added_)[nextAdd_];
    entries_.push_back({Entry::Type::Add, nextAdd_++});
    adds_.push_back(addTo(add));
    noteChange(adds_.back());
  }
}

AddFacts RunRecord::addTo(const AddedDish& add) {
  AddFacts facts;
  facts.asked = add.kindOrPlace;
  facts.placeAsked = namesAPlace(add.kindOrPlace);
  facts.dish = add.dish;
  const auto& components = recorder_.components();
  const bool byPlace = facts.placeAsked;
  const Menu* atPlace = byPlace ? componentAt(add.kindOrPlace) : nullptr;
  for (const RecordingMenu* component : components) {
    const WatchedKind& kind = watcher_.kindAt(component->index());
    const bool chosen = byPlace ? component == atPlace : kind.row->name == add.kindOrPlace;
    // Only the first match in wrapping order takes the dish, so of two components of one kind the
    // earlier gets it. Without a match the facts still say what was asked.
    if (kind.add && chosen) {
      facts.component = component->index();
      facts.className = component->className();
      facts.outcome = kind.add(add.dish);
      break;
    }
  }
  return facts;
}

// Every component listed and all each holds, in the order a walk of each comes to them (each
// component before those it holds): the places of a list, counted from 1.
std::vector<const Menu*> RunRecord::places() const {
  std::vector<const Menu*> places;
  for (const std::unique_ptr<RecordingMenu>& top : owned_) {
    places.push_back(top.get());
    TreeWalk walk(*top);
    while (walk.upcoming() != nullptr) {
      places.push_back(walk.take().component);
    }
  }
  return places;
}

// The component at the place named in digits; null when the list has no such place.
const Menu* RunRecord::componentAt(std::string_view place) const {
  // Comparing texts avoids converting the digits, so a very long number cannot overflow. "0" and
  // "01" name no place.
  std::size_t number = 0;
  for (const Menu* component : places()) {
    if (std::to_string(++number) == place) {
      return component;
    }
  }
  return nullptr;
}

// Keeps what an add changed in each drawing: the one cell of the component it went to, and the
// rows of every tree's outline, which name each component's dishes.
void RunRecord::noteChange(const AddFacts& add) {
  std::vector<CellChange> changes;
  const auto& components = recorder_.components();
  for (std::size_t component = 0; component < components.size(); ++component) {
    const Readers* readers = components[component]->readers();
    if (readers == nullptr) {
      continue;
    }
    if (component == add.component && add.outcome.accepted && add.outcome.cell) {
      const std::size_t cell = *add.outcome.cell;
      const auto type = add.outcome.inserted ? CellChange::Type::Insert : CellChange::Type::Replace;
      changes.push_back({component, type, cell, {readers->cellAt(cell)}});
    } else if (components[component]->childCount() > 0) {
      // An add changes a part's dishes, never the parts a tree holds: its outline keeps its rows,
      // and those whose words changed are replaced.
      std::vector<StorageCell> outline = readers->cells();
      // The outline last shown starts as the cells taken before any add and is updated below, so
      // each add is compared with the state the previous one left.
      std::vector<StorageCell>& shown =
          outlines_.try_emplace(component, cells_.at(component)).first->second;
      for (std::size_t row = 0; row < outline.size(); ++row) {
        if (outline[row].name != shown.at(row).name) {
          changes.push_back({component, CellChange::Type::Replace, row, {outline[row]}});
        }
      }
      shown = std::move(outline);
    }
  }
  // An entry is kept even when nothing changed, so that changes_ stays in step with adds_.
  // describes_ is one longer because of its first entry: after two adds, 2 and 3.
  changes_.push_back(std::move(changes));
  describes_.push_back(describeAll());
}
