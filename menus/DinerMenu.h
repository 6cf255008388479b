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

// The diner keeps its dishes in a hash table of kCapacity places inside the menu, placed by double
// hashing on the first six characters of the name. Its iterator hands out the occupied places in
// place order, which is neither the order of adding nor the order of names.
//
// A free place carries the name kEmptyMarker, but whether a place is taken is kept apart from the
// name, so a dish may itself be called "----". Nothing frees a place again. An iterator remembers
// the place after the last one it handed out and scans on from there, so a pass costs at most
// kCapacity place checks for each hasNext and each next, and one pass of the whole table at most
// 2 kCapacity.
class DinerMenu : public Menu, private StaysInPlace {
 public:
  static constexpr int kCapacity = 20;
  static constexpr std::string_view kEmptyMarker = "----";

  // How addItem places a dish of a given name, step by step.
  struct Probe {
    std::int64_t key = 0;
    int firstPlace = 0;
    int step = 1;
    // The places tried along first, first + step, ... modulo kCapacity, in order; the place the
    // dish lands on comes last when the sequence reaches a free one.
    std::vector<int> probed;
    // Where the dish lands; empty when every place is taken.
    std::optional<int> place;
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

  // Whether a place holds a dish, and the record in it (named kEmptyMarker while free). Throw
  // std::out_of_range unless 0 <= place < kCapacity.
  bool isOccupied(int place) const;
  const MenuItem& itemInPlace(int place) const;

  // The item in the n-th occupied place (0-based, in place order), or null when n is negative or
  // no more than n places are occupied. Scans from place 0.
  MenuItem* itemAt(int n);

  // A new iterator over the occupied places in place order, owned by the caller. A dish added
  // during a pass is handed out by it when it lands after the last place handed out, and not in
  // this pass when it lands before; no pass hands out a dish twice or skips one that was there.
  [[nodiscard]] std::unique_ptr<MenuIterator> createIterator() override;

  // "DinerMenu", and "DinerMenu: " with its number of dishes.
  [[nodiscard]] std::string_view className() const override;
  [[nodiscard]] std::string describe() const override;

  // The key of a name: its first six characters, each read as a signed byte less 'A', weighed by
  // 26^6, 26^5, 26^4, 26^3, 26^2 and 1 and summed exactly. Characters past the end of a shorter
  // name count as zero bytes, as they stand in an item's zero-filled buffer.
  static std::int64_t hashKey(std::string_view name);

  // The first place tried for a key: its non-negative remainder modulo kCapacity.
  static int firstProbe(std::int64_t key);

  // The distance between places tried for a key: key / kCapacity, truncated; 1 when that is 0 or
  // less.
  static int probeStep(std::int64_t key);

 private:
  friend class DinerMenuIterator;

  // The first occupied place from place on, or kCapacity when there is none.
  int firstOccupiedFrom(int place) const;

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
  int nextPlace() const { return nextPlace_; }

  // One step for each place checked.
  [[nodiscard]] std::size_t stepsTaken() const override { return steps_; }

 private:
  // The first occupied place from nextPlace_ on, or kCapacity; counts each place checked.
  int scanFromNextPlace();

  int nextPlace_ = 0;
  std::size_t steps_ = 0;
  DinerMenu* menu_;
};

#endif  // MENUS_DINER_MENU_H
