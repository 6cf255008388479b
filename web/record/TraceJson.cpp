/*
 * Turns a finished run record into the one JSON document that a trace is. traceOf first writes the
 * components as they stood at the start, then goes through the history once, in order, and hands
 * an entry to addOf, writeOf, beginOf or callOf by what it holds. The stacks go through one Stacks
 * table shared by the whole pass, so an event carries only an index, and the table is written out
 * after the last event. The to_json functions convert the record's own types wherever they stand
 * inside these lists. The JSON type is the ordered one, so members come out in the order written
 * here.
 */
#include "web/record/TraceJson.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using json = nlohmann::ordered_json;

void to_json(json& out, const StorageCell& cell) {
  out = {{"name", cell.name},
         {"description", cell.description},
         {"occupied", cell.occupied},
         {"depth", cell.depth}};
}

void to_json(json& out, const CellMarks& marks) {
  // found is read through only when it is set, and is null otherwise.
  out = {{"first", marks.firstRead},
         {"count", marks.cellsRead},
         {"readsCount", marks.readsCount},
         {"found", marks.found ? json(*marks.found) : json()}};
}

void to_json(json& out, const DishPlace& place) {
  out = {{"object", place.component}, {"cell", place.cell}};
}

void to_json(json& out, const Frame& frame) {
  out = {{"function", frame.function}, {"calls", frame.calls}};
}

void to_json(json& out, const KindRow& row) {
  out = {{"name", row.name},
         {"label", row.label},
         {"iterator", row.iterator},
         {"shape", row.shape},
         {"capacity", row.capacity},
         {"colour", row.colour},
         {"addVerb", row.addVerb},
         {"addedWhere", row.addedWhere},
         {"fullWords", row.fullWords},
         {"formDefault", row.formDefault},
         {"noCellRead", row.noCellRead}};
}

void to_json(json& out, const AddDetail& detail) {
  // The caption, columns, rows and notes lie flat in the detail but go one level down, under
  // table.
  out = {{"tried", detail.tried},
         {"why", detail.why},
         {"steps", detail.steps},
         {"table",
          {{"caption", detail.caption},
           {"columns", detail.columns},
           {"rows", detail.rows},
           {"notes", detail.notes}}}};
}

namespace {

template <typename Value>
json orNull(const std::optional<Value>& value) {
  // An empty value becomes null and not 0, so row 0 of an outline stays distinct from no row at
  // all.
  return value ? json(*value) : json();
}

const char* methodName(Method method) {
  switch (method) {
    case Method::CreateIterator:
      return "createIterator";
    case Method::Next:
      return "next";
    case Method::HasNext:
      // HasNext leaves the switch for the return at the end, which gives a value on every path. A
      // method added without a case of its own would be written as hasNext too.
      break;
  }
  return "hasNext";
}

const char* whyName(CutOff::Why why) {
  return why == CutOff::Why::NullAfterTrue ? "null" : "endless";
}

json cutOffOf(const std::optional<CutOff>& cut) {
  if (!cut) {
    return nullptr;
  }
  return {{"why", whyName(cut->why)},
          {"object", cut->component},
          {"function", cut->function},
          {"calls", cut->calls}};
}

const char* changeName(CellChange::Type type) {
  switch (type) {
    case CellChange::Type::Insert:
      return "insert";
    case CellChange::Type::Replace:
      break;
  }
  return "replace";
}

json objectOf(const RunRecord& record, std::size_t component) {
  const ObjectFacts object = record.object(component);
  // The row is read through its pointer, so it must not be null; a watched kind starts on
  // kUnknownKind for that reason.
  return {{"className", object.className},         {"kind", *object.row},
          {"holdsChildren", object.holdsChildren}, {"treeRow", orNull(object.treeRow)},
          {"describe", object.describe},           {"cells", object.cells}};
}

// The tree whose frames stood open at an event, as rows of its outline; null when none did.
json treeOf(const RunRecord& record, const RecordedEvent& event) {
  if (!event.framesOf) {
    return nullptr;
  }
  // Each pair from frameRows becomes a two-element array: row 4 with next child 2 is written
  // [4,2].
  return {{"object", *event.framesOf}, {"frames", record.frameRows(event)}};
}

// The trace's table of the stacks its events stand in, each written once: the events of a long
// run stand in a few dozen, and a stack written with each event was a quarter of a long trace.
class Stacks {
 public:
  // The index of frames in the table, added when it is not there yet.
  std::size_t of(const std::vector<Frame>& frames) {
    // The size of the table before the insertion is the index the new stack will get, so the map
    // and the table must grow together. The first stack gets 0 and a different one 1; the first
    // again finds 0 and adds nothing.
    const auto [at, added] = ids_.try_emplace(frames, table_.size());
    if (added) {
      table_.push_back(frames);
    }
    return at->second;
  }
  // Moves the table out, so it can be called only on a Stacks given up with std::move, once no
  // more stacks are to be added.
  json table() && { return std::move(table_); }

