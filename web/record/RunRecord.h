#ifndef WEB_RECORD_RUN_RECORD_H
#define WEB_RECORD_RUN_RECORD_H

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/ItemRange.h"
#include "model/Menu.h"
#include "model/MenuItem.h"
#include "web/kinds/KindTable.h"
#include "web/record/CallRecorder.h"
#include "web/record/RecordingRange.h"

// What the record keeps of a component's kind besides its readers: its row and how the form adds a
// dish to it.
struct WatchedKind {
  const KindRow* row = &kUnknownKind;
  std::function<AddOutcome(const MenuItem&)> add;
};

// Wraps each component of a run as it is made, with its kind chosen by its type: the recorder is
// given its readers, and the watcher keeps the rest, by the index the recorder gives it.
class Watcher {
 public:
  explicit Watcher(CallRecorder& recorder) : recorder_(recorder) {}

  template <typename Component>
  std::unique_ptr<RecordingMenu> watch(std::unique_ptr<Component> component) {
    Kind kind = kindOf(*component);
    auto watched =
        std::make_unique<RecordingMenu>(std::move(component), std::move(kind.readers), recorder_);
    kinds_.resize(watched->index() + 1);
    kinds_[watched->index()] = {kind.row, std::move(kind.add)};
    return watched;
  }

  // The range over tree that client walks, each begin() and ++ of it noted.
  RecordingRange watchRange(Menu& tree, Frame client) {
    return {itemsOf(tree), recorder_, std::move(client)};
  }

  // The kind of the component the recorder numbers index. Every component a run makes is wrapped
  // here, so every index the recorder gives has one.
  const WatchedKind& kindAt(std::size_t index) const;

 private:
  CallRecorder& recorder_;
  std::vector<WatchedKind> kinds_;
};

// What an add changed in a component's cells: one cell put in between the others (those from it on
// move one along), or one cell replaced (a place of its own, or a row of a tree's outline).
struct CellChange {
  std::size_t component;
  enum class Type { Insert, Replace } type;
  std::size_t cell;
  std::vector<StorageCell> cells;
};

// A component of a run as it stood at the start: its kind's row, its class, whether it holds
// components, its row in the outline of the tree it lies in (empty outside a tree), what it says
// of itself, and its cells (none for a kind with no readers).
struct ObjectFacts {
  const KindRow* row;
  std::string className;
  bool holdsChildren;
  std::optional<std::size_t> treeRow;
  std::string describe;
  std::vector<StorageCell> cells;
};

// What a run is: the components it makes, each wrapped through the watcher, and the run over them,
// writing to out.
struct RunScript {
  std::function<std::vector<std::unique_ptr<RecordingMenu>>(Watcher&)> make;
  std::function<void(std::ostream& out, Watcher& watcher, const std::vector<Menu*>& components)>
      run;
  // The fixed texts the run writes, by their names in the code.
  std::vector<NamedText> texts;
  // The function that runs, and the client in it that makes the calls the components see.
  std::string runner;
  std::string client;
};

// A dish added from the page, after that many events of the run, to the first component of the
// kind named or, in a list of one's own, to the component at the place of the list written in
// digits ("3").
struct AddedDish {
  std::size_t afterEvents;
  std::string kindOrPlace;
  MenuItem dish;
  // Whether afterEvents counts ends alone: each call's end and each piece of output, and not where
  // a call begins. Added so, a dish goes in just after that end, before any call that begins next.
  bool countsEnds = false;
};

// What adding one dish did: the kind or place asked for, the component it went to and that
// component's class, the dish, and what the component's add said of it.
struct AddFacts {
  std::string asked;
  // Whether asked names the place of a component in the list, in digits, rather than a kind.
  bool placeAsked = false;
  std::optional<std::size_t> component;
  std::string className;
  MenuItem dish;
  AddOutcome outcome;
};

