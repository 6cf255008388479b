#include "web/page/DishRules.h"

#include <cmath>
#include <stdexcept>

namespace {

constexpr double kCentsInADollar = 100.0;

}  // namespace

std::string priceRule() {
  return "A price is dollars written with up to four digits and, if you like, a point and one or "
         "two more, from 0 to 9999.99: 4, 4.5 or 4.95.";
}

bool followsPriceRule(double price) {
  return std::isfinite(price) && price >= 0.0 && price <= kHighestPrice &&
         std::round(price * kCentsInADollar) / kCentsInADollar == price;
}

std::string titleRefusal(std::string_view title) {
  if (title.size() > kMostTitleBytes) {
    return "The title is " + std::to_string(title.size()) +
           " bytes of UTF-8, and a title holds at most " + std::to_string(kMostTitleBytes) + ".";
  }
  return {};
}

std::optional<MenuItem> dishFrom(const DishFields& fields, std::string& why) {
  why.clear();
  if (!followsPriceRule(fields.price)) {
    why = priceRule();
    return std::nullopt;
  }
  MenuItem dish;
  try {
    dish.setName(fields.name);
    dish.setDescription(fields.description);
    dish.setPrice(fields.price);
  } catch (const std::logic_error& refusal) {
    why = refusal.what();
    return std::nullopt;
  }
  dish.setVegetarian(fields.vegetarian);
  return dish;
}
