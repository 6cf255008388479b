#ifndef MENUS_DINER_MENU_H
#define MENUS_DINER_MENU_H

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "model/Menu.h"
#include "model/MenuItem.h"
#include "model/MenuIterator.h"

// The diner keeps its dishes in a hash table of kCapacity places inside the menu, placed by double
// hashing on the first six characters of the name. Its iterator hands out the occupied places in
// place order, which is neither the order of adding nor the order of names.
//
// A free place carries the name kEmptyMarker, but whether a place is taken is kept apart from the
// name, so a dish may itself be called "----". Nothing frees a place again. Each hasNext and next
// scans up to kCapacity places from place 0.
class DinerMenu : public Menu {
 public:
  static constexpr int kCapacity = 20;
  static constexpr std::string_view kEmptyMarker = "----";

  // Every place free and named kEmptyMarker.
  DinerMenu();

  // Copies item into the first free place of its probe sequence; when that sequence reaches no
  // free place, into the first free place counting from 0. False, and nothing stored, only when
  // all places are taken. The same name added twice takes two places.
  [[nodiscard]] bool addItem(const MenuItem& item);

  // The item in the n-th occupied place (0-based, in place order), or null when n is negative or
  // no more than n places are occupied.
  MenuItem* itemAt(int n);

  // A new iterator over the occupied places in place order, owned by the caller.
  [[nodiscard]] std::unique_ptr<MenuIterator> createIterator() override;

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
  std::optional<int> findFreePlace(std::string_view name) const;

  std::array<MenuItem, kCapacity> items_;
  std::array<bool, kCapacity> occupied_{};
};

// Walks a DinerMenu by rank among its occupied places.
class DinerMenuIterator : public MenuIterator {
 public:
  explicit DinerMenuIterator(DinerMenu& menu) : menu_(&menu) {}

  // True while an occupied place of the current rank exists.
  bool hasNext() override;

  // The item of the current rank, and moves on; past the end, null, staying put.
  MenuItem* next() override;

 private:
  int position_ = 0;
  DinerMenu* menu_;
};

#endif  // MENUS_DINER_MENU_H
