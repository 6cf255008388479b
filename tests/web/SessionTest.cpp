#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "menus/CafeMenu.h"
#include "model/MenuItem.h"
#include "tests/web/FixtureMenu.h"
#include "web/kinds/KindTable.h"
#include "web/page/CustomList.h"
#include "web/page/DishRules.h"
#include "web/page/Session.h"
#include "web/record/RunRecord.h"
#include "web/record/TraceJson.h"

namespace {

using json = nlohmann::ordered_json;

// An add of a dish named name to to, its point given by the field named: "after" or "afterEnds".
json addOf(const char* counted, std::size_t after, const std::string& to, const std::string& name) {
  return {{counted, after},
          {"to", to},
          {"dish", {{"name", name}, {"description", ""}, {"price", 1.5}, {"vegetarian", false}}}};
}

// A log of the layout, the edits and the adds given, each add as [after, to, name].
std::string configOf(
    const std::string& layout, const json& edits = json::array(),
    const std::vector<std::tuple<std::size_t, std::string, std::string>>& adds = {}) {
  json added = json::array();
  for (const auto& [after, to, name] : adds) {
    added.push_back(addOf("after", after, to, name));
  }
  return json({{"layout", layout}, {"edits", edits}, {"adds", added}}).dump();
}

const json kCafeInAGroup = json::parse(R"([{"add":{"into":0,"kind":"group","title":"Lunch"}},
                                           {"add":{"into":1,"kind":"cafe","title":""}}])");

TEST(Session, RunsALogIntoItsTraceAndTheListsRows) {
  const json answer = runSession(configOf("custom", kCafeInAGroup, {{0, "2", "Dosa"}}));
  ASSERT_TRUE(answer.contains("trace")) << answer.dump();
  const json& trace = answer.at("trace");
  EXPECT_FALSE(trace.contains("refusedAdd"));
  EXPECT_EQ(trace.at("events").at(0).at("type"), "add");
  EXPECT_EQ(trace.at("events").at(0).at("accepted"), true);
  EXPECT_EQ(trace.at("list"), json::parse(R"json([
      {"place":1,"object":1,"depth":1,"kind":"group","describe":"Lunch (MenuGroup)","group":true,
       "takesDishes":false},
      {"place":2,"object":0,"depth":2,"kind":"cafe","describe":"CafeMenu: 6 dishes","group":false,
       "takesDishes":true}])json"));
  EXPECT_EQ(trace.at("objects").at(0).at("className"), "CafeMenu") << "watched as it is made";
  const json tree = runSession(configOf("tree", kCafeInAGroup)).at("trace");
  EXPECT_EQ(tree.at("list").at(1).at("object"), nullptr) << "the run is the tree's, not the list's";
}

// The components layout runs the script given; the tree and a list of one's own are the same
// whatever it is.
TEST(Session, ComponentsLayoutRunsTheScriptGiven) {
  const RunScript fixture = withFixtureMenu();
  json trace = runSession(configOf("components"), fixture).at("trace");
  EXPECT_EQ(trace.at("objects").back().at("className"), "TastingMenu");
  trace.erase("list");
  EXPECT_EQ(trace, traceOf(RunRecord(fixture, {})));
  for (const char* layout : {"tree", "custom"}) {
    EXPECT_EQ(runSession(configOf(layout, kCafeInAGroup), fixture),
              runSession(configOf(layout, kCafeInAGroup)))
        << layout;
  }
}

// The first dish that no component took, or that its component refused, is named; the run is the
// run all the same, each dish where it was added.
TEST(Session, NamesTheFirstDishNoComponentTook) {
  const json answer =
      runSession(configOf("components", json::array(),
                          {{0, "cafe", "Soup"}, {0, "bar", "Stew"}, {1, "diner", "Dosa"}}));
  const json& trace = answer.at("trace");
  EXPECT_EQ(trace.at("refusedAdd"), 1);
  EXPECT_EQ(trace.at("events").at(1).at("object"), nullptr);
  EXPECT_EQ(trace.at("events").at(1).at("accepted"), false) << "no component, so not taken";
  // The cafe's places past its six dishes, and one dish more, which it refuses.
  const std::vector<std::tuple<std::size_t, std::string, std::string>> fill(
      CafeMenu::kCapacity - 6 + 1, {0, "cafe", "Soup"});
  EXPECT_EQ(runSession(configOf("components", json::array(), fill)).at("trace").at("refusedAdd"),
            CafeMenu::kCapacity - 6);
}

