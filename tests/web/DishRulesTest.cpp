#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "web/page/DishRules.h"

namespace {

using ::testing::HasSubstr;

struct PriceCase {
  const char* label;
  double price;
  bool taken;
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

}  // namespace
