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

std::string fileText(const std::string& name) {
  std::ifstream file(std::string(MENU_SOURCE_DIR) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// What the stepper shows after each entry from where it stands to the end.
std::vector<std::string> outputsToTheEnd(DemoStepper& stepper) {
  std::vector<std::string> outputs{std::string(stepper.output())};
  while (stepper.step()) {
    outputs.emplace_back(stepper.output());
  }
  return outputs;
}

std::vector<std::string> descriptionsToTheEnd(DemoStepper& stepper) {
  std::vector<std::string> descriptions;
  while (stepper.step()) {
    descriptions.push_back(stepper.lastEntry().description);
  }
  return descriptions;
}

PartView partOfKind(const std::vector<PartView>& parts, const std::string& kind) {
  for (const PartView& part : parts) {
    if (part.kind == kind) {
      return part;
    }
  }
  throw std::logic_error("no part of kind " + kind);
}

void stepTo(DemoStepper& stepper, std::size_t position) {
  while (stepper.position() < position && stepper.step()) {
  }
  while (stepper.position() > position && stepper.back()) {
  }
}

TEST(DemoStepper, ListingIsTheConsoleDemosOutput) {
  DemoStepper stepper(Layout::Components);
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
  for (std::size_t position = outputs.size() - 1; position-- > 0;) {
    ASSERT_TRUE(stepper.back());
    ASSERT_EQ(stepper.output(), outputs[position]) << "after stepping back to " << position;
  }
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
  for (int call = 1; call <= 6 && stepper.step(); ++call) {
    frames.push_back(stepper.lastEntry().frames.back());
  }
  EXPECT_THAT(frames, ElementsAre("writeDemo", "writeDemo", "PancakehouseMenu::createIterator",
                                  "Waiter::printMenu", "PancakehouseMenuIterator::hasNext",
                                  "PancakehouseMenuIterator::next"));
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
    if (stepper.lastEntry().kind == EntryView::Kind::Call) {
      stacks.push_back(stepper.lastEntry().frames);
    }
  }
  ASSERT_GE(stacks.size(), 3U);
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
  stepTo(stepper, 56);
  const std::size_t cafeDishesBefore =
      stepper.cells(partOfKind(stepper.parts(), "cafe").component).size();
  ASSERT_TRUE(stepper.addDish(MenuChoice::Cafe, {"Pea Soup", "", 3.5, false}).accepted);
  ASSERT_TRUE(stepper.addDish(MenuChoice::Diner, {"Dosa", "", 2.0, false}).accepted);
  stepTo(stepper, 70);
  std::vector<std::string> after;
  DemoStepper copy;
  ASSERT_TRUE([&] {
    std::string message;
    return copy.restore(stepper.history(), message);
  }());

  stepTo(stepper, 41);
  const PartView cafe = partOfKind(stepper.parts(), "cafe");
  EXPECT_EQ(stepper.cells(cafe.component).size(), cafeDishesBefore);
  EXPECT_FALSE(stepper.cells(cafe.component)[6].occupied) << "Pea Soup was added only at 56";
  EXPECT_EQ(cafe.describe, "CafeMenu: 6 dishes") << "the cafe as it stood at 41";
  const std::vector<std::string> again = descriptionsToTheEnd(stepper);
  stepTo(copy, 41);
  EXPECT_EQ(descriptionsToTheEnd(copy), again) << "the same history gives the same calls";
  EXPECT_THAT(again, ::testing::Contains(HasSubstr("Pea Soup")));
}

TEST(DemoStepper, BackUndoesAnAddThenTheCallBeforeIt) {
  DemoStepper stepper;
  stepTo(stepper, 10);
  const std::string callBefore = stepper.lastEntry().description;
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
  ASSERT_TRUE(
      stepper.addDish(MenuChoice::Pancakehouse, {"Crêpe; 50%, \"sweet\"", "a,b;c", 0.1, true})
          .accepted);
  stepTo(stepper, 30);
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

TEST_P(BadHistory, IsIgnoredWithAMessage) {
  DemoStepper stepper;
  stepTo(stepper, 3);
  const std::string before = stepper.history();
  std::string message;
  EXPECT_FALSE(stepper.restore(GetParam(), message));
  EXPECT_THAT(message, HasSubstr("starts anew"));
  EXPECT_EQ(stepper.history(), before);
}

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
    EXPECT_EQ(list[dishes - 1], dishes * dishes + 2 * dishes) << dishes << " dishes in a list";
  }
  for (std::size_t dishes = 1; dishes <= array.size(); ++dishes) {
    EXPECT_EQ(array[dishes - 1], 2 * dishes + 1) << dishes << " dishes in the array";
    EXPECT_LE(table[dishes - 1], 2U * 20U) << dishes << " dishes in the table";
  }
  EXPECT_THAT(stepsOf("dish"), ElementsAre(3));
}

class Prices : public ::testing::TestWithParam<std::pair<const char*, std::optional<double>>> {};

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

  std::unique_ptr<MenuIterator> createIterator() override {
    return std::make_unique<CourseIterator>(courses_);
  }
  std::string_view className() const override { return "TastingMenu"; }

 private:
  class CourseIterator : public MenuIterator {
   public:
    explicit CourseIterator(std::array<MenuItem, 2>& courses) : courses_(courses) {}
    bool hasNext() override { return next_ < courses_.size(); }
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
  TastingMenu* held = tasting.get();
  RecordingMenu recorded(std::move(tasting), recorder, [held] { return held->createIterator(); });
  writeDemo(recorder.out(), {&recorded});
  recorder.finish();

  std::ostringstream console;
  TastingMenu plain;
  writeDemo(console, {&plain});
  EXPECT_EQ(recorder.output(), console.str()) << "the recorded run writes what the console writes";

  std::vector<std::string> calls;
  for (const RecordedStep& step : recorder.steps()) {
    if (step.kind != RecordedStep::Kind::Write) {
      EXPECT_EQ(step.component, recorded.index());
    }
    if (step.kind == RecordedStep::Kind::HasNext) {
      calls.push_back(step.result ? "hasNext:true" : "hasNext:false");
    } else if (step.kind == RecordedStep::Kind::Next) {
      calls.push_back(std::string("next:") + step.item->getName());
    } else if (step.kind == RecordedStep::Kind::CreateIterator) {
      calls.push_back("createIterator");
    }
  }
  EXPECT_THAT(calls, ElementsAre("createIterator", "hasNext:true", "next:Amuse-bouche",
                                 "hasNext:true", "next:Sorbet", "hasNext:false"));
}

}  // namespace
