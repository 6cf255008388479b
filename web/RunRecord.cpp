/*
 * Runs the whole demo once, while the record is being constructed, over menus wrapped so that each
 * call and write is recorded, and adds the given dishes from the recorder's hook at their points.
 * What changes with each dish (cells, outlines, descriptions) is stored as it happens, and
 * annotate() then works out marks and the order of entries. After that, parts(), cellsAt() and
 * entryAt() only read: they rebuild any point from a number of steps and a number of adds. A
 * component's index with the recorder is the key that ties steps, views, cells and wrappers
 * together.
 */
#include "web/RunRecord.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <sstream>
#include <string_view>
#include <utility>

#include "app/DemoMenus.h"
#include "app/DemoRun.h"
#include "app/DemoText.h"
#include "app/DemoTree.h"
#include "menus/CafeMenu.h"
#include "menus/PancakehouseMenu.h"
#include "model/MenuGroup.h"
#include "model/TreeWalk.h"

namespace {

using Kind = RecordedStep::Kind;

// The texts the runs write around the listing, by the names they have in the code, so the page can
// mark the line that wrote them.
constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kDemoTexts = {{
    {"kBanner", DemoText::kBanner},
    {"kRequest", DemoText::kRequest},
    {"kThanks", DemoText::kThanks},
    {"kPrompt", DemoText::kPrompt},
    {"kTreeBanner", DemoText::kTreeBanner},
    {"kTreeRequest", DemoText::kTreeRequest},
}};

constexpr std::string_view kClient = "Waiter::printMenu";

const char* methodOf(Kind kind) {
  switch (kind) {
    case Kind::CreateIterator:
      return "createIterator";
    case Kind::HasNext:
      return "hasNext";
    case Kind::Next:
      return "next";
    case Kind::Write:
      break;
  }
  return "print";
}

// An iterator's class is its component's with "Iterator" after it, as every iterator here is named.
std::string frameOf(const Menu& component, Kind kind) {
  std::string name(component.className());
  if (kind != Kind::CreateIterator) {
    name += "Iterator";
  }
  return name + "::" + methodOf(kind);
}

std::string quoted(const MenuItem& item) { return std::string("\"") + item.getName() + "\""; }

std::string plural(std::size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// Forwards to the group's iterator and stops the recorder watching its frames when it goes.
class WatchedGroupIterator : public MenuIterator {
 public:
  WatchedGroupIterator(std::unique_ptr<MenuIterator> iterator, CallRecorder& recorder)
      : iterator_(std::move(iterator)), recorder_(recorder) {}
  WatchedGroupIterator(const WatchedGroupIterator&) = delete;
  WatchedGroupIterator& operator=(const WatchedGroupIterator&) = delete;
  WatchedGroupIterator(WatchedGroupIterator&&) = delete;
  WatchedGroupIterator& operator=(WatchedGroupIterator&&) = delete;
  // The recorder holds a bare pointer to the inner iterator. This body runs before iterator_ is
  // destroyed, so the watching ends while the iterator still exists.
  ~WatchedGroupIterator() override { recorder_.watchGroup(nullptr, nullptr); }

  bool hasNext() override { return iterator_->hasNext(); }
  MenuItem* next() override { return iterator_->next(); }
  [[nodiscard]] std::size_t stepsTaken() const override { return iterator_->stepsTaken(); }

 private:
  std::unique_ptr<MenuIterator> iterator_;
  CallRecorder& recorder_;
};

}  // namespace

// One whole run over watched components, with the dishes added at their points, and what the page
// needs to show any point of it.
class RunRecord::Impl {
 public:
  // The order here matters: the components are wrapped, their first state is stored, the dishes
  // due at 0 go in, and only then does the run start. The hook compares each change with that
  // stored state, so it has to exist before the first add.
  Impl(Layout layout, const std::vector<AddedDish>& added)
      : layout_(layout), added_(&added), recorder_([this](std::size_t steps) { addAt(steps); }) {
    // Generic so that the component's own type picks the overloads of remember() and viewOf().
    // Both are called before the move, after which the wrapper holds it as a plain Menu.
    auto watch = [this](auto component) -> std::unique_ptr<RecordingMenu> {
      auto& typed = *component;
      remember(typed);
      std::unique_ptr<StorageView> view = viewOf(typed);
      // Moving the unique_ptr passes on ownership but leaves the object where it is, so raw and
      // the remembered pointers stay good for as long as the wrapper lives.
      Menu* raw = component.get();
      auto wrapper = std::make_unique<RecordingMenu>(std::move(component), recorder_,
                                                     [raw] { return raw->createIterator(); });
      views_[wrapper->index()] = std::move(view);
      wrappers_[wrapper->index()] = wrapper.get();
      return wrapper;
    };
    if (layout == Layout::Components) {
      makeDemoComponents([&](auto component) { owned_.push_back(watch(std::move(component))); });
    } else {
      std::unique_ptr<MenuGroup> tree = makeDemoTree(watch);
      MenuGroup* group = tree.get();
      // The tree gets a factory of its own because the recorder needs the concrete
      // MenuGroupIterator to read its frames, which a MenuIterator from createIterator() would not
      // give it.
      auto top = std::make_unique<RecordingMenu>(std::move(tree), recorder_, [this, group] {
        std::unique_ptr<MenuGroupIterator> iterator = group->createGroupIterator();
        recorder_.watchGroup(iterator.get(), [this](const Menu* menu) { return rowOf(menu); });
        return std::make_unique<WatchedGroupIterator>(std::move(iterator), recorder_);
      });
      treeIndex_ = top->index();
      rowsOf(*top, group);
      owned_.push_back(std::move(top));
    }
    // The cells before any dish is added; cellsAt() starts from these and applies the deltas on
    // top.
    for (const auto& [component, view] : views_) {
      cells_[component] = view->cells();
    }
    if (treeIndex_) {
      // Element 0 of outlines_ and of describes_ is the state before any add, and noteChange()
      // appends one more for each add, so element n is the state after n adds.
      outlines_.push_back(outline());
    }
    describes_.push_back(describeAll());
    // nextAdd_ moves past each dish as it is added, so another call with 0 from the hook would add
    // none of them twice.
    addAt(0);
    std::vector<Menu*> listed;
    for (const std::unique_ptr<RecordingMenu>& component : owned_) {
      listed.push_back(component.get());
    }
    if (layout == Layout::Components) {
      writeDemo(recorder_.out(), listed);
    } else {
      writeTreeDemo(recorder_.out(), *listed.front());
    }
    // annotate() sizes its marks by the number of steps, so a last unflushed piece has to become a
    // step first.
    recorder_.finish();
    annotate();
    // The vector is the caller's, and DemoStepper::addDish moves from it later, so the pointer is
    // dropped once annotate() has read it for the last time.
    added_ = nullptr;
  }