struct RefusedConfig {
  const char* label;
  std::string log;
  const char* why;
  friend void PrintTo(const RefusedConfig& c, std::ostream* os) { *os << c.label; }
};

class ConfigRefusal : public ::testing::TestWithParam<RefusedConfig> {};

TEST_P(ConfigRefusal, SaysWhy) {
  const json answer = runSession(GetParam().log);
  ASSERT_TRUE(answer.contains("refused")) << answer.dump();
  EXPECT_EQ(answer.at("refused"), GetParam().why);
}

std::string withAdd(const std::string& add) {
  return R"({"layout":"components","edits":[],"adds":[)" + add + "]}";
}

INSTANTIATE_TEST_SUITE_P(
    Session, ConfigRefusal,
    ::testing::Values(
        RefusedConfig{"NotJson", "{", "it is not JSON"},
        RefusedConfig{"NotAnObject", "[]", "it is not an object"},
        RefusedConfig{"NoLayout", R"({"edits":[],"adds":[]})",
                      "the config has no layout of the right kind"},
        RefusedConfig{"NoSuchLayout", configOf("menus"), "no layout called \"menus\""},
        RefusedConfig{"EditsNotAList", R"({"layout":"custom","edits":{},"adds":[]})",
                      "the config has no edits of the right kind"},
        RefusedConfig{"EditNotAnObject", configOf("custom", json::array({1})),
                      "an edit of the list is not an object"},
        RefusedConfig{"EditWithoutItsPlace",
                      configOf("custom", json::parse(R"([{"add":{"kind":"cafe","title":""}}])")),
                      "an edit has no into of the right kind"},
        RefusedConfig{"MoveNotAnObject", configOf("custom", json::parse(R"([{"move":1}])")),
                      "an edit has no move of the right kind"},
        RefusedConfig{"AddWithoutAKind",
                      configOf("custom", json::parse(R"([{"add":{"into":0,"title":""}}])")),
                      "an edit has no kind of the right kind"},
        RefusedConfig{"AddWithoutATitle",
                      configOf("custom", json::parse(R"([{"add":{"into":0,"kind":"group"}}])")),
                      "an edit has no title of the right kind"},
        RefusedConfig{"NoAdds", R"({"layout":"components","edits":[]})",
                      "the config has no adds of the right kind"},
        RefusedConfig{"RemoveOfNoPlace", configOf("custom", json::parse(R"([{"remove":"1"}])")),
                      "an edit has no remove of the right kind"},
        RefusedConfig{"EditTheBuilderRefuses", configOf("custom", json::parse(R"([{"remove":1}])")),
                      "There is no part at place 1."},
        RefusedConfig{
            "MoveIntoItself",
            configOf("custom", json::parse(R"([{"add":{"into":0,"kind":"group","title":"G"}},
                                                   {"move":{"place":1,"into":1}}])")),
            "MenuGroup \"G\" cannot hold itself"},
        RefusedConfig{"DishNotAnObject", withAdd("1"), "dish 1 is not an object"},
        RefusedConfig{"DishWithoutAName",
                      withAdd(R"({"after":0,"to":"cafe","dish":{"description":"","price":1,
                               "vegetarian":false}})"),
                      "dish 1 has no name of the right kind"},
        RefusedConfig{"PriceAsText",
                      withAdd(R"({"after":0,"to":"cafe","dish":{"name":"S","description":"",
                               "price":"1","vegetarian":false}})"),
                      "dish 1 has no price of the right kind"},
        RefusedConfig{"PriceTheRuleRefuses",
                      withAdd(R"({"after":0,"to":"cafe","dish":{"name":"S","description":"",
                               "price":4.955,"vegetarian":false}})"),
                      "dish 1: A price is dollars written with up to four digits and, if you like, "
                      "a point and one or two more, from 0 to 9999.99: 4, 4.5 or 4.95."},
        RefusedConfig{"DishesOutOfOrder",
                      configOf("components", json::array(), {{5, "cafe", "A"}, {4, "cafe", "B"}}),
                      "dish 2 is added before the one ahead of it"},
        RefusedConfig{"BothAfterAndAfterEnds", withAdd([] {
                        json both = addOf("after", 0, "cafe", "S");
                        both["afterEnds"] = 0;
                        return both.dump();
                      }()),
                      "dish 1 has both after and afterEnds"},
        RefusedConfig{"EndsAfterEveryEvent",
                      withAdd(addOf("after", 0, "cafe", "S").dump() + "," +
                              addOf("afterEnds", 9, "cafe", "T").dump()),
                      "dish 2 counts ends alone, after a dish that counts every event"},
        RefusedConfig{"EndsOutOfOrder",
                      withAdd(addOf("afterEnds", 9, "cafe", "S").dump() + "," +
                              addOf("afterEnds", 8, "cafe", "T").dump()),
                      "dish 2 is added before the one ahead of it"},
        RefusedConfig{
            "PastTheEnd",
            configOf("components", json::array(), {{0, "cafe", "A"}, {100000, "cafe", "B"}}),
            "dish 2 is added past the end of the run"}),
    [](const ::testing::TestParamInfo<RefusedConfig>& info) { return info.param.label; });

