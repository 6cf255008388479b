#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/DemoMenus.h"
#include "app/DemoRun.h"
#include "app/DemoTree.h"
#include "model/MenuGroup.h"
#include "model/MenuItem.h"
#include "model/MenuIterator.h"
#include "tests/web/FixtureMenu.h"
#include "tests/web/TextSupport.h"
#include "web/record/DemoScripts.h"
#include "web/record/RunRecord.h"
#include "web/record/TraceJson.h"

namespace {

using ::testing::ElementsAre;
using json = nlohmann::ordered_json;

const std::vector<AddedDish> kNoDishes;

MenuItem dishNamed(const char* name) {
  MenuItem dish;
  dish.setName(name);
  return dish;
}

// The trace of a run of the script, with the dishes added, each event's stack read from the
// trace's table as its frames, as the page reads it.
json traced(const RunScript& script, const std::vector<AddedDish>& added = kNoDishes) {
  const RunRecord record(script, added);
  json trace = traceOf(record);
  for (json& event : trace.at("events")) {
    event["frames"] = trace.at("stacks").at(event.at("stack").get<std::size_t>());
  }
  return trace;
}

json traced(Layout layout, const std::vector<AddedDish>& added = kNoDishes) {
  return traced(scriptOf(layout), added);
}

// A script over components of the test's own, listed by writeDemo, or run by run.
RunScript scriptOf(std::function<std::vector<std::unique_ptr<RecordingMenu>>(Watcher&)> make,
                   std::function<void(std::ostream&, const std::vector<Menu*>&)> run = writeDemo) {
  // The leading :: is needed: inside this namespace the bare name finds the function being
  // defined, which takes no Layout.
  RunScript script = ::scriptOf(Layout::Components);
  script.make = std::move(make);
  // The script's run also receives the watcher, which these tests have no use for, so the wrapper
  // drops it. By default the components are listed by writeDemo.
  script.run = [run = std::move(run)](std::ostream& out, Watcher& /*watcher*/,
                                      const std::vector<Menu*>& components) {
    run(out, components);
  };
  return script;
}

// The id of the first object of the kind named.
std::size_t objectOfKind(const json& trace, const std::string& kind) {
  const json& objects = trace.at("objects");
  for (std::size_t id = 0; id < objects.size(); ++id) {
    if (objects[id].at("kind").at("name") == kind) {
      return id;
    }
  }
  ADD_FAILURE() << "no object of kind " << kind;
  return 0;
}

// The functions of an event's frames, outermost first.
std::vector<std::string> stackOf(const json& event) {
  std::vector<std::string> stack;
  for (const json& frame : event.at("frames")) {
    stack.push_back(frame.at("function"));
  }
  return stack;
}

// The index of the first call from `from` of function, where it ends; the events' count when
// there is none.
std::size_t firstCall(const json& trace, const std::string& function, std::size_t from = 0) {
  const json& events = trace.at("events");
  for (std::size_t index = from; index < events.size(); ++index) {
    if (events[index].at("type") == "call" && events[index].at("function") == function) {
      return index;
    }
  }
  ADD_FAILURE() << "no call of " << function;
  return events.size();
}

std::string outputOf(const json& trace) {
  std::string output;
  for (const json& event : trace.at("events")) {
    if (event.at("type") == "write") {
      output += event.at("text").get<std::string>();
    }
  }
  return output;
}

TEST(RunRecord, EachIteratorCountsItsOwnPass) {
  const json trace = traced(Layout::Components);
  // n(n + 1) + n for the list walked from its head, 2n + 1 for the array, at most two checks of
  // each place for the diner, three reads of the flag for the lone dish.
  const std::vector<std::pair<const char*, std::size_t>> steps = {
      {"pancakehouse", 48}, {"cafe", 13}, {"diner", 40}, {"dish", 3}};
  for (const auto& [kind, count] : steps) {
    const std::size_t id = objectOfKind(trace, kind);
    json last;
    for (const json& event : trace.at("events")) {
      if (event.at("type") == "call" && event.at("object") == id) {
        last = event;
      }
    }
    ASSERT_FALSE(last.is_null()) << kind;
    EXPECT_EQ(last.at("method"), "hasNext") << kind;
    EXPECT_EQ(last.at("answer"), false) << kind << ": the pass ends with hasNext answering false";
    EXPECT_EQ(last.at("steps").at(1), count) << kind;
  }
}

TEST(RunRecord, CallsAreThoseOfTheWaitersLoop) {
  const json events = traced(Layout::Components).at("events");
  std::vector<std::string> functions;
  for (std::size_t index = 0; index < 6; ++index) {
    functions.push_back(stackOf(events.at(index)).back());
  }
  EXPECT_THAT(functions, ElementsAre("writeDemo", "writeDemo", "PancakehouseMenu::createIterator",
                                     "Waiter::printMenu", "PancakehouseMenuIterator::hasNext",
                                     "PancakehouseMenuIterator::next"));
  EXPECT_EQ(events.at(5).at("frames").at(0).at("calls"), "next");
  const json& print = events.at(6);
  EXPECT_EQ(print.at("type"), "write");
  EXPECT_EQ(print.at("frames"), json::parse(R"([{"function":"Waiter::printMenu","calls":"print"},
                                                {"function":"MenuItem::print","calls":"write"}])"));
  EXPECT_EQ(print.at("dish"), "Stack-O-3");
}

// Each call and each begin of the tree's run, in order, as "TYPE FUNCTION < CALLER < ...".
std::vector<std::string> callsAndBeginsOf(const json& trace) {
  std::vector<std::string> calls;
  for (const json& event : trace.at("events")) {
    if (event.at("type") == "write") {
      continue;
    }
    std::vector<std::string> stack = stackOf(event);
    std::string line = event.at("type").get<std::string>();
    for (auto function = stack.rbegin(); function != stack.rend(); ++function) {
      line += (function == stack.rbegin() ? " " : " < ") + *function;
    }
    calls.push_back(line);
  }
  return calls;
}

// A call that makes others is shown where it begins, under its caller, before the calls it makes,
// and again as it ends; a call that makes none is one point, where it ends.
TEST(RunRecord, TreeCallsShowWhoCalledWhomInTheOrderTheyBegin) {
  const json trace = traced(Layout::Tree);
  std::vector<std::string> calls = callsAndBeginsOf(trace);
  ASSERT_GE(calls.size(), 6U);
  calls.resize(6);
  EXPECT_THAT(calls,
              ElementsAre("call MenuGroup::createIterator < Waiter::printMenu",
                          "begin MenuGroupIterator::hasNext < Waiter::printMenu",
                          "call PancakehouseMenu::createIterator < MenuGroupIterator::hasNext < "
                          "Waiter::printMenu",
                          "call PancakehouseMenuIterator::hasNext < MenuGroupIterator::hasNext < "
                          "Waiter::printMenu",
                          "call MenuGroupIterator::hasNext < Waiter::printMenu",
                          "begin MenuGroupIterator::next < Waiter::printMenu"));
}

// The group's hasNext() that turns to the cafe begins before the cafe's first hasNext(), which it
// makes, and ends after it, its end naming where it began.
TEST(RunRecord, GroupsHasNextBeginsBeforeTheCafesItMakes) {
  const json trace = traced(Layout::Tree);
  const json& events = trace.at("events");
  const std::size_t cafe = firstCall(trace, "CafeMenuIterator::hasNext");
  ASSERT_LT(cafe, events.size());
  EXPECT_THAT(
      stackOf(events.at(cafe)),
      ElementsAre("Waiter::printMenu", "MenuGroupIterator::hasNext", "CafeMenuIterator::hasNext"));
  std::size_t begin = cafe;
  while (begin > 0 && events.at(begin).value("function", "") != "MenuGroupIterator::hasNext") {
    --begin;
  }
  EXPECT_EQ(events.at(begin).at("type"), "begin") << "the group's call nearest before the cafe's";
  EXPECT_THAT(stackOf(events.at(begin)),
              ElementsAre("Waiter::printMenu", "MenuGroupIterator::hasNext"));
  const std::size_t end = firstCall(trace, "MenuGroupIterator::hasNext", cafe);
  ASSERT_LT(end, events.size());
  EXPECT_EQ(events.at(end).at("begin"), begin);
  EXPECT_EQ(events.at(end).at("answer"), true);
}

// Only a call inside which something happens is two points: the leaves' calls are one each, and
// the group's hasNext() and next() always ask a child, so are two.
TEST(RunRecord, CallThatMakesNoOtherIsOnePoint) {
  for (const Layout layout : {Layout::Components, Layout::Tree}) {
    const json trace = traced(layout);
    const json& events = trace.at("events");
    for (std::size_t index = 0; index < events.size(); ++index) {
      const json& event = events[index];
      const bool group = event.value("function", "").rfind("MenuGroupIterator::", 0) == 0;
      if (event.at("type") == "begin") {
        EXPECT_TRUE(group) << index << " " << event.at("function");
      } else if (event.at("type") == "call") {
        EXPECT_EQ(event.at("begin").is_null(), !group) << index << " " << event.at("function");
      }
    }
  }
}

// A plain Menu writes its line inside its createIterator(): the call begins, the line is written
// under it, and the call ends with no iterator.
TEST(RunRecord, PlainMenuWritesItsLineBetweenItsBeginAndItsEnd) {
  const json trace = traced(scriptOf([](Watcher& watcher) {
    std::vector<std::unique_ptr<RecordingMenu>> components;
    components.push_back(watcher.watch(std::make_unique<Menu>()));
    return components;
  }));
  std::vector<std::string> calls;
  for (const json& event : trace.at("events")) {
    const std::vector<std::string> stack = stackOf(event);
    calls.push_back(event.at("type").get<std::string>() + " " + stack.back() + " " +
                    std::to_string(stack.size()));
  }
  ASSERT_GE(calls.size(), 6U);
  calls.resize(6);
  EXPECT_THAT(calls, ElementsAre("write writeDemo 1", "write writeDemo 1",
                                 "begin Menu::createIterator 2", "write Menu::createIterator 2",
                                 "call Menu::createIterator 2", "write Waiter::printMenu 1"));
}

// A dish counted in ends goes in just after that end, before the call that begins next: where a
// dish counted in every event goes after as many events as came up to that end.
TEST(RunRecord, DishCountedInEndsGoesInJustAfterThatEnd) {
  const json trace = traced(Layout::Tree);
  const json& events = trace.at("events");
  const std::size_t end = firstCall(trace, "MenuGroupIterator::hasNext");
  ASSERT_EQ(events.at(end + 1).at("type"), "begin");
  std::size_t ends = 0;
  for (std::size_t index = 0; index <= end; ++index) {
    ends += events[index].at("type") == "begin" ? 0 : 1;
  }
  MenuItem soup = dishNamed("Soup");
  const json inEnds = traced(Layout::Tree, {{ends, "cafe", soup, true}});
  ASSERT_EQ(inEnds.at("events").at(end + 1).at("type"), "add");
  EXPECT_EQ(inEnds.at("events").at(end + 2).at("type"), "begin");
  EXPECT_EQ(inEnds, traced(Layout::Tree, {{end + 1, "cafe", soup}}));
}

// After the listing, the tree's last line counts its dishes with std::count_if through the range
// adapter: each call the adapter makes has its member, then the client's line, above it.
TEST(RunRecord, TreeCountThroughTheAdapterShowsItsMembers) {
  const json trace = traced(Layout::Tree);
  std::vector<std::string> stacks;
  std::size_t handedOut = 0;
  for (const json& event : trace.at("events")) {
    const json& frames = event.at("frames");
    if (event.at("type") != "call" || frames.at(0).at("function") != "countVegetarian") {
      continue;
    }
    std::string stack;
    for (const json& frame : frames) {
      const std::string calls = frame.at("calls");
      stack += frame.at("function").get<std::string>() + (calls.empty() ? "" : ":" + calls + " > ");
    }
    stacks.push_back(stack);
    handedOut += frames.size() == 3 && event.at("method") == "next" ? 1 : 0;
  }
  ASSERT_GE(stacks.size(), 2U);
  EXPECT_EQ(stacks[0],
            "countVegetarian:begin > ItemRange::begin:createIterator > "
            "MenuGroup::createIterator");
  EXPECT_EQ(stacks.back(),
            "countVegetarian:count_if > ItemRange::Iterator::operator++:hasNext > "
            "MenuGroupIterator::hasNext");
  // The tree's dishes and its vegetarian ones, counted over the demo's own tree, not the run's.
  std::size_t dishes = 0;
  std::size_t vegetarian = 0;
  const std::unique_ptr<MenuGroup> tree = makeDemoTree();
  const std::unique_ptr<MenuIterator> walk = tree->createIterator();
  while (walk->hasNext()) {
    ++dishes;
    vegetarian += walk->next()->isVegetarian() ? 1 : 0;
  }
  ASSERT_GT(dishes, 0U);
  EXPECT_EQ(handedOut, dishes) << "the tree's next() once for each of its dishes";
  EXPECT_THAT(outputOf(trace),
              ::testing::EndsWith("itemsOf(tree): " + std::to_string(vegetarian) + "\n"));
}

TEST(RunRecord, WritesNameTheirTextAndWriter) {
  const json trace = traced(Layout::Components);
  const json& events = trace.at("events");
  EXPECT_EQ(events.at(0).at("lines"), 3);
  EXPECT_EQ(events.at(0).at("byRunner"), true);
  EXPECT_EQ(events.at(0).at("frames"),
            json::parse(R"([{"function":"writeDemo","calls":"kRequest"}])"))
      << "the banner and the request go out with the first flush";
  EXPECT_EQ(events.at(1).at("lines"), 1);
  EXPECT_EQ(events.at(1).at("frames").at(0).at("calls"), "kRequest")
      << "the request's second line end";
  const json& header = events.at(firstCall(trace, "PancakehouseMenu::createIterator") + 1);
  EXPECT_EQ(header.at("byRunner"), false);
  EXPECT_EQ(header.at("frames"),
            json::parse(R"([{"function":"Waiter::printMenu","calls":"kMenuHeader"}])"));
  EXPECT_EQ(header.at("lines"), 2);
  EXPECT_EQ(events.back().at("frames").at(0).at("calls"), "kPrompt");
}

// What a call read is read as the call ends: a dish added after it, in a place the call passed
// over, does not change what the call is traced as reading and finding.
TEST(RunRecord, ReadMarksAreThoseOfTheTableTheCallRead) {
  const json alone = traced(Layout::Components);
  const std::size_t hasNext = firstCall(alone, "DinerMenuIterator::hasNext");
  const json read = json::parse(R"({"first":0,"count":4,"readsCount":false,"found":3})");
  ASSERT_EQ(alone.at("events").at(hasNext).at("read"), read);
  const json added =
      traced(Layout::Components, {{hasNext + 1, "diner", dishNamed("Chicken ToGo")}});
  const json& events = added.at("events");
  ASSERT_EQ(events.at(hasNext + 1).at("type"), "add");
  ASSERT_EQ(events.at(hasNext + 1).at("cell"), 1) << "in a place before place 3";
  EXPECT_EQ(events.at(hasNext).at("read"), read);
}

// Each menu's add changes the one cell it filled, held: the cafe's place after its last dish, a
// new node at the end of the pancake house's chain, the diner's place its probe found.
TEST(RunRecord, AddsChangeTheCellTheyFilled) {
  const json trace = traced(Layout::Components, {{0, "cafe", dishNamed("Soup")},
                                                 {0, "pancakehouse", dishNamed("Waffle")},
                                                 {0, "diner", dishNamed("Dosa")}});
  std::vector<std::string> changes;
  for (std::size_t add = 0; add < 3; ++add) {
    const json& event = trace.at("events").at(add);
    const json& change = event.at("changes").at(0);
    EXPECT_EQ(change.at("cell"), event.at("cell"));
    changes.push_back(change.at("type").get<std::string>() + " " +
                      change.at("cells").at(0).at("name").get<std::string>() +
                      (change.at("cells").at(0).at("occupied") ? " held" : " free"));
  }
  EXPECT_THAT(changes, ElementsAre("replace Soup held", "insert Waffle held", "replace Dosa held"));
  // Each add is made by the addItem of the class it went to, under the kind it was asked for.
  std::vector<std::string> made;
  for (std::size_t add = 0; add < 3; ++add) {
    made.push_back(trace.at("events").at(add).at("frames").at(0).at("function"));
  }
  EXPECT_THAT(made,
              ElementsAre("CafeMenu::addItem", "PancakehouseMenu::addItem", "DinerMenu::addItem"));
}

// Only a next() hands out a dish, and a kind with no readers says nowhere where it keeps one.
TEST(RunRecord, OnlyANextHandsOutADishFromACell) {
  const json trace = traced(Layout::Components);
  for (const json& event : trace.at("events")) {
    if (event.at("type") == "call" && event.at("method") != "next") {
      EXPECT_EQ(event.at("dishAt"), nullptr) << event.at("function");
    }
  }
}

TEST(RunRecord, KindWithNoRowIsTracedAsTheDishesHandedOut) {
  const json trace = traced(withFixtureMenu());
  std::ostringstream console;
  const std::vector<std::unique_ptr<Menu>> owned = makeDemoComponents();
  TastingMenu tasting;
  std::vector<Menu*> listed;
  for (const std::unique_ptr<Menu>& component : owned) {
    listed.push_back(component.get());
  }
  listed.push_back(&tasting);
  writeDemo(console, listed);
  EXPECT_TRUE(sameLines(outputOf(trace), console.str()));
  EXPECT_TRUE(sameAsFile(outputOf(trace), "tests/web/expected_fixture_output.txt"))
      << "the page built with the fixture menu lists this";

  const std::size_t id = trace.at("objects").size() - 1;
  const json& object = trace.at("objects").at(id);
  EXPECT_EQ(object.at("className"), "TastingMenu");
  EXPECT_EQ(object.at("kind").at("shape"), "list");
  EXPECT_TRUE(object.at("cells").empty());
  std::vector<std::string> handedOut;
  std::size_t lastSteps = 0;
  for (const json& event : trace.at("events")) {
    if (event.at("type") == "call" && event.at("object") == id) {
      lastSteps = event.at("steps").at(1);
      if (!event.at("dish").is_null()) {
        handedOut.push_back(event.at("dish"));
        EXPECT_EQ(event.at("dishAt"), nullptr) << "it has no cells to find the dish in";
      }
    }
  }
  EXPECT_THAT(handedOut, ElementsAre("Amuse-bouche", "Sorbet"));
  EXPECT_EQ(lastSteps, 5U) << "three hasNext and two next, as its iterator counts";
}

// A tree of one group, "Only", that holds the one component make makes.
template <typename Make>
RunScript treeOfOne(Make make) {
  return scriptOf([make](Watcher& watcher) {
    auto group = std::make_unique<MenuGroup>("Only");
    group->add(watcher.watch(make()));
    std::vector<std::unique_ptr<RecordingMenu>> tree;
    tree.push_back(watcher.watch(std::move(group)));
    return tree;
  });
}

TEST(RunRecord, TreeOfOneChildIsTracedAsAnyTree) {
  const json trace = traced(treeOfOne(makeChickenToGo));
  const json& objects = trace.at("objects");
  ASSERT_EQ(objects.size(), 2U);
  EXPECT_EQ(objects.at(1).at("holdsChildren"), true);
  EXPECT_EQ(objects.at(1).at("treeRow"), 0) << "the tree is the first row of its outline";
  EXPECT_EQ(objects.at(0).at("treeRow"), 1);
  const json& next = trace.at("events").at(firstCall(trace, "MenuGroupIterator::next"));
  EXPECT_EQ(next.at("dishAt"), json::parse(R"({"object":0,"cell":0})"));
  ASSERT_FALSE(next.at("begin").is_null());
  const json& begin = trace.at("events").at(next.at("begin").get<std::size_t>());
  EXPECT_EQ(begin.at("type"), "begin");
  EXPECT_EQ(begin.at("tree"), next.at("tree")) << "the walk stood at the child as it began";
  EXPECT_EQ(next.at("tree"), json::parse(R"({"object":1,"frames":[[0,1]]})"));
}

TEST(RunRecord, AddToATreeOfOneChildRedrawsItsOutline) {
  const json trace = traced(treeOfOne(makeCafeMenu), {{0, "cafe", dishNamed("Soup")}});
  const json& tree = trace.at("objects").at(1);
  EXPECT_EQ(tree.at("cells").at(0).at("depth"), 0) << "the tree's own row";
  EXPECT_EQ(tree.at("cells").at(1), json::parse(R"({"name":"CafeMenu: 6 dishes","description":"",
                                                    "occupied":true,"depth":1})"));
  const json& add = trace.at("events").at(0);
  ASSERT_EQ(add.at("type"), "add");
  ASSERT_EQ(add.at("changes").size(), 2U) << "the cafe's one place and the tree's row of it";
  const json& row = add.at("changes").at(1);
  EXPECT_EQ(row.at("object"), 1);
  EXPECT_EQ(row.at("type"), "replace");
  EXPECT_EQ(row.at("cell"), 1);
  EXPECT_EQ(row.at("cells"), json::parse(R"([{"name":"CafeMenu: 7 dishes","description":"",
                                              "occupied":true,"depth":1}])"));
}

