// Drives the three menus and a lone item with operations decoded from arbitrary bytes, and checks
// them against plain models after every operation. Any difference aborts, which the fuzzer reports.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "menus/CafeMenu.h"
#include "menus/DinerMenu.h"
#include "menus/PancakehouseMenu.h"
#include "model/MenuItem.h"

namespace {

// Bounds the work of one input: a pancake-house pass walks the list from its head at every step.
constexpr int kMaxOperations = 128;
constexpr std::size_t kMaxTextLength = 300;
constexpr int kMaxWalk = 40;
constexpr std::size_t kMenuCount = 3;

void check(bool condition, const char* what) {
  if (!condition) {
    std::fputs("invariant broken: ", stderr);
    std::fputs(what, stderr);
    std::fputc('\n', stderr);
    std::abort();
  }
}

// What an item holds, as plain values.
struct Dish {
  std::string name;
  std::string description;
  std::uint64_t priceBits = 0;
  bool vegetarian = false;

  auto fields() const { return std::tie(name, description, priceBits, vegetarian); }
  bool operator==(const Dish& other) const { return fields() == other.fields(); }
  bool operator<(const Dish& other) const { return fields() < other.fields(); }
};

std::uint64_t bitsOf(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

double fromBits(std::uint64_t bits) {
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

Dish snapshot(const MenuItem& item) {
  return {item.getName(), item.getDescription(), bitsOf(item.getPrice()), item.isVegetarian()};
}

enum class Operation : std::uint8_t {
  kSetName,
  kSetDescription,
  kSetPrice,
  kSetVegetarian,
  kAddToPancakehouse,
  kAddToCafe,
  kAddToDiner,
  kWalkPartOfAPass,
  kStartLiveIterator,
  kAdvanceLiveIterator,
  kDinerItemAt,
  kWalkLoneItem,
  kMaxValue = kWalkLoneItem,
};

// One of the menus with its model. Ordered menus hand items out in the order of their model.
struct Subject {
  Menu& menu;
  const std::vector<Dish>& model;
  bool ordered;
};

class Harness {
 public:
  explicit Harness(FuzzedDataProvider& input) : input_(input) {
    check(snapshot(record_) == recordModel_, "a default item is Unknown, unpriced, not vegetarian");
  }

  void run() {
    for (int done = 0; done < kMaxOperations && input_.remaining_bytes() > 0; ++done) {
      apply(input_.ConsumeEnum<Operation>());
      checkAll();
    }
  }

 private:
  std::array<Subject, kMenuCount> subjects() {
    return {{{pancakehouse_, pancakehouseModel_, true},
             {cafe_, cafeModel_, true},
             {diner_, dinerModel_, false}}};
  }

  std::size_t consumeMenuIndex() {
    return input_.ConsumeIntegralInRange<std::size_t>(0, kMenuCount - 1);
  }

  void apply(Operation operation) {
    switch (operation) {
      case Operation::kSetName:
        setText(&MenuItem::setName, recordModel_.name, MenuItem::kMaxNameLength);
        break;
      case Operation::kSetDescription:
        setText(&MenuItem::setDescription, recordModel_.description,
                MenuItem::kMaxDescriptionLength);
        break;
      case Operation::kSetPrice:
        recordModel_.priceBits = input_.ConsumeIntegral<std::uint64_t>();
        record_.setPrice(fromBits(recordModel_.priceBits));
        break;
      case Operation::kSetVegetarian:
        recordModel_.vegetarian = input_.ConsumeBool();
        record_.setVegetarian(recordModel_.vegetarian);
        break;
      case Operation::kAddToPancakehouse:
        check(pancakehouse_.addItem(record_), "the pancake house stores every item");
        pancakehouseModel_.push_back(recordModel_);
        break;
      case Operation::kAddToCafe:
        addToTable(cafe_.addItem(record_), cafeModel_, CafeMenu::kCapacity,
                   "the cafe refuses exactly from the 21st");
        break;
      case Operation::kAddToDiner:
        addToTable(diner_.addItem(record_), dinerModel_, DinerMenu::kCapacity,
                   "the diner refuses only when 20 are stored");
        break;
      case Operation::kWalkPartOfAPass:
        walkPartOfAPass(subjects().at(consumeMenuIndex()));
        break;
      case Operation::kStartLiveIterator: {
        const std::size_t which = consumeMenuIndex();
        live_.at(which) = LiveIterator{subjects().at(which).menu.createIterator(), 0};
        break;
      }
      case Operation::kAdvanceLiveIterator:
        advanceLiveIterator(consumeMenuIndex());
        break;
      case Operation::kDinerItemAt:
        dinerItemAt(input_.ConsumeIntegral<int>());
        break;
      case Operation::kWalkLoneItem:
        walkLoneItem();
        break;
    }
  }

  // A refused text must throw the right error and leave the item as it was.
  void setText(void (MenuItem::*set)(std::string_view), std::string& modelText,
               std::size_t maxLength) {
    const std::string text =
        input_.ConsumeBytesAsString(input_.ConsumeIntegralInRange<std::size_t>(0, kMaxTextLength));
    const bool tooLong = text.size() > maxLength;
    const bool hasZeroByte = text.find('\0') != std::string::npos;
    try {
      (record_.*set)(text);
      check(!tooLong && !hasZeroByte, "a text that does not fit was accepted");
      modelText = text;
    } catch (const std::length_error&) {
      check(tooLong, "length_error for a text that fits");
    } catch (const std::invalid_argument&) {
      check(!tooLong && hasZeroByte, "invalid_argument for a valid text");
    }
    check(snapshot(record_) == recordModel_, "the record holds what was last accepted");
  }

  void addToTable(bool stored, std::vector<Dish>& model, int capacity, const char* rule) {
    check(stored == (model.size() < static_cast<std::size_t>(capacity)), rule);
    if (stored) {
      model.push_back(recordModel_);
    }
  }

  // What next() handed out at a position: the model's item there, or null past the end.
  static void checkHandedOut(const Subject& subject, std::size_t index, const MenuItem* item) {
    check((item != nullptr) == (index < subject.model.size()),
          "next is null exactly past the items stored by now");
    if (item != nullptr && subject.ordered) {
      check(snapshot(*item) == subject.model.at(index), "an item out of order or changed");
    }
  }

  // Walks a chosen number of steps of a fresh pass; steps beyond the items call next past the end.
  void walkPartOfAPass(const Subject& subject) {
    const int steps = input_.ConsumeIntegralInRange<int>(0, kMaxWalk);
    const std::unique_ptr<MenuIterator> iterator = subject.menu.createIterator();
    check(iterator != nullptr, "a menu yields an iterator");
    for (int i = 0; i < steps; ++i) {
      const auto index = static_cast<std::size_t>(i);
      check(iterator->hasNext() == (index < subject.model.size()),
            "hasNext is true exactly while items remain");
      checkHandedOut(subject, index, iterator->next());
    }
  }

  void advanceLiveIterator(std::size_t which) {
    std::optional<LiveIterator>& live = live_.at(which);
    if (!live) {
      return;
    }
    checkHandedOut(subjects().at(which), live->position, live->iterator->next());
    ++live->position;
  }

  void dinerItemAt(int n) {
    const MenuItem* item = diner_.itemAt(n);
    const bool inRange = n >= 0 && static_cast<std::size_t>(n) < dinerModel_.size();
    check((item != nullptr) == inRange, "itemAt is null exactly outside 0 to count - 1");
    if (item != nullptr) {
      check(item == passOf(subjects().back()).at(static_cast<std::size_t>(n)),
            "itemAt(n) is the n-th item of a pass");
    }
  }

  void walkLoneItem() {
    const std::unique_ptr<MenuIterator> iterator = record_.createIterator();
    check(iterator != nullptr && iterator->hasNext(), "a lone item has one item");
    check(iterator->next() == &record_, "a lone item yields itself");
    check(!iterator->hasNext(), "a lone item yields itself once");
    check(iterator->next() == nullptr, "a spent lone-item iterator yields null");
  }

  // A whole pass, never longer than the model allows, ending with next past the end.
  static std::vector<const MenuItem*> passOf(const Subject& subject) {
    std::vector<const MenuItem*> items;
    const std::unique_ptr<MenuIterator> iterator = subject.menu.createIterator();
    check(iterator != nullptr, "a menu yields an iterator");
    while (iterator->hasNext()) {
      check(items.size() < subject.model.size(), "a pass hands out more items than were stored");
      const MenuItem* item = iterator->next();
      check(item != nullptr, "next is not null after hasNext");
      items.push_back(item);
    }
    check(iterator->next() == nullptr, "next past the end is null");
    return items;
  }

  void checkAll() {
    for (const Subject& subject : subjects()) {
      const std::vector<const MenuItem*> items = passOf(subject);
      check(items.size() == subject.model.size(), "a pass hands out every stored item");
      std::vector<Dish> handedOut;
      for (const MenuItem* item : items) {
        check(item != &record_, "a menu hands out its own copy");
        handedOut.push_back(snapshot(*item));
      }
      std::vector<Dish> expected = subject.model;
      if (!subject.ordered) {
        std::sort(handedOut.begin(), handedOut.end());
        std::sort(expected.begin(), expected.end());
      }
      check(handedOut == expected, "a pass hands out the stored items, unchanged");
    }
  }

  struct LiveIterator {
    std::unique_ptr<MenuIterator> iterator;
    std::size_t position = 0;
  };

  FuzzedDataProvider& input_;
  MenuItem record_;
  Dish recordModel_{"Unknown", "Unknown", bitsOf(0.0), false};
  PancakehouseMenu pancakehouse_;
  std::vector<Dish> pancakehouseModel_;
  CafeMenu cafe_;
  std::vector<Dish> cafeModel_;
  DinerMenu diner_;
  std::vector<Dish> dinerModel_;
  std::array<std::optional<LiveIterator>, kMenuCount> live_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  auto harness = std::make_unique<Harness>(input);
  harness->run();
  return 0;
}
