/*
 * Drives a DemoStepper forwards and backwards through a recorded run of the demo and checks what
 * it shows at each position: output, last entry, parts, cells and history text. Calls, writes and
 * dishes added by hand are all entries in one sequence, so step(), back() and addDish() move along
 * the same line of positions. The helpers bring a stepper to a position or an entry and pick a
 * part by its kind. Other tests run costCurves(), parsePrice() and CallRecorder on their own. The
 * exact positions and step counts rest on the demo's dishes, so a changed dish list shifts them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/DemoRun.h"
#include "model/Menu.h"
#include "model/MenuItem.h"
#include "model/MenuIterator.h"
#include "web/CallRecorder.h"
#include "web/CostCurves.h"
#include "web/DemoStepper.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Reads in binary mode, so line ends come through unaltered and the comparison is byte for byte. A
// file that cannot be opened gives an empty string, which the caller compares like any other text.
std::string fileText(const std::string& name) {
  std::ifstream file(std::string(MENU_SOURCE_DIR) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// What the stepper shows after each entry from where it stands to the end.
std::vector<std::string> outputsToTheEnd(DemoStepper& stepper) {
  // The output at the starting position goes in first, so n steps give n + 1 strings and, from a
  // new stepper, the index equals the position. Each one is copied into its own string and keeps
  // its text while the stepper moves on.
  std::vector<std::string> outputs{std::string(stepper.output())};
  while (stepper.step()) {
    outputs.emplace_back(stepper.output());
  }
  return outputs;
}

// Leaves out the entry the stepper stands on and starts with the one the next step() makes. The
// stepper ends up at the end of the run, so a second call without stepping back gives an empty
// vector.
std::vector<std::string> descriptionsToTheEnd(DemoStepper& stepper) {
  std::vector<std::string> descriptions;
  while (stepper.step()) {
    descriptions.push_back(stepper.lastEntry().description);
  }
  return descriptions;
}

// Returns a copy, so callers may pass a temporary list and keep the result after the stepper has
// moved. Throws when no part has the kind, which ends the running test; if several matched, the
// first would win.
PartView partOfKind(const std::vector<PartView>& parts, const std::string& kind) {
  for (const PartView& part : parts) {
    if (part.kind == kind) {
      return part;
    }
  }
  throw std::logic_error("no part of kind " + kind);
}

// Moves in whichever direction is needed; at most one of the two loops has work to do. A position
// past the end leaves the stepper at the end, because step() then returns false, and no failure is
// reported.
void stepTo(DemoStepper& stepper, std::size_t position) {
  while (stepper.position() < position && stepper.step()) {
  }
  while (stepper.position() > position && stepper.back()) {
  }
}

TEST(DemoStepper, ListingIsTheConsoleDemosOutput) {
  DemoStepper stepper(Layout::Components);
  // output() holds only what has been written up to the current position, so the run must be at
  // its end before the comparison.
  stepper.runToEnd();
  EXPECT_EQ(stepper.output(), fileText("tests/expected_output.txt"));
}

TEST(DemoStepper, TreeListingIsMenuTreesOutput) {
  DemoStepper stepper(Layout::Tree);
  stepper.runToEnd();
  EXPECT_EQ(stepper.output(), fileText("tests/expected_tree_output.txt"));
}

TEST(DemoStepper, BackAndForwardShowTheSameStates) {
  DemoStepper stepper;
  const std::vector<std::string> outputs = outputsToTheEnd(stepper);
  // The index drops before the body runs, so the first comparison is with the state one step
  // before the end and the last with position 0. With 3 outputs the positions checked are 1 and 0.
  // The vector holds at least the starting output, so size() - 1 cannot wrap.
  for (std::size_t position = outputs.size() - 1; position-- > 0;) {
    ASSERT_TRUE(stepper.back());
    ASSERT_EQ(stepper.output(), outputs[position]) << "after stepping back to " << position;
  }
  // At position 0 nothing is left to undo, and the second forward pass begins where the first did.
  EXPECT_FALSE(stepper.back());
  EXPECT_EQ(outputsToTheEnd(stepper), outputs);
}

TEST(DemoStepper, EachIteratorCountsItsOwnPass) {
  DemoStepper stepper;
  stepper.runToEnd();
  const std::vector<PartView> parts = stepper.parts();
  std::vector<std::size_t> steps;
  for (const PartView& part : parts) {
    EXPECT_EQ(part.pass, PartView::Pass::Done) << part.className;
    steps.push_back(part.passSteps);
  }
  // n(n + 1) + n for the list walked from its head, 2n + 1 for the array, at most two checks of
  // each place for the diner, three reads of the flag for the lone dish.
  EXPECT_THAT(steps, ElementsAre(48, 13, 40, 3));
}

TEST(DemoStepper, CallsAreThoseOfTheWaitersLoop) {
  DemoStepper stepper;
  std::vector<std::string> frames;
  // The counter is tested before step(), so no seventh step is taken and the sixth entry is still
  // the last one for the checks below. frames runs from the outermost caller inwards, so back()
  // names the innermost function.
  for (int call = 1; call <= 6 && stepper.step(); ++call) {
    frames.push_back(stepper.lastEntry().frames.back());
  }
  EXPECT_THAT(frames, ElementsAre("writeDemo", "writeDemo", "PancakehouseMenu::createIterator",
                                  "Waiter::printMenu", "PancakehouseMenuIterator::hasNext",
                                  "PancakehouseMenuIterator::next"));
  // The first hasNext() and the first next() each read one node, so this call costs 1 and the pass
  // stands at 2.
  EXPECT_EQ(stepper.lastEntry().description,
            "Waiter::printMenu calls PancakehouseMenuIterator::next(), which hands out "
            "\"Stack-O-3\". Steps: 1; this pass: 2.");
  ASSERT_TRUE(stepper.step());
  EXPECT_THAT(stepper.lastEntry().frames, ElementsAre("Waiter::printMenu", "MenuItem::print"));
}

TEST(DemoStepper, TreeCallsShowWhoCalledWhom) {
  DemoStepper stepper(Layout::Tree);
  std::vector<std::vector<std::string>> stacks;
  while (stepper.step()) {
    // Writes are left out, as they would shift the indices checked below.
    if (stepper.lastEntry().kind == EntryView::Kind::Call) {
      stacks.push_back(stepper.lastEntry().frames);
    }
  }
  ASSERT_GE(stacks.size(), 3U);
  // A call gets its entry after the calls it makes. The group iterator's first hasNext() creates
  // the pancake house iterator and asks it, and only then appears itself, in stacks[3], with no
  // inner frame.
  EXPECT_THAT(stacks[0], ElementsAre("Waiter::printMenu", "MenuGroup::createIterator"));
  EXPECT_THAT(stacks[1], ElementsAre("Waiter::printMenu", "MenuGroupIterator::hasNext",
                                     "PancakehouseMenu::createIterator"));
  EXPECT_THAT(stacks[2], ElementsAre("Waiter::printMenu", "MenuGroupIterator::hasNext",
                                     "PancakehouseMenuIterator::hasNext"));
  EXPECT_THAT(stacks[3], ElementsAre("Waiter::printMenu", "MenuGroupIterator::hasNext"));
}

TEST(DemoStepper, DishAddedDuringAPassIsListedInIt) {
  DemoStepper stepper;
  // Into the cafe's pass: past its createIterator and its first dish.
  while (stepper.step() &&
         stepper.lastEntry().description.find("\"Double Burger Basket\"") == std::string::npos) {
  }
  // The cafe holds 6 dishes in places 0 to 5, so the new one lands in place 6, ahead of the open
  // pass, which reaches it after the last of the first six.
  const AddResult added = stepper.addDish(MenuChoice::Cafe, {"Pea Soup", "Green peas", 3.5, true});
  ASSERT_TRUE(added.accepted) << added.message;
  EXPECT_EQ(added.message, "CafeMenu::addItem copied \"Pea Soup\" into place 6.");
  stepper.runToEnd();
  EXPECT_THAT(std::string(stepper.output()),
              HasSubstr("Steak Sandwich - Grilled rib-eye sandwich, salad, and fries    $6.95\n"
                        "   Pea Soup - Green peas (Vegetarian)    $3.5\n"));
}

TEST(DemoStepper, HistoryNeverRewritesItself) {
  DemoStepper stepper;
  // The two adds are entries of their own and take the stepper from 56 to 58 before it walks on to
  // 70. Position 41 further down lies before both of them.
  stepTo(stepper, 56);
  const std::size_t cafeDishesBefore =
      stepper.cells(partOfKind(stepper.parts(), "cafe").component).size();
  ASSERT_TRUE(stepper.addDish(MenuChoice::Cafe, {"Pea Soup", "", 3.5, false}).accepted);
  ASSERT_TRUE(stepper.addDish(MenuChoice::Diner, {"Dosa", "", 2.0, false}).accepted);
  stepTo(stepper, 70);
  std::vector<std::string> after;
  DemoStepper copy;
  // The copy gets its state from the history text alone, taken while both dishes are in it, and is
  // later compared with the first stepper description by description.
  ASSERT_TRUE([&] {
    std::string message;
    return copy.restore(stepper.history(), message);
  }());

  stepTo(stepper, 41);
  const PartView cafe = partOfKind(stepper.parts(), "cafe");
  EXPECT_EQ(stepper.cells(cafe.component).size(), cafeDishesBefore);
  // The cells of the cafe include its free places, so cell 6 exists even with 6 dishes and is
  // merely not occupied.
  EXPECT_FALSE(stepper.cells(cafe.component)[6].occupied) << "Pea Soup was added only at 56";
  EXPECT_EQ(cafe.describe, "CafeMenu: 6 dishes") << "the cafe as it stood at 41";
  // Stepping back does not take the dishes out of the history. The steps from 41 on add them again
  // after position 56, which is why Pea Soup turns up here.
  const std::vector<std::string> again = descriptionsToTheEnd(stepper);
  stepTo(copy, 41);
  EXPECT_EQ(descriptionsToTheEnd(copy), again) << "the same history gives the same calls";
  EXPECT_THAT(again, ::testing::Contains(HasSubstr("Pea Soup")));
}

TEST(DemoStepper, BackUndoesAnAddThenTheCallBeforeIt) {
  DemoStepper stepper;
  stepTo(stepper, 10);
  const std::string callBefore = stepper.lastEntry().description;
  // An add counts as one entry, so one back() takes the dish off again and leaves the call before
  // it as the last entry.
  ASSERT_TRUE(stepper.addDish(MenuChoice::Diner, {"Dosa", "", 2.0, false}).accepted);
  EXPECT_EQ(stepper.position(), 11U);
  EXPECT_EQ(stepper.lastEntry().kind, EntryView::Kind::Add);
  ASSERT_TRUE(stepper.back());
  EXPECT_EQ(stepper.lastEntry().description, callBefore);
  const PartView diner = partOfKind(stepper.parts(), "diner");
  for (const StorageCell& cell : stepper.cells(diner.component)) {
    EXPECT_NE(cell.name, "Dosa");
  }
  ASSERT_TRUE(stepper.step());
  EXPECT_EQ(stepper.lastEntry().kind, EntryView::Kind::Add) << "Step redoes the add";
}

TEST(DemoStepper, AddAfterBackDropsTheDishesAddedLater) {
  DemoStepper stepper;
  ASSERT_TRUE(stepper.addDish(MenuChoice::Cafe, {"First", "", 1.0, false}).accepted);
  stepTo(stepper, 20);
  ASSERT_TRUE(stepper.addDish(MenuChoice::Cafe, {"Second", "", 1.0, false}).accepted);
  stepTo(stepper, 5);
  // An add cuts off whatever lies after the current position. "First" went in at 0, before
  // position 5, and stays; "Second" went in at 20 and goes.
  ASSERT_TRUE(stepper.addDish(MenuChoice::Cafe, {"Third", "", 1.0, false}).accepted);
  stepper.runToEnd();
  const std::string output(stepper.output());
  EXPECT_THAT(output, HasSubstr("First"));
  EXPECT_THAT(output, HasSubstr("Third"));
  EXPECT_THAT(output, ::testing::Not(HasSubstr("Second")));
}

TEST(DemoStepper, HistoryRoundTripsThroughText) {
  DemoStepper stepper(Layout::Tree);
  stepTo(stepper, 12);
  // The name and description hold ; and , which also separate records and parts in the history
  // text, as well as a percent sign, quotes and a letter outside ASCII. The price 0.1 has no exact
  // binary form, so it also tests that the number survives the trip.
  ASSERT_TRUE(
      stepper.addDish(MenuChoice::Pancakehouse, {"Crêpe; 50%, \"sweet\"", "a,b;c", 0.1, true})
          .accepted);
  stepTo(stepper, 30);
  // No layout is named here, so Tree has to come from the history.
  DemoStepper restored;
  std::string message;
  ASSERT_TRUE(restored.restore(stepper.history(), message)) << message;
  EXPECT_EQ(restored.layout(), Layout::Tree);
  EXPECT_EQ(restored.position(), 30U);
  EXPECT_EQ(restored.output(), stepper.output());
  EXPECT_EQ(restored.history(), stepper.history());
  restored.runToEnd();
  EXPECT_THAT(std::string(restored.output()),
              HasSubstr("   Crêpe; 50%, \"sweet\" - a,b;c (Vegetarian)    $0.1\n"));
}

class BadHistory : public ::testing::TestWithParam<const char*> {};

// A refused history must leave the stepper as it was; comparing history() before and after covers
// position and dishes at once. Stepping to 3 first makes a fall back to position 0 visible.
TEST_P(BadHistory, IsIgnoredWithAMessage) {
  DemoStepper stepper;
  stepTo(stepper, 3);
  const std::string before = stepper.history();
  std::string message;
  EXPECT_FALSE(stepper.restore(GetParam(), message));
  EXPECT_THAT(message, HasSubstr("starts anew"));
  EXPECT_EQ(stepper.history(), before);
}

// Some cases sit just past a limit. 18446744073709551617 is 2^64 + 1 and would become position 1
// if it wrapped in 64 bits; 14013cccccccccccd has 17 hex digits, one more than 64 bits hold; the
// dishes added at 5 and then at 1 run backwards. The index names each case, since the histories
// hold characters a test name may not.
INSTANTIATE_TEST_SUITE_P(
    DemoStepper, BadHistory,
    ::testing::Values("", "v2;components;0", "v1;menus;0", "v1;components;x", "v1;components;9999",
                      "v1;components;1;0,cafe,0,0,Soup", "v1;components;1;0,bar,0,0,Soup,",
                      "v1;components;1;0,cafe,zz,0,Soup,", "v1;components;1;0,cafe,0,0,So%2,",
                      "v1;components;1;5,cafe,0,0,A,;1,cafe,0,0,B,",
                      "v1;components;1;0,cafe,fff0000000000000,0,Soup,",
                      "v1;components;1;999,cafe,0,0,Soup,", "v1;components;18446744073709551617",
                      "v1;components;0;0,cafe,14013cccccccccccd,0,Soup,"),
    [](const ::testing::TestParamInfo<const char*>& info) {
      return "Case" + std::to_string(info.index);
    });

}  // namespace

namespace {

// The curve of a kind, as the page plots it.
std::vector<std::size_t> stepsOf(const std::string& kind) {
  // Keeps the step counts and drops the dish numbers, so the test below takes index i to mean i +
  // 1 dishes. An unknown kind gives an empty vector, which the size checks there catch before an
  // index is used.
  for (const CostCurve& curve : costCurves()) {
    if (curve.kind == kind) {
      std::vector<std::size_t> steps;
      for (const auto& [dishes, count] : curve.points) {
        steps.push_back(count);
      }
      return steps;
    }
  }
  return {};
}

TEST(CostCurves, AreTheIteratorsOwnCounts) {
  const std::vector<std::size_t> list = stepsOf("pancakehouse");
  const std::vector<std::size_t> array = stepsOf("cafe");
  const std::vector<std::size_t> table = stepsOf("diner");
  ASSERT_EQ(list.size(), kMostListDishes);
  ASSERT_EQ(array.size(), 20U);
  ASSERT_EQ(table.size(), 20U);
  for (std::size_t dishes = 1; dishes <= list.size(); ++dishes) {
    // Every call walks from the head again, so dish k costs k in hasNext() and k in next(), and
    // the final hasNext() costs n more. For 6 dishes that is 36 + 12 = 48, the count of the demo's
    // pancake house.
    EXPECT_EQ(list[dishes - 1], dishes * dishes + 2 * dishes) << dishes << " dishes in a list";
  }
  for (std::size_t dishes = 1; dishes <= array.size(); ++dishes) {
    EXPECT_EQ(array[dishes - 1], 2 * dishes + 1) << dishes << " dishes in the array";
    // Only a bound is checked, because the count depends on where the dishes land. Each of the 20
    // places is read at most once by hasNext() and once by next().
    EXPECT_LE(table[dishes - 1], 2U * 20U) << dishes << " dishes in the table";
  }
  EXPECT_THAT(stepsOf("dish"), ElementsAre(3));
}

class Prices : public ::testing::TestWithParam<std::pair<const char*, std::optional<double>>> {};

// The cases accept digits, with or without a point that has digits on both sides; a sign, a comma,
// an exponent, a leading space or a second point gives nullopt. Accepted values are compared
// exactly, so "4.95" must give the same double as the literal.
TEST_P(Prices, ReadByOneRule) { EXPECT_EQ(parsePrice(GetParam().first), GetParam().second); }

INSTANTIATE_TEST_SUITE_P(
    DemoStepper, Prices,
    ::testing::Values(std::make_pair("4", 4.0), std::make_pair("4.95", 4.95),
                      std::make_pair("0.5", 0.5), std::make_pair("3,5", std::nullopt),
                      std::make_pair("", std::nullopt), std::make_pair(".5", std::nullopt),
                      std::make_pair("5.", std::nullopt), std::make_pair("-1", std::nullopt),
                      std::make_pair("1e3", std::nullopt), std::make_pair(" 4", std::nullopt),
                      std::make_pair("4.9.5", std::nullopt)),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace

namespace {

// A kind of menu the page has never heard of: two dishes in a plain array, no view to draw it.
class TastingMenu : public Menu {
 public:
  TastingMenu() {
    courses_[0].setName("Amuse-bouche");
    courses_[1].setName("Sorbet");
  }

  // Each call starts a new pass over the same array. The iterator refers to the menu's own
  // courses, so the menu must outlive it.
  std::unique_ptr<MenuIterator> createIterator() override {
    return std::make_unique<CourseIterator>(courses_);
  }
  std::string_view className() const override { return "TastingMenu"; }

 private:
  class CourseIterator : public MenuIterator {
   public:
    explicit CourseIterator(std::array<MenuItem, 2>& courses) : courses_(courses) {}
    bool hasNext() override { return next_ < courses_.size(); }
    // Hands out a pointer into the menu's array, which keeps ownership, and moves on by one. At
    // the end it gives nullptr and stays put, so at() is not reached with an index of 2.
    MenuItem* next() override { return hasNext() ? &courses_.at(next_++) : nullptr; }

   private:
    std::array<MenuItem, 2>& courses_;
    std::size_t next_ = 0;
  };

  std::array<MenuItem, 2> courses_;
};

TEST(CallRecorder, RecordsAnyMenuThroughTheRealRun) {
  CallRecorder recorder([](std::size_t /*steps*/) {});
  auto tasting = std::make_unique<TastingMenu>();
  // Taken before the move, because tasting is empty afterwards and the lambda still has to reach
  // the real menu. The pointer holds only as long as the menu that was moved lives.
  TastingMenu* held = tasting.get();
  RecordingMenu recorded(std::move(tasting), recorder, [held] { return held->createIterator(); });
  // The same writeDemo runs twice, here into the recorder's stream and below into a string stream
  // with an unrecorded menu, so recording must not change a byte. finish() comes before the output
  // and the steps are read.
  writeDemo(recorder.out(), {&recorded});
  recorder.finish();

  std::ostringstream console;
  TastingMenu plain;
  writeDemo(console, {&plain});
  EXPECT_EQ(recorder.output(), console.str()) << "the recorded run writes what the console writes";

  std::vector<std::string> calls;
  for (const RecordedStep& step : recorder.steps()) {
    // Writes skip the component check and match none of the branches below, so calls holds only
    // what was asked of the menu and its iterator.
    if (step.kind != RecordedStep::Kind::Write) {
      EXPECT_EQ(step.component, recorded.index());
    }
    if (step.kind == RecordedStep::Kind::HasNext) {
      calls.push_back(step.result ? "hasNext:true" : "hasNext:false");
    } else if (step.kind == RecordedStep::Kind::Next) {
      // This run calls next() only after a hasNext() that gave true, so each Next step has a dish
      // to name.
      calls.push_back(std::string("next:") + step.item->getName());
    } else if (step.kind == RecordedStep::Kind::CreateIterator) {
      calls.push_back("createIterator");
    }
  }
  EXPECT_THAT(calls, ElementsAre("createIterator", "hasNext:true", "next:Amuse-bouche",
                                 "hasNext:true", "next:Sorbet", "hasNext:false"));
}

}  // namespace

