/*
 * Collects the kinds' rows once, on the first call of kindRows, by making an empty component of
 * each kind and asking kindOf for its row; kindNamed searches that list.
 */
#include "web/kinds/KindTable.h"

#include <type_traits>

#include "web/kinds/Readers.h"

Readers::~Readers() = default;

namespace {

std::vector<const KindRow*> rowsOfTheKinds() {
  std::vector<const KindRow*> rows;
  forEachKind(MenuKinds{}, [&rows](auto* kind) {
    std::remove_pointer_t<decltype(kind)> menu;
    // A menu type without its own kindOf overload falls to the Menu& one, whose row is
    // kUnknownKind, and is left out.
    if (const KindRow* row = kindOf(menu).row; row != &kUnknownKind) {
      rows.push_back(row);
    }
  });
  MenuItem dish;
  MenuGroup tree("");
  rows.push_back(kindOf(dish).row);
  rows.push_back(kindOf(tree).row);
  return rows;
}

}  // namespace

const std::vector<const KindRow*>& kindRows() {
  static const std::vector<const KindRow*> rows = rowsOfTheKinds();
  return rows;
}

const KindRow* kindNamed(std::string_view name) {
  for (const KindRow* row : kindRows()) {
    if (row->name == name) {
      return row;
    }
  }
  return nullptr;
}