  const std::vector<RecordedStep>& steps() const { return recorder_.steps(); }
  const std::string& output() const { return recorder_.output(); }
  const std::vector<AddResult>& results() const { return results_; }
  bool refused() const { return refused_; }

  using Entry = RunRecord::Entry;
  const std::vector<Entry>& entries() const { return entries_; }

  using Point = RunRecord::Point;

  // Puts the tree first, then the other components in index order.
  std::vector<PartView> parts(std::size_t stepsDone, std::size_t addsDone) const {
    std::vector<PartView> parts;
    std::vector<std::size_t> shown;
    if (treeIndex_) {
      shown.push_back(*treeIndex_);
    }
    for (std::size_t component = 0; component < recorder_.components().size(); ++component) {
      // An empty optional is unequal to every index, so with no tree all components are shown. The
      // comparisons with treeIndex_ elsewhere rely on the same rule.
      if (component != treeIndex_) {
        shown.push_back(component);
      }
    }
    parts.reserve(shown.size());
    for (const std::size_t component : shown) {
      parts.push_back(partAt(component, {stepsDone, addsDone}));
    }
    return parts;
  }

  // Rebuilds the cells by replaying the first addsDone deltas over the initial cells. The tree has
  // no deltas of its own: its cells are the lines of the outline stored for that number of adds. A
  // component with neither a view nor an outline gives an empty list.
  std::vector<StorageCell> cellsAt(std::size_t component, Point point) const {
    const std::size_t addsDone = point.addsDone;
    if (component == treeIndex_) {
      std::vector<StorageCell> rows;
      std::istringstream lines(outlines_.at(std::min(addsDone, outlines_.size() - 1)));
      for (std::string line; std::getline(lines, line);) {
        rows.push_back({line, "", true});
      }
      return rows;
    }
    const auto initial = cells_.find(component);
    if (initial == cells_.end()) {
      return {};
    }
    std::vector<StorageCell> cells = initial->second;
    for (std::size_t add = 0; add < addsDone && add < deltas_.size(); ++add) {
      const Delta& delta = deltas_[add];
      if (delta.component != component) {
        continue;
      }
      // Resizing comes first because a delta may hold cells past the old end. When a drawing grows
      // from 3 cells to 4, the delta has size 4 and cell 3 is among the changed ones.
      cells.resize(delta.size);
      for (const auto& [index, cell] : delta.changed) {
        cells.at(index) = cell;
      }
    }
    return cells;
  }

