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
constexpr int kTen = 10;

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

// Code points below this are one byte of UTF-8, the byte itself.
constexpr char32_t kFirstOfTwoBytes = 0x80;
// Every byte after a longer form's first carries six bits, behind the two bits 10.
constexpr unsigned kBitsPerTrailingByte = 6;
constexpr unsigned char kTrailingMask = 0xC0U;
constexpr unsigned char kTrailingLead = 0x80U;
constexpr unsigned char kTrailingBits = 0x3FU;
// The surrogates, which UTF-16 pairs and which are no characters on their own.
constexpr char32_t kFirstSurrogate = 0xD800;
constexpr char32_t kFirstLowSurrogate = 0xDC00;
constexpr char32_t kLastSurrogate = 0xDFFF;
constexpr unsigned kBitsPerSurrogate = 10;
constexpr char32_t kLastCodePoint = 0x10FFFF;
// Below a blank, and from delete to the last of the C1 controls.
constexpr char32_t kFirstPrintable = 0x20;
constexpr char32_t kDelete = 0x7F;
constexpr char32_t kFirstAfterC1 = 0xA0;

// Each longer form: the bits its first byte must have under its mask, its length, and the lowest
// code point it may write.
struct LongerForm {
  unsigned char mask;
  unsigned char lead;
  std::size_t length;
  char32_t lowest;
};
constexpr std::array<LongerForm, 3> kLongerForms = {{
    {0xE0U, 0xC0U, 2, kFirstOfTwoBytes},
    {0xF0U, 0xE0U, 3, 0x800},
    {0xF8U, 0xF0U, 4, 0x10000},
}};

std::optional<CodePoint> firstCodePoint(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead < kFirstOfTwoBytes) {
    return CodePoint{lead, 1};
  }
  const auto* const form = std::find_if(
      kLongerForms.begin(), kLongerForms.end(),
      [lead](const LongerForm& longer) { return (lead & longer.mask) == longer.lead; });
  if (form == kLongerForms.end() || text.size() < form->length) {
    return std::nullopt;
  }
  char32_t value = lead & static_cast<unsigned char>(~form->mask);
  for (std::size_t index = 1; index < form->length; ++index) {
    const auto next = static_cast<unsigned char>(text[index]);
    if ((next & kTrailingMask) != kTrailingLead) {
      return std::nullopt;
    }
    value = (value << kBitsPerTrailingByte) | (next & kTrailingBits);
  }
  const bool surrogate = value >= kFirstSurrogate && value <= kLastSurrogate;
  if (value < form->lowest || surrogate || value > kLastCodePoint) {
    return std::nullopt;
  }
  return CodePoint{value, form->length};
}

// Appends the UTF-8 of a code point that is no surrogate.
void appendUtf8(std::string& text, char32_t point) {
  if (point < kFirstOfTwoBytes) {
    text += static_cast<char>(point);
    return;
  }
  const LongerForm* form = kLongerForms.data();
  for (const LongerForm& longer : kLongerForms) {
    form = point >= longer.lowest ? &longer : form;
  }
  const unsigned trailing = kBitsPerTrailingByte * static_cast<unsigned>(form->length - 1);
  text += static_cast<char>(form->lead | (point >> trailing));
  for (unsigned shift = trailing; shift > 0;) {
    shift -= kBitsPerTrailingByte;
    text += static_cast<char>(kTrailingLead | ((point >> shift) & kTrailingBits));
  }
}

enum class Field { Name, Description, Title };

// Why text cannot be a dish's field, or empty when it can.
std::string textRefusal(Field which, std::string_view text) {
  const std::string field = which == Field::Name    ? "name"
                            : which == Field::Title ? "title"
                                                    : "description";
  bool blank = true;
  for (std::size_t at = 0; at < text.size();) {
    const std::optional<CodePoint> point = firstCodePoint(text.substr(at));
    if (!point) {
      return "The " + field + " is not valid UTF-8 (at byte " + std::to_string(at) + ").";
    }
    const bool control =
        point->value < kFirstPrintable || (point->value >= kDelete && point->value < kFirstAfterC1);
    if (control) {
      return "The " + field + " holds a line end or another control character (at byte " +
             std::to_string(at) + "): a dish's text is one line.";
    }
    blank = blank && point->value == ' ';
    at += point->length;
  }
  if (which == Field::Name && blank) {
    return "The name is empty or blank: a dish needs a name to be listed by.";
  }
  if (which == Field::Title && blank) {
    return "The title is empty or blank: a group needs a title to be told by.";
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
    dollars = dollars * kTen + (digit - '0');
  }
  const int hundredths = (cents[0] - '0') * kTen + (cents.size() > 1 ? cents[1] - '0' : 0);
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
    const bool high = point >= kFirstSurrogate && point < kFirstLowSurrogate;
    if (high && index + 1 < units.size() && units[index + 1] >= kFirstLowSurrogate &&
        units[index + 1] <= kLastSurrogate) {
      point = kLongerForms.back().lowest + ((point - kFirstSurrogate) << kBitsPerSurrogate) +
              (units[++index] - kFirstLowSurrogate);
    } else if (point >= kFirstSurrogate && point <= kLastSurrogate) {
      why = "The " + std::string(field) + " holds half of a UTF-16 surrogate pair (at unit " +
            std::to_string(index) + "), which is no character.";
      return std::nullopt;
    }
    appendUtf8(text, point);
  }
  return text;
}

std::string titleRefusal(std::string_view title) {
  if (title.size() > kMostTitleBytes) {
    return "The title is " + std::to_string(title.size()) +
           " bytes of UTF-8, and a title holds at most " + std::to_string(kMostTitleBytes) + ".";
  }
  return textRefusal(Field::Title, title);
}

std::optional<MenuItem> dishFrom(const DishFields& fields, std::string& why) {
  why = textRefusal(Field::Name, fields.name);
  if (why.empty()) {
    why = textRefusal(Field::Description, fields.description);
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
