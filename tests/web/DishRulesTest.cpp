/*
 * Checks the rules that decide whether typed or linked values can become a dish. Prices are tried
 * both as text and as numbers, and the two checks must agree on what they take. Names and
 * descriptions are tried as UTF-8 bytes through dishFrom(), mostly at the edges between valid and
 * invalid sequences. Text in UTF-16 units is tried through utf8FromUtf16(), which only converts
 * and leaves the rules for a dish's text to dishFrom(). A refusal comes back as an empty optional,
 * and for text with a reason in why.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "web/page/DishRules.h"

namespace {

using ::testing::HasSubstr;

// The case below keeps only a pointer into this string, so it has to live as long as the tests and
// be defined before the table. 400 digits is also past the greatest double, about 1.8e308.
const std::string kFourHundredNines(400, '9');

struct PriceCase {
  const char* label;
  const char* text;
  std::optional<double> price;
  // GoogleTest calls this to print a case, which gives the label in place of the struct's raw
  // bytes.
  friend void PrintTo(const PriceCase& c, std::ostream* os) { *os << c.label; }
};

class PriceRule : public ::testing::TestWithParam<PriceCase> {};

TEST_P(PriceRule, ReadsUpToFourDigitsAndTwoAfterThePoint) {
  // An empty optional stands for a refusal, so one comparison covers taken and refused text. The
  // doubles are compared exactly: "4.95" must give the same double as the literal.
  EXPECT_EQ(parsePrice(GetParam().text), GetParam().price) << GetParam().text;
  if (GetParam().price) {
    EXPECT_TRUE(followsPriceRule(*GetParam().price)) << "the address takes what the form takes";
  }
}

// A point needs digits on both sides, so ".5" and "5." are refused. 9999.99 is the highest price
// and 10000 is already a digit too long. Zero is a price like the others.
INSTANTIATE_TEST_SUITE_P(
    DishRules, PriceRule,
    ::testing::Values(
        PriceCase{"Whole", "4", 4.0}, PriceCase{"Cents", "4.95", 4.95},
        PriceCase{"Half", "0.5", 0.5}, PriceCase{"Highest", "9999.99", 9999.99},
        PriceCase{"Zero", "0", 0.0}, PriceCase{"Comma", "3,5", std::nullopt},
        PriceCase{"Empty", "", std::nullopt}, PriceCase{"NoWholePart", ".5", std::nullopt},
        PriceCase{"NoFraction", "5.", std::nullopt}, PriceCase{"Negative", "-1", std::nullopt},
        PriceCase{"Exponent", "1e3", std::nullopt}, PriceCase{"LeadingBlank", " 4", std::nullopt},
        PriceCase{"TwoPoints", "4.9.5", std::nullopt},
        PriceCase{"ThreeDecimals", "4.955", std::nullopt},
        PriceCase{"FiveDigits", "10000", std::nullopt},
        PriceCase{"ElevenDigits", "99999999999", std::nullopt},
        PriceCase{"FourHundredNines", kFourHundredNines.c_str(), std::nullopt}),
    [](const ::testing::TestParamInfo<PriceCase>& info) { return info.param.label; });

TEST(DishRules, PriceFromTheAddressFollowsTheSameRule) {
  // 6.95 has no exact binary form, so the rule must accept the double nearest to a price of two
  // decimals and still refuse 4.955.
  EXPECT_TRUE(followsPriceRule(6.95));
  EXPECT_FALSE(followsPriceRule(10000.0));
  EXPECT_FALSE(followsPriceRule(4.955));
  EXPECT_FALSE(followsPriceRule(-1.0));
  EXPECT_FALSE(followsPriceRule(1e11));
}

struct TextCase {
  const char* label;
  // A std::string and not a pointer, because the ZeroByte case has a zero in the middle, where a C
  // string would end.
  std::string name;
  std::string description;
  const char* why;  // empty when the dish is taken
  friend void PrintTo(const TextCase& c, std::ostream* os) { *os << c.label; }
};

class TextRule : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextRule, RefusesWhatCannotBeOneLineOfText) {
  std::string why;
  const std::optional<MenuItem> dish =
      dishFrom({GetParam().name, GetParam().description, 4.95, false}, why);
  if (std::string(GetParam().why).empty()) {
    ASSERT_TRUE(dish) << why;
    EXPECT_EQ(dish->getName(), GetParam().name);
  } else {
    EXPECT_FALSE(dish);
    EXPECT_THAT(why, HasSubstr(GetParam().why));
  }
}

// Pairs of cases stand on either side of a limit. C2 9F is U+009F, the last control character, and
// C2 A0 is U+00A0, which is taken and does not count as blank. E0 9F BF would be U+07FF, which
// fits in two bytes, so three are refused; F0 8F BF BF would be U+FFFF, which fits in three. F4 90
// 80 80 would be U+110000, one past the last code point. Places in the reasons count bytes from 0,
// and a cut sequence is reported at its first byte: 3 in "Caf\xC3".
INSTANTIATE_TEST_SUITE_P(
    DishRules, TextRule,
    ::testing::Values(
        TextCase{"Plain", "Pea Soup", "Green peas", ""},
        TextCase{"Accented", "Crêpe", "Crème fraîche", ""},
        TextCase{"FourBytes", "Soup \xF0\x9F\x8D\xB2", "", ""},
        TextCase{"LowestOfTwoBytes", "\xC2\xA0", "", ""},
        TextCase{"HighestControlOfTwoBytes", "A\xC2\x9F", "", "control character (at byte 1)"},
        TextCase{"LowestOfThreeBytes", "\xE0\xA0\x80", "", ""},
        TextCase{"OverlongOfThreeBytes", "\xE0\x9F\xBF", "", "not valid UTF-8"},
        TextCase{"LowestOfFourBytes", "\xF0\x90\x80\x80", "", ""},
        TextCase{"OverlongOfFourBytes", "\xF0\x8F\xBF\xBF", "", "not valid UTF-8"},
        TextCase{"HighestCodePoint", "\xF4\x8F\xBF\xBF", "", ""},
        TextCase{"Empty", "", "", "empty or blank"},
        TextCase{"Blanks", "   ", "", "empty or blank"},
        TextCase{"LineEnd", "A\nB", "", "control character (at byte 1)"},
        TextCase{"LineEndInDescription", "Soup", "one\rtwo", "description holds a line end"},
        TextCase{"Tab", "A\tB", "", "control character"},
        TextCase{"Delete", "A\x7F", "", "control character"},
        TextCase{"ZeroByte", std::string("A\0B", 3), "", "control character"},
        TextCase{"OverlongLessThan", "\xC0\xBC", "", "not valid UTF-8 (at byte 0)"},
        TextCase{"Surrogate", "A\xED\xA0\x80", "", "not valid UTF-8 (at byte 1)"},
        TextCase{"PastTheLastCodePoint", "\xF4\x90\x80\x80", "", "not valid UTF-8"},
        TextCase{"Truncated", "Caf\xC3", "", "not valid UTF-8 (at byte 3)"},
        TextCase{"LoneContinuation", "\x80", "", "not valid UTF-8"},
        TextCase{"TooLong", std::string(64, 'N'), "", "longer than 63 bytes"}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return info.param.label; });

TEST(DishRules, FormTextCrossesAsUtf16AndHalfAPairIsRefused) {
  std::string why;
  EXPECT_EQ(utf8FromUtf16("name", {u'C', u'r', 0x00EA, u'p', u'e'}, why),
            std::optional<std::string>("Cr\xC3\xAApe"));
  // The pair gives 0x10000 + (0x3C << 10) + 0x372 = U+1F372, which takes four bytes in UTF-8.
  EXPECT_EQ(utf8FromUtf16("name", {0xD83C, 0xDF72}, why),
            std::optional<std::string>("\xF0\x9F\x8D\xB2"));
  EXPECT_EQ(utf8FromUtf16("name", {0xD800, 0xDC00}, why),
            std::optional<std::string>("\xF0\x90\x80\x80"))
      << "the first pair, U+10000";
  // The units stand at the edges of the encoded lengths: U+0080 and U+07FF take two bytes, U+0800
  // and U+FFFF three.
  EXPECT_EQ(utf8FromUtf16("name", {0x0080, 0x07FF, 0x0800, 0x20AC, 0xFFFF}, why),
            std::optional<std::string>("\xC2\x80\xDF\xBF\xE0\xA0\x80\xE2\x82\xAC\xEF\xBF\xBF"));
  // The conversion lets a control character through; refusing it is left to dishFrom(), as the
  // Delete case above shows.
  EXPECT_EQ(utf8FromUtf16("name", {0x007F}, why), std::optional<std::string>("\x7F"));
  EXPECT_EQ(utf8FromUtf16("name", {0xDBFF, 0xDFFF}, why),
            std::optional<std::string>("\xF4\x8F\xBF\xBF"))
      << "the last pair, U+10FFFF";
  EXPECT_EQ(utf8FromUtf16("name", {0xFFFD, 0xD83C, 0xDF72}, why),
            std::optional<std::string>("\xEF\xBF\xBD\xF0\x9F\x8D\xB2"))
      << "a pair after a unit above the surrogates";
  EXPECT_EQ(utf8FromUtf16("name", {u'A', 0xDC00}, why), std::nullopt)
      << "a letter does not pair with a lone low surrogate after it";
  EXPECT_EQ(utf8FromUtf16("name", {u'A', 0xD800, u'B'}, why), std::nullopt)
      << "a lone high surrogate does not pair with the letter after it";
  // why holds the reason of the latest refusal, here the lone 0xD800 at unit 1, counted from 0.
  EXPECT_THAT(why, HasSubstr("name holds half of a UTF-16 surrogate pair (at unit 1)"));
  // The first argument is the field's name and is used in the reason, so the user can tell which
  // field to change.
  EXPECT_EQ(utf8FromUtf16("description", {0xDC00}, why), std::nullopt);
  EXPECT_THAT(why, HasSubstr("description"));
}

}  // namespace
