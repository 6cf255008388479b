#include "web/page/Session.h"

#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "web/kinds/CostCurves.h"
#include "web/kinds/KindTable.h"
#include "web/page/CustomList.h"
#include "web/page/DishRules.h"
#include "web/record/DemoScripts.h"
#include "web/record/RunRecord.h"
#include "web/record/TraceJson.h"

using json = nlohmann::ordered_json;

namespace {

// Why a config is refused, thrown by the reader and answered as {"refused": what()}.
class Refusal : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

const json& field(const json& object, const char* name, json::value_t type,
                  const std::string& whose) {
  const auto found = object.find(name);
  const bool numeric = type == json::value_t::number_float;
  if (found == object.end() || (numeric ? !found->is_number() : found->type() != type)) {
    throw Refusal(whose + " has no " + name + " of the right kind");
  }
  return *found;
}

const std::string& text(const json& object, const char* name, const std::string& whose) {
  return field(object, name, json::value_t::string, whose).get_ref<const std::string&>();
}

// The list the edits make, each applied as the builder applies it: {"add": {"into": PLACE, "kind":
// KIND, "title": TITLE}}, {"move": {"place": PLACE, "into": PLACE}} or {"remove": PLACE}.
std::vector<ListPart> listOf(const json& edits) {
  std::vector<ListPart> list;
  for (const json& edit : edits) {
    if (!edit.is_object()) {
      throw Refusal("an edit of the list is not an object");
    }
    const auto place = [&edit](const char* name, const char* editKind) {
      return field(field(edit, editKind, json::value_t::object, "an edit"), name,
                   json::value_t::number_unsigned, "an edit")
          .get<std::size_t>();
    };
    std::string why;
    const bool done =
        edit.contains("remove")
            ? removeListPart(list,
                             field(edit, "remove", json::value_t::number_unsigned, "an edit")
                                 .get<std::size_t>(),
                             why)
        : edit.contains("move")
            ? moveListPart(list, place("place", "move"), place("into", "move"), why)
            : addListPart(list, place("into", "add"), text(edit["add"], "kind", "an edit"),
                          text(edit["add"], "title", "an edit"), why);
    if (!done) {
      throw Refusal(why);
    }
  }
  return list;
}

// The list as the builder shows it, each part by its place, with the object of the run there when
// the run is the list's (objects, each place's, are empty otherwise).
json rowsOf(const std::vector<ListPart>& list,
            const std::vector<std::optional<std::size_t>>& objects) {
  json rows = json::array();
  for (const ListRow& row : listRows(list)) {
    const KindRow* kind = kindNamed(row.kind);
    const std::optional<std::size_t> object =
        row.place <= objects.size() ? objects[row.place - 1] : std::nullopt;
    rows.push_back({{"place", row.place},
                    {"object", object ? json(*object) : json()},
                    {"depth", row.depth},
                    {"kind", row.kind},
                    {"describe", row.describe},
                    {"group", row.kind == kGroup},
                    {"takesDishes", kind != nullptr && kind->takesDishes()}});
  }
  return rows;
}

DishFields fieldsOf(const json& dish, const std::string& whose) {
  return {text(dish, "name", whose), text(dish, "description", whose),
          field(dish, "price", json::value_t::number_float, whose).get<double>(),
          field(dish, "vegetarian", json::value_t::boolean, whose).get<bool>()};
}

AddedDish addOf(const json& add, std::size_t number) {
  const std::string whose = "dish " + std::to_string(number);
  if (!add.is_object()) {
    throw Refusal(whose + " is not an object");
  }
  const bool countsEnds = add.contains("afterEnds");
  if (countsEnds && add.contains("after")) {
    throw Refusal(whose + " has both after and afterEnds");
  }
  const json& after =
      field(add, countsEnds ? "afterEnds" : "after", json::value_t::number_unsigned, whose);
  std::string why;
  std::optional<MenuItem> made =
      dishFrom(fieldsOf(field(add, "dish", json::value_t::object, whose), whose), why);
  if (!made) {
    throw Refusal(whose + ": " + why);
  }
  return {after.get<std::size_t>(), text(add, "to", whose), std::move(*made), countsEnds};
}

// Why a dish cannot come after the one ahead of it, or empty when it can: both count the events
// before them alike and it comes no earlier, or it counts every event and the one ahead ends alone
// (which a config of ends goes on from).
std::string outOfOrder(const AddedDish& ahead, const AddedDish& added, std::size_t number) {
  const std::string whose = "dish " + std::to_string(number);
  if (ahead.countsEnds == added.countsEnds) {
    return added.afterEvents < ahead.afterEvents ? whose + " is added before the one ahead of it"
                                                 : "";
  }
  return added.countsEnds ? whose + " counts ends alone, after a dish that counts every event" : "";
}

json trace(const json& config, const RunScript& components) {
  if (!config.is_object()) {
    throw Refusal("it is not an object");
  }
  const std::string& layoutName = text(config, "layout", "the config");
  const std::optional<Layout> layout = layoutNamed(layoutName);
  if (!layout) {
    throw Refusal("no layout called \"" + layoutName + "\"");
  }
  const std::vector<ListPart> list =
      listOf(field(config, "edits", json::value_t::array, "the config"));
  const json& adds = field(config, "adds", json::value_t::array, "the config");
  if (adds.size() > kMostAddedDishes) {
    throw Refusal("it adds " + std::to_string(adds.size()) + " dishes, and a config adds at most " +
                  std::to_string(kMostAddedDishes));
  }
  std::vector<AddedDish> added;
  for (const json& add : adds) {
    added.push_back(addOf(add, added.size() + 1));
    const std::string why =
        added.size() > 1 ? outOfOrder(added[added.size() - 2], added.back(), added.size()) : "";
    if (!why.empty()) {
      throw Refusal(why);
    }
  }
  // A list of one's own is run by a script made for it, which lives as long as its record.
  std::optional<RunScript> listScript;
  if (*layout == Layout::Custom) {
    listScript = scriptOf(list);
  }
  const RunRecord record(listScript                      ? *listScript
                         : *layout == Layout::Components ? components
                                                         : scriptOf(*layout),
                         added);
  if (record.adds().size() != added.size()) {
    throw Refusal("dish " + std::to_string(record.adds().size() + 1) +
                  " is added past the end of the run");
  }
  json more = json::object();
  more["list"] =
      rowsOf(list, listScript ? record.placeObjects() : std::vector<std::optional<std::size_t>>());
  for (std::size_t add = 0; add < record.adds().size(); ++add) {
    const AddFacts& facts = record.adds()[add];
    if (!facts.component || !facts.outcome.accepted) {
      more["refusedAdd"] = add;
      break;
    }
  }
  return traceOf(record, std::move(more));
}

json kindsOfPart() {
  json kinds = json::array();
  for (const ListPartKind& kind : listPartKinds()) {
    kinds.push_back({{"name", kind.name}, {"describe", kind.describe}});
  }
  return kinds;
}

json costs() {
  json curves = json::array();
  for (const CostCurve& curve : costCurves()) {
    curves.push_back({{"kind", curve.row->name},
                      {"className", curve.className},
                      {"colour", curve.row->colour},
                      {"note", curve.row->chartNote},
                      {"points", curve.points}});
  }
  return curves;
}

}  // namespace