// A dish counted in ends is run as the record runs one (in the tree, where the two counts differ),
// and may be followed by dishes that count every event, as a log read from an older address and
// then added to is.
TEST(Session, RunsDishesCountedInEnds) {
  const json log = {
      {"layout", "tree"},
      {"edits", json::array()},
      {"adds", {addOf("afterEnds", 9, "diner", "S"), addOf("after", 30, "cafe", "T")}}};
  json trace = runSession(log.dump()).at("trace");
  EXPECT_FALSE(trace.contains("refusedAdd")) << trace.dump();
  trace.erase("list");
  MenuItem first;
  first.setName("S");
  first.setDescription("");
  first.setPrice(1.5);
  MenuItem second = first;
  second.setName("T");
  EXPECT_EQ(trace, traceOf(RunRecord(scriptOf(Layout::Tree),
                                     {{9, "diner", first, true}, {30, "cafe", second}})));
}

// The most dishes a config adds, and one more; to no menu, so each costs the run nothing.
TEST(Session, AddsAtMostItsLimitOfDishes) {
  std::vector<std::tuple<std::size_t, std::string, std::string>> adds(kMostAddedDishes,
                                                                      {0, "bar", "Soup"});
  EXPECT_TRUE(runSession(configOf("components", json::array(), adds)).contains("trace"));
  adds.emplace_back(0, "bar", "Soup");
  EXPECT_EQ(runSession(configOf("components", json::array(), adds)).at("refused"),
            "it adds 2001 dishes, and a config adds at most 2000");
}

TEST(Session, DishRefusalIsTheRulesOwnWords) {
  EXPECT_EQ(dishRefusal(R"({"name":"Soup","description":"","price":1,"vegetarian":false})"), "");
  EXPECT_EQ(dishRefusal(R"({"name":"Soup","description":"","price":1e5,"vegetarian":false})"),
            priceRule());
  EXPECT_THAT(dishRefusal(R"({"name":")" + std::string(64, 'N') +
                          R"(","description":"","price":1,"vegetarian":false})"),
              ::testing::HasSubstr("longer than 63 bytes"));
  EXPECT_EQ(dishRefusal(R"({"name":"Soup"})"), "the dish has no description of the right kind");
  EXPECT_EQ(dishRefusal("["), "the dish is not an object in JSON");
}

// The trace of the demo's run of the layout, whose objects' kinds the facts must agree with.
json demoObjects(const char* layout) {
  return runSession(configOf(layout)).at("trace").at("objects");
}

