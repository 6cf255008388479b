#ifndef TESTS_WEB_KIND_SUPPORT_H
#define TESTS_WEB_KIND_SUPPORT_H

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "model/MenuItem.h"
#include "web/kinds/Readers.h"

// What the tests of the kinds' drawings share: the names of cells, a dish and a menu of them, what
// a call read as text, and the facts of a call.

// Each cell's name, with " (free)" after a free one.
inline std::vector<std::string> namesOf(const std::vector<StorageCell>& cells) {
  std::vector<std::string> names;
  for (const StorageCell& cell : cells) {
    names.push_back(cell.name + (cell.occupied ? "" : " (free)"));
  }
  return names;
}

inline MenuItem dishNamed(const char* name) {
  MenuItem dish;
  dish.setName(name);
  dish.setDescription(std::string(name) + " described");
  return dish;
}

// Whether the menu took each dish named, in order.
template <typename MenuType>
bool addsAll(MenuType& menu, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    if (!menu.addItem(dishNamed(name))) {
      return false;
    }
  }
  return true;
}

// What a call read, as "first+count", with "count" for the storage's count and "@cell" for the
// cell it found.
inline std::string marked(const CellMarks& marks) {
  std::string text = std::to_string(marks.firstRead) + "+" + std::to_string(marks.cellsRead);
  if (marks.readsCount) {
    text += " count";
  }
  if (marks.found) {
    text += " @" + std::to_string(*marks.found);
  }
  return text;
}

inline CallFacts call(Method method, bool answer, std::optional<std::size_t> before,
                      const MenuItem* item = nullptr) {
  return {method, answer, item, before};
}

#endif  // TESTS_WEB_KIND_SUPPORT_H
