#include "web/record/RunRecord.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <utility>

#include "model/TreeWalk.h"
#include "web/record/StandardOutputTo.h"

namespace {

using Type = RecordedEvent::Type;

std::size_t lineCount(std::string_view text) {
  const auto count = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
  return text.empty() || text.back() == '\n' ? count : count + 1;
}

}  // namespace

const WatchedKind& Watcher::kindAt(std::size_t index) const {
  static const WatchedKind unknown;
  return index < kinds_.size() ? kinds_[index] : unknown;
}

class RunRecord::Impl {
 public:
  Impl(const RunScript& script, const std::vector<AddedDish>& added)
      : script_(script),
        added_(&added),
        recorder_([this](std::size_t events) { addAt(events); }, script.texts),
        watcher_(recorder_) {
    owned_ = script.make(watcher_);
    const auto& components = recorder_.components();
    cells_.resize(components.size());
    for (std::size_t component = 0; component < components.size(); ++component) {
      if (const Readers* readers = components[component]->readers()) {
        cells_[component] = readers->cells();
      }
    }
    for (const std::unique_ptr<RecordingMenu>& top : owned_) {
      rowsOf(*top);
    }
    describes_.push_back(describeAll());
    addAt(0);
    std::vector<Menu*> listed;
    for (const std::unique_ptr<RecordingMenu>& component : owned_) {
      listed.push_back(component.get());
    }
    {
      const StandardOutputTo redirect(recorder_.out());
      script.run(recorder_.out(), watcher_, listed);
    }
    recorder_.finish();
    added_ = nullptr;
  }

  const std::vector<RecordedEvent>& events() const { return recorder_.events(); }
  const std::string& output() const { return recorder_.output(); }
  const std::vector<Entry>& entries() const { return entries_; }

  std::size_t componentCount() const { return recorder_.components().size(); }

  ObjectFacts object(std::size_t component) const {
    const RecordingMenu& menu = *recorder_.components().at(component);
    return {watcher_.kindAt(component).row,
            std::string(menu.className()),
            menu.childCount() > 0,
            rowOf(&menu),
            describes_.front().at(component),
            cells_.at(component)};
  }

  const std::vector<CellChange>& changes(std::size_t add) const { return changes_.at(add); }
  const std::vector<std::string>& describesAfter(std::size_t add) const {
    return describes_.at(add + 1);
  }

  std::vector<std::pair<std::size_t, std::size_t>> frameRows(const RecordedEvent& event) const {
    std::vector<std::pair<std::size_t, std::size_t>> rows;
    for (const TreeWalk::Frame& frame : event.groupFrames) {
      rows.emplace_back(rowOf(frame.group).value(), frame.nextChild);
    }
    return rows;
  }
  const std::vector<AddFacts>& adds() const { return adds_; }
  bool refused() const { return refused_; }

  Point pointAfter(std::size_t count) const {
    Point point;
    for (std::size_t index = 0; index < count && index < entries_.size(); ++index) {
      ++(entries_[index].type == Entry::Type::Add ? point.addsDone : point.eventsDone);
    }
    return point;
  }

  std::size_t outputAt(Point point) const {
    return point.eventsDone == 0 ? 0 : events()[point.eventsDone - 1].outputAfter;
  }

  std::vector<PartState> parts(Point point) const {
    std::vector<std::size_t> shown;
    for (std::size_t component = 0; component < recorder_.components().size(); ++component) {
      shown.push_back(component);
    }
    // A tree is drawn first, above the components it holds, and they in the order its walk meets
    // them: the order of its outline's rows, in which the tree's own is the first.
    std::stable_sort(shown.begin(), shown.end(), [this](std::size_t one, std::size_t other) {
      return rowOf(recorder_.components()[one]).value_or(one) <
             rowOf(recorder_.components()[other]).value_or(other);
    });
    std::vector<PartState> parts;
    parts.reserve(shown.size());
    for (const std::size_t component : shown) {
      parts.push_back(partAt(component, point));
    }
    return parts;
  }

