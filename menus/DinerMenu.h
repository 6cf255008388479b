#ifndef MENUS_DINER_MENU_H
#define MENUS_DINER_MENU_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Menu.h"
#include "model/MenuItem.h"
#include "model/MenuIterator.h"

class DinerMenuIterator;

// The diner keeps its dishes in a hash table of kCapacity places inside the menu, placed by double
// hashing on the first six characters of the name. Its iterator hands out the occupied places in
// place order, which is neither the order of adding nor the order of names. An iterator remembers
// the place after the last one it handed out and scans on from there, so a pass costs at most
// kCapacity place checks for each hasNext and each next, and one pass of the whole table at most
// 2 kCapacity.
//
// Added during a pass: a dish is handed out when it lands after the last place the pass handed
// out; when it lands before, not in this pass. A pass that has handed out nothing yet hands out a
// dish wherever it lands.
//
// Invariants of the table, between any two calls:
//   - occupied_[p] is true exactly when place p holds a dish; the record in a free place is a
//     default MenuItem named kEmptyMarker. Whether a place is taken is never read from its name,
//     so a dish may itself be called "----".
//   - A place once taken keeps its dish: nothing frees, moves or overwrites one.
//   - The dish in a place went there by probe(its name), as the table stood when it was added.
//   - An iterator's nextPlace() is 0 or one past a place it handed out: 0 to kCapacity.
class DinerMenu : public Menu, private StaysInPlace {
 public:
  // The iterator that createIterator() makes.
  using Iterator = DinerMenuIterator;

  static constexpr std::size_t kCapacity = 20;
  static constexpr std::string_view kEmptyMarker = "----";

  static constexpr std::size_t kKeyLength = 6;

  // One of the terms whose sum is a name's key: a character of the name (a zero byte past the end
  // of a shorter name), its value (the character read as a signed byte, less 'A'), its weight, and
  // value times weight.
  struct KeyTerm {
    char character = '\0';
    std::int64_t value = 0;
    std::int64_t weight = 0;
    std::int64_t product = 0;
  };

  // How addItem places a dish of a given name, step by step.
  struct Probe {
    std::int64_t key = 0;
    // key / kCapacity, truncated; the step is this when it is above 0, else 1.
    std::int64_t quotient = 0;
    std::size_t firstPlace = 0;
    std::size_t step = 1;
    // How far round the table one step moves: step modulo kCapacity.
    std::size_t stride = 1;
    // The number of places the sequence reaches: kCapacity / gcd(stride, kCapacity).
    std::size_t reachable = kCapacity;
    // The places tried along first, first + step, ... modulo kCapacity, in order; the place the
    // dish lands on comes last when the sequence reaches a free one.
    std::vector<std::size_t> probed;
    // Where the dish lands; empty when every place is taken.
    std::optional<std::size_t> place;
    // The sequence reached no free place, so the dish goes to the first free place from 0.
    bool fellBack = false;
  };

  // Every place free and named kEmptyMarker.
  DinerMenu();

  // Copies item into the place probe(item's name) chooses: the first free place of its probe
  // sequence or, when that sequence reaches none, the first free place counting from 0. False, and
  // nothing stored, only when all places are taken. The same name added twice takes two places.
  [[nodiscard]] bool addItem(const MenuItem& item);

  // Where addItem would put a dish of this name now, and the places it would try on the way.
  Probe probe(std::string_view name) const;

  // Whether a place holds a dish, and the record in it (named kEmptyMarker while free).
  // REQUIRES: place < kCapacity; otherwise throws std::out_of_range.
  bool isOccupied(std::size_t place) const;
  const MenuItem& itemInPlace(std::size_t place) const;

  // The item in the n-th occupied place (0-based, in place order), or null when no more than n
  // places are occupied. Scans from place 0.
  MenuItem* itemAt(std::size_t n);

  // A new iterator over the occupied places in place order, owned by the caller.
  [[nodiscard]] std::unique_ptr<MenuIterator> createIterator() override;

  [[nodiscard]] std::string_view className() const override;
  [[nodiscard]] std::string describe() const override;

  // The key of a name: its first six characters, each read as a signed byte less 'A', weighed by
  // 26^6, 26^5, 26^4, 26^3, 26^2 and 1 and summed exactly. Characters past the end of a shorter
  // name count as zero bytes, as they stand in an item's zero-filled buffer.
  static std::int64_t hashKey(std::string_view name);

  // The kKeyLength terms that hashKey(name) sums, first character first.
  static std::array<KeyTerm, kKeyLength> keyTerms(std::string_view name);

  // The first place tried for a key: its non-negative remainder modulo kCapacity.
  static std::size_t firstProbe(std::int64_t key);

  // The distance between places tried for a key: key / kCapacity, truncated; 1 when that is 0 or
  // less.
  static std::size_t probeStep(std::int64_t key);

 private:
  friend class DinerMenuIterator;

  // The first occupied place from place on, or kCapacity when there is none.
  std::size_t firstOccupiedFrom(std::size_t place) const;

  std::array<MenuItem, kCapacity> items_;
  std::array<bool, kCapacity> occupied_{};
};

// Walks a DinerMenu's places in order, remembering the place after the last one handed out.
class DinerMenuIterator : public MenuIterator {
 public:
  explicit DinerMenuIterator(DinerMenu& menu) : menu_(&menu) {}

  // True while an occupied place lies at or after nextPlace().
  bool hasNext() override;

  // The item in the first occupied place at or after nextPlace(), and moves just past that place;
  // past the end, null, staying put.
  MenuItem* next() override;

  // Where the next scan starts: 0 for a new pass, else the place after the last one handed out.
  std::size_t nextPlace() const { return nextPlace_; }

  // One step for each place checked.
  [[nodiscard]] std::size_t stepsTaken() const override { return steps_; }

 private:
  // The first occupied place from nextPlace_ on, or kCapacity; counts each place checked.
  std::size_t scanFromNextPlace();

  std::size_t nextPlace_ = 0;
  std::size_t steps_ = 0;
  DinerMenu* menu_;
};

#endif  // MENUS_DINER_MENU_H