// An event of the run, as facts: a call, where one begins, or a write. Its pointer points into
// the record, so it lasts as long as the record does.
struct EntryFacts {
  // The functions running, outermost first; for a call or its begin, the one called is last.
  std::vector<Frame> frames;
  // For a write: the lines it holds, whether the run wrote it outside the client, and the dish
  // whose line it is, if it is one; zero, false and null for a call.
  std::size_t lines;
  bool byRunner;
  const MenuItem* printedDish;
};

// One whole recorded run (web/record/CallRecorder.h), with each dish added by the same run at its
// point: its entries, and what each add changed, for its trace (web/record/TraceJson.h). A run
// whose pass broke a promise is recorded up to the call that broke it, and where it was cut off.
class RunRecord {
 public:
  RunRecord(const RunScript& script, const std::vector<AddedDish>& added);

  // An entry of the history: an event of the run, or a dish added, by its index among the events
  // or among the dishes.
  struct Entry {
    enum class Type { Event, Add } type;
    std::size_t index;
  };

  const std::vector<RecordedEvent>& events() const { return recorder_.events(); }
  const std::string& output() const { return recorder_.output(); }
  const std::vector<Entry>& entries() const { return entries_; }
  // What adding each dish did, in order.
  const std::vector<AddFacts>& adds() const { return adds_; }
  // Where the run was cut off, when a component's pass broke a promise the client relies on: the
  // record ends at that call.
  const std::optional<CutOff>& cutOff() const { return cutOff_; }

  // The components, by the index the events name them by, as they stood at the start.
  std::size_t componentCount() const { return recorder_.components().size(); }
  ObjectFacts object(std::size_t component) const;
  // What the add numbered add changed, and what every component says of itself after it.
  const std::vector<CellChange>& changes(std::size_t add) const { return changes_.at(add); }
  const std::vector<std::string>& describesAfter(std::size_t add) const {
    return describes_.at(add + 1);
  }
  // The frames a group's iterator had open when event ended, as rows of its tree's outline, each
  // with that group's next child; empty when none was open.
  std::vector<std::pair<std::size_t, std::size_t>> frameRows(const RecordedEvent& event) const;

  // Each place of the list the run lists, counted from 1 as a walk of each component comes to it,
  // with the object there, the id the events name it by; empty for a group inside a group, which
  // is walked by the group that holds it and not watched of its own.
  std::vector<std::optional<std::size_t>> placeObjects() const;

  // The facts of the entry at index, which is an event of the run, not an add.
  EntryFacts entry(std::size_t index) const;

 private:
  void rowsOf(RecordingMenu& top);
  std::optional<std::size_t> rowOf(const Menu* menu) const;
  std::vector<std::string> describeAll() const;
  void addAt(std::size_t events);
  AddFacts addTo(const AddedDish& add);
  std::vector<const Menu*> places() const;
  const Menu* componentAt(std::string_view place) const;
  void noteChange(const AddFacts& add);

  const RunScript& script_;
  // The dishes to add, while the run is made.
  const std::vector<AddedDish>* added_;
  CallRecorder recorder_;
  Watcher watcher_;
  std::vector<std::unique_ptr<RecordingMenu>> owned_;
  // Each component's cells at the start, and each tree's outline as the last add left it.
  std::vector<std::vector<StorageCell>> cells_;
  std::map<std::size_t, std::vector<StorageCell>> outlines_;
  // What each add changed, in order.
  std::vector<std::vector<CellChange>> changes_;
  // What each component said of itself at the start and after each add.
  std::vector<std::vector<std::string>> describes_;
  // Each component's row in the outline of the tree that holds it.
  std::map<const Menu*, std::size_t> rows_;
  std::size_t nextAdd_ = 0;
  // The events so far that end something: every one but where a call begins.
  std::size_t ends_ = 0;
  std::vector<AddFacts> adds_;
  std::vector<Entry> entries_;
  std::optional<CutOff> cutOff_;
};

#endif  // WEB_RECORD_RUN_RECORD_H