// A group that tells the dishes of the one menu it holds, so that an add changes its own row.
class TellingGroup : public MenuGroup {
 public:
  explicit TellingGroup(const Menu& held) : MenuGroup("Telling"), held_(held) {}
  std::string describe() const override { return "Telling: " + held_.describe(); }

 private:
  const Menu& held_;
};

TEST(RunRecord, AddThatChangesTheTreesOwnRowReplacesIt) {
  const json trace = traced(scriptOf([](Watcher& watcher) {
                              std::unique_ptr<RecordingMenu> cafe = watcher.watch(makeCafeMenu());
                              auto group = std::make_unique<TellingGroup>(*cafe);
                              group->add(std::move(cafe));
                              std::vector<std::unique_ptr<RecordingMenu>> tree;
                              tree.push_back(watcher.watch(std::move(group)));
                              return tree;
                            }),
                            {{0, "cafe", dishNamed("Soup")}});
  std::vector<std::string> rows;
  for (const json& change : trace.at("events").at(0).at("changes")) {
    if (change.at("object") == 1) {
      rows.push_back(std::to_string(change.at("cell").get<std::size_t>()) + " " +
                     change.at("cells").at(0).at("name").get<std::string>());
    }
  }
  EXPECT_THAT(rows, ElementsAre("0 Telling: CafeMenu: 7 dishes", "1 CafeMenu: 7 dishes"));
}