  // Counts the adds that touched the component, and for the tree every add. After adds to the
  // cafe, the diner and the cafe, the cafe is at version 2, the diner at 1 and the tree at 3.
  std::size_t versionAt(std::size_t component, Point point) const {
    const std::size_t addsDone = point.addsDone;
    std::size_t version = 0;
    for (std::size_t add = 0; add < addsDone && add < deltas_.size(); ++add) {
      if (deltas_[add].component == component || component == treeIndex_) {
        ++version;
      }
    }
    return version;
  }

  // Puts one entry into words with its stack of frames, outermost first. An add has only its
  // message; a write is credited to the Waiter or to the run by where it falls; a call lists the
  // calls open around it.
  EntryView entryAt(std::size_t entry) const {
    EntryView view;
    const Entry& made = entries_.at(entry);
    if (made.isAdd) {
      view.kind = EntryView::Kind::Add;
      view.description = results_.at(made.index).message;
      return view;
    }
    const RecordedStep& step = steps().at(made.index);
    // Points into the recorder's own steps, so the view must not outlive this record.
    view.step = &step;
    const auto& components = recorder_.components();
    // Writes between the first and last direct calls count as the Waiter's, those outside as the
    // run's own.
    const bool byClient = made.index >= clientFirst_ && made.index <= clientLast_;
    if (step.kind == Kind::Write) {
      view.kind = EntryView::Kind::Write;
      const std::string_view text = std::string_view(output()).substr(
          step.outputBefore, step.outputAfter - step.outputBefore);
      if (byClient) {
        view.frames.emplace_back(kClient);
        // The piece must equal the dish's printed line exactly. A piece that holds anything more
        // is described by its number of lines instead.
        if (step.item != nullptr && printedLine(*step.item) == text) {
          view.frames.emplace_back("MenuItem::print");
          view.description =
              "Waiter::printMenu calls MenuItem::print() on " + quoted(*step.item) + ".";
          return view;
        }
        view.description = "Waiter::printMenu writes " + plural(lineCount(text), "line.", "lines.");
        return view;
      }
      view.frames.emplace_back(layout_ == Layout::Components ? "writeDemo" : "writeTreeDemo");
      view.text = textMarker(made.index);
      view.description = "The run writes " + plural(lineCount(text), "line.", "lines.");
      return view;
    }
    view.kind = EntryView::Kind::Call;
    view.frames.emplace_back(kClient);
    for (const auto& [caller, kind] : step.callers) {
      view.frames.push_back(frameOf(*components.at(caller), kind));
    }
    const std::string callee = frameOf(*components.at(step.component), step.kind);
    // The last frame is the immediate caller, so it is read before the callee is pushed. With one
    // call open, the frames end up as the Waiter, that call and the callee, and the sentence says
    // that the second calls the third.
    view.description = view.frames.back() + " calls " + callee + "()";
    view.frames.push_back(callee);
    switch (step.kind) {
      case Kind::CreateIterator:
        view.description += step.result ? ", which makes a new iterator." : ", which makes none.";
        break;
      case Kind::HasNext:
        view.description += std::string(": ") + (step.result ? "true." : "false.");
        break;
      case Kind::Next:
        view.description +=
            step.item != nullptr ? ", which hands out " + quoted(*step.item) + "." : ": null.";
        break;
      case Kind::Write:
        break;
    }
    // The iterator's count runs through the whole pass, so the difference is this call's share: 4
    // before and 6 after reads as 2 steps, 6 in this pass.
    if (step.kind != Kind::CreateIterator) {
      view.description += " Steps: " + std::to_string(step.stepsAfter - step.stepsBefore) +
                          "; this pass: " + std::to_string(step.stepsAfter) + ".";
    }
    return view;
  }

