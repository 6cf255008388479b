// Drives every kind of menu through Menu's interface and holds it to what every kind promises;
// then drives the three menus and a lone item with operations decoded from the same bytes, and
// checks them against plain models after every operation: what each menu stores and in what order
// it hands it out (the diner's places worked out from its documented rule), the line each item
// prints, and that no byte of an earlier text survives behind an accepted one. Any difference
// aborts, which the fuzzer reports.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "menus/CafeMenu.h"
#include "menus/DinerMenu.h"
#include "menus/MenuKinds.h"
#include "menus/PancakehouseMenu.h"
#include "model/MenuGroup.h"
#include "model/MenuItem.h"

namespace {

// Bounds the work of one input: a pancake-house pass walks the list from its head at every step.
constexpr int kMaxOperations = 128;
constexpr std::size_t kMaxTextLength = 300;
constexpr int kMaxWalk = 40;
// The components under test, by index: the three menus and a tree of groups over them.
constexpr std::size_t kPancakehouse = 0;
constexpr std::size_t kCafe = 1;
constexpr std::size_t kDiner = 2;
constexpr std::size_t kTree = 3;
constexpr std::size_t kComponentCount = 4;
// The lone dish of the tree, by the same numbering.
constexpr std::size_t kLoneDish = 4;

// The tree's leaves in the order a pass walks them, depth first:
//   root: group (pancake house, group (diner, empty group)), cafe, lone dish.
constexpr std::array<std::size_t, 4> kTreeLeaves = {kPancakehouse, kDiner, kCafe, kLoneDish};

// A component that stands for another one it does not own, so the tree can hold the very menus that
// the other operations change.
class Borrowed : public Menu {
 public:
  explicit Borrowed(Menu& menu) : menu_(&menu) {}
  std::unique_ptr<MenuIterator> createIterator() override { return menu_->createIterator(); }

 private:
  Menu* menu_;
};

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

// Every byte of a text buffer after the text's terminator is zero.
bool zeroBehind(const char* text, std::size_t capacity) {
  const std::string_view buffer(text, capacity);
  return buffer.find_first_not_of('\0', buffer.find('\0')) == std::string_view::npos;
}

void checkBuffers(const MenuItem& item) {
  check(zeroBehind(item.getName(), MenuItem::kMaxNameLength + 1),
        "the name buffer is zero behind its text");
  check(zeroBehind(item.getDescription(), MenuItem::kMaxDescriptionLength + 1),
        "the description buffer is zero behind its text");
}

// The item's line, put together from its parts as the menus are documented to print it.
std::string renderedLine(const Dish& dish) {
  constexpr std::size_t kPriceLength = 32;  // %g of any double takes at most 13 characters
  std::array<char, kPriceLength> price{};
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg): %g is the rendering the menus document.
  std::snprintf(price.data(), price.size(), "%g", fromBits(dish.priceBits));
  return "   " + dish.name + " - " + dish.description + (dish.vegetarian ? " (Vegetarian)" : "") +
         "    $" + price.data() + "\n";
}

bool isPrice(double value) { return std::isfinite(value) && !std::signbit(value); }

// The diner's table worked out from its documented rule, with none of its code: the key is the sum,
// in doubles, of the first six characters' signed codes less 'A', weighed by 26^6, 26^5, 26^4,
// 26^3, 26^2 and 1 (zero bytes past a short name); the first place is the key's non-negative
// remainder modulo 20, the step its truncated quotient by 20, or 1 when that is 0 or less. An item
// goes to the first free place along first, first + step, ... modulo 20; when that sequence
// reaches none, to the first free place from 0.
class DinerModel {
 public:
  static constexpr std::size_t kPlaces = 20;

  // False, and nothing stored, when every place is taken.
  bool add(const Dish& dish) {
    const std::optional<std::size_t> place = placeFor(dish.name);
    if (place) {
      places_.at(*place) = dish;
    }
    return place.has_value();
  }