// Every kind the facts name is the row the trace gives the demo's objects of that kind, and a kind
// with no row has the row kUnknownKind; every curve is of a kind the facts name, or of a class the
// demo lists with no row, drawn for that kind's class in its row's colour, from one dish up, one at
// a time. A kind with no row is named by its class.
TEST(Session, FactsNameEachKindAsTheTraceDoes) {
  const json facts = pageFacts();
  std::vector<std::string> names;
  for (const json& kind : facts.at("kinds")) {
    names.push_back(kind.at("name"));
  }
  std::vector<std::string> rows;
  for (const KindRow* row : kindRows()) {
    rows.emplace_back(row->name);
  }
  EXPECT_EQ(names, rows) << "every kind of the table, once each, in its order";
  // Each class the demo lists, with the name of its kind.
  std::map<std::string, std::string> kindOfClass;
  for (const char* layout : {"components", "tree"}) {
    for (const json& object : demoObjects(layout)) {
      const std::string name = object.at("kind").at("name");
      const std::string className = object.at("className");
      kindOfClass.emplace(className, name);
      if (name.empty()) {
        EXPECT_EQ(object.at("kind"), json(kUnknownKind)) << className << ": a kind with no row";
        continue;
      }
      const auto kind = std::find(names.begin(), names.end(), name);
      ASSERT_NE(kind, names.end()) << className << " of kind " << name << ", which no row names";
      EXPECT_EQ(facts.at("kinds").at(kind - names.begin()), object.at("kind")) << name;
    }
  }
  ASSERT_FALSE(facts.at("costCurves").empty());
  for (const json& curve : facts.at("costCurves")) {
    const std::string kind = curve.at("kind");
    const std::string className = curve.at("className");
    const std::string named = kind.empty() ? className : kind;
    const auto listed = kindOfClass.find(className);
    ASSERT_NE(listed, kindOfClass.end()) << named << ": a curve of a class the demo does not list";
    EXPECT_EQ(listed->second, kind) << named << ": not the kind the demo's " << className << " has";
    if (kind.empty()) {
      EXPECT_EQ(curve.at("colour"), kUnknownKind.colour) << named;
    } else {
      EXPECT_NE(std::find(names.begin(), names.end(), kind), names.end()) << named;
      for (const auto& [other, otherKind] : kindOfClass) {
        if (otherKind == kind) {
          EXPECT_EQ(className, other) << kind << ": a curve for another class of its kind";
        }
      }
    }
    const json& points = curve.at("points");
    ASSERT_FALSE(points.empty()) << named;
    for (std::size_t point = 0; point < points.size(); ++point) {
      EXPECT_EQ(points[point].at(0), point + 1) << named << " point " << point;
    }
  }
}

// Each kind of part the builder offers is one it builds and lists as the facts describe it; what
// a list of one plain Menu writes is what the facts say it writes.
TEST(Session, FactsNameEachPartTheBuilderBuilds) {
  const json facts = pageFacts();
  std::vector<std::string> offered;
  for (const ListPartKind& kind : listPartKinds()) {
    offered.push_back(kind.name);
  }
  std::vector<std::string> parts;
  for (const json& part : facts.at("listParts")) {
    parts.push_back(part.at("name"));
  }
  EXPECT_EQ(parts, offered) << "each kind of part the builder takes, in its order";
  for (const json& part : facts.at("listParts")) {
    const std::string kind = part.at("name");
    const json edits = {{{"add", {{"into", 0}, {"kind", kind}, {"title", "Lunch"}}}}};
    const json answer = runSession(configOf("custom", edits));
    ASSERT_TRUE(answer.contains("trace")) << kind << ": " << answer.dump();
    const json& row = answer.at("trace").at("list").at(0);
    EXPECT_EQ(row.at("kind"), kind);
    EXPECT_THAT(row.at("describe").get<std::string>(),
                ::testing::HasSubstr(part.at("describe").get<std::string>()))
        << kind;
  }
  const json plain = {{{"add", {{"into", 0}, {"kind", "menu"}, {"title", ""}}}}};
  const json listed = runSession(configOf("custom", plain));
  std::string listing;
  for (const json& event : listed.at("trace").at("events")) {
    if (event.at("type") == "write" && !event.at("byRunner").get<bool>()) {
      listing += event.at("text").get<std::string>();
    }
  }
  EXPECT_EQ(facts.at("plainMenuListing"), listing) << "what the Waiter and the menu write";
}

