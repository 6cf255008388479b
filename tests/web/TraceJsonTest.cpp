/*
 * Records runs of the Waiter's listing over small menus and checks the JSON that traceOf() makes
 * of each record. A test builds a script with listing(), which swaps the components' menus for its
 * own, and hands it to RunRecord along with the dishes to add and the number of events after which
 * each goes in. The trace is then read directly or through callsOf(), which boils the events down
 * to short lines. SortedMenu, its readers and its kindOf() supply a storage whose cells move when
 * a dish is added.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/DemoRun.h"
#include "menus/CafeMenu.h"
#include "menus/DinerMenu.h"
#include "menus/PancakehouseMenu.h"
#include "model/MenuGroup.h"
#include "web/kinds/CellReading.h"
#include "web/record/DemoScripts.h"
#include "web/record/RunRecord.h"
#include "web/record/TraceJson.h"

// A menu kept in name order, as a contributor's new kind might be: a dish added goes in between
// the others. Its readers are its names in order.
class SortedMenu : public Menu, private StaysInPlace {
 public:
  // A std::map insert moves no other entry, so pointers to dishes already handed out, and a Walk
  // under way, stay good across an add. A name already there keeps its first dish.
  void addItem(const MenuItem& dish) { dishes_.emplace(dish.getName(), dish); }
  // Counts the steps from the start of the map, so a dish's cell changes as names sort in before
  // it: with Apple and Cherry, Cherry is 1, and once Banana is in it is 2. A name not in the menu
  // gives the number of dishes, one past the last cell.
  std::size_t cellOf(const std::string& name) const {
    return static_cast<std::size_t>(std::distance(dishes_.begin(), dishes_.find(name)));
  }
  const std::map<std::string, MenuItem>& dishes() const { return dishes_; }

  std::unique_ptr<MenuIterator> createIterator() override {
    return std::make_unique<Walk>(dishes_);
  }
  std::string_view className() const override { return "SortedMenu"; }

 private:
  // Holds its place as map iterators, which an insert leaves valid. A dish added mid-walk is
  // therefore handed out if its name sorts after the one at_ points to, and missed if it sorts
  // before. The menu must outlive the walk, which points into its map.
  class Walk : public MenuIterator {
   public:
    explicit Walk(std::map<std::string, MenuItem>& dishes)
        : at_(dishes.begin()), end_(dishes.end()) {}
    bool hasNext() override { return at_ != end_; }
    // The postfix step moves at_ on and yields the entry it was at, so the dish returned is the
    // one hasNext() answered for. At the end it stays put and gives null however often it is
    // called.
    MenuItem* next() override { return at_ == end_ ? nullptr : &(at_++)->second; }

   private:
    std::map<std::string, MenuItem>::iterator at_;
    std::map<std::string, MenuItem>::iterator end_;
  };

  std::map<std::string, MenuItem> dishes_;
};

// Works everything out from the menu at each call and keeps no copy, so a reading taken after an
// add shows the dishes in their new cells. It holds a reference, so the menu has to outlive it.
class SortedReaders : public Readers {
 public:
  explicit SortedReaders(const SortedMenu& menu) : menu_(menu) {}
  std::vector<StorageCell> cells() const override {
    std::vector<StorageCell> cells;
    for (const auto& [name, dish] : menu_.dishes()) {
      cells.push_back(cellOfItem(dish, true));
    }
    return cells;
  }
  // Builds the whole list to take one cell from it, which is fine for a handful of dishes; an
  // index past the last dish throws std::out_of_range.
  StorageCell cellAt(std::size_t index) const override { return cells().at(index); }
  std::optional<std::size_t> cursorOf(const MenuIterator& /*iterator*/) const override {
    return std::nullopt;
  }
  // Finds the dish handed out again by its name, so the mark is the cell it has when this is
  // asked, not when the walk began. A call that handed out no dish leaves the marks as they start.
  CellMarks cellsRead(const CallFacts& call) const override {
    CellMarks marks;
    if (call.item != nullptr) {
      marks.found = menu_.cellOf(call.item->getName());
    }
    return marks;
  }

 private:
  const SortedMenu& menu_;
};

// The row is static because the Kind returned keeps a pointer to it. The readers and the adding
// function refer to the menu itself, which must live as long as the Kind does.
inline Kind kindOf(SortedMenu& menu) {
  static const KindRow row{"sorted", "Sorted", "", "chain", 0, "#000000", "put", "in place", ""};
  return {&row, std::make_unique<SortedReaders>(menu), [&menu](const MenuItem& dish) {
            menu.addItem(dish);
            // The cell is looked up after the add, as only then is the dish's place in name order
            // known: Banana put between Apple and Cherry answers 1.
            return AddOutcome{true, menu.cellOf(dish.getName()), true, std::nullopt};
          }};
}