  // The first occupied place at or after place, if any: where a pass that has reached place goes.
  std::optional<std::size_t> firstOccupiedFrom(std::size_t place) const {
    for (; place < kPlaces; ++place) {
      if (places_.at(place)) {
        return place;
      }
    }
    return std::nullopt;
  }

  const Dish& at(std::size_t place) const { return *places_.at(place); }

  // The stored dishes in place order: the order of a pass.
  std::vector<Dish> inPlaceOrder() const {
    std::vector<Dish> dishes;
    for (const std::optional<Dish>& place : places_) {
      if (place) {
        dishes.push_back(*place);
      }
    }
    return dishes;
  }

 private:
  static double key(const std::string& name) {
    constexpr std::array<double, 6> kWeights = {308915776.0, 11881376.0, 456976.0,
                                                17576.0,     676.0,      1.0};
    double sum = 0;
    for (std::size_t i = 0; i < kWeights.size(); ++i) {
      const char character = i < name.size() ? name[i] : '\0';
      sum += (static_cast<signed char>(character) - 'A') * kWeights.at(i);
    }
    return sum;
  }

  std::optional<std::size_t> placeFor(const std::string& name) const {
    const double sum = key(name);
    const double remainder = std::fmod(sum, static_cast<double>(kPlaces));
    auto place = static_cast<std::size_t>(remainder < 0 ? remainder + kPlaces : remainder);
    const double quotient = std::trunc(sum / static_cast<double>(kPlaces));
    const auto step = static_cast<std::size_t>(quotient > 0 ? std::fmod(quotient, kPlaces) : 1);
    for (std::size_t tried = 0; tried < kPlaces; ++tried) {
      if (!places_.at(place)) {
        return place;
      }
      place = (place + step) % kPlaces;
    }
    for (place = 0; place < kPlaces; ++place) {
      if (!places_.at(place)) {
        return place;
      }
    }
    return std::nullopt;
  }

  std::array<std::optional<Dish>, kPlaces> places_;
};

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

// One of the menus with the order in which its model says a pass hands its items out.
struct Subject {
  Menu& menu;
  std::vector<Dish> pass;
};

class Harness {
 public:
  explicit Harness(FuzzedDataProvider& input) : input_(input) {
    lone_.setName("Chicken ToGo");
    auto lower = std::make_unique<MenuGroup>("lower");
    lower->add(std::make_unique<Borrowed>(diner_));
    lower->add(std::make_unique<MenuGroup>("empty"));
    auto upper = std::make_unique<MenuGroup>("upper");
    upper->add(std::make_unique<Borrowed>(pancakehouse_));
    upper->add(std::move(lower));
    tree_.add(std::move(upper));
    tree_.add(std::make_unique<Borrowed>(cafe_));
    tree_.add(std::make_unique<Borrowed>(lone_));
    check(snapshot(record_) == recordModel_, "a default item is Unknown, unpriced, not vegetarian");
    checkBuffers(record_);
  }

  void run() {
    for (int done = 0; done < kMaxOperations && input_.remaining_bytes() > 0; ++done) {
      apply(input_.ConsumeEnum<Operation>());
      checkAll();
    }
  }

 private:
  std::array<Subject, kComponentCount> subjects() {
    std::vector<Dish> treePass;
    for (const std::size_t leaf : kTreeLeaves) {
      const std::vector<Dish> leafPass = passOf(leaf);
      treePass.insert(treePass.end(), leafPass.begin(), leafPass.end());
    }
    return {{{pancakehouse_, pancakehouseModel_},
             {cafe_, cafeModel_},
             {diner_, dinerModel_.inPlaceOrder()},
             {tree_, treePass}}};
  }

  // What a fresh pass of a menu or of the lone dish hands out, by its model.
  std::vector<Dish> passOf(std::size_t component) const {
    switch (component) {
      case kPancakehouse:
        return pancakehouseModel_;
      case kCafe:
        return cafeModel_;
      case kDiner:
        return dinerModel_.inPlaceOrder();
      default:
        return {snapshot(lone_)};
    }
  }