// A log at one of the limits the facts give, or one past it; key is null for a limit of
// MenuItem's own, which the facts leave out (the page leaves it to the C++), given as own.
struct FactLimit {
  const char* label;
  const char* key;
  std::function<std::string(const json& limit, bool past)> log;
  json own = nullptr;
  friend void PrintTo(const FactLimit& c, std::ostream* os) { *os << c.label; }
};

class SessionFactLimit : public ::testing::TestWithParam<FactLimit> {};

// A log at the limit the facts give is run, and one past it is refused: the page says the limits
// the session holds a log to.
TEST_P(SessionFactLimit, IsTheOneALogIsHeldTo) {
  const json facts = pageFacts();
  const json limit =
      GetParam().key != nullptr ? facts.at("limits").at(GetParam().key) : GetParam().own;
  const json atLimit = runSession(GetParam().log(limit, false));
  ASSERT_TRUE(atLimit.contains("trace")) << atLimit.dump().substr(0, 200);
  EXPECT_TRUE(runSession(GetParam().log(limit, true)).contains("refused"));
}

std::size_t countOf(const json& limit, bool past) {
  return limit.get<std::size_t>() + (past ? 1 : 0);
}

// A log that adds one dish to the cafe, made with the field given changed.
std::string cafeDish(const char* field, const json& value) {
  json add = addOf("after", 0, "cafe", "Soup");
  add["dish"][field] = value;
  return json({{"layout", "components"}, {"edits", json::array()}, {"adds", {add}}}).dump();
}

INSTANTIATE_TEST_SUITE_P(
    Session, SessionFactLimit,
    ::testing::Values(
        FactLimit{"ListParts", "listParts",
                  [](const json& limit, bool past) {
                    json edits = json::array();
                    for (std::size_t part = 0; part < countOf(limit, past); ++part) {
                      edits.push_back({{"add", {{"into", 0}, {"kind", "menu"}, {"title", ""}}}});
                    }
                    return configOf("custom", edits);
                  }},
        FactLimit{
            "ListDepth", "listDepth",
            [](const json& limit, bool past) {
              json edits = json::array();
              for (std::size_t depth = 0; depth < countOf(limit, past); ++depth) {
                edits.push_back({{"add", {{"into", depth}, {"kind", "group"}, {"title", "G"}}}});
              }
              return configOf("custom", edits);
            }},
        FactLimit{"TitleBytes", "titleBytes",
                  [](const json& limit, bool past) {
                    const std::string title(countOf(limit, past), 'T');
                    return configOf(
                        "custom", {{{"add", {{"into", 0}, {"kind", "group"}, {"title", title}}}}});
                  }},
        FactLimit{"NameBytes", nullptr,
                  [](const json& limit, bool past) {
                    return cafeDish("name", std::string(countOf(limit, past), 'N'));
                  },
                  MenuItem::kMaxNameLength},
        FactLimit{"DescriptionBytes", nullptr,
                  [](const json& limit, bool past) {
                    return cafeDish("description", std::string(countOf(limit, past), 'D'));
                  },
                  MenuItem::kMaxDescriptionLength},
        FactLimit{"HighestPrice", "highestPrice",
                  [](const json& limit, bool past) {
                    return cafeDish("price", limit.get<double>() + (past ? 0.01 : 0.0));
                  }},
        FactLimit{"Dishes", "dishes",
                  [](const json& limit, bool past) {
                    return configOf("components", json::array(),
                                    std::vector<std::tuple<std::size_t, std::string, std::string>>(
                                        countOf(limit, past), {0, "bar", "Soup"}));
                  }}),
    [](const ::testing::TestParamInfo<FactLimit>& info) { return info.param.label; });

}  // namespace
