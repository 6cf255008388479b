/*
 * Checks the record made of a demo run: which calls it lists, under which names, and how it cuts
 * the output into pieces. A test builds a RunScript whose make step wraps menus through the
 * Watcher and whose run step uses them; constructing the RunRecord performs the run, and its
 * events are then turned into short strings to compare. Some tests keep the script's usual run,
 * others put in their own to control each call and write.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/DemoMenus.h"
#include "app/DemoRun.h"
#include "app/DemoText.h"
#include "tests/web/FixtureMenu.h"
#include "tests/web/TextSupport.h"
#include "web/record/DemoScripts.h"
#include "web/record/RunRecord.h"

namespace {

using ::testing::ElementsAre;

// The fixture menu alone, listed by writeDemo.
RunScript fixtureMenuAlone() {
  RunScript script = scriptOf(Layout::Components);
  // watch() takes over the menu and gives back the RecordingMenu that stands in for it, so the
  // run's calls go through the wrapper and can be recorded.
  script.make = [](Watcher& watcher) {
    std::vector<std::unique_ptr<RecordingMenu>> components;
    components.push_back(watcher.watch(std::make_unique<TastingMenu>()));
    return components;
  };
  return script;
}

// Each call of the run in order, as "function answer" ("CafeMenuIterator::hasNext true").
std::vector<std::string> callsOf(const RunRecord& record) {
  std::vector<std::string> calls;
  for (const RecordedEvent& event : record.events()) {
    const RecordedCall* made = event.call();
    // An event that is a write has no call and gives null here. A call event with begins set is
    // passed over as well, so it adds no entry of its own.
    if (made == nullptr || made->begins) {
      continue;
    }
    std::string call = made->function;
    // next() answers with a dish, so it is told by the dish's name, or by null at the end; the
    // other calls are told by their yes or no, which for createIterator() is true when the
    // recorded answer is.
    if (made->facts.method == Method::Next) {
      call +=
          made->facts.item != nullptr ? std::string(" ") + made->facts.item->getName() : " null";
    } else {
      call += made->facts.answer ? " true" : " false";
    }
    calls.push_back(call);
  }
  return calls;
}

// Given to each record below, so the menus hold just what their make step put in them.
const std::vector<AddedDish> kNoDishes;

TEST(CallRecorder, RecordsAnyMenuThroughTheRealRun) {
  const RunRecord record(fixtureMenuAlone(), kNoDishes);
  std::ostringstream console;
  // An unwatched menu of the same kind, written straight to a string stream, gives the text the
  // recorded run must match; the wrappers may not alter the output. Its two dishes make six calls:
  // one createIterator(), three hasNext(), the last of them false, and two next().
  TastingMenu plain;
  writeDemo(console, {&plain});
  EXPECT_TRUE(sameLines(record.output(), console.str()))
      << "the recorded run writes what the console writes";
  EXPECT_THAT(callsOf(record), ElementsAre("TastingMenu::createIterator true",
                                           "TastingMenu::CourseIterator::hasNext true",
                                           "TastingMenu::CourseIterator::next Amuse-bouche",
                                           "TastingMenu::CourseIterator::hasNext true",
                                           "TastingMenu::CourseIterator::next Sorbet",
                                           "TastingMenu::CourseIterator::hasNext false"));
}

// A menu that calls itself by another class's name: the record names what the object is.
class ImpostorMenu : public TastingMenu {
 public:
  std::string_view className() const override { return "CafeMenu"; }
};

// The name must come from the object's real type, as className() here answers with another
// class's. The iterator is inherited unchanged, so its calls keep the base menu's name.
TEST(CallRecorder, NamesEachFunctionByTheClassOfTheObjectCalled) {
  RunScript script = fixtureMenuAlone();
  script.make = [](Watcher& watcher) {
    std::vector<std::unique_ptr<RecordingMenu>> components;
    components.push_back(watcher.watch(std::make_unique<ImpostorMenu>()));
    return components;
  };
  const RunRecord record(script, kNoDishes);
  const std::vector<std::string> calls = callsOf(record);
  ASSERT_GE(calls.size(), 2U);
  // ImpostorMenu lives in an unnamed namespace, which may put a prefix before its name, so only
  // the end of the string is compared.
  EXPECT_THAT(calls[0], ::testing::EndsWith("ImpostorMenu::createIterator true"));
  EXPECT_EQ(calls[1], "TastingMenu::CourseIterator::hasNext true");
}

TEST(CallRecorder, RecordsEachPassAndNamesTheDishAPrintFollows) {
  RunScript script = scriptOf(Layout::Components);
  script.make = [](Watcher& watcher) {
    std::vector<std::unique_ptr<RecordingMenu>> components;
    components.push_back(watcher.watch(makeChickenToGo()));
    return components;
  };
  // Replaces the usual run with two passes over one dish, to show that the second starts afresh
  // and that each printed line is tied to the dish next() had just given.
  script.run = [](std::ostream& out, Watcher& /*watcher*/, const std::vector<Menu*>& components) {
    for (int pass = 1; pass <= 2; ++pass) {
      const std::unique_ptr<MenuIterator> iterator = components.front()->createIterator();
      while (iterator->hasNext()) {
        iterator->next()->print(out);
      }
    }
  };
  const RunRecord record(script, kNoDishes);
  std::vector<std::string> calls;
  std::vector<std::string> printed;
  std::vector<std::size_t> madeAfterSteps;
  for (const RecordedEvent& event : record.events()) {
    if (const RecordedWrite* write = event.write()) {
      // A write that follows no dish is listed as "nothing", so a lost link shows as a plain
      // mismatch instead of a null being dereferenced.
      printed.emplace_back(write->printed.dish != nullptr ? write->printed.dish->getName()
                                                          : "nothing");
      continue;
    }
    const RecordedCall& call = *event.call();
    calls.push_back(call.function);
    if (call.facts.method == Method::CreateIterator) {
      // The sum is 0 only when the counts before and after the call are both 0, so one number
      // checks the two.
      madeAfterSteps.push_back(call.stepsBefore + call.stepsAfter);
    }
  }
  // Each pass is its own createIterator() and the calls to its iterator, in the order made.
  const std::vector<std::string> pass = {"MenuItem::createIterator", "MenuItemIterator::hasNext",
                                         "MenuItemIterator::next", "MenuItemIterator::hasNext"};
  std::vector<std::string> twice = pass;
  twice.insert(twice.end(), pass.begin(), pass.end());
  EXPECT_EQ(calls, twice);
  EXPECT_THAT(madeAfterSteps, ElementsAre(0, 0))
      << "an iterator has taken no step as it is made, whatever the pass before it took";
  EXPECT_THAT(printed, ElementsAre("Chicken ToGo", "Chicken ToGo"))
      << "each line follows the next() that gave it";
}

