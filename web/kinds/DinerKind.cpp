// The diner as the page draws it: a table of places, which the iterator checks one by one from the
// place after the last one it handed out; an add shows how the probe for the dish's name went.
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "menus/DinerMenu.h"
#include "web/kinds/CellReading.h"
#include "web/kinds/KindTable.h"

namespace {

class TableReaders : public Readers {
 public:
  explicit TableReaders(const DinerMenu& menu) : menu_(menu) {}

  std::vector<StorageCell> cells() const override {
    std::vector<StorageCell> cells;
    for (std::size_t place = 0; place < DinerMenu::kCapacity; ++place) {
      cells.push_back(cellAt(place));
    }
    return cells;
  }

  StorageCell cellAt(std::size_t place) const override {
    return cellOfItem(menu_.itemInPlace(place), menu_.isOccupied(place));
  }

  std::optional<std::size_t> cursorOf(const MenuIterator& iterator) const override {
    return cursorAs<DinerMenuIterator>(
        iterator, [](const DinerMenuIterator& walk) { return walk.nextPlace(); });
  }

  // A scan that found a dish, for hasNext or for next, stopped at the first occupied place from
  // the cursor before the call, as the table stands when the call ends.
  CellMarks cellsRead(const CallFacts& call) const override {
    constexpr std::size_t kLastPlace = DinerMenu::kCapacity - 1;
    if (!call.cursorBefore || *call.cursorBefore > kLastPlace) {
      return {};
    }
    const std::size_t from = *call.cursorBefore;
    std::optional<std::size_t> found;
    for (std::size_t place = from; call.answer && place <= kLastPlace && !found; ++place) {
      found = menu_.isOccupied(place) ? std::optional<std::size_t>(place) : std::nullopt;
    }
    return span(from, found.value_or(kLastPlace), found);
  }

 private:
  const DinerMenu& menu_;
};

// A whole number with a comma between each group of three digits: 1,100,110,268.
std::string grouped(std::int64_t value) {
  const std::string digits = std::to_string(std::llabs(value));
  std::string text;
  for (std::size_t at = 0; at < digits.size(); ++at) {
    text += (at > 0 && (digits.size() - at) % 3 == 0) ? "," : "";
    text += digits[at];
  }
  return value < 0 ? "-" + text : text;
}

std::string placesMoved(std::size_t stride) {
  return std::to_string(stride) + (stride == 1 ? " place" : " places");
}

std::string listed(const std::vector<std::size_t>& places) {
  std::string text;
  for (const std::size_t place : places) {
    text += (text.empty() ? "" : ", ") + std::to_string(place);
  }
  return text;
}

// A byte of the key's text: a character shown on its own, a zero byte, or a byte of a longer UTF-8
// character, which is no character by itself.
std::string keyCharacter(char character) {
  const auto byte = static_cast<unsigned char>(character);
  if (std::isprint(byte) != 0) {
    return std::string("\"") + character + "\"";
  }
  return byte == 0 ? "none: a zero byte" : "byte " + std::to_string(byte) + " of a UTF-8 character";
}

constexpr const char* kFirstFree = "the first free place from 0";

// "55,005,513, which moves 13 places round the table".
std::string jumpMoves(const DinerMenu::Probe& probe) {
  return grouped(probe.step) + ", which moves " + placesMoved(probe.stride) + " round the table";
}

// The notes under the key's table: how the key gives the first place and the jump, and what
// about them a learner may not expect.
std::vector<std::string> keyNotes(const DinerMenu::Probe& probe, bool belowA) {
  const std::string capacity = std::to_string(DinerMenu::kCapacity);
  const std::string fallsBack = std::string("the dish falls back to ") + kFirstFree + ".";
  std::vector<std::string> notes = {
      "key = the sum = " + grouped(probe.key),
      "first place = key mod " + capacity + " = " + std::to_string(probe.firstPlace),
      probe.quotient > 0 ? "jump = key / " + capacity + " = " + jumpMoves(probe)
                         : "key / " + capacity + " is " + grouped(probe.quotient) +
                               ", 0 or less, so the jump is 1"};
  if (belowA) {
    notes.emplace_back(
        "A character that comes before 'A' (a blank, a digit, a lower byte of UTF-8) counts below "
        "zero, which can make the key negative.");
  }
  if (probe.reachable < DinerMenu::kCapacity) {
    notes.push_back(probe.stride == 0
                        ? "The jump moves 0 places: the probe never leaves its first place, and "
                          "when that is taken " +
                              fallsBack
                        : "The jump shares a factor with " + capacity +
                              ", so the probe reaches only " + std::to_string(probe.reachable) +
                              " places; when all of them are taken " + fallsBack);
  }
  return notes;
}

// How the probe for name went, as the page shows it.
AddDetail detailOf(const DinerMenu::Probe& probe, const std::string& name) {
  AddDetail detail;
  detail.tried = probe.probed;
  detail.why = "its key gives first place " + std::to_string(probe.firstPlace) +
               (probe.probed.size() > 1 ? ", and the probe tried " + listed(probe.probed) : "") +
               (probe.fellBack ? std::string(", then fell back to ") + kFirstFree + "." : ".");
  const std::string landing = !probe.place ? "the table is full"
                              : probe.fellBack
                                  ? std::string("none of them free: falls back to ") + kFirstFree +
                                        ", " + std::to_string(*probe.place)
                                  : "lands in place " + std::to_string(*probe.place);
  detail.steps = {"key " + grouped(probe.key), "first place " + std::to_string(probe.firstPlace),
                  "jump " + jumpMoves(probe), "places tried: " + listed(probe.probed), landing};
  detail.caption = "The key of \"" + name + "\", from its first six characters";
  detail.columns = {"character", "value: its byte less 'A'", "weight", "value \u00d7 weight"};
  bool belowA = false;
  for (const DinerMenu::KeyTerm& term : DinerMenu::keyTerms(name)) {
    detail.rows.push_back({keyCharacter(term.character), grouped(term.value), grouped(term.weight),
                           grouped(term.product)});
    belowA = belowA || term.value < 0;
  }
  detail.notes = keyNotes(probe, belowA);
  return detail;
}

const KindRow& dinerRow() {
  // A pass checks each place once for hasNext and once for next at most.
  static const std::string chartNote =
      "The diner's line is for dishes named Dish 1, Dish 2 and so on; its own dishes may lie "
      "further apart, and a pass checks every place up to the last dish, so its ring can sit off "
      "the line, though never above " +
      std::to_string(2 * DinerMenu::kCapacity) + ".";
  static const KindRow row{
      "diner",   "Diner", "DinerMenuIterator", "places",    DinerMenu::kCapacity,
      "#1d6b3a", "put",   "in place",          "are taken", chartNote,
      true};
  return row;
}

}  // namespace

// The probe is asked before the add, as addItem itself asks it: the place it names is the one
// filled, and it names none only when every place is taken, when addItem refuses.
Kind kindOf(DinerMenu& menu) {
  return {&dinerRow(), std::make_unique<TableReaders>(menu), [&menu](const MenuItem& dish) {
            const DinerMenu::Probe probe = menu.probe(dish.getName());
            const bool accepted = menu.addItem(dish);
            return AddOutcome{accepted, probe.place, false, detailOf(probe, dish.getName())};
          }};
}