  std::vector<StorageCell> cells(std::size_t component, Point point) const {
    if (recorder_.components().at(component)->readers() == nullptr) {
      return handedOutSoFar(component, point);
    }
    std::vector<StorageCell> cells = cells_.at(component);
    for (std::size_t add = 0; add < point.addsDone && add < changes_.size(); ++add) {
      for (const CellChange& change : changes_[add]) {
        if (change.component == component) {
          apply(change, cells);
        }
      }
    }
    return cells;
  }

  EntryFacts entry(std::size_t index) const {
    EntryFacts facts;
    const Entry& made = entries_.at(index);
    if (made.type == Entry::Type::Add) {
      facts.kind = EntryFacts::Kind::Add;
      facts.add = &adds_.at(made.dish);
      return facts;
    }
    const RecordedEvent& event = events().at(made.event);
    facts.event = &event;
    std::vector<std::string> functions{event.client ? event.client->function : script_.client};
    functions.insert(functions.end(), event.callers.begin(), event.callers.end());
    if (event.type == Type::Call) {
      facts.kind = EntryFacts::Kind::Call;
      functions.push_back(event.function);
    } else {
      facts.kind = EntryFacts::Kind::Write;
      facts.lines = lineCount(std::string_view(output()).substr(
          event.outputBefore, event.outputAfter - event.outputBefore));
      if (event.printed != nullptr && event.callers.empty()) {
        functions.emplace_back("MenuItem::print");
        facts.printedDish = event.printed;
      } else if (event.callers.empty() && !event.inClientPass && !event.byClient) {
        functions = {script_.runner};
        facts.byRunner = true;
      }
    }
    for (std::size_t index = 0; index < functions.size(); ++index) {
      std::string calls;
      if (index == 0 && event.client) {
        calls = event.client->calls;
      } else if (index + 1 < functions.size()) {
        const std::string& callee = functions[index + 1];
        calls = callee.substr(callee.rfind("::") + 2);
      } else if (facts.printedDish != nullptr) {
        calls = "write";
      } else if (facts.kind == EntryFacts::Kind::Write) {
        calls = event.textName.empty() ? "<<" : event.textName;
      }
      facts.frames.push_back({functions[index], calls});
    }
    return facts;
  }

  Question question(std::size_t index) const {
    if (index >= entries_.size()) {
      return {};
    }
    const Entry& made = entries_[index];
    return made.type == Entry::Type::Add ? questionOfAdd(adds_.at(made.dish), index)
                                         : questionOfCall(made, index);
  }

 private:
  static void apply(const CellChange& change, std::vector<StorageCell>& cells) {
    switch (change.type) {
      case CellChange::Type::Insert:
        cells.insert(cells.begin() + static_cast<std::ptrdiff_t>(change.cell),
                     change.cells.front());
        break;
      case CellChange::Type::Replace:
        cells.at(change.cell) = change.cells.front();
        break;
      case CellChange::Type::All:
        cells = change.cells;
        break;
    }
  }

  void rowsOf(RecordingMenu& top) {
    rows_[&top.component()] = 0;
    rows_[&top] = 0;
    std::size_t row = 1;
    TreeWalk walk(top);
    while (walk.upcoming() != nullptr) {
      rows_[walk.take().component] = row++;
    }
  }

  // The row of a component in the outline of the tree that holds it; empty outside a tree.
  std::optional<std::size_t> rowOf(const Menu* menu) const {
    const auto found = rows_.find(menu);
    return found == rows_.end() ? std::nullopt : std::optional<std::size_t>(found->second);
  }

  std::vector<std::string> describeAll() const {
    std::vector<std::string> lines;
    for (const RecordingMenu* component : recorder_.components()) {
      lines.push_back(component->describe());
    }
    return lines;
  }

