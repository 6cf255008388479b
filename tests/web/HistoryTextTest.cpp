/*
 * Checks the text that carries a run from one page to another: a version, a layout and a position,
 * then the added dishes, all parted by semicolons. Each dish has six fields parted by commas: its
 * place in the run, its menu, the bits of its price in hexadecimal, the vegetarian mark, the name
 * and the description. dishesText() and historyText() write it, and parseHistory() reads it or
 * gives a reason for refusing. The reader does not know how long a run is, so it takes positions
 * that a stepper's restore() would refuse.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "web/page/HistoryText.h"

namespace {

TEST(HistoryText, DishesRoundTripExactly) {
  MenuItem dish;
  dish.setName("Crêpe; 50%, \"sweet\"");
  dish.setDescription("a,b;c");
  dish.setPrice(0.1);
  dish.setVegetarian(true);
  // The dish's place, 3, and the history's position, 7, differ, so a reader that mixed them up
  // would fail below.
  const std::string text = historyText(Layout::Tree, {}, 7, dishesText({{3, "cafe", dish}}));
  std::string why;
  const std::optional<History> history = parseHistory(text, why);
  ASSERT_TRUE(history) << why;
  EXPECT_EQ(history->layout, Layout::Tree);
  EXPECT_EQ(history->position, 7U);
  // Asserted, not expected, because the lines below read the first dish and must not run on an
  // empty list.
  ASSERT_EQ(history->added.size(), 1U);
  EXPECT_EQ(history->added[0].afterEvents, 3U);
  EXPECT_EQ(history->added[0].kind, "cafe");
  // The names are C strings, so they are compared by content; EXPECT_EQ would compare the
  // pointers.
  EXPECT_STREQ(history->added[0].dish.getName(), dish.getName());
  EXPECT_STREQ(history->added[0].dish.getDescription(), "a,b;c");
  // 0.1 has no exact binary form, so exact equality holds only if the price is carried without
  // rounding.
  EXPECT_EQ(history->added[0].dish.getPrice(), 0.1) << "the price's bits come back";
  EXPECT_TRUE(history->added[0].dish.isVegetarian());
}

}  // namespace

namespace {

TEST(HistoryText, TextsAreEncodedButForLettersDigitsAndFourMarks) {
  MenuItem dish;
  dish.setName("a-b._~c d");
  dish.setDescription("é");
  // The hyphen, point, underscore and tilde stay as they are, while the blank becomes %20 and the
  // two bytes of é become %C3%A9. The text begins with a semicolon because it is put straight
  // after the position.
  EXPECT_EQ(dishesText({{0, "cafe", dish}}), ";0,cafe,0,0,a-b._~c%20d,%C3%A9");
  std::string why;
  // The writer uses upper-case digits, but the reader takes either. The comma at the end is
  // needed: it opens the sixth field, here an empty description.
  const std::optional<History> lower = parseHistory("v1;components;0;0,cafe,0,0,%c3%a9,", why);
  ASSERT_TRUE(lower) << why;
  EXPECT_STREQ(lower->added[0].dish.getName(), "é") << "lower-case hexadecimal digits";
}

struct AddressCase {
  const char* label;
  const char* text;
  const char* why;  // empty when it is read
  friend void PrintTo(const AddressCase& c, std::ostream* os) { *os << c.label; }
};

class AddressRule : public ::testing::TestWithParam<AddressCase> {};

TEST_P(AddressRule, ReadsNumbersInFullAndChecksThem) {
  std::string why;
  const std::optional<History> history = parseHistory(GetParam().text, why);
  EXPECT_EQ(history.has_value(), std::string(GetParam().why).empty()) << why;
  // The whole reason is compared, not a part of it, so a changed wording must be changed here too.
  // For text that is read, why must stay empty.
  EXPECT_EQ(why, GetParam().why);
}

// Several cases come in pairs around a limit: 24 parts are read and 25 refused, and five groups
// around a cafe put it at depth 6, while a sixth group puts it too deep. 4294967295 is 2^32 - 1,
// the highest count. Twenty digits are still read as a number and then found too high, but
// twenty-one are not taken as a number even when zeros lead up to a 1. In a custom list a dish
// names its menu by a place number, in the other layouts by kind, and neither form is taken for
// the other.
INSTANTIATE_TEST_SUITE_P(
    HistoryText, AddressRule,
    ::testing::Values(
        AddressCase{"HighestCount", "v1;components;4294967295", ""},
        // The layouts' names are part of every shared link, so they are spelled here, not taken
        // from the code that writes them.
        AddressCase{"TreeLayout", "v1;tree;0", ""},
        AddressCase{"UnknownLayout", "v1;forest;0", "no layout called \"forest\""},
        AddressCase{"EmptyList", "v1;custom:;0", ""},
        AddressCase{"ListOfEveryKind",
                    "v1;custom:pancakehouse,group(Lunch%20%C3%A9:cafe,diner,menu),dish;0;0,3,0,0,"
                    "Dosa,",
                    ""},
        AddressCase{"GroupNotClosed", "v1;custom:group(Lunch:cafe;0", "its list cannot be read"},
        AddressCase{"GroupWithNoTitle", "v1;custom:group(cafe);0", "its list cannot be read"},
        AddressCase{"PartsNotSeparated", "v1;custom:group(A:cafe)dish;0",
                    "its list cannot be read"},
        AddressCase{"TitleOnAMenu", "v1;custom:cafe(A:dish);0", "its list cannot be read"},
        AddressCase{"UnknownPart", "v1;custom:cafe,soup;0", "no kind of part called \"soup\""},
        AddressCase{"UnknownPartInAGroup", "v1;custom:group(A:cafe,soup);0",
                    "no kind of part called \"soup\""},
        AddressCase{"MostParts",
                    "v1;custom:cafe,cafe,cafe,cafe,cafe,cafe,cafe,cafe,cafe,cafe,cafe,cafe,cafe,"
                    "cafe,cafe,cafe,cafe,cafe,cafe,cafe,cafe,cafe,cafe,cafe;0",
                    ""},
        AddressCase{"EmptyPart", "v1;custom:cafe,,diner;0", "no kind of part called \"\""},
        AddressCase{"BlankTitle", "v1;custom:group(%20:cafe);0",
                    "The title is empty or blank: a group needs a title to be told by."},
        AddressCase{"DeepestList", "v1;custom:group(1:group(2:group(3:group(4:group(5:cafe)))));0",
                    ""},
        AddressCase{"DeeperThanAList",
                    "v1;custom:group(1:group(2:group(3:group(4:group(5:group(6:cafe))))));0",
                    "a part of its list lies deeper than 6"},
        AddressCase{"MorePartsThanAList",
                    "v1;custom:cafe,cafe,cafe,cafe,cafe,cafe,cafe,cafe,cafe,cafe,cafe,cafe,cafe,"
                    "cafe,cafe,cafe,cafe,cafe,cafe,cafe,cafe,cafe,cafe,cafe,cafe;0",
                    "its list holds 25 parts, and a list holds at most 24"},
        AddressCase{"PlaceNotANumber", "v1;custom:cafe;0;0,cafe,0,0,Dosa,",
                    "dish 1's place is not a number"},
        AddressCase{"KindWhereAPlaceIsNot", "v1;components;0;0,3,0,0,Dosa,",
                    "dish 1 cannot be read"},
        AddressCase{"OneOverTheHighestCount", "v1;components;4294967296",
                    "its position, 4294967296, is more than this page can count (4294967295)"},
        AddressCase{"TwentyDigits", "v1;components;18446744073709551615",
                    "its position, 18446744073709551615, is more than this page can count "
                    "(4294967295)"},
        AddressCase{"TwentyOneDigits", "v1;components;000000000000000000001",
                    "its position is not a number"},
        AddressCase{"LetterInANumber", "v1;components;1A", "its position is not a number"},
        AddressCase{"PercentAtTheEnd", "v1;components;0;0,cafe,0,0,Soup%4,",
                    "dish 1 cannot be read"},
        AddressCase{"PercentOfTwoDigits", "v1;components;0;0,cafe,0,0,Soup%41,", ""},
        AddressCase{"PercentWithoutAHighDigit", "v1;components;0;0,cafe,0,0,%G1,",
                    "dish 1 cannot be read"}),
    [](const ::testing::TestParamInfo<AddressCase>& info) { return info.param.label; });

TEST(HistoryText, RefusesAtOnceWhatIsOverItsLimits) {
  std::string atTheLimit = "v1;components;0;0,cafe,0,0,Soup,";
  // The text so far ends where the description begins, so the filling makes one long description
  // and brings the whole to exactly the limit.
  atTheLimit += std::string(kMostHistoryBytes - atTheLimit.size(), 'd');
  std::string why;
  EXPECT_FALSE(parseHistory(atTheLimit, why));
  EXPECT_EQ(why,
            "dish 1: MenuItem description is longer than 127 bytes (at most 127 bytes of "
            "UTF-8: \u00e9 counts two)")
      << "a history of the most bytes is read, and refused only for its dish";
  // This text does not begin with v1 either, yet the reason given is its length: the length is
  // checked before anything is read.
  EXPECT_FALSE(parseHistory(std::string(kMostHistoryBytes + 1, 'v'), why));
  EXPECT_EQ(why, "it is 1048577 bytes long, and a history holds at most 1048576");
  std::string many = "v1;components;0";
  // The loop runs up to and including the limit, which makes 2001 dishes. At 22 bytes each they
  // come to about 44,000 bytes, far below the byte limit, so only the count can be refused. All
  // have place 0, as dishes may share a place.
  for (std::size_t dish = 0; dish <= kMostAddedDishes; ++dish) {
    many += ";0,pancakehouse,0,0,D,";
  }
  EXPECT_FALSE(parseHistory(many, why));
  EXPECT_EQ(why, "it adds 2001 dishes, and a history adds at most 2000");
  // Cuts the text at its last semicolon, which takes off one whole dish and leaves 2000, the most
  // that is read.
  many.resize(many.rfind(';'));
  EXPECT_TRUE(parseHistory(many, why)) << why;
}

}  // namespace
