#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/DemoMenus.h"
#include "app/DemoRun.h"
#include "menus/DinerMenu.h"
#include "model/MenuGroup.h"
#include "tests/TestSupport.h"
#include "tests/web/FixtureMenu.h"
#include "tests/web/HistorySupport.h"
#include "web/record/RunRecord.h"

namespace {

using ::testing::ElementsAre;

// The demo's components with the fixture menu after them, listed by writeDemo.
RunScript withFixtureMenu() {
  RunScript script = scriptOf(Layout::Components);
  script.make = [](Watcher& watcher) {
    std::vector<std::unique_ptr<RecordingMenu>> components;
    makeDemoComponents(
        [&](auto component) { components.push_back(watcher.watch(std::move(component))); });
    components.push_back(watcher.watch(std::make_unique<TastingMenu>()));
    return components;
  };
  return script;
}

const std::vector<AddedDish> kNoDishes;

TEST(RunRecord, EachIteratorCountsItsOwnPass) {
  RunHistory history;
  history.runToEnd();
  // n(n + 1) + n for the list walked from its head, 2n + 1 for the array, at most two checks of
  // each place for the diner, three reads of the flag for the lone dish.
  const std::vector<std::pair<const char*, std::size_t>> steps = {
      {"pancakehouse", 48}, {"cafe", 13}, {"diner", 40}, {"dish", 3}};
  for (const auto& [kind, count] : steps) {
    const PartState part = partOfKind(history, kind);
    EXPECT_EQ(part.pass, PartState::Pass::Done) << kind;
    EXPECT_EQ(part.passSteps, count) << kind;
  }
}

TEST(RunRecord, CallsAreThoseOfTheWaitersLoop) {
  RunHistory history;
  std::vector<std::string> functions;
  for (int entry = 1; entry <= 6 && history.forward(); ++entry) {
    functions.push_back(history.lastEntry().frames.back().function);
  }
  EXPECT_THAT(functions, ElementsAre("writeDemo", "writeDemo", "PancakehouseMenu::createIterator",
                                     "Waiter::printMenu", "PancakehouseMenuIterator::hasNext",
                                     "PancakehouseMenuIterator::next"));
  EXPECT_EQ(history.lastEntry().frames.front().calls, "next");
  ASSERT_TRUE(history.forward());
  const EntryFacts print = history.lastEntry();
  ASSERT_EQ(print.frames.size(), 2U);
  EXPECT_EQ(print.frames[0].function, "Waiter::printMenu");
  EXPECT_EQ(print.frames[0].calls, "print");
  EXPECT_EQ(print.frames[1].function, "MenuItem::print");
  ASSERT_NE(print.printedDish, nullptr);
  EXPECT_STREQ(print.printedDish->getName(), "Stack-O-3");
}

TEST(RunRecord, TreeCallsShowWhoCalledWhom) {
  RunHistory history(Layout::Tree);
  std::vector<std::vector<std::string>> stacks;
  while (history.forward()) {
    const EntryFacts entry = history.lastEntry();
    if (entry.kind == EntryFacts::Kind::Call) {
      std::vector<std::string> stack;
      for (const Frame& frame : entry.frames) {
        stack.push_back(frame.function);
      }
      stacks.push_back(stack);
    }
  }
  ASSERT_GE(stacks.size(), 4U);
  EXPECT_THAT(stacks[0], ElementsAre("Waiter::printMenu", "MenuGroup::createIterator"));
  EXPECT_THAT(stacks[1], ElementsAre("Waiter::printMenu", "MenuGroupIterator::hasNext",
                                     "PancakehouseMenu::createIterator"));
  EXPECT_THAT(stacks[2], ElementsAre("Waiter::printMenu", "MenuGroupIterator::hasNext",
                                     "PancakehouseMenuIterator::hasNext"));
  EXPECT_THAT(stacks[3], ElementsAre("Waiter::printMenu", "MenuGroupIterator::hasNext"));
}

// After the listing, the tree's last line counts its dishes with std::count_if through the range
// adapter: each call the adapter makes has its member, then the client's line, above it.
TEST(RunRecord, TreeCountThroughTheAdapterShowsItsMembers) {
  RunHistory history(Layout::Tree);
  std::vector<std::string> stacks;
  std::size_t handedOut = 0;
  while (history.forward()) {
    const EntryFacts entry = history.lastEntry();
    if (entry.kind != EntryFacts::Kind::Call || entry.frames[0].function != "countVegetarian") {
      continue;
    }
    std::string stack;
    for (const Frame& frame : entry.frames) {
      stack += frame.function + (frame.calls.empty() ? "" : ":" + frame.calls + " > ");
    }
    stacks.push_back(stack);
    if (entry.frames.size() == 3 && entry.event->facts.method == Method::Next) {
      ++handedOut;
    }
  }
  ASSERT_GE(stacks.size(), 2U);
  EXPECT_EQ(stacks[0],
            "countVegetarian:begin > ItemRange::begin:createIterator > "
            "MenuGroup::createIterator");
  EXPECT_EQ(stacks.back(),
            "countVegetarian:count_if > ItemRange::Iterator::operator++:hasNext > "
            "MenuGroupIterator::hasNext");
  EXPECT_EQ(handedOut, 21U) << "the tree's next() once for each of its dishes";
  EXPECT_THAT(std::string(history.output()), ::testing::EndsWith("itemsOf(tree): 7\n"));
}

TEST(RunRecord, WritesNameTheirTextAndWriter) {
  RunHistory history;
  ASSERT_TRUE(history.forward());
  EntryFacts entry = history.lastEntry();
  EXPECT_EQ(entry.kind, EntryFacts::Kind::Write);
  EXPECT_EQ(entry.lines, 3U);
  EXPECT_TRUE(entry.byRunner);
  ASSERT_EQ(entry.frames.size(), 1U);
  EXPECT_EQ(entry.frames[0].function, "writeDemo");
  EXPECT_EQ(entry.frames[0].calls, "kRequest")
      << "the banner and the request go out with the first flush";
  ASSERT_TRUE(history.forward());
  EXPECT_EQ(history.lastEntry().lines, 1U);
  EXPECT_EQ(history.lastEntry().frames[0].calls, "kRequest") << "the request's second line end";
  forwardToCall(history, "PancakehouseMenu::createIterator");
  ASSERT_TRUE(history.forward());
  entry = history.lastEntry();
  EXPECT_FALSE(entry.byRunner);
  EXPECT_EQ(entry.frames[0].function, "Waiter::printMenu");
  EXPECT_EQ(entry.frames[0].calls, "kMenuHeader") << "the header, known by where its bytes lie";
  EXPECT_EQ(entry.lines, 2U);
  history.runToEnd();
  EXPECT_EQ(history.lastEntry().frames[0].calls, "kPrompt");
}

TEST(RunRecord, PartsMarkWhatEachCallReadAndWhatItHandedOut) {
  RunHistory history;
  EXPECT_EQ(partOfKind(history, "pancakehouse").pass, PartState::Pass::NotYet);
  forwardToHandOut(history, "PancakehouseMenuIterator::next", "Stack-O-3");
  forwardToCall(history, "PancakehouseMenuIterator::hasNext");
  PartState pancakes = partOfKind(history, "pancakehouse");
  EXPECT_TRUE(pancakes.active);
  EXPECT_EQ(pancakes.pass, PartState::Pass::Open);
  EXPECT_THAT(cellsRead(pancakes.marks), ElementsAre(0, 1)) << "walked from the head to node 1";
  EXPECT_EQ(pancakes.marks.found, std::optional<std::size_t>(1));
  EXPECT_EQ(pancakes.passSteps, 4U);
  EXPECT_EQ(pancakes.passCalls, 4U) << "createIterator, hasNext, next, hasNext";
  EXPECT_FALSE(partOfKind(history, "cafe").active);

  ASSERT_TRUE(history.forward());  // next() hands out node 1
  pancakes = partOfKind(history, "pancakehouse");
  EXPECT_THAT(cellsRead(pancakes.marks), ElementsAre(0, 1));
  EXPECT_EQ(pancakes.marks.found, std::optional<std::size_t>(1));
  ASSERT_TRUE(history.forward());  // print() writes its line
  EXPECT_EQ(history.lastEntry().kind, EntryFacts::Kind::Write);
  pancakes = partOfKind(history, "pancakehouse");
  EXPECT_FALSE(pancakes.active);
  EXPECT_THAT(cellsRead(pancakes.marks), ElementsAre(0, 1))
      << "the print shows the walk that found it";
  EXPECT_EQ(pancakes.marks.found, std::optional<std::size_t>(1));

  forwardToHandOut(history, "CafeMenuIterator::next", "Portabella Burger");
  const PartState cafe = partOfKind(history, "cafe");
  EXPECT_THAT(cellsRead(cafe.marks), ElementsAre(2));
  EXPECT_TRUE(cafe.marks.readsCount);
  EXPECT_EQ(partOfKind(history, "pancakehouse").pass, PartState::Pass::Done);

  forwardToCall(history, "DinerMenuIterator::hasNext");
  EXPECT_THAT(cellsRead(partOfKind(history, "diner").marks), ElementsAre(0, 1, 2, 3));
  EXPECT_EQ(partOfKind(history, "diner").marks.found, std::optional<std::size_t>(3));
  ASSERT_TRUE(history.forward());
  const PartState diner = partOfKind(history, "diner");
  EXPECT_THAT(cellsRead(diner.marks), ElementsAre(0, 1, 2, 3)) << "next() scans again from place 0";
  EXPECT_EQ(diner.marks.found, std::optional<std::size_t>(3));
  forwardToCall(history, "DinerMenuIterator::hasNext");
  EXPECT_THAT(cellsRead(partOfKind(history, "diner").marks), ElementsAre(4))
      << "the next scan starts after the place handed out";
}

// What a call read is read as the call ends: a dish added after it, in a place the call passed
// over, does not change what the call is drawn as finding.
TEST(RunRecord, ReadMarksAreThoseOfTheTableTheCallRead) {
  RunHistory history;
  forwardToCall(history, "DinerMenuIterator::hasNext");
  const AddAttempt added = history.addDish("diner", {"Chicken ToGo", "", 4.0, false});
  ASSERT_TRUE(added.accepted());
  ASSERT_EQ(added.facts->outcome.cell, std::optional<std::size_t>(1)) << "before place 3";
  ASSERT_TRUE(history.back());
  const PartState diner = partOfKind(history, "diner");
  EXPECT_THAT(cellsRead(diner.marks), ElementsAre(0, 1, 2, 3));
  EXPECT_EQ(diner.marks.found, std::optional<std::size_t>(3));
  const Question asked = history.record().question(history.position() - 1);
  ASSERT_EQ(asked.type, Question::Type::HasNext);
  EXPECT_EQ(asked.marks.found, std::optional<std::size_t>(3));
  EXPECT_NE(asked.cells.at(3).name, "----");
}

TEST(RunRecord, TreeMarksTheRowOfTheDishAndItsIteratorsFrames) {
  RunHistory history(Layout::Tree);
  const PartState before = history.parts().front();
  EXPECT_EQ(before.row->name, "tree");
  EXPECT_TRUE(before.holdsChildren);
  EXPECT_TRUE(before.frames.empty());
  forwardToHandOut(history, "MenuGroupIterator::next", "Stack-O-3");
  const PartState tree = history.parts().front();
  EXPECT_EQ(tree.marks.found, std::optional<std::size_t>(1)) << "row 1 holds the pancake house";
  EXPECT_THAT(tree.frames, ElementsAre(std::make_pair(0U, 1U)));
  EXPECT_EQ(partOfKind(history, "pancakehouse").marks.found, std::optional<std::size_t>(0));
  forwardToCall(history, "CafeMenuIterator::hasNext");
  EXPECT_THAT(history.parts().front().frames,
              ElementsAre(std::make_pair(0U, 2U), std::make_pair(2U, 1U)))
      << "inside All menus at its child 2, and inside Lunch at its child 1";
  history.runToEnd();
  EXPECT_EQ(history.parts().front().pass, PartState::Pass::Done);
  EXPECT_TRUE(history.parts().front().frames.empty());
}

TEST(RunRecord, DrawingsChangeOnlyWithTheDishesAdded) {
  RunHistory history;
  const PartState pancakes = partOfKind(history, "pancakehouse");
  EXPECT_EQ(pancakes.version, 0U);
  EXPECT_EQ(history.cells(pancakes.component).size(), 6U);
  ASSERT_TRUE(history.addDish("pancakehouse", {"Waffle", "", 3.0, true}).accepted());
  ASSERT_TRUE(history.addDish("diner", {"Dosa", "", 2.0, false}).accepted());
  EXPECT_EQ(partOfKind(history, "pancakehouse").version, 1U);
  EXPECT_EQ(partOfKind(history, "cafe").version, 0U);
  EXPECT_EQ(history.cells(partOfKind(history, "cafe").component)[6].name, "")
      << "a cafe place past the count holds a default record, drawn as an empty place";
  EXPECT_EQ(partOfKind(history, "diner").version, 1U);
  const std::vector<StorageCell> nodes = history.cells(pancakes.component);
  ASSERT_EQ(nodes.size(), 7U);
  EXPECT_EQ(nodes.back().name, "Waffle");
  EXPECT_TRUE(nodes.back().occupied);
  EXPECT_EQ(partOfKind(history, "pancakehouse").describe, "PancakehouseMenu: 7 dishes");
  ASSERT_TRUE(history.back());
  ASSERT_TRUE(history.back());
  EXPECT_EQ(history.cells(pancakes.component).size(), 6U);
  EXPECT_EQ(partOfKind(history, "pancakehouse").version, 0U);

  RunHistory tree(Layout::Tree);
  ASSERT_TRUE(tree.addDish("cafe", {"Pea Soup", "", 3.5, true}).accepted());
  const std::vector<StorageCell> rows = tree.cells(tree.parts().front().component);
  ASSERT_GE(rows.size(), 4U);
  EXPECT_EQ(rows[3].name, "|   |-- CafeMenu: 7 dishes") << "the outline as it stands";
}

TEST(RunRecord, KindWithNoRowIsDrawnAsTheDishesHandedOut) {
  const RunRecord record(withFixtureMenu(), kNoDishes);
  std::ostringstream console;
  const std::vector<std::unique_ptr<Menu>> owned = makeDemoComponents();
  TastingMenu tasting;
  std::vector<Menu*> listed;
  for (const std::unique_ptr<Menu>& component : owned) {
    listed.push_back(component.get());
  }
  listed.push_back(&tasting);
  writeDemo(console, listed);
  EXPECT_TRUE(sameLines(record.output(), console.str()));
  EXPECT_TRUE(sameAsFile(record.output(), "tests/web/expected_fixture_output.txt"))
      << "the page built with the fixture menu lists this";

  const std::size_t tastingIndex = record.parts({}).size() - 1;
  const PartState atStart = record.parts({}).back();
  EXPECT_EQ(atStart.row->shape, "list");
  EXPECT_EQ(atStart.className, "TastingMenu");
  EXPECT_TRUE(record.cells(tastingIndex, {}).empty());
  std::vector<std::size_t> drawn;
  std::size_t lastSteps = 0;
  for (std::size_t entry = 1; entry <= record.entries().size(); ++entry) {
    const RunRecord::Point point = record.pointAfter(entry);
    drawn.push_back(record.cells(tastingIndex, point).size());
    lastSteps = record.parts(point).back().passSteps;
  }
  EXPECT_EQ(drawn.back(), 2U);
  EXPECT_EQ(record.cells(tastingIndex, record.pointAfter(record.entries().size()))[1].name,
            "Sorbet");
  EXPECT_EQ(lastSteps, 5U) << "three hasNext and two next, as its iterator counts";
  EXPECT_EQ(std::set<std::size_t>(drawn.begin(), drawn.end()), (std::set<std::size_t>{0, 1, 2}));
  EXPECT_TRUE(record.cells(tastingIndex, record.pointAfter(record.entries().size()))[0].occupied);
}

// A script over components of the test's own, listed by writeDemo, or run by run.
RunScript scriptOf(std::function<std::vector<std::unique_ptr<RecordingMenu>>(Watcher&)> make,
                   std::function<void(std::ostream&, const std::vector<Menu*>&)> run = writeDemo) {
  RunScript script = ::scriptOf(Layout::Components);
  script.make = std::move(make);
  script.run = [run = std::move(run)](std::ostream& out, Watcher& /*watcher*/,
                                      const std::vector<Menu*>& components) {
    run(out, components);
  };
  return script;
}

TEST(RunRecord, TreeOfOneChildIsDrawnAndWalkedAsAnyTree) {
  const RunRecord record(scriptOf([](Watcher& watcher) {
                           auto group = std::make_unique<MenuGroup>("Only");
                           group->add(watcher.watch(makeChickenToGo()));
                           std::vector<std::unique_ptr<RecordingMenu>> tree;
                           tree.push_back(watcher.watch(std::move(group)));
                           return tree;
                         }),
                         kNoDishes);
  const std::vector<PartState> atStart = record.parts({});
  ASSERT_EQ(atStart.size(), 2U);
  EXPECT_TRUE(atStart[0].holdsChildren) << "the tree first";
  EXPECT_EQ(atStart[0].className, "MenuGroup");
  EXPECT_FALSE(atStart[1].holdsChildren);
  std::vector<std::string> seen;
  for (std::size_t entry = 1; entry <= record.entries().size(); ++entry) {
    const PartState tree = record.parts(record.pointAfter(entry))[0];
    if (tree.marks.found) {
      seen.push_back("row " + std::to_string(*tree.marks.found));
    }
    for (const auto& [row, next] : tree.frames) {
      seen.push_back("frame " + std::to_string(row) + "," + std::to_string(next));
    }
  }
  EXPECT_THAT(seen, ::testing::Contains("row 1")) << "the dish's row, under the group's";
  EXPECT_THAT(seen, ::testing::Contains("frame 0,1"));
}

TEST(RunRecord, AddToATreeOfOneChildRedrawsItsOutline) {
  MenuItem soup;
  soup.setName("Soup");
  const std::vector<AddedDish> added = {{0, "cafe", soup}};
  const RunRecord record(scriptOf([](Watcher& watcher) {
                           auto group = std::make_unique<MenuGroup>("Only");
                           group->add(watcher.watch(makeCafeMenu()));
                           std::vector<std::unique_ptr<RecordingMenu>> tree;
                           tree.push_back(watcher.watch(std::move(group)));
                           return tree;
                         }),
                         added);
  const std::size_t tree = record.parts({}).front().component;
  EXPECT_EQ(record.cells(tree, {})[1].name, "`-- CafeMenu: 6 dishes");
  EXPECT_EQ(record.cells(tree, record.pointAfter(1))[1].name, "`-- CafeMenu: 7 dishes");
}

TEST(RunRecord, AddToATreeRedrawsItsOutline) {
  RunHistory history(Layout::Tree);
  const std::size_t tree = history.parts().front().component;
  const std::vector<StorageCell> before = history.cells(tree);
  ASSERT_TRUE(history.addDish("diner", {"Dosa", "", 2.0, false}).accepted());
  const std::vector<StorageCell> after = history.cells(tree);
  ASSERT_EQ(after.size(), before.size());
  std::vector<std::string> changed;
  for (std::size_t row = 0; row < after.size(); ++row) {
    if (after[row].name != before[row].name) {
      changed.push_back(after[row].name);
    }
  }
  EXPECT_THAT(changed, ElementsAre("|   |-- DinerMenu: 7 dishes"));
  EXPECT_EQ(history.parts().front().version, 1U);
}

TEST(RunRecord, PartsBeforeAndAtTheFirstCall) {
  const RunRecord record(scriptOf(
                             [](Watcher& watcher) {
                               std::vector<std::unique_ptr<RecordingMenu>> components;
                               components.push_back(watcher.watch(makeCafeMenu()));
                               return components;
                             },
                             [](std::ostream& /*out*/, const std::vector<Menu*>& components) {
                               const std::unique_ptr<MenuIterator> pass =
                                   components.front()->createIterator();
                               static_cast<void>(pass->hasNext());
                             }),
                         kNoDishes);
  const PartState start = record.parts({}).front();
  EXPECT_EQ(start.pass, PartState::Pass::NotYet);
  EXPECT_EQ(start.passSteps, 0U);
  EXPECT_EQ(start.passCalls, 0U);
  const PartState created = record.parts(record.pointAfter(1)).front();
  EXPECT_TRUE(created.active) << "the first event is a call to it";
  EXPECT_EQ(created.pass, PartState::Pass::Open);
  EXPECT_EQ(created.passCalls, 1U);
  EXPECT_EQ(created.marks.cellsRead, 0U) << "createIterator reads no cell";
  EXPECT_FALSE(created.marks.readsCount);
  EXPECT_FALSE(created.marks.found);
  const PartState asked = record.parts(record.pointAfter(2)).front();
  EXPECT_TRUE(asked.marks.readsCount);
  EXPECT_EQ(asked.passSteps, 1U);
}

TEST(RunRecord, KindWithNoRowIsDrawnPassByPass) {
  const RunRecord record(scriptOf(
                             [](Watcher& watcher) {
                               std::vector<std::unique_ptr<RecordingMenu>> components;
                               components.push_back(watcher.watch(std::make_unique<TastingMenu>()));
                               return components;
                             },
                             [](std::ostream& /*out*/, const std::vector<Menu*>& components) {
                               for (int pass = 0; pass < 2; ++pass) {
                                 const std::unique_ptr<MenuIterator> walk =
                                     components.front()->createIterator();
                                 static_cast<void>(walk->hasNext());
                                 static_cast<void>(walk->next());
                                 static_cast<void>(walk->next());
                                 static_cast<void>(walk->next());
                               }
                             }),
                         kNoDishes);
  std::vector<std::size_t> drawn;
  for (std::size_t entry = 0; entry <= record.entries().size(); ++entry) {
    drawn.push_back(record.cells(0, record.pointAfter(entry)).size());
  }
  // createIterator, hasNext, next, next, next past the end; then the second pass.
  EXPECT_THAT(drawn, ElementsAre(0, 0, 0, 1, 2, 2, 0, 0, 1, 2, 2));
  const std::vector<StorageCell> cells = record.cells(0, record.pointAfter(4));
  ASSERT_EQ(cells.size(), 2U);
  EXPECT_TRUE(cells[0].occupied);
  EXPECT_EQ(cells[0].description, "A spoon of chilled pea soup");
}

// The table of caller, callee and line the page's build makes from the source.
std::set<std::pair<std::string, std::string>> callLines() {
  std::ifstream file(MENU_CALL_LINES);
  std::set<std::pair<std::string, std::string>> lines;
  std::string caller;
  std::string callee;
  std::string line;
  while (std::getline(file, caller, '\t') && std::getline(file, callee, '\t') &&
         std::getline(file, line)) {
    lines.emplace(caller, callee);
  }
  return lines;
}

TEST(RunRecord, EveryFrameHasItsLineInTheSourceTable) {
  const std::set<std::pair<std::string, std::string>> table = callLines();
  ASSERT_FALSE(table.empty()) << "no table at " << MENU_CALL_LINES;
  std::vector<std::string> missing;
  for (const Layout layout : {Layout::Components, Layout::Tree}) {
    RunHistory history(layout);
    ASSERT_TRUE(history.addDish("diner", {"Dosa", "", 2.0, false}).accepted());
    while (history.forward()) {
      for (const Frame& frame : history.lastEntry().frames) {
        const bool found = frame.calls.empty() || table.count({frame.function, frame.calls}) > 0 ||
                           table.count({frame.function, "*"}) > 0;
        if (!found) {
          missing.push_back(frame.function + " " + frame.calls);
        }
      }
    }
  }
  EXPECT_THAT(missing, ::testing::IsEmpty()) << "no line for these calls";
}

// The question before each entry from where the history stands to the end, by type, with its
// answer: the place of the answer for a cell, or 1 and 0 for hasNext's true and false.
std::vector<std::size_t> answersOf(RunHistory& history, Question::Type type) {
  std::vector<std::size_t> answers;
  do {
    const Question asked = history.upcoming();
    if (asked.type == type) {
      answers.push_back(asked.answer);
    }
  } while (history.forward());
  return answers;
}

TEST(RunRecordQuestion, HasNextAndNextAreAskedWithTheRunsAnswers) {
  RunHistory history;
  // The banner, the greeting, createIterator and the header ask nothing.
  for (std::size_t position = 0; position < 4; ++position) {
    EXPECT_EQ(history.upcoming().type, Question::Type::None) << "at " << position;
    ASSERT_TRUE(history.forward());
  }
  const Question hasNext = history.upcoming();
  ASSERT_EQ(hasNext.type, Question::Type::HasNext);
  EXPECT_EQ(hasNext.call->function, "PancakehouseMenuIterator::hasNext");
  EXPECT_THAT(hasNext.choices, ElementsAre(1, 0));
  EXPECT_EQ(hasNext.answer, 1U);
  ASSERT_TRUE(history.forward());
  const Question next = history.upcoming();
  ASSERT_EQ(next.type, Question::Type::Next);
  EXPECT_EQ(next.call->function, "PancakehouseMenuIterator::next");
  EXPECT_THAT(next.choices, ElementsAre(0, 1, 2, 3, 4, 5));
  EXPECT_EQ(next.answer, 0U);
  EXPECT_EQ(next.cells.at(next.answer).name, "Stack-O-3");
  ASSERT_TRUE(history.forward());
  EXPECT_EQ(partOfKind(history, "cafe").marks.found, std::nullopt)
      << "a dish is found only in the part that holds it";

  // The diner's dishes lie in scattered places: the answer is the place of the dish handed out,
  // and only occupied places are offered.
  forwardToCall(history, "DinerMenuIterator::hasNext");
  const Question diner = history.upcoming();
  ASSERT_EQ(diner.type, Question::Type::Next);
  ASSERT_EQ(diner.choices.size(), 6U);
  for (const std::size_t place : diner.choices) {
    EXPECT_TRUE(diner.cells.at(place).occupied) << place;
  }
  ASSERT_TRUE(history.forward());
  EXPECT_EQ(diner.cells.at(diner.answer).name, history.lastEntry().event->facts.item->getName());
  EXPECT_EQ(std::count(diner.choices.begin(), diner.choices.end(), diner.answer), 1);
}

TEST(RunRecordQuestion, EachPassEndsWithHasNextAnsweringFalse) {
  RunHistory history;
  const std::vector<std::size_t> answers = answersOf(history, Question::Type::HasNext);
  // A true for each dish of the demo's components, and a false at the end of each one's pass.
  std::size_t dishes = 0;
  std::size_t passes = 0;
  for (const std::unique_ptr<Menu>& component : makeDemoComponents()) {
    dishes += itemsInPass(*component).size();
    ++passes;
  }
  ASSERT_GT(dishes, passes) << "the demo's components hold dishes";
  EXPECT_EQ(std::count(answers.begin(), answers.end(), 1U), dishes);
  EXPECT_EQ(std::count(answers.begin(), answers.end(), 0U), passes);
}

TEST(RunRecordQuestion, DinerAddAsksThePlaceAndTheCafeAddDoesNot) {
  RunHistory history;
  moveTo(history, 10);
  const AddAttempt added = history.addDish("diner", {"Dosa", "", 2.0, false});
  ASSERT_TRUE(added.accepted());
  ASSERT_TRUE(history.back());
  const Question place = history.upcoming();
  ASSERT_EQ(place.type, Question::Type::Place);
  EXPECT_EQ(place.answer, added.facts->outcome.cell.value());
  EXPECT_EQ(place.add->dishName, "Dosa");
  // Every free place of the table before the add, and none that a dish holds.
  EXPECT_EQ(place.choices.size(), DinerMenu::kCapacity - 6);
  for (const std::size_t choice : place.choices) {
    EXPECT_FALSE(place.cells.at(choice).occupied) << choice;
  }
  ASSERT_TRUE(history.forward());
  ASSERT_TRUE(history.addDish("cafe", {"Pea Soup", "", 3.5, true}).accepted());
  ASSERT_TRUE(history.back());
  EXPECT_EQ(history.upcoming().type, Question::Type::None);
}

TEST(RunRecordQuestion, TreeAsksWhichChildAtEachTurnOfTheWalk) {
  RunHistory history(Layout::Tree);
  const std::size_t tree = history.parts().front().component;
  forwardToCall(history, "MenuGroup::createIterator");
  while (history.upcoming().type == Question::Type::None && history.forward()) {
  }
  const Question child = history.upcoming();
  ASSERT_EQ(child.type, Question::Type::Child);
  EXPECT_EQ(child.call->function, "PancakehouseMenu::createIterator");
  EXPECT_EQ(child.component, tree);
  EXPECT_EQ(child.choices.size(), history.cells(tree).size());
  EXPECT_EQ(child.answer, 1U);
  // The same child's iterator asked again is asked about as any call.
  ASSERT_TRUE(history.forward());
  EXPECT_EQ(history.upcoming().type, Question::Type::HasNext);
  // The rows of the parts that hold no children, in the outline's order, for the listing and
  // again for the count through the range adapter; never a group's row.
  EXPECT_THAT(answersOf(history, Question::Type::Child),
              ElementsAre(3, 4, 6, 7, 8, 1, 3, 4, 6, 7, 8));
}

TEST(RunRecordQuestion, TreesNextIsAnsweredByTheRowOfTheDish) {
  RunHistory history(Layout::Tree);
  forwardToCall(history, "MenuGroupIterator::hasNext");
  forwardToCall(history, "PancakehouseMenuIterator::next");
  const Question next = history.upcoming();
  ASSERT_EQ(next.type, Question::Type::Next);
  EXPECT_EQ(next.call->function, "MenuGroupIterator::next");
  EXPECT_EQ(next.answer, 1U);
  EXPECT_EQ(next.cells.at(next.answer).name, "|-- PancakehouseMenu: 6 dishes");
  history.runToEnd();
  EXPECT_EQ(history.upcoming().type, Question::Type::None);
}

}  // namespace
