#include "web/page/Session.h"

#include <memory>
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

// Why a log is refused, thrown by the reader and answered as {"refused": what()}.
class Refusal : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

const json& field(const json& object, const char* name, json::value_t type, const std::string& of) {
  const auto found = object.find(name);
  const bool numeric = type == json::value_t::number_float;
  if (found == object.end() || (numeric ? !found->is_number() : found->type() != type)) {
    throw Refusal(of + " has no " + name + " of the right kind");
  }
  return *found;
}

const std::string& text(const json& object, const char* name, const std::string& of) {
  return field(object, name, json::value_t::string, of).get_ref<const std::string&>();
}

// The parts of a list, each no deeper than the list's limit.
std::vector<ListPart> partsOf(const json& parts, std::size_t depth) {
  if (!parts.is_array()) {
    throw Refusal("a list's parts are not a list");
  }
  if (depth > kMostListDepth) {
    throw Refusal("a part lies " + std::to_string(depth) +
                  " deep, and a list holds parts at most " + std::to_string(kMostListDepth) +
                  " deep");
  }
  std::vector<ListPart> list;
  for (const json& part : parts) {
    if (!part.is_object()) {
      throw Refusal("a part of the list is not an object");
    }
    ListPart made{text(part, "kind", "a part"), {}, {}};
    if (made.kind == kGroup) {
      made.title = text(part, "title", "a group");
      made.children = partsOf(field(part, "parts", json::value_t::array, "a group"), depth + 1);
    }
    list.push_back(std::move(made));
  }
  return list;
}

AddedDish addOf(const json& add, std::size_t number) {
  const std::string of = "dish " + std::to_string(number);
  if (!add.is_object()) {
    throw Refusal(of + " is not an object");
  }
  const json& dish = field(add, "dish", json::value_t::object, of);
  const json& after = field(add, "after", json::value_t::number_unsigned, of);
  const DishFields fields{text(dish, "name", of), text(dish, "description", of),
                          field(dish, "price", json::value_t::number_float, of).get<double>(),
                          field(dish, "vegetarian", json::value_t::boolean, of).get<bool>()};
  std::string why;
  std::optional<MenuItem> made = dishFrom(fields, why);
  if (!made) {
    throw Refusal(of + ": " + why);
  }
  return {after.get<std::size_t>(), text(add, "to", of), std::move(*made)};
}

json trace(const json& log) {
  if (!log.is_object()) {
    throw Refusal("it is not an object");
  }
  const std::string& layoutName = text(log, "layout", "the log");
  const std::optional<Layout> layout = layoutNamed(layoutName);
  if (!layout) {
    throw Refusal("no layout called \"" + layoutName + "\"");
  }
  std::vector<ListPart> list;
  if (*layout == Layout::Custom) {
    list = partsOf(field(log, "list", json::value_t::array, "the log"), 1);
    std::string why;
    if (!checkList(list, why)) {
      throw Refusal(why);
    }
  }
  const json& adds = field(log, "adds", json::value_t::array, "the log");
  if (adds.size() > kMostAddedDishes) {
    throw Refusal("it adds " + std::to_string(adds.size()) + " dishes, and a log adds at most " +
                  std::to_string(kMostAddedDishes));
  }
  std::vector<AddedDish> added;
  for (const json& add : adds) {
    added.push_back(addOf(add, added.size() + 1));
    if (added.size() > 1 && added.back().afterEvents < added[added.size() - 2].afterEvents) {
      throw Refusal("dish " + std::to_string(added.size()) +
                    " is added before the one ahead of it");
    }
  }
  const std::unique_ptr<const RunScript> listScript =
      *layout == Layout::Custom ? std::make_unique<const RunScript>(scriptOf(list)) : nullptr;
  const RunRecord record(listScript ? *listScript : scriptOf(*layout), added);
  if (record.adds().size() != added.size()) {
    throw Refusal("dish " + std::to_string(record.adds().size() + 1) +
                  " is added past the end of the run");
  }
  for (std::size_t add = 0; add < record.adds().size(); ++add) {
    const AddFacts& facts = record.adds()[add];
    if (!facts.component || !facts.outcome.accepted) {
      json refused = traceOf(record);
      refused["refusedAdd"] = add;
      return refused;
    }
  }
  return traceOf(record);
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
    curves.push_back(
        {{"kind", curve.kind}, {"className", curve.className}, {"points", curve.points}});
  }
  return curves;
}

}  // namespace

json runSession(std::string_view log) {
  const json parsed = json::parse(log, nullptr, false);
  try {
    if (parsed.is_discarded()) {
      throw Refusal("it is not JSON");
    }
    json run = trace(parsed);
    if (run.contains("refusedAdd")) {
      const json refusedAdd = run["refusedAdd"];
      run.erase("refusedAdd");
      return {{"refusedAdd", refusedAdd}, {"trace", std::move(run)}};
    }
    return {{"trace", std::move(run)}};
  } catch (const Refusal& refusal) {
    return {{"refused", refusal.what()}};
  }
}

json pageFacts() {
  json kinds = json::array();
  for (const KindRow* row : kindRows()) {
    kinds.push_back(*row);
  }
  return {{"kinds", kinds},
          {"listParts", kindsOfPart()},
          {"limits",
           {{"listParts", kMostListParts},
            {"listDepth", kMostListDepth},
            {"titleBytes", kMostTitleBytes},
            {"dishes", kMostAddedDishes},
            {"nameBytes", MenuItem::kMaxNameLength},
            {"descriptionBytes", MenuItem::kMaxDescriptionLength},
            {"highestPrice", kHighestPrice}}},
          {"costCurves", costs()},
          {"plainMenuListing", plainMenuListing()}};
}
