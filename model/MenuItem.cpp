#include "model/MenuItem.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <locale>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

constexpr std::string_view kDefaultText = "Unknown";

// Stores text in a zero-terminated buffer and zero-fills the rest of it. Checks come first, so a
// refused text leaves the buffer untouched.
template <std::size_t Capacity>
void writeText(std::array<char, Capacity>& buffer, std::string_view text, const char* field) {
  constexpr std::size_t kMaxLength = Capacity - 1;
  if (text.size() > kMaxLength) {
    throw std::length_error(std::string("MenuItem ") + field + " is longer than " +
                            std::to_string(kMaxLength) + " characters");
  }
  if (text.find('\0') != std::string_view::npos) {
    throw std::invalid_argument(std::string("MenuItem ") + field + " contains a zero byte");
  }
  std::fill(std::copy(text.begin(), text.end(), buffer.begin()), buffer.end(), '\0');
}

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
  // The price is formatted on a stream of its own, with the default %g-like settings and the
  // classic locale, and the line goes out unformatted: whatever flags, width or locale the caller
  // gave out, the line is the same and out's settings stay as they were.
  std::ostringstream price;
  price.imbue(std::locale::classic());
  price << price_;
  std::string line = "   ";
  line.append(getName()).append(" - ").append(getDescription());
  if (vegetarian_) {
    line.append(" (Vegetarian)");
  }
  line.append("    $").append(price.str()).append("\n");
  out.write(line.data(), static_cast<std::streamsize>(line.size()));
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
