#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "web/page/HistoryText.h"

namespace {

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

namespace {

TEST(HistoryText, RefusesAtOnceWhatIsOverItsLimits) {
  std::string why;
  EXPECT_FALSE(parseHistory(std::string(kMostHistoryBytes + 1, 'v'), why));
  EXPECT_EQ(why, "it is 1048577 bytes long, and a history holds at most 1048576");
  std::string many = "v1;components;0";
  for (std::size_t dish = 0; dish <= kMostAddedDishes; ++dish) {
    many += ";0,pancakehouse,0,0,D,";
  }
  EXPECT_FALSE(parseHistory(many, why));
  EXPECT_EQ(why, "it adds 2001 dishes, and a history adds at most 2000");
  many.resize(many.rfind(';'));
  EXPECT_TRUE(parseHistory(many, why)) << why;
}

}  // namespace
