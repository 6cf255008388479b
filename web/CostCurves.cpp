/*
 * Counts what whole passes over menus of growing size cost, by building each menu and running its
 * iterator to the end, and separately turns the text of a price into a number. costCurves() asks
 * curveOf() for a curve per menu type and adds a one-point curve for a lone dish; both get their
 * counts from stepsOfAPass(). The price reader shares no state with the curves.
 */
#include "web/CostCurves.h"

#include <algorithm>
#include <cctype>
#include <locale>
#include <memory>
#include <sstream>

#include "menus/CafeMenu.h"
#include "menus/DinerMenu.h"
#include "menus/PancakehouseMenu.h"
#include "model/MenuItem.h"
#include "model/MenuIterator.h"

namespace {

// The steps of one whole pass over menu, as its iterator counts them.
std::size_t stepsOfAPass(Menu& menu) {
  const std::unique_ptr<MenuIterator> iterator = menu.createIterator();
  while (iterator->hasNext()) {
    iterator->next();
  }
  return iterator->stepsTaken();
}

// Each size gets a fresh menu filled from empty, so no point depends on an earlier one. If a menu
// refuses a dish, the curve ends with the sizes that fitted.
template <typename MenuType>
CostCurve curveOf(std::string kind, std::size_t mostDishes) {
  CostCurve curve{std::move(kind), "", {}};
  for (std::size_t dishes = 1; dishes <= mostDishes; ++dishes) {
    MenuType menu;
    MenuItem dish;
    for (std::size_t number = 1; number <= dishes; ++number) {
      dish.setName("Dish " + std::to_string(number));
      if (!menu.addItem(dish)) {
        return curve;
      }
    }
    curve.className = menu.className();
    curve.points.emplace_back(dishes, stepsOfAPass(menu));
  }
  return curve;
}

bool allDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char character) {
    return std::isdigit(static_cast<unsigned char>(character)) != 0;
  });
}

}  // namespace

std::vector<CostCurve> costCurves() {
  MenuItem dish;
  CostCurve lone{"dish", std::string(dish.className()), {{1, stepsOfAPass(dish)}}};
  return {curveOf<PancakehouseMenu>("pancakehouse", kMostListDishes),
          curveOf<CafeMenu>("cafe", CafeMenu::kCapacity),
          curveOf<DinerMenu>("diner", DinerMenu::kCapacity), std::move(lone)};
}

std::optional<double> parsePrice(std::string_view text) {
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  // Checked before the stream reads it, because the stream would also take a sign or an exponent:
  // 12 and 12.50 pass, while .5, 5., -1 and 1e3 give nullopt.
  if (!allDigits(whole) ||
      (point != std::string_view::npos && !allDigits(text.substr(point + 1)))) {
    return std::nullopt;
  }
  // Read in the classic locale, whatever the global one is, so "." is always the point.
  std::istringstream stream{std::string(text)};
  stream.imbue(std::locale::classic());
  double price = 0.0;
  stream >> price;
  return stream && stream.peek() == std::char_traits<char>::eof() ? std::optional<double>(price)
                                                                  : std::nullopt;
}