 private:
  // What one add did to one menu's drawing: how many cells it has afterwards and the new contents
  // of those that differ. Storing only the differences avoids a full copy of the cells for each
  // add.
  struct Delta {
    std::size_t component;
    std::size_t size;
    std::vector<std::pair<std::size_t, StorageCell>> changed;
  };

  // What the page marks for a step: the cells it read, and the one whose dish it handed out.
  struct Marks {
    std::vector<std::size_t> read;
    std::optional<std::size_t> handedOut;
  };

  // The overload for the exact type wins over the one for Menu, which takes any other component
  // and keeps nothing. addTo() uses these pointers directly, so each of the three menus has to
  // reach watch with its own type.
  void remember(PancakehouseMenu& menu) { pancakehouse_ = &menu; }
  void remember(CafeMenu& menu) { cafe_ = &menu; }
  void remember(DinerMenu& menu) { diner_ = &menu; }
  void remember(Menu& /*component*/) {}

  // The rows of the tree's outline: every component in the order the outline writes them, by
  // the walk the outline itself makes. The top row is both the watched tree and the group it holds.
  void rowsOf(Menu& top, const MenuGroup* group) {
    rows_[group] = 0;
    rows_[&top] = 0;
    std::size_t row = 1;
    TreeWalk walk(top);
    while (walk.upcoming() != nullptr) {
      rows_[walk.take().component] = row++;
    }
  }

  // A component that is not in the map gets 0, the same answer as the top row.
  std::size_t rowOf(const Menu* menu) const {
    const auto found = rows_.find(menu);
    return found == rows_.end() ? 0 : found->second;
  }

  // What each component says of itself in an outline, now.
  std::vector<std::string> describeAll() const {
    std::vector<std::string> lines;
    lines.reserve(recorder_.components().size());
    for (const Menu* component : recorder_.components()) {
      lines.push_back(component->describe());
    }
    return lines;
  }

  // Prints the first owned component, which is the whole tree only in the tree layout, so callers
  // test treeIndex_ first.
  std::string outline() const {
    std::ostringstream text;
    printOutline(text, *owned_.front());
    return text.str();
  }

  static std::string printedLine(const MenuItem& item) {
    std::ostringstream line;
    item.print(line);
    return line.str();
  }

  // A last line without a newline still counts: "a\nb" has 2 lines, "a\n" has 1 and empty text has
  // 0.
  static std::size_t lineCount(std::string_view text) {
    const auto count = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    return text.empty() || text.back() == '\n' ? count : count + 1;
  }

  // The demo text a write of the run holds last, or else the one its write before held.
  std::string textMarker(std::size_t stepIndex) const {
    // Walks back from the given step, itself included, and stops at the first call, so a marker is
    // not carried over from before the listing.
    for (std::size_t index = stepIndex + 1; index-- > 0;) {
      const RecordedStep& step = steps()[index];
      if (step.kind != Kind::Write) {
        break;
      }
      const std::string_view text = std::string_view(output()).substr(
          step.outputBefore, step.outputAfter - step.outputBefore);
      std::string found;
      std::size_t foundAt = 0;
      for (const auto& [name, demoText] : kDemoTexts) {
        const std::size_t where = text.rfind(demoText);
        // The text that starts furthest along wins; at the same position, the later entry of the
        // table does.
        if (where != std::string_view::npos && (found.empty() || where >= foundAt)) {
          found = name;
          foundAt = where;
        }
      }
      // A piece that holds the first stored outline is marked as the outline, even if it also
      // holds one of the demo texts.
      if (treeIndex_ && text.find(outlines_.front()) != std::string_view::npos) {
        found = "printOutline";
      }
      if (!found.empty()) {
        return found;
      }
    }
    return "";
  }

  // Adds every dish whose point is after this many steps.
  void addAt(std::size_t steps) {
    // The dishes must be in rising order of afterSteps, because the loop looks only at the next
    // one and a dish whose point has passed would hold up those behind it. With points 0, 3 and 3,
    // the call for 3 steps adds the last two.
    while (nextAdd_ < added_->size() && (*added_)[nextAdd_].afterSteps == steps) {
      const AddedDish& add = (*added_)[nextAdd_++];
      results_.push_back(addTo(add.menu, add.dish));
      // Once a dish is refused this stays true, whatever later adds answer.
      refused_ = refused_ || !results_.back().accepted;
      // Called for a refused dish too, so that deltas_, outlines_ and describes_ keep one element
      // per add and can be indexed by the number of adds.
      noteChange(add.menu);
    }
  }