  // Adds every dish whose point is after this many events.
  void addAt(std::size_t events) {
    if (events > 0) {
      entries_.push_back({Entry::Type::Event, events - 1, 0});
    }
    while (nextAdd_ < added_->size() && (*added_)[nextAdd_].afterEvents == events) {
      const AddedDish& add = (*added_)[nextAdd_];
      entries_.push_back({Entry::Type::Add, 0, nextAdd_++});
      adds_.push_back(addTo(add));
      refused_ = refused_ || !adds_.back().outcome.accepted;
      noteChange(adds_.back());
    }
  }

  AddFacts addTo(const AddedDish& add) {
    AddFacts facts;
    facts.kindAsked = add.kind;
    facts.placeAsked = namesAPlace(add.kind);
    facts.dishName = add.dish.getName();
    facts.dish = add.dish;
    const auto& components = recorder_.components();
    const bool byPlace = facts.placeAsked;
    const Menu* atPlace = byPlace ? componentAt(add.kind) : nullptr;
    for (std::size_t component = 0; component < components.size(); ++component) {
      const WatchedKind& kind = watcher_.kindAt(component);
      const bool chosen = byPlace ? components[component] == atPlace : kind.row->name == add.kind;
      if (kind.add && chosen) {
        facts.component = component;
        facts.row = kind.row;
        facts.className = components[component]->className();
        facts.outcome = kind.add(add.dish);
        break;
      }
    }
    return facts;
  }

  // Whether an add names the place of a component in the list, in digits, rather than a kind.
  static bool namesAPlace(std::string_view target) {
    return !target.empty() && target.find_first_not_of("0123456789") == std::string_view::npos;
  }

  // The component at the place named, counting from 1 in the order of a walk of each component
  // listed (each component before those it holds); null when the list has no such place.
  const Menu* componentAt(std::string_view place) const {
    std::size_t counted = 0;
    const auto reached = [&counted, place] { return std::to_string(++counted) == place; };
    for (const std::unique_ptr<RecordingMenu>& top : owned_) {
      if (reached()) {
        return top.get();
      }
      TreeWalk walk(*top);
      while (walk.upcoming() != nullptr) {
        const Menu* component = walk.take().component;
        if (reached()) {
          return component;
        }
      }
    }
    return nullptr;
  }

  // Keeps what an add changed in each drawing: the one cell of the component it went to, and the
  // rows of every tree's outline, which name each component's dishes.
  void noteChange(const AddFacts& add) {
    std::vector<CellChange> changes;
    const auto& components = recorder_.components();
    for (std::size_t component = 0; component < components.size(); ++component) {
      const Readers* readers = components[component]->readers();
      if (readers == nullptr) {
        continue;
      }
      if (component == add.component && add.outcome.accepted && add.outcome.cell) {
        const std::size_t cell = *add.outcome.cell;
        const auto type =
            add.outcome.inserted ? CellChange::Type::Insert : CellChange::Type::Replace;
        changes.push_back({component, type, cell, {readers->cellAt(cell)}});
      } else if (components[component]->childCount() > 0) {
        // A tree's outline is a few rows, each naming a component's dishes: kept whole.
        changes.push_back({component, CellChange::Type::All, 0, readers->cells()});
      }
    }
    changes_.push_back(std::move(changes));
    describes_.push_back(describeAll());
  }

  // The dishes handed out in a component's last pass before eventsDone, in order, for a kind
  // with no drawing of its own.
  std::vector<StorageCell> handedOutSoFar(std::size_t component, Point point) const {
    const std::size_t eventsDone = point.eventsDone;
    std::vector<StorageCell> cells;
    for (std::size_t index = 0; index < eventsDone; ++index) {
      const RecordedEvent& event = events()[index];
      if (event.type != Type::Call || event.component != component) {
        continue;
      }
      if (event.facts.method == Method::CreateIterator) {
        cells.clear();
      } else if (event.facts.method == Method::Next && event.facts.item != nullptr) {
        cells.push_back({event.facts.item->getName(), event.facts.item->getDescription(), true});
      }
    }
    return cells;
  }

