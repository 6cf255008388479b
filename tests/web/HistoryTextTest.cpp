#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "web/page/HistoryText.h"

namespace {

struct PriceCase {
  const char* label;
  const char* text;
  std::optional<double> price;
};

class PriceRule : public ::testing::TestWithParam<PriceCase> {};

TEST_P(PriceRule, ReadsDigitsAndAnOptionalPoint) {
  EXPECT_EQ(parsePrice(GetParam().text), GetParam().price) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    HistoryText, PriceRule,
    ::testing::Values(
        PriceCase{"Whole", "4", 4.0}, PriceCase{"Cents", "4.95", 4.95},
        PriceCase{"Half", "0.5", 0.5}, PriceCase{"Comma", "3,5", std::nullopt},
        PriceCase{"Empty", "", std::nullopt}, PriceCase{"NoWholePart", ".5", std::nullopt},
        PriceCase{"NoFraction", "5.", std::nullopt}, PriceCase{"Negative", "-1", std::nullopt},
        PriceCase{"Exponent", "1e3", std::nullopt}, PriceCase{"LeadingBlank", " 4", std::nullopt},
        PriceCase{"TwoPoints", "4.9.5", std::nullopt}),
    [](const ::testing::TestParamInfo<PriceCase>& info) { return info.param.label; });

TEST(HistoryText, DishesRoundTripExactly) {
  MenuItem dish;
  dish.setName("Crêpe; 50%, \"sweet\"");
  dish.setDescription("a,b;c");
  dish.setPrice(0.1);
  dish.setVegetarian(true);
  const std::string text = historyText(Layout::Tree, 7, dishesText({{3, "cafe", dish}}));
  std::string why;
  const std::optional<History> history = parseHistory(text, why);
  ASSERT_TRUE(history) << why;
  EXPECT_EQ(history->layout, Layout::Tree);
  EXPECT_EQ(history->position, 7U);
  ASSERT_EQ(history->added.size(), 1U);
  EXPECT_EQ(history->added[0].afterEvents, 3U);
  EXPECT_EQ(history->added[0].kind, "cafe");
  EXPECT_STREQ(history->added[0].dish.getName(), dish.getName());
  EXPECT_STREQ(history->added[0].dish.getDescription(), "a,b;c");
  EXPECT_EQ(history->added[0].dish.getPrice(), 0.1) << "the price's bits come back";
  EXPECT_TRUE(history->added[0].dish.isVegetarian());
}

}  // namespace