  AddResult addTo(MenuChoice menu, const MenuItem& dish) {
    AddResult result;
    switch (menu) {
      case MenuChoice::Pancakehouse:
        result.accepted = pancakehouse_->addItem(dish);
        // Read after the add, when the new dish is the last node.
        result.message = "PancakehouseMenu::addItem appended " + quoted(dish) + " as node " +
                         std::to_string(pancakehouse_->nodes().size() - 1) + ".";
        break;
      case MenuChoice::Cafe:
        result.accepted = cafe_->addItem(dish);
        result.message = result.accepted
                             ? "CafeMenu::addItem copied " + quoted(dish) + " into place " +
                                   std::to_string(cafe_->count() - 1) + "."
                             : "CafeMenu::addItem refused " + quoted(dish) + ": all " +
                                   std::to_string(CafeMenu::kCapacity) + " places are in use.";
        break;
      case MenuChoice::Diner:
        // Asked before addItem() changes the table, so the place it reports is the one the dish is
        // about to take, not one found with the dish already stored.
        result.probe = diner_->probe(dish.getName());
        result.accepted = diner_->addItem(dish);
        result.message = result.accepted && result.probe->place
                             ? "DinerMenu::addItem put " + quoted(dish) + " in place " +
                                   std::to_string(*result.probe->place) + "."
                             : "DinerMenu::addItem refused " + quoted(dish) + ": all " +
                                   std::to_string(DinerMenu::kCapacity) + " places are taken.";
        break;
    }
    return result;
  }

  // Keeps what the add changed in the menu's drawing, and the tree's outline after it.
  void noteChange(MenuChoice menu) {
    const Menu* changed = menu == MenuChoice::Pancakehouse ? static_cast<const Menu*>(pancakehouse_)
                          : menu == MenuChoice::Cafe       ? static_cast<const Menu*>(cafe_)
                                                           : static_cast<const Menu*>(diner_);
    // One past the last index stands for no component. If no watched component with a view
    // matches, cellsAt() skips the delta, but it still takes its place in the sequence.
    Delta delta{recorder_.components().size(), 0, {}};
    const auto& components = recorder_.components();
    for (std::size_t component = 0; component < components.size(); ++component) {
      const auto view = views_.find(component);
      if (components[component] != changed || view == views_.end()) {
        continue;
      }
      std::vector<StorageCell> now = view->second->cells();
      // The cells after the menu's previous add, or the initial ones at its first, so each delta
      // holds only what its own add changed.
      std::vector<StorageCell>& before = current_[component];
      if (before.empty()) {
        before = cells_[component];
      }
      delta.component = component;
      delta.size = now.size();
      // Cells past the old end count as changed. If the drawing shrank, no cell needs noting, as
      // the stored size cuts it when replayed.
      for (std::size_t index = 0; index < now.size(); ++index) {
        const bool same = index < before.size() && before[index].name == now[index].name &&
                          before[index].description == now[index].description &&
                          before[index].occupied == now[index].occupied;
        if (!same) {
          delta.changed.emplace_back(index, now[index]);
        }
      }
      before = std::move(now);
    }
    deltas_.push_back(std::move(delta));
    if (treeIndex_) {
      outlines_.push_back(outline());
    }
    describes_.push_back(describeAll());
  }

  // The components watched by the recorder are the wrappers' held components; finds the view's
  // index for a held component.
  std::optional<std::size_t> holderOf(const MenuItem* item) const {
    // The first view that finds the item decides; nullopt means that no view draws it, and
    // markDish() then marks nothing.
    for (const auto& [component, view] : views_) {
      if (view->cellOf(item)) {
        return component;
      }
    }
    return std::nullopt;
  }