namespace {

// The stepper at the first entry whose description holds text, from the start.
void stepToEntry(DemoStepper& stepper, const std::string& text) {
  // The search goes on from where the stepper stands and passes over the entry it stands on, so
  // repeating a call with the same text finds the next match. FAIL() leaves only this helper: the
  // calling test runs on, with the stepper at the end.
  while (stepper.step()) {
    if (stepper.lastEntry().description.find(text) != std::string::npos) {
      return;
    }
  }
  FAIL() << "no entry says " << text;
}

TEST(DemoStepperParts, MarkWhatEachCallReadAndWhatItHandedOut) {
  DemoStepper stepper;
  EXPECT_EQ(partOfKind(stepper.parts(), "pancakehouse").pass, PartView::Pass::NotYet);
  // The numbers in the text pin the moment: the first hasNext() and next() cost 1 each and the
  // second hasNext() walks two nodes, so the pass stands at 1 + 1 + 2 = 4.
  stepToEntry(stepper, "PancakehouseMenuIterator::hasNext(): true. Steps: 2; this pass: 4.");
  PartView pancakes = partOfKind(stepper.parts(), "pancakehouse");
  EXPECT_TRUE(pancakes.active);
  EXPECT_EQ(pancakes.pass, PartView::Pass::Open);
  EXPECT_THAT(pancakes.cellsRead, ElementsAre(0, 1)) << "walked from the head to node 1";
  EXPECT_EQ(pancakes.passSteps, 4U);
  EXPECT_EQ(pancakes.passCalls, 4U) << "createIterator, hasNext, next, hasNext";
  EXPECT_FALSE(partOfKind(stepper.parts(), "cafe").active);

  ASSERT_TRUE(stepper.step());  // next() hands out node 1
  pancakes = partOfKind(stepper.parts(), "pancakehouse");
  EXPECT_THAT(pancakes.cellsRead, ElementsAre(0, 1));
  EXPECT_EQ(pancakes.handedOut, std::optional<std::size_t>(1));
  ASSERT_TRUE(stepper.step());  // print() writes its line
  EXPECT_EQ(stepper.lastEntry().kind, EntryView::Kind::Write);
  pancakes = partOfKind(stepper.parts(), "pancakehouse");
  // A write is not a call on the part, so the part is no longer active, yet the last walk and the
  // dish handed out stay marked.
  EXPECT_FALSE(pancakes.active);
  EXPECT_THAT(pancakes.cellsRead, ElementsAre(0, 1)) << "the print shows the walk that found it";
  EXPECT_EQ(pancakes.handedOut, std::optional<std::size_t>(1));

  stepToEntry(stepper, "CafeMenuIterator::next(), which hands out \"Portabella Burger\"");
  const PartView cafe = partOfKind(stepper.parts(), "cafe");
  // The array is reached by index, so the third dish costs a single cell, 2, however many dishes
  // come before it.
  EXPECT_THAT(cafe.cellsRead, ElementsAre(2));
  EXPECT_TRUE(cafe.readsCount);
  EXPECT_EQ(partOfKind(stepper.parts(), "pancakehouse").pass, PartView::Pass::Done);

  stepToEntry(stepper, "DinerMenuIterator::hasNext()");
  // Places 0 to 2 are free, so the scan runs on to the first dish, in place 3. hasNext() does not
  // move the iterator, which is why next() repeats the scan; afterwards the search begins at 4,
  // which holds a dish and ends it after one read.
  EXPECT_THAT(partOfKind(stepper.parts(), "diner").cellsRead, ElementsAre(0, 1, 2, 3));
  ASSERT_TRUE(stepper.step());
  const PartView diner = partOfKind(stepper.parts(), "diner");
  EXPECT_THAT(diner.cellsRead, ElementsAre(0, 1, 2, 3)) << "next() scans again from place 0";
  EXPECT_EQ(diner.handedOut, std::optional<std::size_t>(3));
  stepToEntry(stepper, "DinerMenuIterator::hasNext()");
  EXPECT_THAT(partOfKind(stepper.parts(), "diner").cellsRead, ElementsAre(4))
      << "the next scan starts after the place handed out";
}

TEST(DemoStepperParts, TreeMarksTheRowOfTheDishAndItsIteratorsFrames) {
  DemoStepper stepper(Layout::Tree);
  const PartView before = stepper.parts().front();
  EXPECT_EQ(before.kind, "tree");
  EXPECT_TRUE(before.holdsChildren);
  EXPECT_TRUE(before.frames.empty());
  stepToEntry(stepper, "MenuGroupIterator::next(), which hands out \"Stack-O-3\"");
  const PartView tree = stepper.parts().front();
  EXPECT_EQ(tree.handedOut, std::optional<std::size_t>(1)) << "row 1 holds the pancake house";
  // Each pair is the row of a group and the child the pass is at, counted from 1, with the
  // outermost group first. Row 0 is All menus and row 2 is Lunch, so (0, 2) and (2, 1) together
  // lead to the cafe.
  EXPECT_THAT(tree.frames, ElementsAre(std::make_pair(0U, 1U)));
  // The same dish is marked in two numberings: row 1 of the tree, and node 0 of the list.
  EXPECT_EQ(partOfKind(stepper.parts(), "pancakehouse").handedOut, std::optional<std::size_t>(0));
  stepToEntry(stepper, "CafeMenuIterator::hasNext()");
  EXPECT_THAT(stepper.parts().front().frames,
              ElementsAre(std::make_pair(0U, 2U), std::make_pair(2U, 1U)))
      << "inside All menus at its child 2, and inside Lunch at its child 1";
  stepper.runToEnd();
  EXPECT_EQ(stepper.parts().front().pass, PartView::Pass::Done);
  EXPECT_TRUE(stepper.parts().front().frames.empty());
}

TEST(DemoStepperParts, DrawingsChangeOnlyWithTheDishesAdded) {
  DemoStepper stepper;
  const PartView pancakes = partOfKind(stepper.parts(), "pancakehouse");
  EXPECT_EQ(pancakes.version, 0U);
  EXPECT_EQ(stepper.cells(pancakes.component).size(), 6U);
  ASSERT_TRUE(stepper.addDish(MenuChoice::Pancakehouse, {"Waffle", "", 3.0, true}).accepted);
  ASSERT_TRUE(stepper.addDish(MenuChoice::Diner, {"Dosa", "", 2.0, false}).accepted);
  const std::vector<PartView> parts = stepper.parts();
  // version follows the dishes added to that one menu: the two adds give 1, 0 and 1, and stepping
  // back over them brings it down again.
  EXPECT_EQ(partOfKind(parts, "pancakehouse").version, 1U);
  EXPECT_EQ(partOfKind(parts, "cafe").version, 0U);
  EXPECT_EQ(partOfKind(parts, "diner").version, 1U);
  const std::vector<StorageCell> nodes = stepper.cells(pancakes.component);
  // The list has one node for each dish, so its cells grow from 6 to 7, whereas the cafe shows its
  // free places too.
  ASSERT_EQ(nodes.size(), 7U);
  EXPECT_EQ(nodes.back().name, "Waffle");
  EXPECT_TRUE(nodes.back().occupied);
  EXPECT_EQ(partOfKind(parts, "pancakehouse").describe, "PancakehouseMenu: 7 dishes");
  ASSERT_TRUE(stepper.back());
  ASSERT_TRUE(stepper.back());
  EXPECT_EQ(stepper.cells(pancakes.component).size(), 6U);
  EXPECT_EQ(partOfKind(stepper.parts(), "pancakehouse").version, 0U);

  DemoStepper tree(Layout::Tree);
  ASSERT_TRUE(tree.addDish(MenuChoice::Cafe, {"Pea Soup", "", 3.5, true}).accepted);
  const std::vector<StorageCell> rows = tree.cells(tree.parts().front().component);
  ASSERT_GE(rows.size(), 3U);
  EXPECT_EQ(rows[3].name, "|   |-- CafeMenu: 7 dishes") << "the outline as it stands";
}

TEST(DemoStepperParts, EntriesSayWhatWasWritten) {
  DemoStepper stepper;
  ASSERT_TRUE(stepper.step());
  EntryView entry = stepper.lastEntry();
  EXPECT_EQ(entry.kind, EntryView::Kind::Write);
  EXPECT_EQ(entry.description, "The run writes 3 lines.");
  // text holds a name here, not the lines that were written.
  EXPECT_EQ(entry.text, "kRequest") << "the banner and the request go out with the first flush";
  ASSERT_TRUE(stepper.step());
  EXPECT_EQ(stepper.lastEntry().description, "The run writes 1 line.");
  EXPECT_EQ(stepper.lastEntry().text, "kRequest") << "the request's second line end";
  stepToEntry(stepper, "Waiter::printMenu writes");
  EXPECT_EQ(stepper.lastEntry().description, "Waiter::printMenu writes 2 lines.");
  stepper.runToEnd();
  EXPECT_EQ(stepper.lastEntry().text, "kPrompt");
}

class HistoryRefusal : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

// Each pair is a history and a piece of the message it must cause. The cases with a bad dish ask
// for position 0, so the position cannot be what is refused.
TEST_P(HistoryRefusal, SaysWhy) {
  DemoStepper stepper;
  std::string message;
  ASSERT_FALSE(stepper.restore(GetParam().first, message));
  EXPECT_THAT(message, HasSubstr(GetParam().second));
}

INSTANTIATE_TEST_SUITE_P(
    DemoStepper, HistoryRefusal,
    ::testing::Values(
        std::make_pair("v2;components;0", "it does not begin with v1"),
        std::make_pair("v1;menus;0", "no layout called \"menus\""),
        std::make_pair("v1;components;x", "its position is not a number"),
        std::make_pair("v1;components;0;0,cafe,0,0,Soup", "dish 1 has not six parts"),
        std::make_pair("v1;components;0;0,bar,0,0,Soup,", "dish 1 cannot be read"),
        std::make_pair("v1;components;0;0,cafe,fff0000000000000,0,Soup,", "finite number"),
        std::make_pair("v1;components;999", "its position lies past the end of the run"),
        std::make_pair("v1;components;0;999,cafe,0,0,Soup,", "added past the end of the run")),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(CallRecorder, NumbersEachPassAndNamesTheDishAPrintFollows) {
  CallRecorder recorder([](std::size_t /*steps*/) {});
  auto dish = std::make_unique<MenuItem>();
  dish->setName("Soup");
  MenuItem* held = dish.get();
  RecordingMenu recorded(std::move(dish), recorder, [held] { return held->createIterator(); });
  // A lone dish serves as a menu whose iterator hands it out once, so a pass makes four calls and
  // two passes give four 1s and four 2s.
  for (int pass = 1; pass <= 2; ++pass) {
    const std::unique_ptr<MenuIterator> iterator = recorded.createIterator();
    while (iterator->hasNext()) {
      // Printing into the recorder's stream places the write between this next() and the following
      // hasNext(), so it can be tied to the dish.
      iterator->next()->print(recorder.out());
    }
  }
  recorder.finish();
  std::vector<std::size_t> passes;
  std::vector<std::string> printed;
  for (const RecordedStep& step : recorder.steps()) {
    if (step.kind == RecordedStep::Kind::Write) {
      printed.emplace_back(step.item != nullptr ? step.item->getName() : "nothing");
    } else {
      passes.push_back(step.pass);
    }
  }
  EXPECT_THAT(passes, ElementsAre(1, 1, 1, 1, 2, 2, 2, 2))
      << "createIterator, hasNext, next, hasNext";
  EXPECT_THAT(printed, ElementsAre("Soup", "Soup")) << "each line follows the next() that gave it";
}

}  // namespace
