#include "web/page/HistoryText.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <limits>
#include <locale>
#include <sstream>
#include <stdexcept>

#include "web/kinds/KindTable.h"

namespace {

constexpr std::string_view kHexDigits = "0123456789ABCDEF";
constexpr unsigned kBitsPerHexDigit = 4;
constexpr unsigned kLowHexDigit = 0xFU;
constexpr int kDecimal = 10;
constexpr int kHexadecimal = 16;
// Enough digits for any 64-bit number in base 10.
constexpr std::size_t kMostDigits = 20;
// After steps, menu, price bits, vegetarian flag, name, description.
constexpr std::size_t kDishFields = 6;
constexpr std::string_view kHistoryVersion = "v1";

// Percent-encodes every byte but letters, digits and "-._~".
std::string encoded(std::string_view text) {
  std::string out;
  for (const char character : text) {
    const auto byte = static_cast<unsigned char>(character);
    if (std::isalnum(byte) != 0 || std::strchr("-._~", character) != nullptr) {
      out += character;
    } else {
      out += '%';
      out += kHexDigits[byte >> kBitsPerHexDigit];
      out += kHexDigits[byte & kLowHexDigit];
    }
  }
  return out;
}

std::optional<int> hexDigit(char character) {
  if (character >= '0' && character <= '9') {
    return character - '0';
  }
  if (character >= 'A' && character <= 'F') {
    return character - 'A' + kDecimal;
  }
  if (character >= 'a' && character <= 'f') {
    return character - 'a' + kDecimal;
  }
  return std::nullopt;
}

std::optional<std::string> decoded(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    if (i + 2 >= text.size()) {
      return std::nullopt;
    }
    const std::optional<int> high = hexDigit(text[i + 1]);
    const std::optional<int> low = hexDigit(text[i + 2]);
    if (!high || !low) {
      return std::nullopt;
    }
    out += static_cast<char>(*high * kHexadecimal + *low);
    i += 2;
  }
  return out;
}

std::optional<std::uint64_t> number(std::string_view text, int base) {
  if (text.empty() || text.size() > kMostDigits) {
    return std::nullopt;
  }
  std::uint64_t value = 0;
  for (const char character : text) {
    const std::optional<int> digit = hexDigit(character);
    if (!digit || *digit >= base) {
      return std::nullopt;
    }
    const auto wide = static_cast<std::uint64_t>(base);
    if (value >
        (std::numeric_limits<std::uint64_t>::max() - static_cast<std::uint64_t>(*digit)) / wide) {
      return std::nullopt;  // More than 64 bits hold.
    }
    value = value * wide + static_cast<std::uint64_t>(*digit);
  }
  return value;
}

std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) {
      return parts;
    }
    start = end + 1;
  }
}

std::string priceBits(double price) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &price, sizeof bits);
  std::ostringstream hex;
  hex << std::hex << bits;
  return hex.str();
}

bool allDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char character) {
    return std::isdigit(static_cast<unsigned char>(character)) != 0;
  });
}

}  // namespace

std::string dishesText(const std::vector<AddedDish>& added) {
  std::string text;
  for (const AddedDish& add : added) {
    text += ";" + std::to_string(add.afterEvents) + "," + add.kind + "," +
            priceBits(add.dish.getPrice()) + "," + (add.dish.isVegetarian() ? "1" : "0") + "," +
            encoded(add.dish.getName()) + "," + encoded(add.dish.getDescription());
  }
  return text;
}

std::string historyText(Layout layout, std::size_t position, std::string_view dishes) {
  return std::string(kHistoryVersion) + ";" + (layout == Layout::Tree ? "tree" : "components") +
         ";" + std::to_string(position) + std::string(dishes);
}

std::optional<History> parseHistory(std::string_view text, std::string& why) {
  const std::vector<std::string_view> fields = split(text, ';');
  if (fields.size() < 3 || fields[0] != kHistoryVersion) {
    why = "it does not begin with " + std::string(kHistoryVersion);
    return std::nullopt;
  }
  if (fields[1] != "components" && fields[1] != "tree") {
    why = "no layout called \"" + std::string(fields[1]) + "\"";
    return std::nullopt;
  }
  History history;
  history.layout = fields[1] == "tree" ? Layout::Tree : Layout::Components;
  const std::optional<std::uint64_t> position = number(fields[2], kDecimal);
  if (!position) {
    why = "its position is not a number";
    return std::nullopt;
  }
  history.position = static_cast<std::size_t>(*position);
  for (std::size_t field = 3; field < fields.size(); ++field) {
    const std::string dish = "dish " + std::to_string(field - 2);
    const std::vector<std::string_view> parts = split(fields[field], ',');
    if (parts.size() != kDishFields) {
      why = dish + " has not six parts";
      return std::nullopt;
    }
    const std::optional<std::uint64_t> after = number(parts[0], kDecimal);
    const KindRow* kind = kindNamed(parts[1]);
    const std::optional<std::uint64_t> bits = number(parts[2], kHexadecimal);
    const std::optional<std::string> name = decoded(parts[4]);
    const std::optional<std::string> description = decoded(parts[5]);
    if (!after || kind == nullptr || kind->addVerb.empty() || !bits ||
        (parts[3] != "0" && parts[3] != "1") || !name || !description ||
        (!history.added.empty() && *after < history.added.back().afterEvents)) {
      why = dish + " cannot be read";
      return std::nullopt;
    }
    double price = 0.0;
    std::memcpy(&price, &*bits, sizeof price);
    MenuItem item;
    try {
      item.setName(*name);
      item.setDescription(*description);
      item.setPrice(price);
    } catch (const std::logic_error& refusal) {
      why = refusal.what();
      return std::nullopt;
    }
    item.setVegetarian(parts[3] == "1");
    history.added.push_back({static_cast<std::size_t>(*after), std::string(kind->name), item});
  }
  return history;
}

std::optional<double> parsePrice(std::string_view text) {
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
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
