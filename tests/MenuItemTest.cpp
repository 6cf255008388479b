#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "model/MenuItem.h"
#include "tests/TestSupport.h"

namespace {

TEST(MenuItem, DefaultIsUnknownUnpricedAndNotVegetarian) {
  const MenuItem item;
  EXPECT_STREQ(item.getName(), "Unknown");
  EXPECT_STREQ(item.getDescription(), "Unknown");
  EXPECT_EQ(item.getPrice(), 0.0);
  EXPECT_FALSE(item.isVegetarian());
}

struct ItemLineCase {
  const char* label;
  const char* name;
  const char* description;
  double price;
  bool vegetarian;
  const char* line;

  friend void PrintTo(const ItemLineCase& c, std::ostream* os) { *os << c.label; }
};

class ItemLine : public testing::TestWithParam<ItemLineCase> {};

TEST_P(ItemLine, PrintsNameDescriptionMarkAndPrice) {
  const ItemLineCase& c = GetParam();
  const MenuItem item = makeItem(c.name, c.description, c.price, c.vegetarian);
  const CoutCapture capture;
  item.print();
  EXPECT_EQ(capture.text(), c.line);
}

INSTANTIATE_TEST_SUITE_P(
    MenuItem, ItemLine,
    testing::Values(
        ItemLineCase{"Vegetarian", "Stack-O-3", "Stack of 3 Buttermilk pancakes with syrup", 3.95,
                     true,
                     "   Stack-O-3 - Stack of 3 Buttermilk pancakes with syrup (Vegetarian)    "
                     "$3.95\n"},
        ItemLineCase{"NotVegetarian", "Chicken ToGo", "1/2 Roast Chicken with 2 veggies, dessert",
                     6.95, false,
                     "   Chicken ToGo - 1/2 Roast Chicken with 2 veggies, dessert    $6.95\n"},
        ItemLineCase{"NoTrailingZero", "Chef's Salad", "Mixed", 4.5, true,
                     "   Chef's Salad - Mixed (Vegetarian)    $4.5\n"},
        ItemLineCase{"WholeDollars", "Soup", "Hot", 10.0, false, "   Soup - Hot    $10\n"},
        ItemLineCase{"SixSignificantDigits", "Caviar", "Rare", 1234.5678, false,
                     "   Caviar - Rare    $1234.57\n"}),
    [](const testing::TestParamInfo<ItemLineCase>& info) { return std::string(info.param.label); });

void expectWaffle(const MenuItem& item) {
  EXPECT_STREQ(item.getName(), "Waffle");
  EXPECT_STREQ(item.getDescription(), "Belgian waffle");
  EXPECT_EQ(item.getPrice(), 5.25);
  EXPECT_TRUE(item.isVegetarian());
}

TEST(MenuItem, CopiesAreWholeAndIndependent) {
  MenuItem source = makeItem("Waffle", "Belgian waffle", 5.25, true);
  const MenuItem constructed(source);
  MenuItem assigned;
  assigned = source;

  source.setName("Changed");
  source.setDescription("Changed too");
  source.setPrice(1.0);
  source.setVegetarian(false);

  SCOPED_TRACE("copy-constructed");
  expectWaffle(constructed);
  SCOPED_TRACE("copy-assigned");
  expectWaffle(assigned);
}

TEST(MenuItem, AcceptsTextsAtTheirLimits) {
  MenuItem item;
  const std::string name(MenuItem::kMaxNameLength, 'n');
  const std::string description(MenuItem::kMaxDescriptionLength, 'd');
  item.setName(name);
  item.setDescription(description);
  EXPECT_EQ(item.getName(), name);
  EXPECT_EQ(item.getDescription(), description);
}

TEST(MenuItem, ShorterTextZeroFillsTheRestOfItsBuffer) {
  MenuItem item;
  item.setName(std::string(MenuItem::kMaxNameLength, 'x'));
  item.setDescription(std::string(MenuItem::kMaxDescriptionLength, 'y'));
  item.setName("Ab");
  item.setDescription("Cd");
  for (std::size_t i = 2; i <= MenuItem::kMaxNameLength; ++i) {
    EXPECT_EQ(item.getName()[i], '\0') << "name byte " << i;
  }
  for (std::size_t i = 2; i <= MenuItem::kMaxDescriptionLength; ++i) {
    EXPECT_EQ(item.getDescription()[i], '\0') << "description byte " << i;
  }
}

struct RefusedTextCase {
  const char* label;
  std::function<void(MenuItem&, std::string_view)> set;
  std::string text;
  bool tooLong;  // else: holds a zero byte
  const char* messagePart;