  // Where a component's pass stands after eventsDone events: open or done, its steps and calls.
  void passAt(PartState& part, std::size_t eventsDone) const {
    for (std::size_t index = 0; index < eventsDone; ++index) {
      const RecordedEvent& event = events()[index];
      if (event.type != Type::Call || event.component != part.component) {
        continue;
      }
      if (event.facts.method == Method::CreateIterator) {
        part.pass = event.facts.answer ? PartState::Pass::Open : PartState::Pass::NoIterator;
        part.passSteps = 0;
        part.passCalls = 1;
        continue;
      }
      ++part.passCalls;
      part.passSteps = event.stepsAfter;
      if (event.facts.method == Method::HasNext && !event.facts.answer) {
        part.pass = PartState::Pass::Done;
      }
    }
  }

  PartState partAt(std::size_t component, Point point) const {
    const RecordingMenu& menu = *recorder_.components().at(component);
    PartState part;
    part.component = component;
    part.row = watcher_.kindAt(component).row;
    part.className = menu.className();
    part.describe = describes_.at(point.addsDone).at(component);
    part.holdsChildren = menu.childCount() > 0;
    for (std::size_t add = 0; add < point.addsDone && add < changes_.size(); ++add) {
      for (const CellChange& change : changes_[add]) {
        part.version += change.component == component ? 1 : 0;
      }
    }
    passAt(part, point.eventsDone);
    if (menu.readers() == nullptr) {
      // Its drawing is the dishes handed out, which grows with each next().
      part.version = handedOutSoFar(component, point).size();
    }
    if (point.eventsDone == 0) {
      return part;
    }
    const std::size_t last = point.eventsDone - 1;
    const RecordedEvent& event = events()[last];
    // A write right after a call still shows what that call read: the dish the call found is the
    // one being printed.
    std::size_t call = last;
    if (event.type == Type::Write) {
      call = last == 0 ? events().size() : last - 1;
    } else {
      part.active = event.component == component;
    }
    if (call < events().size() && events().at(call).component == component) {
      part.marks = events().at(call).read;
    }
    if (event.framesOf == component && part.pass == PartState::Pass::Open) {
      part.frames = frameRows(event);
    }
    const std::optional<DishPlace>& dish =
        event.type == Type::Write ? event.printedAt : event.dishAt;
    if (const std::optional<std::size_t> cell = cellOfDish(component, dish)) {
      part.marks.found = cell;
    }
    return part;
  }

  // Where a dish lies as the drawing of component shows it: its cell when component holds it, and
  // for a tree the row of the part that holds it; empty otherwise.
  std::optional<std::size_t> cellOfDish(std::size_t component,
                                        const std::optional<DishPlace>& dish) const {
    if (!dish) {
      return std::nullopt;
    }
    if (dish->component == component) {
      return dish->cell;
    }
    if (recorder_.components().at(component)->childCount() > 0) {
      return rowOf(recorder_.components().at(dish->component));
    }
    return std::nullopt;
  }

  // Sets the part a question asks about, with its cells before the entry at index, and offers
  // the cells whose occupied is that of offered, or every cell.
  enum class Offer { Free, Held, Every };
  void askAbout(Question& asked, std::size_t component, std::size_t index, Offer offer) const {
    asked.component = component;
    asked.row = watcher_.kindAt(component).row;
    asked.cells = cells(component, pointAfter(index));
    for (std::size_t cell = 0; cell < asked.cells.size(); ++cell) {
      if (offer == Offer::Every || asked.cells[cell].occupied == (offer == Offer::Held)) {
        asked.choices.push_back(cell);
      }
    }
  }

  Question questionOfAdd(const AddFacts& add, std::size_t index) const {
    // Only a hashed storage leaves room to guess where a dish lands.
    if (!add.component || !add.outcome.probe || !add.outcome.cell) {
      return {};
    }
    Question asked;
    asked.type = Question::Type::Place;
    asked.add = &add;
    askAbout(asked, *add.component, index, Offer::Free);
    asked.answer = *add.outcome.cell;
    return asked;
  }

