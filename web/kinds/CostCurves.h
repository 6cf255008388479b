#ifndef WEB_KINDS_COST_CURVES_H
#define WEB_KINDS_COST_CURVES_H

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "web/kinds/KindTable.h"

// What one whole pass costs against the number of dishes, for each kind of menu the page draws:
// the steps each iterator's own walk counted (MenuIterator::stepsTaken) over a menu filled with
// that many dishes, from 1 up to its limit.
struct CostCurve {
  // The kind's row, which names it and gives its line's colour and caption; kUnknownKind's for a
  // kind the page does not draw.
  const KindRow* row = nullptr;
  std::string className;
  // (dishes, steps of one whole pass)
  std::vector<std::pair<std::size_t, std::size_t>> points;
};

// Each kind of menu (menus/MenuKinds.h) up to its capacity, or up to kMostListDishes dishes for a
// kind with no bound, then the lone dish at its one.
std::vector<CostCurve> costCurves();

inline constexpr std::size_t kMostListDishes = 60;

#endif  // WEB_KINDS_COST_CURVES_H
