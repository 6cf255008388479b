/*
 * Checks that a history can be stepped in both directions, take new dishes at the point where it
 * stands, and be written to text and read back. A position counts entries, and an added dish is an
 * entry like a call or a write, so positions after it shift by one. Many tests move to a fixed
 * position, change something, then replay to the end and compare the output. The table at the end
 * lists texts that restore() must refuse without moving the history.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "tests/web/HistorySupport.h"
#include "web/page/RunHistory.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The first output is the one at the starting position, so from 0 the output at index i is the one
// after i steps. Each is copied into a string, as the history moves on.
std::vector<std::string> outputsToTheEnd(RunHistory& history) {
  std::vector<std::string> outputs{std::string(history.output())};
  while (history.forward()) {
    outputs.emplace_back(history.output());
  }
  return outputs;
}

// Each entry from where the history stands to the end, as the functions it ran.
std::vector<std::string> functionsToTheEnd(RunHistory& history) {
  std::vector<std::string> functions;
  while (history.forward()) {
    const EntryFacts entry = history.lastEntry();
    // An addition has no frames and is written as "add"; for other entries the last frame is the
    // innermost function.
    functions.push_back(entry.frames.empty() ? "add" : entry.frames.back().function);
  }
  return functions;
}

TEST(RunHistory, ListingIsTheConsoleDemosOutput) {
  RunHistory history(Layout::Components);
  history.runToEnd();
  EXPECT_TRUE(sameLines(history.output(), fileText("tests/expected_output.txt")));
}

TEST(RunHistory, TreeListingIsMenuTreesOutput) {
  RunHistory history(Layout::Tree);
  history.runToEnd();
  EXPECT_TRUE(sameLines(history.output(), fileText("tests/expected_tree_output.txt")));
}

TEST(RunHistory, BackAndForwardShowTheSameStates) {
  RunHistory history;
  const std::vector<std::string> outputs = outputsToTheEnd(history);
  // The decrement in the condition makes the body start one below the end: with four outputs it
  // sees 2, 1 and 0, the positions that three steps back reach.
  for (std::size_t position = outputs.size() - 1; position-- > 0;) {
    ASSERT_TRUE(history.back());
    ASSERT_EQ(history.output(), outputs[position]) << "after stepping back to " << position;
  }
  EXPECT_FALSE(history.back());
  // Played again after going all the way back, the run must give the same outputs, so stepping
  // back has lost nothing.
  EXPECT_EQ(outputsToTheEnd(history), outputs);
}

TEST(RunHistory, DishAddedDuringAPassIsListedInIt) {
  RunHistory history;
  // Leaves the cafe's pass open with its first dish just handed out, so the soup is added in the
  // middle of it.
  forwardToHandOut(history, "CafeMenuIterator::next", "Double Burger Basket");
  const AddAttempt added = history.addDish("cafe", {"Pea Soup", "Green peas", 3.5, true});
  ASSERT_TRUE(added.accepted()) << added.refusal;
  // The cafe's six dishes fill places 0 to 5, so the new one goes to 6.
  EXPECT_EQ(added.facts->outcome.cell, std::optional<std::size_t>(6));
  history.runToEnd();
  // The cafe's iterator reads the count at every call, so it meets the soup after the steak
  // sandwich, which had been the last dish.
  EXPECT_THAT(std::string(history.output()),
              HasSubstr("Steak Sandwich - Grilled rib-eye sandwich, salad, and fries    $6.95\n"
                        "   Pea Soup - Green peas (Vegetarian)    $3.5\n"));
}

TEST(RunHistory, HistoryNeverRewritesItself) {
  RunHistory history;
  moveTo(history, 56);
  // The cafe's cells are its places, so their number is the same before and after an addition. The
  // place at index 6 is what shows whether the soup is there.
  const std::size_t cafeDishesBefore = history.cells(partOfKind(history, "cafe").component).size();
  ASSERT_TRUE(history.addDish("cafe", {"Pea Soup", "", 3.5, false}).accepted());
  ASSERT_TRUE(history.addDish("diner", {"Dosa", "", 2.0, false}).accepted());
  moveTo(history, 70);
  // The copy is built from text alone, taken at 70 with both additions behind it, and must then
  // behave as the history itself does.
  RunHistory copy;
  std::string why;
  ASSERT_TRUE(copy.restore(history.history(), why)) << why;

  // 41 lies before both additions, so they are ahead again while the cafe is drawn as it was.
  moveTo(history, 41);
  const PartState cafe = partOfKind(history, "cafe");
  EXPECT_EQ(history.cells(cafe.component).size(), cafeDishesBefore);
  EXPECT_FALSE(history.cells(cafe.component)[6].occupied) << "Pea Soup was added only at 56";
  EXPECT_EQ(cafe.describe, "CafeMenu: 6 dishes") << "the cafe as it stood at 41";
  const std::vector<std::string> again = functionsToTheEnd(history);
  moveTo(copy, 41);
  EXPECT_EQ(functionsToTheEnd(copy), again) << "the same history gives the same calls";
  EXPECT_THAT(again, ::testing::Contains("add")) << "the two dishes added at 56";
}

TEST(RunHistory, BackUndoesAnAddThenForwardRedoesIt) {
  RunHistory history;
  moveTo(history, 10);
  // Copied: an entry's event lives only as long as the history stays as it is.
  const std::string functionBefore = history.lastEntry().event->function;
  ASSERT_TRUE(history.addDish("diner", {"Dosa", "", 2.0, false}).accepted());
  // The addition is an entry of its own and the history stands after it, so 10 becomes 11.
  EXPECT_EQ(history.position(), 11U);
  EXPECT_EQ(history.lastEntry().kind, EntryFacts::Kind::Add);
  ASSERT_TRUE(history.back());
  EXPECT_EQ(history.lastEntry().event->function, functionBefore);
  for (const StorageCell& cell : history.cells(partOfKind(history, "diner").component)) {
    EXPECT_NE(cell.name, "Dosa");
  }
  ASSERT_TRUE(history.forward());
  EXPECT_EQ(history.lastEntry().kind, EntryFacts::Kind::Add) << "Forward redoes the add";
}

TEST(RunHistory, AddAfterBackDropsTheDishesAddedLater) {
  RunHistory history;
  ASSERT_TRUE(history.addDish("cafe", {"First", "", 1.0, false}).accepted());
  moveTo(history, 20);
  ASSERT_TRUE(history.addDish("cafe", {"Second", "", 1.0, false}).accepted());
  // At 5 the first dish is behind and the second, added at 20, is ahead. Adding a third here
  // starts a new future, which keeps the first and drops the second.
  moveTo(history, 5);
  ASSERT_TRUE(history.addDish("cafe", {"Third", "", 1.0, false}).accepted());
  history.runToEnd();
  const std::string output(history.output());
  EXPECT_THAT(output, HasSubstr("First"));
  EXPECT_THAT(output, HasSubstr("Third"));
  EXPECT_THAT(output, ::testing::Not(HasSubstr("Second")));
}

TEST(RunHistory, RefusedDishChangesNothing) {
  RunHistory history;
  moveTo(history, 7);
  const std::string before = history.history();
  // 64 bytes is one more than a name may have.
  const AddAttempt tooLong = history.addDish("cafe", {std::string(64, 'x'), "", 1.0, false});
  EXPECT_THAT(tooLong.refusal, HasSubstr("63 bytes"));
  // Fourteen dishes on top of the demo's six fill the cafe's 20 places.
  for (int dish = 0; dish < 14; ++dish) {
    ASSERT_TRUE(history.addDish("cafe", {"Soup", "", 1.0, false}).accepted()) << dish;
  }
  const std::string full = history.history();
  const AddAttempt oneTooMany = history.addDish("cafe", {"Stew", "", 1.0, false});
  // A full menu's refusal still has facts to tell about, so having facts does not mean that the
  // dish was accepted; accepted() is the test for that.
  ASSERT_TRUE(oneTooMany.facts);
  EXPECT_FALSE(oneTooMany.accepted());
  // The refused dish leaves no trace in the text, neither as a dish nor as a moved position.
  EXPECT_EQ(history.history(), full);
  EXPECT_NE(before, full);
  EXPECT_FALSE(history.addDish("dish", {"Soup", "", 1.0, false}).accepted())
      << "the form adds to no lone dish";
}

TEST(RunHistory, HistoryRoundTripsThroughText) {
  RunHistory history(Layout::Tree);
  moveTo(history, 12);
  // The name and description hold the semicolon, comma and percent sign that the text itself uses,
  // so they survive only if escaped. The price 0.1 has no exact binary form and would show any
  // rounding on the way.
  ASSERT_TRUE(
      history.addDish("pancakehouse", {"Crêpe; 50%, \"sweet\"", "a,b;c", 0.1, true}).accepted());
  moveTo(history, 30);
  RunHistory restored;
  std::string why;
  ASSERT_TRUE(restored.restore(history.history(), why)) << why;
  EXPECT_EQ(restored.layout(), Layout::Tree);
  EXPECT_EQ(restored.position(), 30U);
  EXPECT_EQ(restored.output(), history.output());
  EXPECT_EQ(restored.history(), history.history());
  restored.runToEnd();
  EXPECT_THAT(std::string(restored.output()),
              HasSubstr("   Crêpe; 50%, \"sweet\" - a,b;c (Vegetarian)    $0.1\n"));
}

TEST(RunHistory, ListAgainKeepsTheDishesBeforeThePointAndAddsThemFirst) {
  RunHistory history;
  moveTo(history, 5);
  ASSERT_TRUE(history.addDish("cafe", {"Kept", "", 1.0, false}).accepted());
  moveTo(history, 9);
  ASSERT_TRUE(history.addDish("cafe", {"Dropped", "", 1.0, false}).accepted());
  ASSERT_TRUE(history.back()) << "back over the second add";
  // Stepping back over an addition does not remove it: both dishes still count until the history
  // is restarted or changed.
  EXPECT_EQ(history.dishesAdded(), 2U);
  // Restarting keeps the dishes behind the position, here the first, and moves them to the start
  // of the new run.
  history.restart();
  EXPECT_EQ(history.dishesAdded(), 1U);
  EXPECT_EQ(history.position(), 1U) << "the new run stands after its add";
  EXPECT_EQ(history.lastEntry().kind, EntryFacts::Kind::Add);
  // The 18 characters cover the version, the layout, position 1 and the first dish's point, which
  // has gone from 5 to 0.
  EXPECT_EQ(history.history().substr(0, 18), "v1;components;1;0,") << "added before any event";
  history.reset(Layout::Components);
  EXPECT_EQ(history.history(), "v1;components;0");
  EXPECT_EQ(history.dishesAdded(), 0U);
}

TEST(RunHistory, RestoreTakesTheEndAndClearsWhy) {
  RunHistory history;
  history.runToEnd();
  const std::string end = history.history();
  RunHistory restored;
  // Filled beforehand to show that a successful restore() empties it.
  std::string why = "left from before";
  ASSERT_TRUE(restored.restore(end, why));
  EXPECT_EQ(why, "");
  EXPECT_TRUE(restored.finished());
  std::string full = "v1;components;0";
  // Fifteen dishes with the demo's six make 21, one more than the cafe holds. Each text is sound
  // by itself; the refusal comes from the menu.
  for (int dish = 0; dish < 15; ++dish) {
    // The last comma matters: it gives the dish its sixth part, an empty one.
    full += ";0,cafe,0,0,Soup,";
  }
  EXPECT_FALSE(restored.restore(full, why)) << "a 21st dish in the cafe";
  EXPECT_EQ(why, "a menu refuses one of its dishes");
  EXPECT_TRUE(restored.finished()) << "left as it was";
}

// What restore() says of text that is no history it can take, and that it keeps where it stood.
struct Refusal {
  const char* label;
  const char* text;
  const char* why;
  // GoogleTest finds this by its name and prints the label for a failing case instead of the
  // struct's raw bytes.
  friend void PrintTo(const Refusal& c, std::ostream* os) { *os << c.label; }
};

class HistoryRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(HistoryRefusal, SaysWhyAndKeepsItsPlace) {
  RunHistory history;
  // Moves off the start, so that a restore() which reset the history on failure would be noticed.
  moveTo(history, 3);
  const std::string before = history.history();
  std::string why;
  EXPECT_FALSE(history.restore(GetParam().text, why));
  EXPECT_THAT(why, HasSubstr(GetParam().why));
  EXPECT_EQ(history.history(), before);
}

// The last string of a case need only be part of the message. The label becomes the test's name,
// so it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    RunHistory, HistoryRefusal,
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
                "dish 1: A price is dollars written with up to four digits"},
        Refusal{"PriceOverTheRule", "v1;components;1;0,cafe,42374876e8000000,0,Soup,",
                "from 0 to 9999.99"},
        Refusal{"PositionOver32Bits", "v1;components;4294967299",
                "its position, 4294967299, is more than this page can count (4294967295)"},
        Refusal{"DishPointOver32Bits", "v1;components;1;4294967296,cafe,0,0,Soup,",
                "dish 1's point, 4294967296, is more than this page can count"},
        Refusal{"LineEndInName", "v1;components;1;0,cafe,0,0,A%0AB,",
                "dish 1: The name holds a line end"},
        Refusal{"OverlongFormInName", "v1;components;1;0,cafe,0,0,%C0%BC,",
                "dish 1: The name is not valid UTF-8"},
        Refusal{"BlankName", "v1;components;1;0,cafe,0,0,%20%20,", "dish 1: The name is empty"},
        Refusal{"PriceOver64Bits", "v1;components;0;0,cafe,14013cccccccccccd,0,Soup,",
                "dish 1 cannot be read"},
        Refusal{"DishPastTheEnd", "v1;components;1;999,cafe,0,0,Soup,",
                "added past the end of the run"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return info.param.label; });

}  // namespace