  std::size_t consumeComponentIndex() {
    return input_.ConsumeIntegralInRange<std::size_t>(0, kComponentCount - 1);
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
        setPrice(input_.ConsumeIntegral<std::uint64_t>());
        break;
      case Operation::kSetVegetarian:
        recordModel_.vegetarian = input_.ConsumeBool();
        record_.setVegetarian(recordModel_.vegetarian);
        break;
      case Operation::kAddToPancakehouse:
        check(pancakehouse_.addItem(record_), "the pancake house stores every item");
        pancakehouseModel_.push_back(recordModel_);
        break;
      case Operation::kAddToCafe: {
        const bool room = cafeModel_.size() < CafeMenu::kCapacity;
        check(cafe_.addItem(record_) == room, "the cafe refuses exactly from the 21st");
        if (room) {
          cafeModel_.push_back(recordModel_);
        }
        break;
      }
      case Operation::kAddToDiner:
        check(diner_.addItem(record_) == dinerModel_.add(recordModel_),
              "the diner refuses only when 20 are stored");
        break;
      case Operation::kWalkPartOfAPass:
        walkPartOfAPass(subjects().at(consumeComponentIndex()));
        break;
      case Operation::kStartLiveIterator: {
        const std::size_t which = consumeComponentIndex();
        live_.at(which) = LiveIterator{subjects().at(which).menu.createIterator(), 0, 0, {}};
        break;
      }
      case Operation::kAdvanceLiveIterator:
        advanceLiveIterator(consumeComponentIndex());
        break;
      case Operation::kDinerItemAt:
        dinerItemAt(input_.ConsumeIntegral<std::size_t>());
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
    checkBuffers(record_);
  }

  // Any bit pattern: a finite price of 0 or more is taken, anything else refused, item unchanged.
  void setPrice(std::uint64_t bits) {
    const double price = fromBits(bits);
    try {
      record_.setPrice(price);
      check(isPrice(price), "NaN, an infinity or a negative price was accepted");
      recordModel_.priceBits = bits;
    } catch (const std::invalid_argument&) {
      check(!isPrice(price), "a finite price of 0 or more was refused");
    }
    check(snapshot(record_) == recordModel_, "the record holds the price last accepted");
  }

  // What next() handed out at a position: the model's item there, or null past the end.
  static void checkHandedOut(const Subject& subject, std::size_t index, const MenuItem* item) {
    check((item != nullptr) == (index < subject.pass.size()),
          "next is null exactly past the items stored by now");
    if (item != nullptr) {
      check(snapshot(*item) == subject.pass.at(index), "an item out of order or changed");
    }
  }

  // Walks a chosen number of steps of a fresh pass; steps beyond the items call next past the end.
  void walkPartOfAPass(const Subject& subject) {
    const int steps = input_.ConsumeIntegralInRange<int>(0, kMaxWalk);
    const std::unique_ptr<MenuIterator> iterator = subject.menu.createIterator();
    check(iterator != nullptr, "a menu yields an iterator");
    for (int i = 0; i < steps; ++i) {
      const auto index = std::min(static_cast<std::size_t>(i), subject.pass.size());
      check(iterator->hasNext() == (index < subject.pass.size()),
            "hasNext is true exactly while items remain");
      checkHandedOut(subject, index, iterator->next());
    }
  }

