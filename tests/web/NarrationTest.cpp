/*
 * Checks the sentences the page shows about a run, mostly by writing long runs into one text and
 * comparing it with a stored transcript. The narrating helpers start wherever the given history
 * stands and leave it at its end, so a test must place the history first. The shorter tests build
 * a question by hand, or stop a run at one, to fix the wording of a single case.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "menus/DinerMenu.h"
#include "tests/web/HistorySupport.h"
#include "web/page/Narration.h"
#include "web/page/RunHistory.h"

namespace {

// The path is relative, so the test has to run from a directory where it resolves.
constexpr const char* kTranscript = "tests/web/expected_transcript.txt";

// Every sentence of a run: the line over the drawings at each entry, and each part's state and
// roles at the start and at the end.
void narrate(std::ostream& out, RunHistory& history) {
  const auto parts = [&out, &history](const char* when) {
    for (const PartState& part : history.parts()) {
      out << when << " " << part.className << ": " << partStateSentence(part) << "\n"
          << "  roles: " << rolesSentence(part) << "\n";
    }
  };
  // The line for the starting position comes before the first step, so a history at 0 gives one
  // line more than it has entries.
  parts("start");
  out << callLine(history.lastEntry(), history.position(), history.length()) << "\n";
  while (history.forward()) {
    out << callLine(history.lastEntry(), history.position(), history.length()) << "\n";
    const std::vector<PartState> now = history.parts();
    for (const PartState& part : now) {
      // Parts that the entry did not touch are left out, which keeps the transcript short. A tree
      // is also written while its iterator stands inside a group, even if it is not active.
      if (part.active || !part.frames.empty()) {
        out << "  " << part.className << ": " << partStateSentence(part) << "\n";
      }
    }
  }
  parts("end");
}

// Each question a run asks, from where the history stands to the end: the prompt and the choices
// on one line, then the verdict on the first wrong choice, or on the right one when none is wrong.
void narratePredictions(std::ostream& out, RunHistory& history) {
  // The question is read before the step it asks about. In a do loop, continue goes to the
  // condition, so an entry that asks nothing still moves the history on and the loop ends.
  do {
    const Question asked = history.upcoming();
    if (asked.type == Question::Type::None) {
      continue;
    }
    out << "Before step " << history.position() + 1 << ". " << questionSentence(asked);
    // Starting from the answer lets the loop take the first wrong choice and then keep it, as the
    // test below fails once the two differ. Choices 1 and 0 with answer 1 end at 0; a lone right
    // choice stays as it is.
    std::size_t chosen = asked.answer;
    for (const std::size_t choice : asked.choices) {
      // The opening bracket is chosen by value, not by place in the list, so the choices must
      // differ from one another.
      out << (choice == asked.choices.front() ? " [" : " | ") << choiceLabel(asked, choice);
      if (chosen == asked.answer && choice != asked.answer) {
        chosen = choice;
      }
    }
    out << "]\n  " << verdictSentence(asked, chosen) << "\n";
  } while (history.forward());
}

// How the diner places a name, line by line, and its key.
void narrateProbe(std::ostream& out, const DinerMenu& diner, const std::string& name) {
  // This asks where the name would go and adds nothing, so the caller decides whether the dish is
  // added afterwards.
  const DinerMenu::Probe probe = diner.probe(name);
  out << keyCaption(name) << "\n";
  for (const DinerMenu::KeyTerm& term : DinerMenu::keyTerms(name)) {
    for (const std::string& cell : keyRow(term)) {
      out << "  " << cell;
    }
    out << "\n";
  }
  for (const std::string& line : probeLines(probe)) {
    out << "  " << line << "\n";
  }
  for (const std::string& note : keyNotes(probe, name)) {
    out << "  " << note << "\n";
  }
}

// The order of the blocks is the order of the stored transcript, so a block moved or added here
// means a new transcript. Each block leaves its history in the state the next step on it relies
// on.
TEST(Narration, TranscriptOfEveryLayout) {
  std::ostringstream text;
  RunHistory components;
  moveTo(components, 30);
  const AddAttempt soup = components.addDish("cafe", {"Pea Soup", "", 3.5, true});
  text << addSentence(*soup.facts) << "\n";
  const AddAttempt toGo = components.addDish("diner", {"Chicken ToGo", "", 6.95, false});
  text << addSentence(*toGo.facts) << "\n";
  // The demo's cafe holds 6 dishes. With the pea soup and these 13 it has 20, which is its limit,
  // so the stew after them is refused.
  for (int dish = 0; dish < 13; ++dish) {
    components.addDish("cafe", {"Soup", "", 1.0, false});
  }
  const AddAttempt full = components.addDish("cafe", {"Stew", "", 1.0, false});
  text << addSentence(*full.facts) << "\n";
  // The lone dish takes no additions, so this writes the sentence for a kind that refuses, as
  // against a menu that is full.
  text << addSentence(*components.addDish("dish", {"Soup", "", 1.0, false}).facts) << "\n";
  // Clears the twenty or so additions above, so that the run narrated next holds the waffle alone.
  components.reset(Layout::Components);
  moveTo(components, 20);
  components.addDish("pancakehouse", {"Waffle", "", 3.0, true});
  // Going back keeps the waffle in the history: it is added again when the narration passes step
  // 20.
  moveTo(components, 0);
  narrate(text, components);
  RunHistory tree(Layout::Tree);
  narrate(text, tree);
  // A list of one's own that holds a plain Menu, a group in a group and a dish at a place.
  std::vector<ListPart> list;
  std::string why;
  // The first number says where a part goes: 0 is the top of the list, another number is an
  // earlier part, counted from 1. So Inner goes into part 2, Outer, the dish into part 3, Inner,
  // and the cafe becomes part 5, inside Outer.
  for (const auto& [into, kind, title] :
       {std::tuple<std::size_t, const char*, const char*>{0, "menu", ""},
        {0, "group", "Outer"},
        {2, "group", "Inner"},
        {3, "dish", ""},
        {2, "cafe", ""}}) {
    EXPECT_TRUE(addListPart(list, into, kind, title, why)) << why;
  }
  RunHistory own;
  own.reset(Layout::Custom, list);
  // In a list of one's own a part is named by its number: "5" is the cafe, which can take a dish,
  // and "2" is the group Outer.
  text << addSentence(*own.addDish("5", {"Pea Soup", "", 3.5, true}).facts) << "\n"
       << addSentence(*own.addDish("2", {"Pea Soup", "", 3.5, true}).facts) << "\n";
  for (const ListRow& row : listRows(list)) {
    text << rowLabel(row) << "\n";
  }
  moveTo(own, 0);
  narrate(text, own);

  RunHistory predicted;
  moveTo(predicted, 10);
  predicted.addDish("diner", {"Chicken ToGo", "", 6.95, false});
  predicted.addDish("diner", {"Dosa", "", 2.0, false});
  // The two additions took the history from 10 to 12. Back at 10 both lie ahead, so the
  // predictions begin with the places the diner will choose.
  moveTo(predicted, 10);
  narratePredictions(text, predicted);
  RunHistory predictedTree(Layout::Tree);
  narratePredictions(text, predictedTree);
  // No answers at all, 0 of 0, is a case of its own beside an ordinary score.
  text << scoreSentence(0, 0) << "\n" << scoreSentence(2, 3) << "\n" << answerFirst() << "\n";

  DinerMenu diner;
  for (const std::string& column : keyColumns()) {
    text << column << "\n";
  }
  // Each name is probed before its dish goes in, so a probe sees the table as the names before it
  // left it. The list has a name outside ASCII, an empty one and two that differ in their last
  // letter alone.
  for (const char* name :
       {"Chicken-fried Steak", "Super Veggie Lunch", "Chicken ToGo", "é", "", "AAAAAA", "AAAAAU"}) {
    narrateProbe(text, diner, name);
    MenuItem dish;
    dish.setName(name);
    static_cast<void>(diner.addItem(dish));
  }
  // The results are dropped because some of these may be refused. What matters is a full table for
  // the last probe.
  for (int dish = 0; dish < 20; ++dish) {
    MenuItem filler;
    static_cast<void>(diner.addItem(filler));
  }
  narrateProbe(text, diner, "One too many");
  text << layoutSentence(Layout::Components, false, 0) << "\n"
       << layoutSentence(Layout::Tree, false, 1) << "\n"
       << layoutSentence(Layout::Components, true, 3) << "\n"
       << layoutSentence(Layout::Custom, false, 2) << "\n"
       << listLimits() << "\n"
       << chartCaption() << "\n"

       << noSuchKind("bar") << "\n"
       << addressRefused("it does not begin with v1") << "\n";

  EXPECT_TRUE(sameAsFile(text.str(), kTranscript));
}

TEST(Narration, VerdictSaysRightOnlyForTheAnswer) {
  RunHistory history;
  // The type is tested before the step, so the loop stops in front of the first hasNext() and does
  // not run it.
  while (history.upcoming().type != Question::Type::HasNext && history.forward()) {
  }
  const Question asked = history.upcoming();
  // For a hasNext() question, choice 1 stands for true and 0 for false.
  EXPECT_EQ(verdictSentence(asked, 1),
            "Right: PancakehouseMenuIterator::hasNext() answers true: it finds \"Stack-O-3\" in "
            "node 0, still to hand out.");
  EXPECT_EQ(verdictSentence(asked, 0),
            "Not right, you chose false: PancakehouseMenuIterator::hasNext() answers true: it "
            "finds \"Stack-O-3\" in node 0, still to hand out.");
}

TEST(Narration, ChoicesAreNamedByTheirCells) {
  Question rows;
  rows.type = Question::Type::Child;
  rows.row = kindNamed("tree");
  // The label drops the branch marks drawn before a row's name. The first title has "--" inside
  // it, which must stay, so cutting at the last dashes would be wrong.
  rows.cells = {{"Soups -- hot (MenuGroup)", "", true}, {"|   `-- CafeMenu: 6 dishes", "", true}};
  EXPECT_EQ(choiceLabel(rows, 0), "row 0: Soups -- hot (MenuGroup)");
  EXPECT_EQ(choiceLabel(rows, 1), "row 1: CafeMenu: 6 dishes");
  EXPECT_EQ(choiceLabel(rows, 2), "row 2") << "a choice past the cells, as the page may send one";
  Question places;
  places.type = Question::Type::Place;
  places.row = kindNamed("diner");
  places.cells = {{"----", "", false}};
  EXPECT_EQ(choiceLabel(places, 0), "place 0") << "a free place has no name";
}

TEST(Narration, HasNextThatReadOneCellSaysSo) {
  RecordedEvent call;
  call.function = "PancakehouseMenuIterator::hasNext";
  Question asked;
  asked.type = Question::Type::HasNext;
  // The question keeps a pointer to the local event, which has to outlive it.
  asked.call = &call;
  asked.row = kindNamed("pancakehouse");
  // One cell read from 0, no count read and nothing found: the sentence must say "1 node", not "1
  // nodes".
  asked.marks = {0, 1, false, std::nullopt};
  EXPECT_EQ(verdictSentence(asked, 0),
            "Right: PancakehouseMenuIterator::hasNext() answers false: it reads 1 node and finds "
            "no dish left in this pass.");
}

TEST(Narration, CountsSayOneAndMany) {
  EXPECT_EQ(counted(1, "place", "places"), "1 place");
  // Zero takes the plural; 1 alone takes the singular.
  EXPECT_EQ(counted(0, "place", "places"), "0 places");
  EXPECT_EQ(counted(13, "place", "places"), "13 places");
}

}  // namespace
