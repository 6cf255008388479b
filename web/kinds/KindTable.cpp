#include "web/kinds/KindTable.h"

#include "web/kinds/Readers.h"

Readers::~Readers() = default;

const std::vector<const KindRow*>& kindRows() {
  static const std::vector<const KindRow*> rows = {&pancakehouseRow(), &cafeRow(), &dinerRow(),
                                                   &dishRow(), &treeRow()};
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