  // Goes once over the finished steps to find the cells each call read, the range of the Waiter's
  // direct calls, and the order in which steps and adds become entries.
  void annotate() {
    const std::vector<RecordedStep>& all = steps();
    marks_.resize(all.size());
    // Per component, the cell last handed out in its current pass. A new createIterator clears it,
    // so a pass does not start from where the one before ended.
    std::map<std::size_t, std::optional<std::size_t>> lastCell;
    bool clientSeen = false;
    for (std::size_t index = 0; index < all.size(); ++index) {
      const RecordedStep& step = all[index];
      // A call with no callers came straight from the Waiter. If steps 2, 5 and 9 are such calls,
      // the range is 2 to 9 with both ends included, and a write at step 3 lies inside it.
      if (step.kind != Kind::Write && step.callers.empty()) {
        clientFirst_ = clientSeen ? clientFirst_ : index;
        clientLast_ = index;
        clientSeen = true;
      }
      const auto view = views_.find(step.component);
      if (step.kind == Kind::Write) {
        continue;
      }
      if (step.kind == Kind::CreateIterator) {
        lastCell[step.component].reset();
        continue;
      }
      if (view != views_.end()) {
        marks_[index].read = view->second->cellsRead(step, lastCell[step.component]);
        if (step.kind == Kind::Next && step.item != nullptr) {
          marks_[index].handedOut = view->second->cellOf(step.item);
          // Updated after cellsRead(), which needs the position from before this call.
          lastCell[step.component] = marks_[index].handedOut;
        }
      }
    }
    if (!clientSeen) {
      // First past last makes the range empty, so no write is taken for the Waiter's.
      clientFirst_ = all.size();
      clientLast_ = 0;
    }
    std::size_t add = 0;
    // Runs one past the last step so that dishes added after it get entries too. With 2 steps and
    // dishes at points 1 and 2, the entries are step 0, dish 0, step 1, dish 1.
    for (std::size_t index = 0; index <= all.size(); ++index) {
      while (add < added_->size() && (*added_)[add].afterSteps == index) {
        entries_.push_back({true, add++});
      }
      if (index < all.size()) {
        entries_.push_back({false, index});
      }
    }
  }

  // Where a component's pass stands after stepsDone steps: open or done, and its steps so far.
  void passAt(PartView& part, std::size_t stepsDone) const {
    // Replays the component's calls from the start, and each createIterator begins the count
    // again. createIterator, hasNext true, next and hasNext false leave the pass done with 4
    // calls; a createIterator that gives no iterator leaves it done at once.
    const std::vector<RecordedStep>& all = steps();
    for (std::size_t index = 0; index < stepsDone; ++index) {
      const RecordedStep& step = all[index];
      if (step.component != part.component || step.kind == Kind::Write) {
        continue;
      }
      if (step.kind == Kind::CreateIterator) {
        part.pass = step.result ? PartView::Pass::Open : PartView::Pass::Done;
        part.passSteps = 0;
        part.passCalls = 1;
        continue;
      }
      ++part.passCalls;
      part.passSteps = step.stepsAfter;
      if (step.kind == Kind::HasNext && !step.result) {
        part.pass = PartView::Pass::Done;
      }
    }
  }

  // Describes a component at a point: its own text and version follow the adds, its pass and marks
  // follow the steps. The marks come from the last step alone, so before the first step there are
  // none.
  PartView partAt(std::size_t component, Point point) const {
    const std::size_t stepsDone = point.stepsDone;
    const Menu& menu = *recorder_.components().at(component);
    PartView part;
    part.component = component;
    part.className = menu.className();
    part.describe = describes_.at(std::min(point.addsDone, describes_.size() - 1)).at(component);
    part.holdsChildren = menu.childCount() > 0;
    const auto view = views_.find(component);
    if (view != views_.end()) {
      part.shape = view->second->shape();
      part.kind = view->second->kind();
    } else if (component == treeIndex_) {
      part.shape = "outline";
      part.kind = "tree";
    }
    part.version = versionAt(component, point);
    passAt(part, stepsDone);
    const std::vector<RecordedStep>& all = steps();
    if (stepsDone == 0) {
      return part;
    }
    const std::size_t last = stepsDone - 1;
    const RecordedStep& step = all[last];
    // The frames belong to an iterator in use, so they are shown only while the tree's pass is
    // open.
    if (component == treeIndex_ && part.pass == PartView::Pass::Open) {
      part.frames = step.groupFrames;
    }
    if (step.kind == Kind::Write) {
      // A write right after a call to this part still shows what that call read: the dish the
      // call found is the one being printed.
      const RecordedStep* before = last > 0 ? &all[last - 1] : nullptr;
      if (before != nullptr && before->kind != Kind::Write && before->component == component) {
        part.cellsRead = marks_[last - 1].read;
        part.handedOut = marks_[last - 1].handedOut;
      }
      if (step.item != nullptr) {
        markDish(part, component, step.item);
      }
      return part;
    }
    // Only the component that was called is active; the callers around it are not.
    if (step.component == component) {
      part.active = true;
      part.cellsRead = marks_[last].read;
      part.handedOut = marks_[last].handedOut;
      part.readsCount = view != views_.end() && view->second->readsCount(step);
    }
    // Done for every part, not just the one called, so a dish handed out by the tree also marks
    // its cell in the menu that holds it.
    if (step.kind == Kind::Next && step.item != nullptr) {
      markDish(part, component, step.item);
    }
    return part;
  }

