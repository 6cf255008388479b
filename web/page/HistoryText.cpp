#include "web/page/HistoryText.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <limits>
#include <sstream>
#include <stdexcept>

#include "web/kinds/KindTable.h"
#include "web/page/DishRules.h"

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
    if (text.size() - i < 3) {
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

namespace {

// A list of one's own follows its layout's name and a colon.
std::string customPrefix() { return std::string(nameOf(Layout::Custom)) + ":"; }

std::string listText(const std::vector<ListPart>& parts) {
  std::string text;
  for (const ListPart& part : parts) {
    text += (text.empty() ? "" : ",") + part.kind;
    if (part.kind == kGroup) {
      text += "(" + encoded(part.title) + ":" + listText(part.children) + ")";
    }
  }
  return text;
}

constexpr std::string_view kUnreadableList = "its list cannot be read";

// Reads the text of a list, part by part. The deepest a part may lie bounds the recursion.
class ListReader {
 public:
  explicit ListReader(std::string_view text) : text_(text) {}

  // The whole text as a list; false with why when it is none.
  bool read(std::vector<ListPart>& list, std::string& why) {
    if (!parts(1, list) || (next_ != text_.size() && !fail(std::string(kUnreadableList)))) {
      why = why_;
      return false;
    }
    return true;
  }

 private:
  // Parts separated by commas, up to a ")" or the end.
  bool parts(std::size_t depth, std::vector<ListPart>& into) {
    while (next_ < text_.size() && text_[next_] != ')') {
      if (depth > kMostListDepth) {
        return fail("a part of its list lies deeper than " + std::to_string(kMostListDepth));
      }
      if (!into.empty() && !take(',')) {
        return fail(std::string(kUnreadableList));
      }
      const std::size_t end = std::min(text_.find_first_of(",()", next_), text_.size());
      ListPart part{std::string(text_.substr(next_, end - next_)), {}, {}};
      next_ = end;
      if (take('(') && !group(part, depth)) {
        return false;
      }
      into.push_back(std::move(part));
    }
    return true;
  }

  // The rest of a group after its "(": its title, a colon, its parts and a ")".
  bool group(ListPart& part, std::size_t depth) {
    const std::size_t colon = text_.find(':', next_);
    const std::optional<std::string> title = colon == std::string_view::npos
                                                 ? std::nullopt
                                                 : decoded(text_.substr(next_, colon - next_));
    if (part.kind != kGroup || !title) {
      return fail(std::string(kUnreadableList));
    }
    part.title = *title;
    next_ = colon + 1;
    return parts(depth + 1, part.children) && (take(')') || fail(std::string(kUnreadableList)));
  }

  bool take(char expected) {
    if (text_.substr(next_, 1) == std::string_view(&expected, 1)) {
      ++next_;
      return true;
    }
    return false;
  }

  bool fail(std::string why) {
    why_ = std::move(why);
    return false;
  }

  std::string_view text_;
  std::size_t next_ = 0;
  std::string why_;
};

// The layout of a history's text, and for a list of one's own the list; false with why when the
// text names none.
bool readLayout(std::string_view text, History& history, std::string& why) {
  const std::string prefix = customPrefix();
  if (text.substr(0, prefix.size()) == prefix) {
    history.layout = Layout::Custom;
    return ListReader(text.substr(prefix.size())).read(history.list, why) &&
           checkList(history.list, why);
  }
  const std::optional<Layout> named = layoutNamed(text);
  if (named && *named != Layout::Custom) {
    history.layout = *named;
    return true;
  }
  why = "no layout called \"" + std::string(text) + "\"";
  return false;
}

}  // namespace

std::string historyText(Layout layout, const std::vector<ListPart>& list, std::size_t position,
                        std::string_view dishes) {
  const std::string layoutName =
      layout == Layout::Custom ? customPrefix() + listText(list) : std::string(nameOf(layout));
  return std::string(kHistoryVersion) + ";" + layoutName + ";" + std::to_string(position) +
         std::string(dishes);
}

namespace {

// The most a count of the address may be: what a std::size_t holds in WebAssembly, 32 bits, so
// that the page reads an address alike wherever it runs.
constexpr std::uint64_t kMostCount = std::numeric_limits<std::uint32_t>::max();

// A count of the text, read in 64 bits and checked against kMostCount; empty with why, naming
// it, when it is no number or does not fit.
std::optional<std::size_t> count(std::string_view text, const std::string& what, std::string& why) {
  const std::optional<std::uint64_t> value = number(text, kDecimal);
  if (!value) {
    why = what + " is not a number";
    return std::nullopt;
  }
  if (*value > kMostCount) {
    why = what + ", " + std::to_string(*value) + ", is more than this page can count (" +
          std::to_string(kMostCount) + ")";
    return std::nullopt;
  }
  return static_cast<std::size_t>(*value);
}

}  // namespace

std::optional<History> parseHistory(std::string_view text, std::string& why) {
  if (text.size() > kMostHistoryBytes) {
    why = "it is " + std::to_string(text.size()) + " bytes long, and a history holds at most " +
          std::to_string(kMostHistoryBytes);
    return std::nullopt;
  }
  const std::vector<std::string_view> fields = split(text, ';');
  if (fields.size() < 3 || fields[0] != kHistoryVersion) {
    why = "it does not begin with " + std::string(kHistoryVersion);
    return std::nullopt;
  }
  History history;
  if (!readLayout(fields[1], history, why)) {
    return std::nullopt;
  }
  const std::optional<std::size_t> position = count(fields[2], "its position", why);
  if (!position) {
    return std::nullopt;
  }
  history.position = *position;
  if (fields.size() - 3 > kMostAddedDishes) {
    why = "it adds " + std::to_string(fields.size() - 3) + " dishes, and a history adds at most " +
          std::to_string(kMostAddedDishes);
    return std::nullopt;
  }
  for (std::size_t field = 3; field < fields.size(); ++field) {
    const std::string dish = "dish " + std::to_string(field - 2);
    const std::vector<std::string_view> parts = split(fields[field], ',');
    if (parts.size() != kDishFields) {
      why = dish + " has not six parts";
      return std::nullopt;
    }
    const std::optional<std::size_t> after = count(parts[0], dish + "'s point", why);
    if (!after) {
      return std::nullopt;
    }
    // A dish goes to the first component of a kind, or in a list of the learner's own to the
    // component at a place; whether the run has one there is for the run to find.
    std::string target;
    if (history.layout == Layout::Custom) {
      const std::optional<std::size_t> place = count(parts[1], dish + "'s place", why);
      if (!place) {
        return std::nullopt;
      }
      target = std::to_string(*place);
    } else if (const KindRow* kind = kindNamed(parts[1]); kind != nullptr && kind->takesDishes()) {
      target = kind->name;
    }
    const std::optional<std::uint64_t> bits = number(parts[2], kHexadecimal);
    const std::optional<std::string> name = decoded(parts[4]);
    const std::optional<std::string> description = decoded(parts[5]);
    if (!after || target.empty() || !bits || (parts[3] != "0" && parts[3] != "1") || !name ||
        !description || (!history.added.empty() && *after < history.added.back().afterEvents)) {
      why = dish + " cannot be read";
      return std::nullopt;
    }
    double price = 0.0;
    std::memcpy(&price, &*bits, sizeof price);
    const std::optional<MenuItem> item =
        dishFrom({*name, *description, price, parts[3] == "1"}, why);
    if (!item) {
      why.insert(0, dish + ": ");
      return std::nullopt;
    }
    history.added.push_back({*after, target, *item});
  }
  return history;
}