  Question questionOfCall(const Entry& made, std::size_t index) const {
    const RecordedEvent& call = events().at(made.event);
    if (call.type != Type::Call) {
      return {};
    }
    Question asked;
    asked.call = &call;
    // A group's iterator turns to a child by asking it for an iterator, once in a pass.
    const std::optional<std::size_t> childRow =
        call.framesOf && call.component != *call.framesOf
            ? rowOf(recorder_.components().at(call.component))
            : std::nullopt;
    if (childRow && call.facts.method == Method::CreateIterator) {
      asked.type = Question::Type::Child;
      askAbout(asked, *call.framesOf, index, Offer::Every);
      asked.answer = *childRow;
      return asked;
    }
    if (call.facts.method == Method::HasNext) {
      asked.type = Question::Type::HasNext;
      askAbout(asked, call.component, index, Offer::Every);
      asked.choices = {1, 0};
      asked.answer = call.facts.answer ? 1 : 0;
      asked.marks = call.read;
      return asked;
    }
    // No drawing holds a null dish, so a next() past the end is asked nothing.
    const std::optional<std::size_t> cell =
        call.facts.method == Method::Next ? cellOfDish(call.component, call.dishAt) : std::nullopt;
    if (!cell) {
      return {};
    }
    asked.type = Question::Type::Next;
    askAbout(asked, call.component, index, Offer::Held);
    asked.answer = *cell;
    return asked;
  }

  const RunScript& script_;
  const std::vector<AddedDish>* added_;
  CallRecorder recorder_;
  Watcher watcher_;
  std::vector<std::unique_ptr<RecordingMenu>> owned_;
  // Each component's cells at the start.
  std::vector<std::vector<StorageCell>> cells_;
  // What each add changed, in order.
  std::vector<std::vector<CellChange>> changes_;
  // What each component said of itself at the start and after each add.
  std::vector<std::vector<std::string>> describes_;
  std::map<const Menu*, std::size_t> rows_;
  std::size_t nextAdd_ = 0;
  std::vector<AddFacts> adds_;
  bool refused_ = false;
  std::vector<Entry> entries_;
};

RunRecord::RunRecord(const RunScript& script, const std::vector<AddedDish>& added)
    : impl_(std::make_unique<Impl>(script, added)) {}

RunRecord::~RunRecord() = default;

const std::vector<RecordedEvent>& RunRecord::events() const { return impl_->events(); }
const std::string& RunRecord::output() const { return impl_->output(); }
const std::vector<RunRecord::Entry>& RunRecord::entries() const { return impl_->entries(); }
std::size_t RunRecord::componentCount() const { return impl_->componentCount(); }
ObjectFacts RunRecord::object(std::size_t component) const { return impl_->object(component); }
const std::vector<CellChange>& RunRecord::changes(std::size_t add) const {
  return impl_->changes(add);
}
const std::vector<std::string>& RunRecord::describesAfter(std::size_t add) const {
  return impl_->describesAfter(add);
}
std::vector<std::pair<std::size_t, std::size_t>> RunRecord::frameRows(
    const RecordedEvent& event) const {
  return impl_->frameRows(event);
}
const std::vector<AddFacts>& RunRecord::adds() const { return impl_->adds(); }
bool RunRecord::refused() const { return impl_->refused(); }
RunRecord::Point RunRecord::pointAfter(std::size_t entries) const {
  return impl_->pointAfter(entries);
}
std::size_t RunRecord::outputAt(Point point) const { return impl_->outputAt(point); }
std::vector<PartState> RunRecord::parts(Point point) const { return impl_->parts(point); }
std::vector<StorageCell> RunRecord::cells(std::size_t component, Point point) const {
  return impl_->cells(component, point);
}
EntryFacts RunRecord::entry(std::size_t index) const { return impl_->entry(index); }
Question RunRecord::question(std::size_t index) const { return impl_->question(index); }
