#include "web/page/DishRules.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "web/page/TextClasses.h"

namespace {

constexpr double kCentsInADollar = 100.0;

// A code point of a text and the byte of UTF-8 it starts at.
struct CodePoint {
  char32_t value;
  std::size_t at;
};

// A first byte of UTF-8: what it is when masked, the number of bytes its sequence takes, the bits
// of it that belong to the code point, and the lowest code point its length may write (a lower
// one is an overlong form).
struct Lead {
  unsigned char mask;
  unsigned char form;
  std::size_t length;
  char32_t lowest;
};

constexpr std::array<Lead, 4> kLeads = {{
    {0x80U, 0x00U, 1, 0},
    {0xE0U, 0xC0U, 2, 0x80},
    {0xF0U, 0xE0U, 3, 0x800},
    {0xF8U, 0xF0U, 4, 0x10000},
}};
constexpr unsigned char kContinuationMask = 0xC0U;
constexpr unsigned char kContinuationForm = 0x80U;
constexpr unsigned kBitsPerContinuation = 6;
constexpr char32_t kFirstSurrogate = 0xD800;
constexpr char32_t kLastSurrogate = 0xDFFF;
constexpr char32_t kLastCodePoint = 0x10FFFF;

// The code point text starts with, and its length in bytes; empty when text does not start with
// the shortest UTF-8 form of a code point that is no surrogate and lies below 0x110000.
std::optional<std::pair<char32_t, std::size_t>> firstCodePoint(std::string_view text) {
  const auto first = static_cast<unsigned char>(text.front());
  const auto* lead = std::find_if(kLeads.begin(), kLeads.end(), [first](const Lead& shape) {
    return (first & shape.mask) == shape.form;
  });
  if (lead == kLeads.end() || text.size() < lead->length) {
    return std::nullopt;
  }
  char32_t value = first & static_cast<unsigned char>(~lead->mask);
  for (const char byte : text.substr(1, lead->length - 1)) {
    const auto next = static_cast<unsigned char>(byte);
    if ((next & kContinuationMask) != kContinuationForm) {
      return std::nullopt;
    }
    value =
        (value << kBitsPerContinuation) | (next & static_cast<unsigned char>(~kContinuationMask));
  }
  const bool surrogate = value >= kFirstSurrogate && value <= kLastSurrogate;
  if (value < lead->lowest || surrogate || value > kLastCodePoint) {
    return std::nullopt;
  }
  return std::pair{value, lead->length};
}

// Whether point lies in one of the ranges of table.
template <std::size_t Size>
bool inTable(const std::array<CodePointRange, Size>& table, char32_t point) {
  const auto after = std::upper_bound(
      table.begin(), table.end(), point,
      [](char32_t value, const CodePointRange& range) { return value < range.first; });
  return after != table.begin() && point <= std::prev(after)->last;
}

// The first code point of points in table, or null.
template <std::size_t Size>
const CodePoint* firstIn(const std::vector<CodePoint>& points,
                         const std::array<CodePointRange, Size>& table) {
  const auto found = std::find_if(points.begin(), points.end(), [&table](const CodePoint& point) {
    return inTable(table, point.value);
  });
  return found == points.end() ? nullptr : &*found;
}

std::string nameOf(TextField field) {
  switch (field) {
    case TextField::Name:
      return "name";
    case TextField::Description:
      return "description";
    case TextField::Title:
      return "title";
  }
  return {};
}

}  // namespace

std::string textRefusal(TextField field, std::string_view text) {
  const std::string name = nameOf(field);
  std::vector<CodePoint> points;
  for (std::size_t at = 0; at < text.size();) {
    const auto point = firstCodePoint(text.substr(at));
    if (!point) {
      return "The " + name + " is not well-formed UTF-8 (at byte " + std::to_string(at) +
             "), which is no text.";
    }
    points.push_back({point->first, at});
    at += point->second;
  }
  if (const CodePoint* control = firstIn(points, kControlCodePoints)) {
    return "The " + name + " holds a line end or another control character (at byte " +
           std::to_string(control->at) + "): a " + name + " is one line.";
  }
  if (const CodePoint* direction = firstIn(points, kDirectionCodePoints)) {
    return "The " + name + " holds a control of the text's direction (at byte " +
           std::to_string(direction->at) + "), which would turn the rest of its line round.";
  }
  if (field != TextField::Description && firstIn(points, kVisibleCodePoints) == nullptr) {
    return field == TextField::Name
               ? "The name is empty or blank: a dish needs a name to be listed by."
               : "The title is empty or blank: a group needs a title to be told by.";
  }
  return {};
}

std::string priceRule() {
  return "A price is dollars written with up to four digits and, if you like, a point and one or "
         "two more, from 0 to 9999.99: 4, 4.5 or 4.95.";
}

bool followsPriceRule(double price) {
  return std::isfinite(price) && price >= 0.0 && price <= kHighestPrice &&
         std::round(price * kCentsInADollar) / kCentsInADollar == price;
}

std::string titleRefusal(std::string_view title) {
  std::string why = textRefusal(TextField::Title, title);
  if (!why.empty()) {
    return why;
  }
  if (title.size() > kMostTitleBytes) {
    return "The title is " + std::to_string(title.size()) +
           " bytes of UTF-8, and a title holds at most " + std::to_string(kMostTitleBytes) + ".";
  }
  return {};
}

std::optional<MenuItem> dishFrom(const DishFields& fields, std::string& why) {
  why = textRefusal(TextField::Name, fields.name);
  if (why.empty()) {
    why = textRefusal(TextField::Description, fields.description);
  }
  if (!why.empty()) {
    return std::nullopt;
  }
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
