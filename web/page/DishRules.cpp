#include "web/page/DishRules.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace {

constexpr std::size_t kMostWholeDigits = 4;
constexpr std::size_t kMostCentsDigits = 2;
constexpr double kCentsInADollar = 100.0;

bool allDigits(std::string_view text) {
  for (const char character : text) {
    if (character < '0' || character > '9') {
      return false;
    }
  }
  return !text.empty();
}

// The first code point of text, and its length in bytes; empty when text does not begin with the
// shortest UTF-8 form of a code point that is no surrogate and lies below 0x110000.
struct CodePoint {
  char32_t value;
  std::size_t length;
};

// The lead byte of each longer form: the bits it must match under its mask, the bits of the code
// point it carries, its length, and the lowest code point its length may write.
struct LongerForm {
  unsigned char mask;
  unsigned char lead;
  std::size_t length;
  char32_t lowest;
};
constexpr std::array<LongerForm, 3> kLongerForms = {{
    {0xE0U, 0xC0U, 2, 0x80},
    {0xF0U, 0xE0U, 3, 0x800},
    {0xF8U, 0xF0U, 4, 0x10000},
}};

std::optional<CodePoint> firstCodePoint(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead < 0x80U) {
    return CodePoint{lead, 1};
  }
  const auto form = std::find_if(
      kLongerForms.begin(), kLongerForms.end(),
      [lead](const LongerForm& longer) { return (lead & longer.mask) == longer.lead; });
  if (form == kLongerForms.end()) {
    return std::nullopt;
  }
  const std::size_t length = form->length;
  const char32_t lowest = form->lowest;
  char32_t value = lead & static_cast<unsigned char>(~form->mask);
  if (text.size() < length) {
    return std::nullopt;
  }
  for (std::size_t index = 1; index < length; ++index) {
    const auto next = static_cast<unsigned char>(text[index]);
    if ((next & 0xC0U) != 0x80U) {
      return std::nullopt;
    }
    value = (value << 6U) | (next & 0x3FU);
  }
  const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
  if (value < lowest || surrogate || value > 0x10FFFF) {
    return std::nullopt;
  }
  return CodePoint{value, length};
}

// Why text cannot be a dish's field, or empty when it can.
std::string textRefusal(std::string_view field, std::string_view text) {
  bool blank = true;
  for (std::size_t at = 0; at < text.size();) {
    const std::optional<CodePoint> point = firstCodePoint(text.substr(at));
    if (!point) {
      return "The " + std::string(field) + " is not valid UTF-8 (at byte " + std::to_string(at) +
             ").";
    }
    const bool control = point->value < 0x20 || (point->value >= 0x7F && point->value < 0xA0);
    if (control) {
      return "The " + std::string(field) +
             " holds a line end or another control character (at byte " + std::to_string(at) +
             "): a dish's text is one line.";
    }
    blank = blank && point->value == ' ';
    at += point->length;
  }
  if (field == "name" && blank) {
    return "The name is empty or blank: a dish needs a name to be listed by.";
  }
  return {};
}

}  // namespace

std::string priceRule() {
  return "A price is dollars written with up to four digits and, if you like, a point and one or "
         "two more, from 0 to 9999.99: 4, 4.5 or 4.95.";
}

std::optional<double> parsePrice(std::string_view text) {
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view cents =
      point == std::string_view::npos ? std::string_view("0") : text.substr(point + 1);
  if (!allDigits(whole) || whole.size() > kMostWholeDigits || !allDigits(cents) ||
      cents.size() > kMostCentsDigits) {
    return std::nullopt;
  }
  double dollars = 0.0;
  for (const char digit : whole) {
    dollars = dollars * 10 + (digit - '0');
  }
  const int hundredths = (cents[0] - '0') * 10 + (cents.size() > 1 ? cents[1] - '0' : 0);
  // Dividing the whole number of cents rounds once, to the double nearest the decimal.
  return (dollars * kCentsInADollar + hundredths) / kCentsInADollar;
}

bool followsPriceRule(double price) {
  return std::isfinite(price) && price >= 0.0 && price <= kHighestPrice &&
         std::round(price * kCentsInADollar) / kCentsInADollar == price;
}

std::optional<std::string> utf8FromUtf16(std::string_view field, const std::vector<char16_t>& units,
                                         std::string& why) {
  std::string text;
  for (std::size_t index = 0; index < units.size(); ++index) {
    char32_t point = units[index];
    if (point >= 0xD800 && point <= 0xDBFF && index + 1 < units.size() &&
        units[index + 1] >= 0xDC00 && units[index + 1] <= 0xDFFF) {
      point = 0x10000 + ((point - 0xD800) << 10U) + (units[++index] - 0xDC00);
    } else if (point >= 0xD800 && point <= 0xDFFF) {
      why = "The " + std::string(field) + " holds half of a UTF-16 surrogate pair (at unit " +
            std::to_string(index) + "), which is no character.";
      return std::nullopt;
    }
    if (point < 0x80) {
      text += static_cast<char>(point);
    } else if (point < 0x800) {
      text += static_cast<char>(0xC0U | (point >> 6U));
      text += static_cast<char>(0x80U | (point & 0x3FU));
    } else if (point < 0x10000) {
      text += static_cast<char>(0xE0U | (point >> 12U));
      text += static_cast<char>(0x80U | ((point >> 6U) & 0x3FU));
      text += static_cast<char>(0x80U | (point & 0x3FU));
    } else {
      text += static_cast<char>(0xF0U | (point >> 18U));
      text += static_cast<char>(0x80U | ((point >> 12U) & 0x3FU));
      text += static_cast<char>(0x80U | ((point >> 6U) & 0x3FU));
      text += static_cast<char>(0x80U | (point & 0x3FU));
    }
  }
  return text;
}

std::optional<MenuItem> dishFrom(const DishFields& fields, std::string& why) {
  why = textRefusal("name", fields.name);
  if (why.empty()) {
    why = textRefusal("description", fields.description);
  }
  if (why.empty() && !followsPriceRule(fields.price)) {
    why = priceRule();
  }
  if (!why.empty()) {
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