 private:
  // Compares the same two fields that to_json writes for a frame, so two stacks share an index
  // just when their JSON would be the same. A stack that is the beginning of a longer one sorts
  // before it.
  struct Order {
    bool operator()(const std::vector<Frame>& one, const std::vector<Frame>& other) const {
      return std::lexicographical_compare(one.begin(), one.end(), other.begin(), other.end(),
                                          [](const Frame& first, const Frame& second) {
                                            return std::tie(first.function, first.calls) <
                                                   std::tie(second.function, second.calls);
                                          });
    }
  };
  std::map<std::vector<Frame>, std::size_t, Order> ids_;
  json table_ = json::array();
};

json beginOf(const RunRecord& record, const RecordedEvent& event, const RecordedCall& begin,
             std::size_t stack) {
  // There is no answer, dish or read here, as these belong to the call's end, which points back to
  // this event by its index.
  return {{"type", "begin"},
          {"object", begin.component},
          {"function", begin.function},
          {"method", methodName(begin.facts.method)},
          {"tree", treeOf(record, event)},
          {"stack", stack}};
}

// begun: the index among the trace's events of where the call began, if it was an event.
json callOf(const RunRecord& record, const RecordedEvent& event, const RecordedCall& call,
            std::size_t stack, std::optional<std::size_t> begun) {
  const CallFacts& facts = call.facts;
  // The library makes an object of a braced list only when every element is a pair that starts
  // with a string. The steps are two numbers, so 3 and 5 stay the array [3,5].
  return {{"type", "call"},
          {"object", call.component},
          {"function", call.function},
          {"method", methodName(facts.method)},
          {"answer", facts.answer},
          {"dish", facts.item != nullptr ? json(facts.item->getName()) : json()},
          {"steps", {call.stepsBefore, call.stepsAfter}},
          {"read", call.read},
          {"dishAt", orNull(call.dishAt)},
          {"tree", treeOf(record, event)},
          {"stack", stack},
          {"begin", orNull(begun)}};
}

json writeOf(const RunRecord& record, const RecordedEvent& event, const RecordedWrite& write,
             const EntryFacts& entry, std::size_t stack) {
  // The text is cut from the whole output by its two offsets: from 10 to 25 gives the 15
  // characters starting at 10.
  return {
      {"type", "write"},
      {"text", record.output().substr(write.outputBefore, write.outputAfter - write.outputBefore)},
      {"lines", entry.lines},
      {"dish", entry.printedDish != nullptr ? json(entry.printedDish->getName()) : json()},
      {"dishAt", entry.printedDish != nullptr ? orNull(write.printed.at) : json()},
      {"byRunner", entry.byRunner},
      {"tree", treeOf(record, event)},
      {"stack", stack}};
}

// An add has no frames from the record, so it takes the table itself and enters its own stack: one
// addItem frame, or an empty stack when no component took the dish.
json addOf(const RunRecord& record, std::size_t add, Stacks& stacks) {
  const AddFacts& facts = record.adds().at(add);
  const std::vector<std::string>& describes = record.describesAfter(add);
  // Made an array from the start, so an add that changed nothing gives an empty list and not null.
  json changes = json::array();
  for (const CellChange& change : record.changes(add)) {
    changes.push_back({{"object", change.component},
                       {"type", changeName(change.type)},
                       {"cell", change.cell},
                       {"cells", change.cells},
                       {"describe", describes.at(change.component)}});
  }
  const AddOutcome& outcome = facts.outcome;
  // The dish needs its double braces: with one pair, the name would become an array of two strings
  // instead of an object.
  return {
      {"type", "add"},
      {"asked", facts.asked},
      {"placeAsked", facts.placeAsked},
      {"object", orNull(facts.component)},
      {"dish", {{"name", facts.dish.getName()}}},
      {"accepted", outcome.accepted},
      {"cell", orNull(outcome.cell)},
      {"detail", orNull(outcome.detail)},
      {"changes", std::move(changes)},
      // The page's form calls the component's own addItem, between two events of the run.
      {"stack", stacks.of(facts.component ? std::vector<Frame>{{facts.className + "::addItem", ""}}
                                          : std::vector<Frame>())}};
}

}  // namespace