  // A long-lived iterator sees the menu as it is at each call, never hands out an item twice, and
  // stays put past the end. The pancake house and the cafe only append, so their iterators go by
  // rank; the diner's goes by place, and hands out what lies at or after the place it has reached.
  // The tree's walks its leaves in turn, each by its own rule, and stays on the last one at the
  // end.
  void advanceLiveIterator(std::size_t which) {
    std::optional<LiveIterator>& live = live_.at(which);
    if (!live) {
      return;
    }
    const MenuItem* item = live->iterator->next();
    if (item != nullptr) {
      check(
          std::find(live->handedOut.begin(), live->handedOut.end(), item) == live->handedOut.end(),
          "a pass hands out an item twice");
      live->handedOut.push_back(item);
    }
    std::optional<std::pair<Dish, std::size_t>> expected;
    if (which == kTree) {
      while (!(expected = nextFrom(kTreeLeaves.at(live->leaf), *live)) &&
             live->leaf + 1 < kTreeLeaves.size()) {
        ++live->leaf;
        live->position = 0;
      }
    } else {
      expected = nextFrom(which, *live);
    }
    check((item != nullptr) == expected.has_value(),
          "next is null exactly when the model has nothing left for the pass");
    if (expected) {
      check(snapshot(*item) == expected->first, "an item out of order or changed");
      live->position = expected->second;
    }
  }

  void dinerItemAt(std::size_t n) {
    const MenuItem* item = diner_.itemAt(n);
    const std::vector<Dish> pass = dinerModel_.inPlaceOrder();
    check((item != nullptr) == (n < pass.size()), "itemAt is null exactly from the count on");
    if (item != nullptr) {
      check(snapshot(*item) == pass.at(n), "itemAt(n) is the item in the n-th occupied place");
    }
  }

  void walkLoneItem() {
    const std::unique_ptr<MenuIterator> iterator = record_.createIterator();
    check(iterator != nullptr && iterator->hasNext(), "a lone item has one item");
    check(iterator->next() == &record_, "a lone item yields itself");
    check(!iterator->hasNext(), "a lone item yields itself once");
    check(iterator->next() == nullptr, "a spent lone-item iterator yields null");
  }

  // A whole pass of each menu, in its model's order, ending with next past the end; each item
  // handed out is the menu's own copy, zero behind its texts, and prints its own line.
  void checkAll() {
    for (const Subject& subject : subjects()) {
      const std::unique_ptr<MenuIterator> iterator = subject.menu.createIterator();
      check(iterator != nullptr, "a menu yields an iterator");
      std::size_t index = 0;
      while (iterator->hasNext()) {
        check(index < subject.pass.size(), "a pass hands out more items than were stored");
        const MenuItem* item = iterator->next();
        checkHandedOut(subject, index, item);
        check(item != &record_, "a menu hands out its own copy, never the record it was given");
        checkBuffers(*item);
        printed_.str("");
        item->print(printed_);
        check(printed_.str() == renderedLine(subject.pass.at(index)),
              "an item prints three blanks, name, \" - \", description, the mark, four blanks, $, "
              "the price as %g");
        ++index;
      }
      check(index == subject.pass.size(), "a pass hands out every stored item");
      check(iterator->next() == nullptr, "next past the end is null");
    }
  }

  // An iterator kept across later operations: the tree's leaf it is walking, its cursor there or in
  // its menu (a rank; the diner's: the place after the last it handed out), and what it has handed
  // out so far.
  struct LiveIterator {
    std::unique_ptr<MenuIterator> iterator;
    std::size_t leaf = 0;
    std::size_t position = 0;
    std::vector<const MenuItem*> handedOut;
  };

  // What the iterator of a menu or of the lone dish hands out next from the live iterator's cursor
  // (a rank; the diner's is a place), with its cursor afterwards; nothing at its end.
  std::optional<std::pair<Dish, std::size_t>> nextFrom(std::size_t component,
                                                       const LiveIterator& live) const {
    const std::size_t cursor = live.position;
    if (component == kDiner) {
      const std::optional<std::size_t> place = dinerModel_.firstOccupiedFrom(cursor);
      if (!place) {
        return std::nullopt;
      }
      return std::make_pair(dinerModel_.at(*place), *place + 1);
    }
    const std::vector<Dish> pass = passOf(component);
    if (cursor >= pass.size()) {
      return std::nullopt;
    }
    return std::make_pair(pass.at(cursor), cursor + 1);
  }