json runSession(std::string_view config, const RunScript& components) {
  const json parsed = json::parse(config, nullptr, false);
  try {
    if (parsed.is_discarded()) {
      throw Refusal("it is not JSON");
    }
    return {{"trace", trace(parsed, components)}};
  } catch (const Refusal& refusal) {
    return {{"refused", refusal.what()}};
  } catch (const std::exception& thrown) {
    // A menu the page runs but this project did not write (the exercise's, as a learner left it)
    // may throw from any call: the run is refused with what it threw, so nothing thrown reaches
    // the page's script.
    return {{"refused", std::string("a call of the run threw: ") + thrown.what()}};
  }
}

std::string dishRefusal(std::string_view dish) {
  const json parsed = json::parse(dish, nullptr, false);
  try {
    if (!parsed.is_object()) {
      throw Refusal("the dish is not an object in JSON");
    }
    std::string why;
    static_cast<void>(dishFrom(fieldsOf(parsed, "the dish"), why));
    return why;
  } catch (const Refusal& refusal) {
    return refusal.what();
  }
}

json pageFacts() {
  json kinds = json::array();
  for (const KindRow* row : kindRows()) {
    kinds.push_back(*row);
  }
  return {{"kinds", kinds},
          {"listParts", kindsOfPart()},
          {"priceRule", priceRule()},
          {"limits",
           {{"listParts", kMostListParts},
            {"listDepth", kMostListDepth},
            {"titleBytes", kMostTitleBytes},
            {"dishes", kMostAddedDishes},
            {"highestPrice", kHighestPrice}}},
          {"costCurves", costs()},
          {"plainMenuListing", plainMenuListing()}};
}