namespace {

using ::testing::ElementsAre;
using json = nlohmann::ordered_json;

MenuItem dishNamed(const std::string& name) {
  MenuItem dish;
  dish.setName(name);
  dish.setDescription(name + " described");
  return dish;
}

// What addItem() answers, for a menu where it answers anything, is dropped, so a name the menu
// refuses goes unreported here. Callers pass no more names than the menu holds.
template <typename MenuType>
std::unique_ptr<MenuType> menuOf(const std::vector<std::string>& names) {
  auto menu = std::make_unique<MenuType>();
  for (const std::string& name : names) {
    static_cast<void>(menu->addItem(dishNamed(name)));
  }
  return menu;
}

// The Waiter's listing of what make makes, as the components' run writes it.
template <typename Make>
RunScript listing(Make make) {
  RunScript script = scriptOf(Layout::Components);
  // Captures make by copy, since the script is returned and calls it later, once for every record
  // made from it. Each record thus starts from fresh menus.
  script.make = [make](Watcher& watcher) {
    std::vector<std::unique_ptr<RecordingMenu>> components;
    components.push_back(make(watcher));
    return components;
  };
  return script;
}

// Each event as one short line: "call OBJECT FUNCTION ANSWER [DISH@OBJECT:CELL]", "write", or
// "add OBJECT CELL CHANGE".
std::vector<std::string> linesOf(const json& trace) {
  std::vector<std::string> lines;
  for (const json& event : trace.at("events")) {
    const std::string type = event.at("type");
    std::string line = type;
    if (type == "call") {
      line += " " + std::to_string(event.at("object").get<int>()) + " " +
              event.at("function").get<std::string>() + (event.at("answer") ? " true" : " false");
      // The dish and its place are tested for null apart, as get() of a string or a number from a
      // JSON null would throw. A next() that hands out Soup from cell 0 of object 0 ends in "true
      // Soup@0:0".
      if (!event.at("dish").is_null()) {
        line += " " + event.at("dish").get<std::string>();
      }
      if (!event.at("dishAt").is_null()) {
        line += "@" + std::to_string(event.at("dishAt").at("object").get<int>()) + ":" +
                std::to_string(event.at("dishAt").at("cell").get<int>());
      }
    } else if (type == "add") {
      // dump() writes a null as "null" where get() would throw; the cell is null when the storage
      // refused the dish.
      line += " " + event.at("object").dump() + " " + event.at("cell").dump();
      for (const json& change : event.at("changes")) {
        line += " " + change.at("type").get<std::string>();
      }
    }
    lines.push_back(line);
  }
  return lines;
}

// Leaves out the begin and write events, so a call that asks other objects shows once, at its end,
// and the tests don't depend on what is written between calls. rfind() from position 0 matches at
// the start of the line and nowhere else.
std::vector<std::string> callsOf(const json& trace) {
  std::vector<std::string> calls;
  for (const std::string& line : linesOf(trace)) {
    if (line.rfind("call ", 0) == 0 || line.rfind("add ", 0) == 0) {
      calls.push_back(line);
    }
  }
  return calls;
}

const std::vector<AddedDish> kNoDishes;

// The number of events of the record up to and including the first call of function.
std::size_t eventsThrough(const RunRecord& record, const std::string& function) {
  // Gives a count, not an index, so that it can serve as the point of an add: a call at index 4
  // gives 5, and the dish goes in right after it.
  const std::vector<RecordedEvent>& events = record.events();
  for (std::size_t index = 0; index < events.size(); ++index) {
    const RecordedCall* call = events[index].call();
    if (call != nullptr && call->function == function) {
      return index + 1;
    }
  }
  // ADD_FAILURE() marks the test failed but lets it run on, and the ASSERT macros can't be used in
  // a function that returns a value; hence the 0.
  ADD_FAILURE() << "no call of " << function;
  return 0;
}

TEST(Trace, OneMenuIsItsCallsWithWhatEachReadAndHandedOut) {
  const RunScript script = listing([](Watcher& watcher) {
    return watcher.watch(menuOf<CafeMenu>({"Soup", "Stew"}));
  });
  const RunRecord record(script, kNoDishes);
  const json trace = traceOf(record);
  EXPECT_EQ(trace.at("version"), kTraceVersion);
  ASSERT_EQ(trace.at("objects").size(), 1U);
  const json& cafe = trace.at("objects").at(0);
  EXPECT_EQ(cafe.at("className"), "CafeMenu");
  EXPECT_EQ(cafe.at("kind").at("shape"), "places");
  EXPECT_EQ(cafe.at("kind").at("capacity"), CafeMenu::kCapacity);
  // All the places are in the trace, the empty ones too, so the size is the capacity and not the
  // two dishes.
  EXPECT_EQ(cafe.at("cells").size(), CafeMenu::kCapacity);
  EXPECT_EQ(cafe.at("cells").at(1).at("name"), "Stew");
  EXPECT_THAT(callsOf(trace), ElementsAre("call 0 CafeMenu::createIterator true",
                                          "call 0 CafeMenuIterator::hasNext true",
                                          "call 0 CafeMenuIterator::next true Soup@0:0",
                                          "call 0 CafeMenuIterator::hasNext true",
                                          "call 0 CafeMenuIterator::next true Stew@0:1",
                                          "call 0 CafeMenuIterator::hasNext false"));
  const json& events = trace.at("events");
  std::vector<std::size_t> nexts;
  for (std::size_t index = 0; index < events.size(); ++index) {
    // value() falls back to "" for an event that has no function, where at() would throw.
    if (events[index].value("function", "") == "CafeMenuIterator::next") {
      nexts.push_back(index);
    }
  }
  ASSERT_EQ(nexts.size(), 2U);
  const json& secondNext = events.at(nexts[1]);
  EXPECT_EQ(secondNext.at("read"),
            json::parse(R"({"first":1,"count":1,"readsCount":true,"found":1})"));
  EXPECT_EQ(secondNext.at("begin"), nullptr) << "it calls nothing through the interface";
  // An event holds the index of its stack in the trace's list of stacks, so two calls made from
  // the same place share one entry.
  const json& stack = trace.at("stacks").at(secondNext.at("stack").get<std::size_t>());
  EXPECT_EQ(stack.back().at("function"), "CafeMenuIterator::next");
  EXPECT_EQ(events.at(nexts[0]).at("stack"), secondNext.at("stack")) << "a stack is written once";
  const json& line = events.at(nexts[1] + 1);
  EXPECT_EQ(line.at("type"), "write");
  EXPECT_EQ(line.at("dish"), "Stew");
  EXPECT_EQ(line.at("dishAt"), json::parse(R"({"object":0,"cell":1})"));
}

TEST(Trace, GroupOfTwoHandsOutWhereItsChildKeepsTheDish) {
  // Objects are numbered in the order they are watched: the cafe is 0, the tart 1 and the group,
  // watched last because it is made of the other two, is 2.
  const RunScript script = listing([](Watcher& watcher) {
    auto group = std::make_unique<MenuGroup>("Two");
    group->add(watcher.watch(menuOf<CafeMenu>({"Soup"})));
    group->add(watcher.watch(std::make_unique<MenuItem>(dishNamed("Tart"))));
    return watcher.watch(std::move(group));
  });
  const RunRecord record(script, kNoDishes);
  const json trace = traceOf(record);
  ASSERT_EQ(trace.at("objects").size(), 3U);
  EXPECT_EQ(trace.at("objects").at(2).at("kind").at("shape"), "outline");
  EXPECT_EQ(trace.at("objects").at(0).at("treeRow"), 1);
  EXPECT_EQ(trace.at("objects").at(1).at("treeRow"), 2);
  std::vector<std::string> groupCalls;
  for (const std::string& call : callsOf(trace)) {
    if (call.find("MenuGroupIterator::next") != std::string::npos) {
      groupCalls.push_back(call);
    }
  }
  EXPECT_THAT(groupCalls, ElementsAre("call 2 MenuGroupIterator::next true Soup@0:0",
                                      "call 2 MenuGroupIterator::next true Tart@1:0"));
  // Each of the group's calls asks a child, so it is two events, its begin named by its end.
  const json& events = trace.at("events");
  for (std::size_t index = 0; index < events.size(); ++index) {
    const json& event = events[index];
    if (event.at("type") == "call" && event.at("object") == 2 &&
        event.at("method") != "createIterator") {
      ASSERT_TRUE(event.at("begin").is_number()) << index;
      const json& begin = events.at(event.at("begin").get<std::size_t>());
      // The begin's tree is compared with itself, so it is left unchecked here; the rest must
      // match the end's. An ordered_json compares its keys in order as well, so they are listed
      // here as the trace writes them.
      EXPECT_EQ(begin, json({{"type", "begin"},
                             {"object", 2},
                             {"function", event.at("function")},
                             {"method", event.at("method")},
                             {"tree", begin.at("tree")},
                             {"stack", event.at("stack")}}))
          << index;
    }
  }
  for (const json& event : trace.at("events")) {
    if (event.at("type") == "call" && event.at("function") == "CafeMenuIterator::hasNext") {
      EXPECT_EQ(event.at("tree"), json::parse(R"({"object":2,"frames":[[0,1]]})"))
          << "the group's walk is inside the group, at its child 1";
      break;
    }
  }
}

// The add of name to a diner that holds present, as the trace has it.
json dinerAdd(const std::vector<std::string>& present, const std::string& name) {
  const RunScript script =
      listing([present](Watcher& watcher) { return watcher.watch(menuOf<DinerMenu>(present)); });
  // An add after 0 events comes before the first call, which makes it the first event of the
  // trace.
  json trace = traceOf(RunRecord(script, {{0, "diner", dishNamed(name)}}));
  return trace.at("events").at(0);
}

// "Soup of the night" begins where the soup of the day is: the probe tries that place first and
// moves on by its step, and the add says so in the diner's words, which the page shows as they
// stand.
TEST(Trace, DinerAddTellsItsProbeAndThePlaceItFilled) {
  // Both names start with "Soup o", the six characters the key is made from, so they share a key
  // and a first place. The probe has to move once, and the second place it tries is the one
  // filled.
  const json add = dinerAdd({"Soup of the day"}, "Soup of the night");
  ASSERT_EQ(add.at("type"), "add");
  EXPECT_EQ(add.at("asked"), "diner");
  const json& detail = add.at("detail");
  const json& tried = detail.at("tried");
  ASSERT_EQ(tried.size(), 2U) << "the first place is the soup's: " << detail.dump();
  EXPECT_EQ(add.at("cell"), tried.back());
  const std::string first = tried.at(0).dump();
  const std::string cell = add.at("cell").dump();
  EXPECT_EQ(detail.at("why"), "its key gives first place " + first + ", and the probe tried " +
                                  first + ", " + cell + ".");
  EXPECT_EQ(detail.at("steps").at(1), "first place " + first);
  EXPECT_EQ(detail.at("steps").back(), "lands in place " + cell);
  const json& table = detail.at("table");
  EXPECT_EQ(table.at("caption"),
            R"(The key of "Soup of the night", from its first six characters)");
  EXPECT_EQ(table.at("columns").size(), 4U);
  ASSERT_EQ(table.at("rows").size(), DinerMenu::kKeyLength);
  EXPECT_EQ(table.at("rows").at(0),
            json::parse(R"(["\"S\"", "18", "308,915,776", "5,560,483,968"])"))
      << "'S' less 'A' is 18, weighed by 26 to the sixth";
  EXPECT_EQ(table.at("notes").at(1),
            "first place = key mod " + std::to_string(DinerMenu::kCapacity) + " = " + first);
  EXPECT_EQ(add.at("changes"),
            json::parse(R"([{"object":0,"type":"replace","cell":)" + cell +
                        R"(,"cells":[{"name":"Soup of the night",)"
                        R"("description":"Soup of the night described",)"
                        R"("occupied":true,"depth":0}],"describe":"DinerMenu: 2 dishes"}])"));
}

// Where the probe reaches no free place: a step that moves no place falls back to the first free
// place from 0, and a full table takes nothing.
TEST(Trace, DinerAddThatFallsBackOrFindsTheTableFullSaysSo) {
  // The same name twice gives the same key: the first dish takes place 19, and the second starts
  // there too. Its jump of 310,022,960 is a multiple of the 20 places, so it comes round to 19
  // again. Place 0, found by the fallback, is not among those tried.
  const json fell = dinerAdd({"Super Veggie Lunch"}, "Super Veggie Lunch");
  EXPECT_EQ(fell.at("cell"), 0);
  const json& detail = fell.at("detail");
  EXPECT_EQ(detail.at("tried"), json::parse("[19]"));
  EXPECT_EQ(detail.at("why"),
            "its key gives first place 19, then fell back to the first free place from 0.");
  EXPECT_EQ(detail.at("steps").at(2), "jump 310,022,960, which moves 0 places round the table");
  EXPECT_EQ(detail.at("steps").back(),
            "none of them free: falls back to the first free place from 0, 0");
  EXPECT_EQ(detail.at("table").at("notes").back(),
            "The jump moves 0 places: the probe never leaves its first place, and when that is "
            "taken the dish falls back to the first free place from 0.");

  // "Chicken soup"'s step moves 13 places, which reaches all 20.
  const json full =
      dinerAdd(std::vector<std::string>(DinerMenu::kCapacity, "Soup"), "Chicken soup");
  // 13 and 20 share no factor, so twenty steps of 13 visit each place once before the probe comes
  // back to its start; that is why a full table shows twenty places tried and no cell.
  EXPECT_FALSE(full.at("accepted"));
  EXPECT_EQ(full.at("cell"), nullptr);
  EXPECT_EQ(full.at("detail").at("tried").size(), DinerMenu::kCapacity) << "every place is tried";
  EXPECT_EQ(full.at("detail").at("steps").back(), "the table is full");
}

// The key is worked out from bytes: a character of two bytes is two terms, each written as its
// byte, so that the trace stays well-formed UTF-8 and can be written at all; a byte below 'A'
// counts below zero, which the notes say.
TEST(Trace, KeyOfATwoByteCharacterIsItsBytes) {
  const json add = dinerAdd({"Soup of the day"}, "\u00e9");
  const json& table = add.at("detail").at("table");
  EXPECT_EQ(table.at("rows").at(0).at(0), "byte 195 of a UTF-8 character");
  EXPECT_EQ(table.at("rows").at(1).at(0), "byte 169 of a UTF-8 character");
  EXPECT_EQ(table.at("rows").at(2).at(0), "none: a zero byte") << "the name ends after its bytes";
  // The zero byte that ends the name is 0 less 65, the code of 'A'.
  EXPECT_EQ(table.at("rows").at(2).at(1), "-65");
  EXPECT_EQ(table.at("notes").at(3),
            "A character that comes before 'A' (a blank, a digit, a lower byte of UTF-8) counts "
            "below zero, which can make the key negative.");
  // dump() throws on a string that is not valid UTF-8, which a row holding one of the two bytes
  // raw would be.
  EXPECT_NO_THROW(static_cast<void>(add.dump()));
}

// A storage that puts a dish in the one cell it can tells nothing of how.
TEST(Trace, AddToAChainHasNoDetail) {
  const RunScript script =
      listing([](Watcher& watcher) { return watcher.watch(menuOf<PancakehouseMenu>({"Waffle"})); });
  const json trace = traceOf(RunRecord(script, {{0, "pancakehouse", dishNamed("Crepe")}}));
  EXPECT_EQ(trace.at("events").at(0).at("detail"), nullptr);
  EXPECT_EQ(trace.at("events").at(0).at("cell"), 1);
}

TEST(Trace, DishAddedMidPassIsAnEventBetweenCallsAndIsHandedOut) {
  const RunScript script =
      listing([](Watcher& watcher) { return watcher.watch(menuOf<PancakehouseMenu>({"Waffle"})); });
  // A first run without adds finds how many events lead up to the first next(); the second run,
  // the same until then, puts Crepe in at that point. Waffle was the last dish, so the hasNext()
  // that follows is true only because of the add.
  const std::size_t afterNext =
      eventsThrough(RunRecord(script, kNoDishes), "PancakehouseMenuIterator::next");
  const RunRecord record(script, {{afterNext, "pancakehouse", dishNamed("Crepe")}});
  EXPECT_THAT(callsOf(traceOf(record)),
              ElementsAre("call 0 PancakehouseMenu::createIterator true",
                          "call 0 PancakehouseMenuIterator::hasNext true",
                          "call 0 PancakehouseMenuIterator::next true Waffle@0:0", "add 0 1 insert",
                          "call 0 PancakehouseMenuIterator::hasNext true",
                          "call 0 PancakehouseMenuIterator::next true Crepe@0:1",
                          "call 0 PancakehouseMenuIterator::hasNext false"));
}

TEST(Trace, InsertionInTheMiddleMovesTheCellsAfterIt) {
  const RunScript script = listing([](Watcher& watcher) {
    auto menu = std::make_unique<SortedMenu>();
    menu->addItem(dishNamed("Apple"));
    menu->addItem(dishNamed("Cherry"));
    return watcher.watch(std::move(menu));
  });
  // Banana sorts into cell 1 and pushes Cherry from 1 to 2, with the add made before the pass
  // starts.
  const RunRecord record(script, {{0, "sorted", dishNamed("Banana")}});
  const json trace = traceOf(record);
  const json& change = trace.at("events").at(0).at("changes").at(0);
  EXPECT_EQ(change.at("type"), "insert") << "put in between, not over the cell that was there";
  EXPECT_EQ(change.at("cell"), 1);
  EXPECT_EQ(change.at("cells").at(0).at("name"), "Banana");
  EXPECT_THAT(callsOf(trace), ::testing::Contains("call 0 SortedMenu::Walk::next true Cherry@0:2"))
      << "the dish after the one inserted is handed out from the cell it moved to";
}

}  // namespace
