/*
 * Finds the cost of a pass by running one: for each point of a menu's curve, a new menu is filled
 * with that many dishes, its iterator is walked to the end, and the steps it counted are kept.
 * costCurves picks each kind's limit and curveOf builds the curve up to it. The lone dish needs no
 * filling, so its curve is a single point.
 */
#include "web/kinds/CostCurves.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "menus/MenuKinds.h"
#include "model/MenuItem.h"
#include "model/MenuIterator.h"
#include "web/kinds/KindTable.h"

namespace {

// The steps of one whole pass over menu, as its iterator counts them.
std::size_t stepsOfAPass(Menu& menu) {
  const std::unique_ptr<MenuIterator> iterator = menu.createIterator();
  while (iterator->hasNext()) {
    iterator->next();
  }
  // Read after the hasNext that answers false, so whatever that last call counted is included.
  return iterator->stepsTaken();
}

template <typename MenuType>
CostCurve curveOf(std::size_t mostDishes) {
  CostCurve curve{nullptr, "", {}};
  for (std::size_t dishes = 1; dishes <= mostDishes; ++dishes) {
    MenuType menu;
    MenuItem dish;
    for (std::size_t number = 1; number <= dishes; ++number) {
      dish.setName("Dish " + std::to_string(number));
      // A curve stops at its kind's capacity, where a refusal would begin.
      if (!menu.addItem(dish)) {
        throw std::logic_error(std::string(menu.className()) + " refused dish " +
                               std::to_string(number));
      }
    }
    curve.className = menu.className();
    curve.row = kindOf(menu).row;
    curve.points.emplace_back(dishes, stepsOfAPass(menu));
  }
  return curve;
}

}  // namespace

std::vector<CostCurve> costCurves() {
  MenuItem dish;
  CostCurve lone{kindOf(dish).row, std::string(dish.className()), {{1, stepsOfAPass(dish)}}};
  std::vector<CostCurve> curves;
  forEachKind(MenuKinds{}, [&curves](auto* kind) {
    using Kind = std::remove_pointer_t<decltype(kind)>;
    // A capacity of 0 means no bound, so 60 stands in; passed on as 0, it would give a curve with
    // no points and a null row.
    curves.push_back(curveOf<Kind>(capacityOf<Kind>() != 0 ? capacityOf<Kind>() : kMostListDishes));
  });
  curves.push_back(std::move(lone));
  return curves;
}
