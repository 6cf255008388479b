#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/DemoMenus.h"
#include "menus/PancakehouseMenu.h"
#include "tests/web/WrongPassMenu.h"
#include "web/page/PageScript.h"
#include "web/page/Session.h"
#include "web/record/CallRecorder.h"
#include "web/record/RunRecord.h"

namespace {

using json = nlohmann::ordered_json;

const std::string kDemo = R"({"layout":"components","edits":[],"adds":[]})";

// A pass that breaks a promise, listed after the demo's components: the dishes its next() hands
// out, and where the run is cut off, null where it runs to its end.
struct WrongPass {
  WrongPassMenu::Wrong wrong;
  const char* name;
  std::vector<std::string> firstHandedOut;
  json cutOff;
};

std::ostream& operator<<(std::ostream& out, const WrongPass& pass) { return out << pass.name; }

class PageHoldsAWrongPass : public ::testing::TestWithParam<WrongPass> {};

// The page lists the kind among the components and records its calls as they come; a pass that
// never ends, or that hands out null where hasNext() promised a dish, is cut off at that call,
// which ends the record, and the Waiter is never handed the null.
TEST_P(PageHoldsAWrongPass, ListsItsCallsAndCutsOffWhatNeverEnds) {
  const WrongPass& pass = GetParam();
  const RunScript script =
      withComponentAfter([wrong = pass.wrong] { return std::make_unique<WrongPassMenu>(wrong); });
  const json answer = runSession(kDemo, script);
  ASSERT_TRUE(answer.contains("trace")) << answer.dump();
  const json& trace = answer.at("trace");
  const std::size_t object = trace.at("objects").size() - 1;
  EXPECT_EQ(trace.at("objects").back().at("className"), "WrongPassMenu");
  EXPECT_EQ(trace.at("objects").back().at("kind").at("shape"), "list") << "drawn as no kind's own";
  std::vector<std::string> handedOut;
  std::vector<std::string> functions;
  for (const json& event : trace.at("events")) {
    if (event.at("type") != "call" || event.at("object") != object) {
      continue;
    }
    functions.push_back(event.at("function"));
    if (!event.at("dish").is_null() && handedOut.size() < pass.firstHandedOut.size()) {
      handedOut.push_back(event.at("dish"));
    }
  }
  EXPECT_EQ(handedOut, pass.firstHandedOut);
  ASSERT_FALSE(functions.empty());
  EXPECT_EQ(functions.front(), "WrongPassMenu::createIterator");
  EXPECT_EQ(trace.at("cutOff"), pass.cutOff);
  const json& last = trace.at("events").back();
  if (pass.cutOff.is_null()) {
    EXPECT_EQ(last.at("type"), "write") << "the run goes on to its prompt";
  } else {
    EXPECT_EQ(functions.size(), pass.cutOff.at("calls").get<std::size_t>() + 1)
        << "the pass's calls, createIterator() not among them";
    EXPECT_EQ(last.at("function"), pass.cutOff.at("function")) << "the record ends at the call";
  }
}

json cutOffAt(const char* why, std::size_t calls) {
  return {{"why", why},
          {"object", 4},
          {"function", "WrongPassMenu::WrongPassIterator::next"},
          {"calls", calls}};
}

INSTANTIATE_TEST_SUITE_P(
    Page, PageHoldsAWrongPass,
    ::testing::Values(
        WrongPass{WrongPassMenu::Wrong::HandsOutTwice,
                  "HandsOutTwice",
                  {"Pea Soup", "Pea Soup", "Bean Stew", "Bean Stew"},
                  nullptr},
        WrongPass{WrongPassMenu::Wrong::NeverEnds,
                  "NeverEnds",
                  {"Pea Soup", "Bean Stew", "Pea Soup"},
                  cutOffAt("endless", kMostCallsInAPass)},
        // Two dishes, then a third hasNext() that answers true and a next() that hands out null.
        WrongPass{WrongPassMenu::Wrong::NullAfterTrue,
                  "NullAfterTrue",
                  {"Pea Soup", "Bean Stew"},
                  cutOffAt("null", 6)}),
    [](const ::testing::TestParamInfo<WrongPass>& info) { return std::string(info.param.name); });

// A call that throws ends the run: the page is told what was thrown, as a refusal of the run, and
// nothing thrown reaches its script.
TEST(PageHoldsAWrongPass, CallThatThrowsRefusesTheRun) {
  const json answer =
      runSession(kDemo, withComponentAfter([] {
                   return std::make_unique<WrongPassMenu>(WrongPassMenu::Wrong::ThrowsPastTheEnd);
                 }));
  ASSERT_TRUE(answer.contains("refused")) << answer.dump().substr(0, 200);
  EXPECT_THAT(answer.at("refused").get<std::string>(),
              testing::StartsWith("a call of the run threw: array::at"));
}

// A next() that hands out null with no true hasNext() just before it is past the end, where an
// iterator stays put: the run goes on, whether the pass never asked or its dish was handed out.
TEST(PageHoldsAWrongPass, NullPastTheEndIsNoCutOff) {
  RunScript script = scriptOf(Layout::Components);
  script.make = [](Watcher& watcher) {
    std::vector<std::unique_ptr<RecordingMenu>> components;
    components.push_back(watcher.watch(std::make_unique<PancakehouseMenu>()));
    components.push_back(watcher.watch(makeChickenToGo()));
    return components;
  };
  script.run = [](std::ostream& /*out*/, Watcher& /*watcher*/, const std::vector<Menu*>& listed) {
    const std::unique_ptr<MenuIterator> empty = listed.front()->createIterator();
    static_cast<void>(empty->next());
    const std::unique_ptr<MenuIterator> dish = listed.back()->createIterator();
    static_cast<void>(dish->hasNext());
    static_cast<void>(dish->next());
    static_cast<void>(dish->next());
  };
  const RunRecord record(script, {});
  EXPECT_FALSE(record.cutOff().has_value());
  EXPECT_EQ(record.events().size(), 6U) << "every call recorded";
}

// A pass over the most dishes a config adds, all in the pancake house, keeps well within the calls
// a pass is given.
TEST(PageHoldsAWrongPass, NoPassThatEndsIsCutOff) {
  json adds = json::array();
  for (std::size_t dish = 0; dish < kMostAddedDishes; ++dish) {
    adds.push_back(
        {{"after", 0},
         {"to", "pancakehouse"},
         {"dish", {{"name", "Crepe"}, {"description", ""}, {"price", 1}, {"vegetarian", true}}}});
  }
  const json config = {{"layout", "components"}, {"edits", json::array()}, {"adds", adds}};
  const json trace = runSession(config.dump()).at("trace");
  EXPECT_EQ(trace.at("cutOff"), nullptr);
  EXPECT_FALSE(trace.contains("refusedAdd"));
  std::size_t calls = 0;
  for (const json& event : trace.at("events")) {
    calls += event.at("type") == "call" && event.at("object") == 0 &&
             event.at("method") != "createIterator";
  }
  EXPECT_EQ(calls, 2 * (6 + kMostAddedDishes) + 1) << "two calls a dish, and the last hasNext()";
}

}  // namespace
