#ifndef MODEL_MENU_ITEM_H
#define MODEL_MENU_ITEM_H

#include <array>
#include <cstddef>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "model/Menu.h"
#include "model/MenuIterator.h"

// A MenuItem is one dish: a name, a description, a price and a vegetarian flag. It is a value
// that menus copy whole into their own storage, and it is also a Menu in its own right, so a lone
// dish can be listed wherever a whole menu can.
//
// The texts live in fixed buffers. A setter refuses text that does not fit, or that holds a zero
// byte, and then leaves the item as it was; an accepted text is stored with the rest of its buffer
// zero-filled, so no bytes of an earlier text survive behind it.
//
// Added during a pass: nothing can be added. A dish holds itself alone.
class MenuItem : public Menu {
 public:
  static constexpr std::size_t kMaxNameLength = 63;
  static constexpr std::size_t kMaxDescriptionLength = 127;

  // Name and description "Unknown", price 0, not vegetarian.
  MenuItem();

  // Set a text. Throw std::length_error when it is longer than its field's limit and
  // std::invalid_argument when it holds a zero byte; the item is then left as it was.
  void setName(std::string_view name);
  void setDescription(std::string_view description);

  // Sets the price in dollars: a finite number, 0 or more. NaN, an infinity or a negative value
  // (-0 included) throws std::invalid_argument and leaves the item as it was.
  void setPrice(double price);
  void setVegetarian(bool vegetarian) { vegetarian_ = vegetarian; }

  // Zero-terminated; the pointer stays valid as long as the item lives.
  const char* getName() const { return name_.data(); }
  const char* getDescription() const { return description_.data(); }
  double getPrice() const { return price_; }
  bool isVegetarian() const { return vegetarian_; }

  // Writes the item's line to out and flushes it: name, description, the vegetarian mark when it
  // applies, and the price as %g writes it, six significant digits with "." for the point
  // (1234567 prints as 1.23457e+06), whatever out's flags and locale; it leaves them as they were.
  void print(std::ostream& out) const;
  // The same line on std::cout.
  void print() const;

  // An iterator that hands out this item once.
  [[nodiscard]] std::unique_ptr<MenuIterator> createIterator() override;

  [[nodiscard]] std::string_view className() const override;
  [[nodiscard]] std::string describe() const override;

 private:
  std::array<char, kMaxNameLength + 1> name_{};
  std::array<char, kMaxDescriptionLength + 1> description_{};
  bool vegetarian_ = false;
  double price_ = 0.0;
};

// The iterator of a lone MenuItem: it yields that item exactly once.
class MenuItemIterator : public MenuIterator {
 public:
  explicit MenuItemIterator(MenuItem& item) : item_(&item) {}

  // True until the item has been handed out.
  bool hasNext() override;

  // The item the first time, null ever after.
  MenuItem* next() override;

  // One step for each read of the flag.
  [[nodiscard]] std::size_t stepsTaken() const override { return steps_; }

  // The flag that hasNext() returns: true until next() has handed the item out.
  bool hasMore() const { return hasMore_; }

 private:
  bool hasMore_ = true;
  std::size_t steps_ = 0;
  MenuItem* item_;
};

#endif  // MODEL_MENU_ITEM_H