  // Marks where a dish handed out lies: its cell in the part that holds it, and in the tree the
  // row of that part.
  void markDish(PartView& part, std::size_t component, const MenuItem* item) const {
    const std::optional<std::size_t> holder = holderOf(item);
    if (!holder) {
      return;
    }
    if (component == *holder) {
      part.handedOut = views_.at(*holder)->cellOf(item);
    } else if (component == treeIndex_) {
      // rows_ knows a menu by its wrapper, since that is what the tree holds, so the holder's
      // index is turned into its wrapper first.
      const auto wrapper = wrappers_.find(*holder);
      if (wrapper != wrappers_.end()) {
        part.handedOut = rowOf(wrapper->second);
      }
    }
  }

  Layout layout_;
  // The dishes to add, while the run is made.
  const std::vector<AddedDish>* added_;
  // Declared before owned_ and views_ because members are destroyed in reverse: the views go
  // first, then the wrappers with their menus, and last the recorder the wrappers refer to.
  CallRecorder recorder_;
  std::vector<std::unique_ptr<RecordingMenu>> owned_;
  std::map<std::size_t, std::unique_ptr<StorageView>> views_;
  std::map<std::size_t, std::vector<StorageCell>> cells_;
  // Each changed menu's cells after its latest add, used only to work out the next delta.
  std::map<std::size_t, std::vector<StorageCell>> current_;
  // One per add, refused ones included, with the same index as results_.
  std::vector<Delta> deltas_;
  std::vector<std::string> outlines_;
  // What each component said of itself at the start and after each dish added.
  std::vector<std::vector<std::string>> describes_;
  std::map<const Menu*, std::size_t> rows_;
  // Each watched component's wrapper, which is what the tree holds in its place.
  std::map<std::size_t, const Menu*> wrappers_;
  // Set only in the tree layout, so it also serves as the test for that layout.
  std::optional<std::size_t> treeIndex_;
  // Not owned: these point into the menus that the wrappers hold.
  PancakehouseMenu* pancakehouse_ = nullptr;
  CafeMenu* cafe_ = nullptr;
  DinerMenu* diner_ = nullptr;
  std::size_t nextAdd_ = 0;
  std::vector<AddResult> results_;
  bool refused_ = false;
  // One per step, with the same index; those of writes and of createIterator calls stay empty.
  std::vector<Marks> marks_;
  std::vector<Entry> entries_;
  std::size_t clientFirst_ = 0;
  std::size_t clientLast_ = 0;
};

// The whole run happens in here, so a constructed record is complete and refused() can be asked at
// once.
RunRecord::RunRecord(Layout layout, const std::vector<AddedDish>& added)
    : impl_(std::make_unique<Impl>(layout, added)) {}

// Defaulted here, where Impl is a complete type, because deleting it through the unique_ptr needs
// that.
RunRecord::~RunRecord() = default;

const std::vector<RecordedStep>& RunRecord::steps() const { return impl_->steps(); }

const std::string& RunRecord::output() const { return impl_->output(); }

const std::vector<RunRecord::Entry>& RunRecord::entries() const { return impl_->entries(); }

const std::vector<AddResult>& RunRecord::results() const { return impl_->results(); }

bool RunRecord::refused() const { return impl_->refused(); }

std::vector<PartView> RunRecord::parts(Point point) const {
  return impl_->parts(point.stepsDone, point.addsDone);
}

std::vector<StorageCell> RunRecord::cellsAt(std::size_t component, Point point) const {
  return impl_->cellsAt(component, point);
}

EntryView RunRecord::entryAt(std::size_t entry) const { return impl_->entryAt(entry); }