  FuzzedDataProvider& input_;
  std::ostringstream printed_;
  MenuItem record_;
  Dish recordModel_{"Unknown", "Unknown", bitsOf(0.0), false};
  PancakehouseMenu pancakehouse_;
  std::vector<Dish> pancakehouseModel_;
  CafeMenu cafe_;
  std::vector<Dish> cafeModel_;
  DinerMenu diner_;
  DinerModel dinerModel_;
  MenuItem lone_;
  MenuGroup tree_{"root"};
  std::array<std::optional<LiveIterator>, kComponentCount> live_;
};

// Every kind of menu (menus/MenuKinds.h), new ones included, given dishes named from the input
// through Menu's interface alone and held to what every kind promises, with no model of its
// storage: a menu keeps to its capacity; a pass that dishes are added to as it goes hands out no
// dish twice, none that was not accepted, and every one there when it began, hasNext() handing
// nothing out, and then null; a fresh pass hands out every dish accepted, each once.
template <typename Kind>
void checkContract(FuzzedDataProvider& input) {
  constexpr int kMostDishes = 24;
  Kind menu;
  std::vector<std::string> accepted;
  // Each name ends in "#" and its number, so that no two are alike whatever the input's bytes.
  const auto add = [&menu, &accepted, &input] {
    const std::string number = "#" + std::to_string(accepted.size());
    std::string name = input.ConsumeRandomLengthString(MenuItem::kMaxNameLength - number.size());
    std::replace(name.begin(), name.end(), '\0', '0');
    name += number;
    MenuItem dish;
    dish.setName(name);
    if (menu.addItem(dish)) {
      accepted.push_back(name);
    }
  };
  const int before = input.ConsumeIntegralInRange(0, kMostDishes);
  for (int number = 0; number < before; ++number) {
    add();
  }
  std::vector<std::string> there = accepted;
  std::vector<std::string> handedOut;
  const std::unique_ptr<MenuIterator> iterator = menu.createIterator();
  const auto handOut = [&iterator, &handedOut, &accepted] {
    check(iterator->hasNext(), "hasNext() hands nothing out");
    check(handedOut.size() < accepted.size(), "a pass hands out no more dishes than were accepted");
    handedOut.emplace_back(iterator->next()->getName());
  };
  const int during = input.ConsumeIntegralInRange(0, kMostDishes);
  for (int number = 0; number < during; ++number) {
    if (iterator->hasNext()) {
      handOut();
    }
    add();
  }
  while (iterator->hasNext()) {
    handOut();
  }
  check(iterator->next() == nullptr, "past the end next() is null");
  check(capacityOf<Kind>() == 0 || accepted.size() <= capacityOf<Kind>(),
        "a menu accepts no more dishes than its capacity");
  std::sort(accepted.begin(), accepted.end());
  std::sort(there.begin(), there.end());
  std::sort(handedOut.begin(), handedOut.end());
  check(std::adjacent_find(handedOut.begin(), handedOut.end()) == handedOut.end(),
        "a pass hands out no dish twice");
  check(std::includes(accepted.begin(), accepted.end(), handedOut.begin(), handedOut.end()),
        "a pass hands out only dishes accepted");
  check(std::includes(handedOut.begin(), handedOut.end(), there.begin(), there.end()),
        "a pass hands out every dish there when it began");
  std::vector<std::string> fresh;
  for (const std::unique_ptr<MenuIterator> again = menu.createIterator(); again->hasNext();) {
    fresh.emplace_back(again->next()->getName());
  }
  std::sort(fresh.begin(), fresh.end());
  check(fresh == accepted, "a pass hands out every dish accepted, each once");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider kinds(data, size);
  forEachKind(MenuKinds{}, [&kinds](auto* kind) {
    checkContract<std::remove_pointer_t<decltype(kind)>>(kinds);
  });
  FuzzedDataProvider input(data, size);
  auto harness = std::make_unique<Harness>(input);
  harness->run();
  return 0;
}
