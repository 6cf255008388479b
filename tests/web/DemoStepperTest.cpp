/*
 * Steps a demo run forward and back through a stepper, adds dishes on the way, and checks that the
 * output, the storage cells and the saved text agree at each place. A position counts entries, and
 * an entry is either a recorded call or an added dish, so an add moves the stepper on by one. Most
 * cases go to a fixed position, act there and then run on, because an add takes effect where the
 * stepper stands. The last cases hand restore() text it must refuse, and check the reason and that
 * the stepper has not moved.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "tests/web/StepperSupport.h"
#include "web/page/DemoStepper.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The first string is the output where the stepper already stands, so a run with three steps left
// gives four strings. Each is copied, so later steps cannot change what was collected.
std::vector<std::string> outputsToTheEnd(DemoStepper& stepper) {
  std::vector<std::string> outputs{std::string(stepper.output())};
  while (stepper.forward()) {
    outputs.emplace_back(stepper.output());
  }
  return outputs;
}

// Each entry from where the stepper stands to the end, as the functions it ran.
std::vector<std::string> functionsToTheEnd(DemoStepper& stepper) {
  std::vector<std::string> functions;
  while (stepper.forward()) {
    const EntryFacts entry = stepper.lastEntry();
    // An added dish has no call frames, so it is told by the word "add"; a call is told by its
    // last frame. HistoryNeverRewritesItself looks for that word.
    functions.push_back(entry.frames.empty() ? "add" : entry.frames.back().function);
  }
  return functions;
}

TEST(DemoStepper, ListingIsTheConsoleDemosOutput) {
  DemoStepper stepper(Layout::Components);
  stepper.runToEnd();
  EXPECT_TRUE(sameLines(stepper.output(), fileText("tests/expected_output.txt")));
}

TEST(DemoStepper, TreeListingIsMenuTreesOutput) {
  DemoStepper stepper(Layout::Tree);
  stepper.runToEnd();
  EXPECT_TRUE(sameLines(stepper.output(), fileText("tests/expected_tree_output.txt")));
}

TEST(DemoStepper, BackAndForwardShowTheSameStates) {
  DemoStepper stepper;
  const std::vector<std::string> outputs = outputsToTheEnd(stepper);
  // The test of the loop lowers position before the body sees it. With four outputs the body gets
  // 2, 1 and 0: the last output is skipped because the stepper already stands there.
  for (std::size_t position = outputs.size() - 1; position-- > 0;) {
    ASSERT_TRUE(stepper.back());
    ASSERT_EQ(stepper.output(), outputs[position]) << "after stepping back to " << position;
  }
  // One step back for each step forward has been taken, so the stepper is at its start and back()
  // must say so. The next line then collects the whole run again from there.
  EXPECT_FALSE(stepper.back());
  EXPECT_EQ(outputsToTheEnd(stepper), outputs);
}

TEST(DemoStepper, DishAddedDuringAPassIsListedInIt) {
  DemoStepper stepper;
  // Stops just after the cafe's iterator has handed out this dish, so the add below lands in the
  // middle of a pass over the cafe.
  forwardToHandOut(stepper, "CafeMenuIterator::next", "Double Burger Basket");
  const AddAttempt added = stepper.addDish("cafe", {"Pea Soup", "Green peas", 3.5, true});
  ASSERT_TRUE(added.accepted()) << added.refusal;
  // The cafe's own six dishes fill cells 0 to 5, so the new dish goes to cell 6. The assertion
  // above must come first, as facts is read through here.
  EXPECT_EQ(added.facts->outcome.cell, std::optional<std::size_t>(6));
  stepper.runToEnd();
  // Both lines are in one substring, so the new dish must come directly after the cafe's last one,
  // not just somewhere in the output.
  EXPECT_THAT(std::string(stepper.output()),
              HasSubstr("Steak Sandwich - Grilled rib-eye sandwich, salad, and fries    $6.95\n"
                        "   Pea Soup - Green peas (Vegetarian)    $3.5\n"));
}

TEST(DemoStepper, HistoryNeverRewritesItself) {
  DemoStepper stepper;
  moveTo(stepper, 56);
  const std::size_t cafeDishesBefore = stepper.cells(partOfKind(stepper, "cafe").component).size();
  // The two adds are entries of their own and take the stepper from 56 to 58; moving to 70 then
  // leaves both behind it.
  ASSERT_TRUE(stepper.addDish("cafe", {"Pea Soup", "", 3.5, false}).accepted());
  ASSERT_TRUE(stepper.addDish("diner", {"Dosa", "", 2.0, false}).accepted());
  moveTo(stepper, 70);
  DemoStepper copy;
  std::string why;
  // The text is taken at 70, before the stepper goes back, so the copy holds both adds and starts
  // from 70 too.
  ASSERT_TRUE(copy.restore(stepper.history(), why)) << why;

  moveTo(stepper, 41);
  const PartState cafe = partOfKind(stepper, "cafe");
  EXPECT_EQ(stepper.cells(cafe.component).size(), cafeDishesBefore);
  EXPECT_FALSE(stepper.cells(cafe.component)[6].occupied) << "Pea Soup was added only at 56";
  EXPECT_EQ(cafe.describe, "CafeMenu: 6 dishes") << "the cafe as it stood at 41";
  // Running on from 41 passes 56 again, so the list holds the two adds as well as the calls. The
  // copy is brought to 41 as well before its list is compared.
  const std::vector<std::string> again = functionsToTheEnd(stepper);
  moveTo(copy, 41);
  EXPECT_EQ(functionsToTheEnd(copy), again) << "the same history gives the same calls";
  EXPECT_THAT(again, ::testing::Contains("add")) << "the two dishes added at 56";
}

TEST(DemoStepper, BackUndoesAnAddThenForwardRedoesIt) {
  DemoStepper stepper;
  moveTo(stepper, 10);
  // Kept to compare after the add has been made and undone: stepping back must show this same
  // function as the last entry again.
  const RecordedEvent* callBefore = stepper.lastEntry().event;
  ASSERT_TRUE(stepper.addDish("diner", {"Dosa", "", 2.0, false}).accepted());
  // The add itself moves the stepper from 10 to 11, with no call of forward().
  EXPECT_EQ(stepper.position(), 11U);
  EXPECT_EQ(stepper.lastEntry().kind, EntryFacts::Kind::Add);
  ASSERT_TRUE(stepper.back());
  EXPECT_EQ(stepper.lastEntry().event->function, callBefore->function);
  for (const StorageCell& cell : stepper.cells(partOfKind(stepper, "diner").component)) {
    EXPECT_NE(cell.name, "Dosa");
  }
  ASSERT_TRUE(stepper.forward());
  EXPECT_EQ(stepper.lastEntry().kind, EntryFacts::Kind::Add) << "Forward redoes the add";
}

TEST(DemoStepper, AddAfterBackDropsTheDishesAddedLater) {
  DemoStepper stepper;
  ASSERT_TRUE(stepper.addDish("cafe", {"First", "", 1.0, false}).accepted());
  // "First" was added at 0 and "Second" is added at 20. Going back to 5 passes the second but not
  // the first, so adding "Third" there drops only "Second".
  moveTo(stepper, 20);
  ASSERT_TRUE(stepper.addDish("cafe", {"Second", "", 1.0, false}).accepted());
  moveTo(stepper, 5);
  ASSERT_TRUE(stepper.addDish("cafe", {"Third", "", 1.0, false}).accepted());
  stepper.runToEnd();
  const std::string output(stepper.output());
  EXPECT_THAT(output, HasSubstr("First"));
  EXPECT_THAT(output, HasSubstr("Third"));
  EXPECT_THAT(output, ::testing::Not(HasSubstr("Second")));
}

TEST(DemoStepper, RefusedDishChangesNothing) {
  DemoStepper stepper;
  moveTo(stepper, 7);
  const std::string before = stepper.history();
  // A name of 64 bytes is one over the limit of 63.
  const AddAttempt tooLong = stepper.addDish("cafe", {std::string(64, 'x'), "", 1.0, false});
  EXPECT_THAT(tooLong.refusal, HasSubstr("63 bytes"));
  // Fourteen more dishes join the cafe's own six, which makes twenty. The next one is refused for
  // want of room, not for its text.
  for (int dish = 0; dish < 14; ++dish) {
    ASSERT_TRUE(stepper.addDish("cafe", {"Soup", "", 1.0, false}).accepted()) << dish;
  }
  const std::string full = stepper.history();
  const AddAttempt oneTooMany = stepper.addDish("cafe", {"Stew", "", 1.0, false});
  // This refusal comes with facts, so the presence of facts does not mean that a dish was taken;
  // accepted() tells that.
  ASSERT_TRUE(oneTooMany.facts);
  EXPECT_FALSE(oneTooMany.accepted());
  EXPECT_EQ(stepper.history(), full);
  // Shows that accepted dishes do change the text, without which the comparison above would prove
  // little.
  EXPECT_NE(before, full);
  EXPECT_FALSE(stepper.addDish("dish", {"Soup", "", 1.0, false}).accepted())
      << "the form adds to no lone dish";
}

TEST(DemoStepper, HistoryRoundTripsThroughText) {
  DemoStepper stepper(Layout::Tree);
  moveTo(stepper, 12);
  // The name and description hold the semicolon, comma and percent sign that the text itself uses
  // as marks, so the dish survives only if they are encoded.
  ASSERT_TRUE(
      stepper.addDish("pancakehouse", {"Crêpe; 50%, \"sweet\"", "a,b;c", 0.1, true}).accepted());
  moveTo(stepper, 30);
  // Starts in the default layout and at position 0, so the layout and the position checked below
  // must both come from the text.
  DemoStepper restored;
  std::string why;
  ASSERT_TRUE(restored.restore(stepper.history(), why)) << why;
  EXPECT_EQ(restored.layout(), Layout::Tree);
  EXPECT_EQ(restored.position(), 30U);
  EXPECT_EQ(restored.output(), stepper.output());
  EXPECT_EQ(restored.history(), stepper.history());
  restored.runToEnd();
  EXPECT_THAT(std::string(restored.output()),
              HasSubstr("   Crêpe; 50%, \"sweet\" - a,b;c (Vegetarian)    $0.1\n"));
}

// What restore() says of text that is no history it can take, and that it keeps where it stood.
struct Refusal {
  // Becomes the last part of the test's name, where GoogleTest takes only letters, digits and
  // underscores, and each must differ from the rest.
  const char* label;
  const char* text;
  const char* why;
};

class HistoryRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(HistoryRefusal, SaysWhyAndKeepsItsPlace) {
  DemoStepper stepper;
  // Moves off the start first, so that a refused restore() which reset the stepper would show in
  // its history.
  moveTo(stepper, 3);
  const std::string before = stepper.history();
  std::string why;
  EXPECT_FALSE(stepper.restore(GetParam().text, why));
  EXPECT_THAT(why, HasSubstr(GetParam().why));
  EXPECT_EQ(stepper.history(), before);
}

// Two cases guard against numbers that wrap. 18446744073709551617 is 2^64 + 1 and would become
// position 1, and the price of 17 hexadecimal digits would become 4.95 if its first digit were
// lost. In the infinite price the exponent bits are all set and the fraction is zero. Places may
// not go down from one dish to the next, hence the refusal of 5 followed by 1.
INSTANTIATE_TEST_SUITE_P(
    DemoStepper, HistoryRefusal,
    ::testing::Values(
        Refusal{"Empty", "", "it does not begin with v1"},
        Refusal{"OtherVersion", "v2;components;0", "it does not begin with v1"},
        Refusal{"NoSuchLayout", "v1;menus;0", "no layout called \"menus\""},
        Refusal{"PositionNotANumber", "v1;components;x", "its position is not a number"},
        Refusal{"PositionPastTheEnd", "v1;components;9999", "its position lies past the end"},
        Refusal{"PositionOver64Bits", "v1;components;18446744073709551617",
                "its position is not a number"},
        Refusal{"DishOfFiveParts", "v1;components;1;0,cafe,0,0,Soup", "dish 1 has not six parts"},
        Refusal{"NoSuchKind", "v1;components;1;0,bar,0,0,Soup,", "dish 1 cannot be read"},
        Refusal{"KindTheFormCannotAddTo", "v1;components;1;0,dish,0,0,Soup,",
                "dish 1 cannot be read"},
        Refusal{"PriceNotHex", "v1;components;1;0,cafe,zz,0,Soup,", "dish 1 cannot be read"},
        Refusal{"BrokenPercent", "v1;components;1;0,cafe,0,0,So%2,", "dish 1 cannot be read"},
        Refusal{"DishesOutOfOrder", "v1;components;1;5,cafe,0,0,A,;1,cafe,0,0,B,",
                "dish 2 cannot be read"},
        Refusal{"PriceInfinite", "v1;components;1;0,cafe,fff0000000000000,0,Soup,",
                "finite number"},
        Refusal{"PriceOver64Bits", "v1;components;0;0,cafe,14013cccccccccccd,0,Soup,",
                "dish 1 cannot be read"},
        Refusal{"DishPastTheEnd", "v1;components;1;999,cafe,0,0,Soup,",
                "added past the end of the run"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return info.param.label; });

}  // namespace