// A script of the test's own over one lone dish: what it writes and calls is what the test says.
RunScript scriptOver(std::function<void(std::ostream&, Menu&)> run) {
  RunScript script = scriptOf(Layout::Components);
  script.make = [](Watcher& watcher) {
    std::vector<std::unique_ptr<RecordingMenu>> components;
    components.push_back(watcher.watch(makeChickenToGo()));
    return components;
  };
  // run is captured by value because the script outlives this function; a reference to the
  // parameter would dangle by the time the record calls it.
  script.run = [run](std::ostream& out, Watcher& /*watcher*/,
                     const std::vector<Menu*>& components) { run(out, *components.front()); };
  return script;
}

// Each event as "call FUNCTION" or "write TEXT [in pass]".
std::vector<std::string> eventsOf(const RunRecord& record) {
  std::vector<std::string> events;
  for (const RecordedEvent& event : record.events()) {
    if (const RecordedCall* call = event.call()) {
      // Keeps what follows the last "::": in "MenuItemIterator::hasNext" that stands at 16, so the
      // text from 18 on, "hasNext", is left. The name must be a qualified one.
      events.push_back("call " + call->function.substr(call->function.rfind("::") + 2));
    } else {
      const RecordedWrite& write = *event.write();
      // The two offsets mark a half-open range of the whole output, so their difference is the
      // length of this piece. The pass mark and the text's name are added only where the record
      // has them.
      events.push_back(
          "write " +
          record.output().substr(write.outputBefore, write.outputAfter - write.outputBefore) +
          (write.inClientPass ? " in pass" : "") +
          (write.textName.empty() ? "" : " " + write.textName));
    }
  }
  return events;
}

TEST(CallRecorder, PiecesEndAtACallAtTheEndOfAPassAndAtTheEnd) {
  const RunRecord record(scriptOver([](std::ostream& out, Menu& dish) {
                           out << "before";
                           {
                             // The inner block sets how long the iterator lives. Its destruction
                             // ends the pass, which is what parts "after hasNext" from "after the
                             // pass", as no call comes between them.
                             const std::unique_ptr<MenuIterator> pass = dish.createIterator();
                             out << "during";
                             static_cast<void>(pass->hasNext());
                             out << "after hasNext";
                           }
                           out << "after the pass";
                         }),
                         kNoDishes);
  EXPECT_THAT(eventsOf(record),
              ElementsAre("write before", "call createIterator", "write during in pass",
                          "call hasNext", "write after hasNext in pass", "write after the pass"));
}

// A named text is told by its bytes, written whole: a copy of it is the text, a part of it or a
// text of its length is not.
TEST(CallRecorder, NamesATextByItsBytes) {
  // No call is made between these writes, so the flushes are what end each piece; without them the
  // three texts would run together and none could be compared alone.
  const RunRecord record(scriptOver([](std::ostream& out, Menu& /*dish*/) {
                           out << DemoText::kThanks.substr(1) << std::flush;
                           out << std::string(DemoText::kThanks.size(), 'x') << std::flush;
                           out << std::string(DemoText::kThanks) << std::flush;
                         }),
                         kNoDishes);
  // The text is 13 characters long: dropping the first leaves one newline, and the 13 x's match it
  // in length only. In the last entry one of the two spaces before kThanks is the text's own and
  // the other is the separator eventsOf() adds.
  EXPECT_THAT(eventsOf(record), ElementsAre("write \nThank you, ", "write xxxxxxxxxxxxx",
                                            "write \n\nThank you,  kThanks"));
}

TEST(CallRecorder, WrapperTellsTheStepsOfTheIteratorItHolds) {
  std::size_t steps = 0;
  // steps is captured by reference and set while the record is being constructed, so it is ready
  // for the check below.
  const RunRecord record(scriptOver([&steps](std::ostream& /*out*/, Menu& dish) {
                           const std::unique_ptr<MenuIterator> pass = dish.createIterator();
                           while (pass->hasNext()) {
                             static_cast<void>(pass->next());
                           }
                           // Read while the iterator is still alive, after the hasNext() that
                           // answered false, so that call is counted too: 1 for the first
                           // hasNext(), 2 after next(), 3 at the end.
                           steps = pass->stepsTaken();
                         }),
                         kNoDishes);
  EXPECT_EQ(steps, 3U) << "two hasNext and one next, as the lone dish's iterator counts";
}

}  // namespace