// Each add replaces the rows of the tree's outline that it changed since the add before: the
// cafe's add after the diner's changes the cafe's row alone.
TEST(RunRecord, AddToATreeReplacesOnlyTheRowOfThePartItWentTo) {
  const json trace =
      traced(Layout::Tree, {{0, "diner", dishNamed("Dosa")}, {0, "cafe", dishNamed("Soup")}});
  const std::size_t tree = objectOfKind(trace, "tree");
  const json& cells = trace.at("objects").at(tree).at("cells");
  std::vector<std::vector<std::string>> changed;
  for (std::size_t add = 0; add < 2; ++add) {
    changed.emplace_back();
    for (const json& change : trace.at("events").at(add).at("changes")) {
      if (change.at("object") == tree) {
        ASSERT_EQ(change.at("type"), "replace");
        const json& row = change.at("cells").at(0);
        const json& before = cells.at(change.at("cell").get<std::size_t>());
        EXPECT_EQ(row.at("depth"), before.at("depth")) << row.dump();
        changed.back().push_back(before.at("name").get<std::string>() + " > " +
                                 row.at("name").get<std::string>());
      }
    }
  }
  EXPECT_THAT(changed, ElementsAre(ElementsAre("DinerMenu: 6 dishes > DinerMenu: 7 dishes"),
                                   ElementsAre("CafeMenu: 6 dishes > CafeMenu: 7 dishes")));
}

// The table of caller, callee and line the page's build makes from the source.
std::set<std::pair<std::string, std::string>> callLines() {
  // The macro gives the path of the table. If the file cannot be opened the first read fails and
  // the set stays empty, which the test below reports.
  std::ifstream file(MENU_CALL_LINES);
  std::set<std::pair<std::string, std::string>> lines;
  std::string caller;
  std::string callee;
  std::string line;
  // A row is two fields that end in tabs and a third that ends the line. The third is read to get
  // past it, and is not kept.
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
    const json trace = traced(layout, {{0, "diner", dishNamed("Dosa")}});
    for (const json& event : trace.at("events")) {
      for (const json& frame : event.value("frames", json::array())) {
        const std::string function = frame.at("function");
        const std::string calls = frame.at("calls");
        const bool found =
            calls.empty() || table.count({function, calls}) > 0 || table.count({function, "*"}) > 0;
        if (!found) {
          missing.push_back(function + " " + calls);
        }
      }
    }
  }
  EXPECT_THAT(missing, ::testing::IsEmpty()) << "no line for these calls";
}

}  // namespace
