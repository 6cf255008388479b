#include "model/MenuItem.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "model/PriceText.h"

namespace {

constexpr std::string_view kDefaultText = "Unknown";

// Stores text in a zero-terminated buffer and zero-fills the rest of it. Checks come first, so a
// refused text leaves the buffer untouched.
template <std::size_t Capacity>
void writeText(std::array<char, Capacity>& buffer, std::string_view text, const char* field) {
  constexpr std::size_t kMaxLength = Capacity - 1;
  if (text.size() > kMaxLength) {
    // The limit is in bytes, which a character of UTF-8 beyond ASCII takes two to four of.
    throw std::length_error(std::string("MenuItem ") + field + " is longer than " +
                            std::to_string(kMaxLength) + " bytes (at most " +
                            std::to_string(kMaxLength) + " bytes of UTF-8: \u00e9 counts two)");
  }
  if (text.find('\0') != std::string_view::npos) {
    throw std::invalid_argument(std::string("MenuItem ") + field + " contains a zero byte");
  }
  std::fill(std::copy(text.begin(), text.end(), buffer.begin()), buffer.end(), '\0');
}

// The fixed pieces of an item's line, in the order they are written.
constexpr std::string_view kIndent = "   ";
constexpr std::string_view kSeparator = " - ";
constexpr std::string_view kVegetarianMark = " (Vegetarian)";
constexpr std::string_view kPriceMark = "    $";
constexpr std::string_view kLineEnd = "\n";

// One line put together in a buffer on the stack, so that printing it allocates nothing.
class Line {
 public:
  // Room for the longest line: both texts at their limits, every fixed piece and any price.
  static constexpr std::size_t kCapacity = kIndent.size() + MenuItem::kMaxNameLength +
                                           kSeparator.size() + MenuItem::kMaxDescriptionLength +
                                           kVegetarianMark.size() + kPriceMark.size() +
                                           kMaxPriceTextLength + kLineEnd.size();

  // Appends text. kCapacity holds every line, so the check never fails; it keeps a miscounted
  // capacity from writing past the buffer.
  void append(std::string_view text) {
    if (text.size() > kCapacity - length_) {
      throw std::length_error("MenuItem line is longer than its buffer");
    }
    std::copy(text.begin(), text.end(),
              std::next(text_.begin(), static_cast<std::ptrdiff_t>(length_)));
    length_ += text.size();
  }

  // Appends price as %g writes it in the C locale (model/PriceText.h); the line has room for it.
  void appendPrice(double price) {
    length_ += writePriceText(price, std::next(text_.data(), static_cast<std::ptrdiff_t>(length_)),
                              kCapacity - length_);
  }

  const char* data() const { return text_.data(); }
  std::streamsize size() const { return static_cast<std::streamsize>(length_); }

 private:
  std::array<char, kCapacity> text_{};
  std::size_t length_ = 0;
};

}  // namespace

MenuItem::MenuItem() {
  setName(kDefaultText);
  setDescription(kDefaultText);
}

void MenuItem::setName(std::string_view name) { writeText(name_, name, "name"); }

void MenuItem::setDescription(std::string_view description) {
  writeText(description_, description, "description");
}

void MenuItem::setPrice(double price) {
  if (!std::isfinite(price) || std::signbit(price)) {
    throw std::invalid_argument("MenuItem price must be a finite number of dollars, 0 or more");
  }
  price_ = price;
}

void MenuItem::print() const { print(std::cout); }

void MenuItem::print(std::ostream& out) const {
  // The line is put together on the stack and goes out in one unformatted write: whatever flags,
  // width or locale the caller gave out, the line is the same and out's settings stay as they were.
  Line line;
  line.append(kIndent);
  line.append(getName());
  line.append(kSeparator);
  line.append(getDescription());
  if (vegetarian_) {
    line.append(kVegetarianMark);
  }
  line.append(kPriceMark);
  line.appendPrice(price_);
  line.append(kLineEnd);
  out.write(line.data(), line.size());
  out.flush();
}

std::unique_ptr<MenuIterator> MenuItem::createIterator() {
  return std::make_unique<MenuItemIterator>(*this);
}

std::string_view MenuItem::className() const { return "MenuItem"; }

std::string MenuItem::describe() const { return std::string("MenuItem: ") + getName(); }

bool MenuItemIterator::hasNext() {
  ++steps_;
  return hasMore_;
}

MenuItem* MenuItemIterator::next() {
  ++steps_;
  if (!hasMore_) {
    return nullptr;
  }
  hasMore_ = false;
  return item_;
}