  friend void PrintTo(const RefusedTextCase& c, std::ostream* os) { *os << c.label; }
};

class RefusedText : public testing::TestWithParam<RefusedTextCase> {};

TEST_P(RefusedText, ThrowsNamingTheFieldAndLeavesTheItemAsItWas) {
  const RefusedTextCase& c = GetParam();
  MenuItem item = makeItem("Omelette", "Three eggs", 3.5, true);
  try {
    c.set(item, c.text);
    FAIL() << "the text was accepted";
  } catch (const std::length_error& error) {
    EXPECT_TRUE(c.tooLong);
    EXPECT_NE(std::string(error.what()).find(c.messagePart), std::string::npos) << error.what();
  } catch (const std::invalid_argument& error) {
    EXPECT_FALSE(c.tooLong);
    EXPECT_NE(std::string(error.what()).find(c.messagePart), std::string::npos) << error.what();
  }
  EXPECT_STREQ(item.getName(), "Omelette");
  EXPECT_STREQ(item.getDescription(), "Three eggs");
  EXPECT_EQ(item.getPrice(), 3.5);
  EXPECT_TRUE(item.isVegetarian());
}

const auto kSetName = [](MenuItem& item, std::string_view text) { item.setName(text); };
const auto kSetDescription = [](MenuItem& item, std::string_view text) {
  item.setDescription(text);
};

INSTANTIATE_TEST_SUITE_P(
    MenuItem, RefusedText,
    testing::Values(RefusedTextCase{"NameOneTooLong", kSetName,
                                    std::string(MenuItem::kMaxNameLength + 1, 'n'), true,
                                    "name is longer than 63"},
                    RefusedTextCase{"NameFarTooLong", kSetName, std::string(1000, 'n'), true,
                                    "name is longer than 63"},
                    RefusedTextCase{"DescriptionOneTooLong", kSetDescription,
                                    std::string(MenuItem::kMaxDescriptionLength + 1, 'd'), true,
                                    "description is longer than 127"},
                    RefusedTextCase{"NameWithZeroByte", kSetName, std::string("Ham\0Eggs", 8),
                                    false, "name contains a zero byte"},
                    RefusedTextCase{"DescriptionWithZeroByte", kSetDescription,
                                    std::string("\0", 1), false,
                                    "description contains a zero byte"}),
    [](const testing::TestParamInfo<RefusedTextCase>& info) {
      return std::string(info.param.label);
    });

TEST(MenuItemIterator, YieldsItsItemOnceThenNull) {
  MenuItem item = makeItem("Chicken ToGo");
  const std::unique_ptr<MenuIterator> iterator = item.createIterator();
  ASSERT_NE(iterator, nullptr);
  ASSERT_TRUE(iterator->hasNext());
  EXPECT_EQ(iterator->next(), &item);
  EXPECT_FALSE(iterator->hasNext());
  EXPECT_EQ(iterator->next(), nullptr);
  EXPECT_EQ(iterator->next(), nullptr);
}

TEST(Menu, GenericMenuSaysSoAndYieldsNoIterator) {
  Menu menu;
  const CoutCapture capture;
  EXPECT_EQ(menu.createIterator(), nullptr);
  EXPECT_EQ(capture.text(), "Oops!  It thinks I'm a generic Menu.\n");
}

}  // namespace
