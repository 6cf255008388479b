#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "web/page/DishRules.h"
#include "web/page/Session.h"

namespace {

using ::testing::HasSubstr;

struct PriceCase {
  const char* label;
  double price;
  bool taken;
  // GoogleTest calls this to print a case, which gives the label in place of the struct's raw
  // bytes.
  friend void PrintTo(const PriceCase& c, std::ostream* os) { *os << c.label; }
};

class PriceRule : public ::testing::TestWithParam<PriceCase> {};

// A price reaches the run as a number, from the form or from the address: whole cents up to
// 9999.99, which the listing writes whole.
TEST_P(PriceRule, TakesWholeCentsUpToTheHighest) {
  std::string why;
  const std::optional<MenuItem> dish = dishFrom({"Soup", "", GetParam().price, false}, why);
  EXPECT_EQ(dish.has_value(), GetParam().taken) << why;
  EXPECT_EQ(why.empty(), GetParam().taken) << why;
  if (dish) {
    EXPECT_EQ(dish->getPrice(), GetParam().price);
  } else {
    EXPECT_EQ(why, priceRule());
  }
}

INSTANTIATE_TEST_SUITE_P(
    DishRules, PriceRule,
    ::testing::Values(PriceCase{"Cents", 4.95, true}, PriceCase{"Zero", 0.0, true},
                      PriceCase{"Highest", kHighestPrice, true},
                      PriceCase{"PastTheHighest", 10000.0, false},
                      PriceCase{"ThreeDecimals", 4.955, false}, PriceCase{"Negative", -1.0, false},
                      PriceCase{"Huge", 1e11, false}),
    [](const ::testing::TestParamInfo<PriceCase>& info) { return info.param.label; });

// The form refuses a price it cannot read in the words the run refuses a price in, which the
// page is given with its facts.
TEST(DishRules, PageIsGivenThePriceRuleInItsOwnWords) {
  EXPECT_EQ(pageFacts().at("priceRule"), priceRule());
}

TEST(DishRules, TextsAreRefusedByMenuItemsOwnLimits) {
  std::string why;
  EXPECT_FALSE(dishFrom({std::string(MenuItem::kMaxNameLength + 1, 'N'), "", 1.0, false}, why));
  EXPECT_THAT(why, HasSubstr("longer than 63 bytes"));
  EXPECT_FALSE(
      dishFrom({"Soup", std::string(MenuItem::kMaxDescriptionLength + 1, 'D'), 1.0, false}, why));
  EXPECT_THAT(why, HasSubstr("description"));
  const std::optional<MenuItem> dish = dishFrom({"Soup", "Hot", 1.0, true}, why);
  ASSERT_TRUE(dish) << why;
  EXPECT_TRUE(why.empty());
  EXPECT_TRUE(dish->isVegetarian());
}

TEST(DishRules, TitleHoldsAtMostItsBytes) {
  EXPECT_EQ(titleRefusal(std::string(kMostTitleBytes, 'T')), "");
  EXPECT_EQ(titleRefusal(std::string(kMostTitleBytes + 1, 'T')),
            "The title is 41 bytes of UTF-8, and a title holds at most 40.");
}

struct TextCase {
  const char* label;
  const char* text;
  // What the refusal of a name says, after "The name ", or empty when the name is taken.
  const char* why;
  friend void PrintTo(const TextCase& c, std::ostream* os) { *os << c.label; }
};

class TextRule : public ::testing::TestWithParam<TextCase> {};

// The page's node tests hold the JavaScript and the C++ to the same words for every text the
// JavaScript can send; these are the bytes only an address's log can, and the edges of the
// classes' ranges.
TEST_P(TextRule, RefusesANameInWordsThatNameIt) {
  const std::string why = textRefusal(TextField::Name, GetParam().text);
  EXPECT_EQ(why, *GetParam().why == '\0' ? "" : std::string("The name ") + GetParam().why);
}

INSTANTIATE_TEST_SUITE_P(
    DishRules, TextRule,
    ::testing::Values(
        TextCase{"Plain", "Pea Soup", ""}, TextCase{"FourBytes", "Soup \U0001F372", ""},
        TextCase{"OverlongSlash", "A\xC0\xAF",
                 "is not well-formed UTF-8 (at byte 1), which is no text."},
        TextCase{"EncodedSurrogate", "A\xED\xA0\x80",
                 "is not well-formed UTF-8 (at byte 1), which is no text."},
        TextCase{"CutShort", "\xE2\x82", "is not well-formed UTF-8 (at byte 0), which is no text."},
        TextCase{"LoneContinuation", "AB\x80",
                 "is not well-formed UTF-8 (at byte 2), which is no text."},
        TextCase{"PastTheLastCodePoint", "\xF4\x90\x80\x80",
                 "is not well-formed UTF-8 (at byte 0), which is no text."},
        TextCase{"FiveByteLead", "\xF8\x88\x80\x80\x80",
                 "is not well-formed UTF-8 (at byte 0), which is no text."},
        TextCase{"LastControlOfARange", "\u00E9\u009F",
                 "holds a line end or another control character (at byte 2): a name is one line."},
        TextCase{"ControlAfterADirection", "\u202E\t",
                 "holds a line end or another control character (at byte 3): a name is one line."},
        TextCase{"FirstPastTheControls", "A\u00A0", ""},
        TextCase{"BrailleBlank", "\u2800",
                 "is empty or blank: a dish needs a name to be listed by."},
        TextCase{"FirstBrailleDot", "\u2801", ""},
        TextCase{"LastCodePoint", "\U0010FFFD",
                 "is empty or blank: a dish needs a name to be listed by."}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return info.param.label; });

TEST(DishRules, EachTextIsRefusedInWordsOfItsOwnField) {
  EXPECT_EQ(textRefusal(TextField::Description, "one\ttwo"),
            "The description holds a line end or another control character (at byte 3): a "
            "description is one line.");
  EXPECT_EQ(textRefusal(TextField::Description, "\u3164"), "");
  EXPECT_EQ(titleRefusal("\u3164 \u2800"),
            "The title is empty or blank: a group needs a title to be told by.");
  EXPECT_EQ(titleRefusal(std::string(kMostTitleBytes, 'T') + "\t"),
            "The title holds a line end or another control character (at byte 40): a title is "
            "one line.");
}

// The texts are checked before the price, the name's first, as the page's form checks them.
TEST(DishRules, TextsAreRefusedBeforeThePrice) {
  std::string why;
  EXPECT_FALSE(dishFrom({"\u3164", "\n", -1.0, false}, why));
  EXPECT_EQ(why, "The name is empty or blank: a dish needs a name to be listed by.");
  EXPECT_FALSE(dishFrom({"Soup", "\n", -1.0, false}, why));
  EXPECT_THAT(why, HasSubstr("The description holds a line end"));
}

}  // namespace
