/*
 * Checks a MenuItem on its own: its defaults, the line it prints, copying, the limits its setters
 * enforce, and the iterator over it. Printing and refusals are table-driven: a case struct carries
 * the input and the expected text, an INSTANTIATE block lists the rows, and one TEST_P body runs
 * them all. Items are mostly built by makeItem, changed through the setters and read back through
 * the getters or a captured stream. Expected lines and messages are compared whole, so a change of
 * wording, spacing or limit in MenuItem has to be made here too.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <iomanip>
#include <ios>
#include <limits>
#include <locale>
#include <memory>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "app/DemoMenus.h"
#include "model/MenuItem.h"
#include "tests/DemoComponent.h"
#include "tests/IteratorSteps.h"
#include "tests/TestSupport.h"

namespace {

// EXPECT_STREQ compares characters; EXPECT_EQ on two plain char pointers would compare addresses
// instead.
TEST(MenuItem, DefaultIsUnknownUnpricedAndNotVegetarian) {
  const MenuItem item;
  EXPECT_STREQ(item.getName(), "Unknown");
  EXPECT_STREQ(item.getDescription(), "Unknown");
  EXPECT_EQ(item.getPrice(), 0.0);
  EXPECT_FALSE(item.isVegetarian());
}

// One row of the printed-line table. The texts are borrowed pointers, so whatever they point to
// must live until the tests have run; literals do, and so do the namespace-scope strings below.
struct ItemLineCase {
  const char* label;
  const char* name;
  const char* description;
  double price;
  bool vegetarian;
  const char* line;

  // GoogleTest finds this by argument-dependent lookup and shows the label for a failing
  // parameter; without it the struct would be dumped as raw bytes.
  friend void PrintTo(const ItemLineCase& c, std::ostream* os) { *os << c.label; }
};

class ItemLine : public testing::TestWithParam<ItemLineCase> {};

// These strings have static lifetime because the "Longest" row keeps their c_str() pointers.
// Within one file such objects are initialized in order of definition, so the two texts must stay
// above the line built from them.
const std::string kLongestName(MenuItem::kMaxNameLength, 'n');
const std::string kLongestDescription(MenuItem::kMaxDescriptionLength, 'd');
// With limits of 63 and 127 bytes the line is 3 + 63 + 3 + 127 + 13 for the mark + 4 + 1 for the
// dollar sign + 12 for the price + 1 for the newline = 227 characters. The largest double, rounded
// to six significant digits, gives 1.79769e+308.
const std::string kLongestLine =
    "   " + kLongestName + " - " + kLongestDescription + " (Vegetarian)    $1.79769e+308\n";

// The text check also pins the newline. The flush check is separate because text still waiting in
// a buffer would compare equal all the same.
TEST_P(ItemLine, PrintsNameDescriptionMarkAndPrice) {
  const ItemLineCase& c = GetParam();
  const MenuItem item = makeItem(c.name, c.description, c.price, c.vegetarian);
  TestOutput out;
  item.print(out);
  EXPECT_EQ(out.text(), c.line);
  EXPECT_EQ(out.unflushed(), "") << "the line was not flushed";
}

// The price rows follow the default stream format of six significant digits: 1234.5678 rounds to
// 1234.57, 4.5 gets no trailing zero, and 1234567 has seven digits before the point, so it turns
// into 1.23457e+06.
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
                     "   Caviar - Rare    $1234.57\n"},
        ItemLineCase{"ExponentPastSixDigits", "Yacht", "Big", 1234567.0, false,
                     "   Yacht - Big    $1.23457e+06\n"},
        ItemLineCase{"Free", "Water", "Tap", 0.0, true, "   Water - Tap (Vegetarian)    $0\n"},
        // Both texts at their limits, the mark and the widest price: the longest line there is.
        ItemLineCase{"Longest", kLongestName.c_str(), kLongestDescription.c_str(),
                     std::numeric_limits<double>::max(), true, kLongestLine.c_str()}),
    ByLabel());

// The capture has to exist before print() is called, and its text is read while it is still alive.
TEST(MenuItem, PrintWithoutAStreamWritesTheLineToStdCout) {
  const MenuItem item = makeItem("Chicken ToGo", "Half a chicken", 6.95);
  const CoutCapture capture;
  item.print();
  EXPECT_EQ(capture.text(), "   Chicken ToGo - Half a chicken    $6.95\n");
  EXPECT_EQ(capture.unflushed(), "") << "the line was not flushed";
}

// Decimal comma and thousands grouped by commas, as some locales write numbers.
class CommaDecimals : public std::numpunct<char> {
 protected:
  // Point and separator are both commas, so a price that picked up this facet is unmistakable:
  // 1234.57 would come out as 1,234,57.
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return ','; }
  // The string holds group sizes as character values, not digits: "\3" is the number three, and
  // the last size repeats for all higher groups.
  std::string do_grouping() const override { return "\3"; }
};

// One stream state that a caller might have left behind; apply puts it on the stream before
// anything is printed.
struct StreamSettingCase {
  const char* label;
  std::function<void(std::ostream&)> apply;

  friend void PrintTo(const StreamSettingCase& c, std::ostream* os) { *os << c.label; }
};

class StreamSetting : public testing::TestWithParam<StreamSettingCase> {};

// Two items go to the same stream, so the second line also shows whether the first print()
// disturbed the formatting.
TEST_P(StreamSetting, NeitherChangesTheLineNorIsChangedByIt) {
  // Six significant digits of one price, and a trailing zero that %g drops from the other.
  const MenuItem caviar = makeItem("Caviar", "Rare", 1234.5678);
  const MenuItem salad = makeItem("Salad", "Green", 4.5);
  std::ostringstream out;
  GetParam().apply(out);
  // A stream without a buffer serves as a snapshot: copyfmt copies flags, precision, width, fill
  // and locale, but no text. It must be taken after apply and before the first print(), or there
  // would be nothing to compare against.
  std::ios expected(nullptr);
  expected.copyfmt(out);

  caviar.print(out);
  salad.print(out);
  EXPECT_EQ(out.str(), "   Caviar - Rare    $1234.57\n   Salad - Green    $4.5\n");
  EXPECT_EQ(out.flags(), expected.flags()) << "print() changed the stream's flags";
  EXPECT_EQ(out.precision(), expected.precision()) << "print() changed the stream's precision";
  // Width is the setting most easily lost, since an ordinary formatted insertion resets it to 0;
  // in the "WidthAndFill" row it must still be 40 after two lines.
  EXPECT_EQ(out.width(), expected.width()) << "print() changed the stream's width";
  EXPECT_EQ(out.fill(), expected.fill()) << "print() changed the stream's fill";
  EXPECT_TRUE(out.getloc() == expected.getloc()) << "print() changed the stream's locale";
}

// Settings that would show in the price if they leaked in: fixed would turn 1234.5678 into
// 1234.567800, a precision of two into 1.2e+03, and showpos would put a plus sign before it.
INSTANTIATE_TEST_SUITE_P(
    MenuItem, StreamSetting,
    testing::Values(
        StreamSettingCase{"Fixed", [](std::ostream& os) { os << std::fixed; }},
        StreamSettingCase{"PrecisionTwo", [](std::ostream& os) { os.precision(2); }},
        StreamSettingCase{"ShowPositive", [](std::ostream& os) { os << std::showpos; }},
        StreamSettingCase{"ScientificUppercase",
                          [](std::ostream& os) { os << std::scientific << std::uppercase; }},
        StreamSettingCase{"HexFloat", [](std::ostream& os) { os << std::hexfloat; }},
        StreamSettingCase{"ShowPoint", [](std::ostream& os) { os << std::showpoint; }},
        StreamSettingCase{
            "WidthAndFill",
            [](std::ostream& os) { os << std::left << std::setfill('*') << std::setw(40); }},
        StreamSettingCase{"DecimalCommaWithGrouping",
                          [](std::ostream& os) {
                            // The locale owns the facet it is given.
                            os.imbue(std::locale(std::locale::classic(),
                                                 std::make_unique<CommaDecimals>().release()));
                          }}),
    ByLabel());

// Makes locale the global one while alive, then puts back the one it replaced.
class GlobalLocale {
 public:
  // std::locale::global installs the new locale and returns the old one, so a single call both
  // switches and saves.
  explicit GlobalLocale(const std::locale& locale) : previous_(std::locale::global(locale)) {}
  // Runs on every way out of the scope, including an exception from print(), so later tests do not
  // inherit the changed locale.
  ~GlobalLocale() { std::locale::global(previous_); }
  // Copying and moving are deleted because a second object would restore the saved locale a second
  // time, possibly over a newer one.
  GlobalLocale(const GlobalLocale&) = delete;
  GlobalLocale& operator=(const GlobalLocale&) = delete;
  GlobalLocale(GlobalLocale&&) = delete;
  GlobalLocale& operator=(GlobalLocale&&) = delete;

 private:
  std::locale previous_;
};

TEST(MenuItem, PriceKeepsItsPointWhateverTheGlobalLocale) {
  // A stream made during print() takes the global locale unless it is given another.
  const MenuItem item = makeItem("Caviar", "Rare", 1234.5678);
  // Constructed before the switch, so this stream keeps the earlier locale; only streams
  // constructed inside the block below would pick up the commas.
  std::ostringstream out;
  {
    // The guard needs a name: an unnamed temporary would be destroyed at the end of the statement,
    // restoring the old locale before print() runs.
    const GlobalLocale commas(
        std::locale(std::locale::classic(), std::make_unique<CommaDecimals>().release()));
    item.print(out);
  }
  EXPECT_EQ(out.str(), "   Caviar - Rare    $1234.57\n");
}

// Failures here are reported at these lines, not at the caller's, so callers add a SCOPED_TRACE to
// tell which copy was wrong.
void expectWaffle(const MenuItem& item) {
  EXPECT_STREQ(item.getName(), "Waffle");
  EXPECT_STREQ(item.getDescription(), "Belgian waffle");
  EXPECT_EQ(item.getPrice(), 5.25);
  EXPECT_TRUE(item.isVegetarian());
}

// The one component that is a value; through a plain Menu a copy would slice.
static_assert(std::is_copy_constructible_v<MenuItem> && std::is_copy_assignable_v<MenuItem>);
static_assert(!std::is_copy_constructible_v<Menu> && !std::is_copy_assignable_v<Menu>);

// All four fields of the source are changed after copying, so a copy that shared storage with it
// would show the new values. The assigned item starts from the defaults, which differ from the
// waffle in all four fields, so a field skipped by assignment shows as well.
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
  // Comparing with a std::string reads the returned characters up to the terminator, so a
  // full-length text that lost its closing zero byte would fail too.
  EXPECT_EQ(item.getName(), name);
  EXPECT_EQ(item.getDescription(), description);
}

// Both buffers are first filled to the limit so that leftovers of the long text would be visible
// behind the short one.
TEST(MenuItem, ShorterTextZeroFillsTheRestOfItsBuffer) {
  MenuItem item;
  item.setName(std::string(MenuItem::kMaxNameLength, 'x'));
  item.setDescription(std::string(MenuItem::kMaxDescriptionLength, 'y'));
  item.setName("Ab");
  item.setDescription("Cd");
  // Starts at 2, just past the two letters, and includes the index equal to the limit: the buffer
  // has one byte more than the longest text, for the terminator.
  for (std::size_t i = 2; i <= MenuItem::kMaxNameLength; ++i) {
    EXPECT_EQ(item.getName()[i], '\0') << "name byte " << i;
  }
  for (std::size_t i = 2; i <= MenuItem::kMaxDescriptionLength; ++i) {
    EXPECT_EQ(item.getDescription()[i], '\0') << "description byte " << i;
  }
}

// An exception type cannot be stored in a table row, so the row holds this value and the test
// picks the matching template argument from it.
enum class Thrown { kLengthError, kInvalidArgument };

// One refused value: set makes the offending call on the item it is handed, and message is the
// complete expected what() text.
struct RefusedValueCase {
  const char* label;
  std::function<void(MenuItem&)> set;
  Thrown thrown;
  const char* message;

  friend void PrintTo(const RefusedValueCase& c, std::ostream* os) { *os << c.label; }
};

class RefusedValue : public testing::TestWithParam<RefusedValueCase> {};

// The starting item is valid and differs from the defaults in all four fields, so a setter that
// wrote before checking, or reset the item on failure, is caught. The two exception types are
// siblings under std::logic_error, so one cannot pass for the other.
TEST_P(RefusedValue, ThrowsNamingTheFieldAndLeavesTheItemAsItWas) {
  const RefusedValueCase& c = GetParam();
  MenuItem item = makeItem("Omelette", "Three eggs", 3.5, true);
  // ThrowsMessage invokes its subject without arguments, hence this wrapper that binds the item.
  const auto set = [&] { c.set(item); };
  if (c.thrown == Thrown::kLengthError) {
    EXPECT_THAT(set, testing::ThrowsMessage<std::length_error>(testing::StrEq(c.message)));
  } else {
    EXPECT_THAT(set, testing::ThrowsMessage<std::invalid_argument>(testing::StrEq(c.message)));
  }
  EXPECT_STREQ(item.getName(), "Omelette");
  EXPECT_STREQ(item.getDescription(), "Three eggs");
  EXPECT_EQ(item.getPrice(), 3.5);
  EXPECT_TRUE(item.isVegetarian());
}

// The text is captured by value because the returned function runs long after the argument is
// gone, when the test body executes.
std::function<void(MenuItem&)> settingName(std::string text) {
  return [text](MenuItem& item) { item.setName(text); };
}

std::function<void(MenuItem&)> settingDescription(std::string text) {
  return [text](MenuItem& item) { item.setDescription(text); };
}

std::function<void(MenuItem&)> settingPrice(double price) {
  return [price](MenuItem& item) { item.setPrice(price); };
}

// Repeats a whole string, which the std::string(count, char) constructor cannot do for a letter of
// several bytes. Zero times gives an empty string.
std::string repeated(const std::string& text, std::size_t times) {
  std::string out;
  for (std::size_t i = 0; i < times; ++i) {
    out += text;
  }
  return out;
}

// The limit is spelled out as 63 here rather than derived from kMaxNameLength, so changing the
// constant means changing this text and the lengths in the rows below.
constexpr const char* kNameTooLong =
    "MenuItem name is longer than 63 bytes (at most 63 bytes of UTF-8: \u00e9 counts two)";
constexpr const char* kPriceRefused =
    "MenuItem price must be a finite number of dollars, 0 or more";

// Strings with a zero byte are given an explicit length: "Ham\0Eggs" with 8 keeps all eight bytes,
// while without it the string would end at "Ham" and be a valid name. NaN and minus zero have
// their own rows because a plain price < 0 is false for both.
INSTANTIATE_TEST_SUITE_P(
    MenuItem, RefusedValue,
    testing::Values(
        RefusedValueCase{"NameOneTooLong", settingName(std::string(64, 'n')), Thrown::kLengthError,
                         kNameTooLong},
        RefusedValueCase{"NameFarTooLong", settingName(std::string(1000, 'n')),
                         Thrown::kLengthError, kNameTooLong},
        // 32 letters of two bytes each: 64 bytes, one too many.
        RefusedValueCase{"NameOf32TwoByteLetters", settingName(repeated("\u00e9", 32)),
                         Thrown::kLengthError, kNameTooLong},
        RefusedValueCase{"DescriptionOneTooLong", settingDescription(std::string(128, 'd')),
                         Thrown::kLengthError,
                         "MenuItem description is longer than 127 bytes (at most 127 bytes of "
                         "UTF-8: \u00e9 counts two)"},
        RefusedValueCase{"NameWithZeroByte", settingName(std::string("Ham\0Eggs", 8)),
                         Thrown::kInvalidArgument, "MenuItem name contains a zero byte"},
        RefusedValueCase{"DescriptionWithZeroByte", settingDescription(std::string("\0", 1)),
                         Thrown::kInvalidArgument, "MenuItem description contains a zero byte"},
        RefusedValueCase{"PriceNaN", settingPrice(std::numeric_limits<double>::quiet_NaN()),
                         Thrown::kInvalidArgument, kPriceRefused},
        RefusedValueCase{"PriceInfinity", settingPrice(std::numeric_limits<double>::infinity()),
                         Thrown::kInvalidArgument, kPriceRefused},
        RefusedValueCase{"PriceMinusInfinity",
                         settingPrice(-std::numeric_limits<double>::infinity()),
                         Thrown::kInvalidArgument, kPriceRefused},
        RefusedValueCase{"PriceNegative", settingPrice(-5.0), Thrown::kInvalidArgument,
                         kPriceRefused},
        RefusedValueCase{"PriceMinusZero", settingPrice(-0.0), Thrown::kInvalidArgument,
                         kPriceRefused}),
    ByLabel());

// The accepting side of the byte limit: 31 letters make 62 bytes, and one more letter makes 64,
// which a RefusedValue row covers.
TEST(MenuItem, NameLimitCountsBytesOfUtf8) {
  MenuItem item;
  const std::string name = repeated("\u00e9", 31);
  item.setName(name);
  EXPECT_EQ(item.getName(), name) << "31 letters of two bytes each fill 62 of the 63 bytes";
}

// The ends of the accepted range, from zero and the smallest positive double to the largest finite
// one. Exact equality is right here because the price must come back unrounded.
TEST(MenuItem, AcceptsAnyFinitePriceFromZero) {
  MenuItem item;
  for (const double price :
       {0.0, std::numeric_limits<double>::denorm_min(), 3.95, std::numeric_limits<double>::max()}) {
    item.setPrice(price);
    EXPECT_EQ(item.getPrice(), price);
  }
}

// The iterator hands out the address of the item itself, not of a copy, so the item must outlive
// any use of the pointer. A further next() after the end keeps returning null.
TEST(MenuItemIterator, YieldsItsItemOnceThenNull) {
  MenuItem item = makeItem("Chicken ToGo");
  const std::unique_ptr<MenuIterator> iterator = item.createIterator();
  // ASSERT rather than EXPECT, so that a null iterator ends the test before it is dereferenced.
  ASSERT_NE(iterator, nullptr);
  ASSERT_TRUE(iterator->hasNext());
  EXPECT_EQ(iterator->next(), &item);
  EXPECT_FALSE(iterator->hasNext());
  EXPECT_EQ(iterator->next(), nullptr);
  EXPECT_EQ(iterator->next(), nullptr);
}

// Asking hasNext() any number of times must not advance; it is next() that clears the flag, and
// calling it again at the end leaves the flag cleared.
TEST(MenuItemIterator, HasMoreIsTheFlagHasNextReads) {
  MenuItem item = makeItem("Chicken ToGo");
  MenuItemIterator iterator(item);
  EXPECT_TRUE(iterator.hasMore());
  EXPECT_TRUE(iterator.hasNext());
  EXPECT_TRUE(iterator.hasMore()) << "hasNext cleared the flag";
  EXPECT_EQ(iterator.next(), &item);
  EXPECT_FALSE(iterator.hasMore());
  EXPECT_EQ(iterator.next(), nullptr);
  EXPECT_FALSE(iterator.hasMore());
}

// The lambda builds a new item on the heap at each call; make_unique can take makeItem's result
// because MenuItem is a copyable value.
INSTANTIATE_TEST_SUITE_P(MenuItem, IteratorSteps,
                         testing::Values(StepCase{
                             "LoneDish",
                             [] { return std::make_unique<MenuItem>(makeItem("Chicken ToGo")); },
                             "each call reads the dish's flag once, next() through hasNext()",
                             {1, 2, 3, 4}}),
                         ByLabel());

// makeChickenToGo is handed over uncalled, so the shared suite decides when the component is
// built; a lone dish is expected to yield just its own name.
INSTANTIATE_TEST_SUITE_P(MenuItem, DemoComponent,
                         testing::Values(DemoComponentCase{
                             "LoneItemItself", makeChickenToGo, {"Chicken ToGo"}}),
                         ByLabel());

}  // namespace