// more must be a JSON object, as the library throws when its members are asked for as anything
// else.
json traceOf(const RunRecord& record, json more) {
  json objects = json::array();
  for (std::size_t component = 0; component < record.componentCount(); ++component) {
    objects.push_back(objectOf(record, component));
  }
  json events = json::array();
  Stacks stacks;
  // Each event of the run's index among the trace's events, which adds come between.
  std::vector<std::size_t> entryOf(record.events().size());
  // Every entry must push exactly one event, so that an entry's index is also its place in the
  // trace. With two run events, an add and a third run event, the third has index 2 in the run but
  // 3 here, and entryOf[2] is 3.
  for (std::size_t index = 0; index < record.entries().size(); ++index) {
    const RunRecord::Entry& made = record.entries()[index];
    if (made.type == RunRecord::Entry::Type::Add) {
      events.push_back(addOf(record, made.index, stacks));
      continue;
    }
    entryOf.at(made.index) = index;
    const RecordedEvent& event = record.events().at(made.index);
    const EntryFacts entry = record.entry(index);
    const std::size_t stack = stacks.of(entry.frames);
    // An event that is not a call is taken to be a write, so write() is read through without a
    // test.
    if (const RecordedCall* call = event.call(); call == nullptr) {
      events.push_back(writeOf(record, event, *event.write(), entry, stack));
    } else if (call->begins) {
      events.push_back(beginOf(record, event, *call, stack));
    } else {
      // The record names the begin by its index among the run's events; it is translated to the
      // trace's index, which was stored when the begin was passed earlier in this loop.
      events.push_back(
          callOf(record, event, *call, stack,
                 call->begin ? std::optional(entryOf.at(*call->begin)) : std::nullopt));
    }
  }
  // A JSON object's members are copied, not moved, when it grows: it is given room for all of
  // them, its own five and those given, before it holds the whole run.
  constexpr std::size_t kOwnMembers = 5;
  json trace = json::object();
  auto& members = trace.get_ref<json::object_t&>();
  // With two members in more this makes room for seven. A further member of the trace's own needs
  // kOwnMembers raised, or the growth copies what is already there.
  members.reserve(kOwnMembers + more.size());
  trace["version"] = kTraceVersion;
  trace["objects"] = std::move(objects);
  // Comes after the loop, since addOf and the events enter stacks until its end.
  trace["stacks"] = std::move(stacks).table();
  trace["events"] = std::move(events);
  trace["cutOff"] = cutOffOf(record.cutOff());
  // A member of more with the name of one above replaces its value and keeps its place; the others
  // follow in their own order.
  for (auto& [name, value] : more.get_ref<json::object_t&>()) {
    trace[name] = std::move(value);
  }
  return trace;
}
