#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "menus/DinerMenu.h"
#include "tests/TestSupport.h"

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::StrEq;
using testing::ThrowsMessage;

TEST(DinerMenu, KeyWeighsSixCharactersWithTheSixthAtOne) {
  // B, B, Q, blank, c, h give 1, 1, 16, -33, 34, 39.
  const std::int64_t expected =
      308915776LL + 11881376LL + 16 * 456976LL - 33 * 17576LL + 34 * 676LL + 39;
  EXPECT_EQ(DinerMenu::hashKey("BBQ chicken"), expected);
}

TEST(DinerMenu, KeyReadsBytesAboveSevenBitsAsNegative) {
  // "é" is the bytes C3 and A9, which read as -61 and -87 and give -126 and -152; then four zero
  // bytes.
  const std::int64_t expected =
      -126 * 308915776LL - 152 * 11881376LL - 65 * (456976LL + 17576LL + 676LL + 1);
  EXPECT_EQ(DinerMenu::hashKey("\xC3\xA9"), expected);
}

TEST(DinerMenu, KeyReadsSixCharactersOnly) {
  EXPECT_EQ(DinerMenu::hashKey("Chicken"), DinerMenu::hashKey("ChickeX"));
  EXPECT_NE(DinerMenu::hashKey("Chicken"), DinerMenu::hashKey("ChickXn"));
}

TEST(DinerMenu, KeyReadsOnlyTheViewItIsGiven) {
  // The bytes after the view are not zero: a key that read them would differ.
  const std::string buffer = "AbXYZQ";
  EXPECT_EQ(DinerMenu::hashKey(std::string_view(buffer.data(), 2)), DinerMenu::hashKey("Ab"));
  EXPECT_NE(DinerMenu::hashKey(buffer), DinerMenu::hashKey("Ab"));
}

struct KeyRuleCase {
  const char* label;
  std::int64_t key;
  int firstPlace;
  int step;

  friend void PrintTo(const KeyRuleCase& c, std::ostream* os) { *os << "key " << c.key; }
};

class KeyRule : public testing::TestWithParam<KeyRuleCase> {};

TEST_P(KeyRule, GivesFirstPlaceAndStep) {
  EXPECT_EQ(DinerMenu::firstProbe(GetParam().key), GetParam().firstPlace);
  EXPECT_EQ(DinerMenu::probeStep(GetParam().key), GetParam().step);
}

// The first place is the non-negative remainder; the step is key / 20, truncated, and 1 when that
// is 0 or less.
INSTANTIATE_TEST_SUITE_P(
    DinerMenu, KeyRule,
    testing::Values(KeyRuleCase{"MinusTwentyOne", -21, 19, 1},
                    KeyRuleCase{"MinusNineteen", -19, 1, 1}, KeyRuleCase{"Zero", 0, 0, 1},
                    KeyRuleCase{"Nineteen", 19, 19, 1}, KeyRuleCase{"Twenty", 20, 0, 1},
                    KeyRuleCase{"Forty", 40, 0, 2}, KeyRuleCase{"FortyOne", 41, 1, 2}),
    ByLabel());

TEST(DinerMenu, KeyOfAShortNameCountsZeroBytes) {
  // A gives 0; each missing character is a zero byte, which gives -65.
  EXPECT_EQ(DinerMenu::hashKey("A"), -65 * (11881376LL + 456976LL + 17576LL + 676LL + 1));
  EXPECT_EQ(DinerMenu::firstProbe(DinerMenu::hashKey("A")), 15);
  EXPECT_EQ(DinerMenu::probeStep(DinerMenu::hashKey("A")), 1);
}

struct PlacementCase {
  const char* name;
  int firstPlace;
  int stepModCapacity;

  friend void PrintTo(const PlacementCase& c, std::ostream* os) { *os << '"' << c.name << '"'; }
};

// "Chicken-fried Steak" becomes ChickenfriedSteak: test names hold letters and digits only.
std::string lettersAndDigits(const std::string& text) {
  std::string kept;
  std::copy_if(text.begin(), text.end(), std::back_inserter(kept),
               [](unsigned char c) { return std::isalnum(c) != 0; });
  return kept;
}

class DemoPlacement : public testing::TestWithParam<PlacementCase> {};

TEST_P(DemoPlacement, FirstPlaceAndStepComeFromTheExactKey) {
  const std::int64_t key = DinerMenu::hashKey(GetParam().name);
  EXPECT_EQ(DinerMenu::firstProbe(key), GetParam().firstPlace);
  EXPECT_EQ(DinerMenu::probeStep(key) % DinerMenu::kCapacity, GetParam().stepModCapacity);
}

INSTANTIATE_TEST_SUITE_P(DinerMenu, DemoPlacement,
                         testing::Values(PlacementCase{"Chicken-fried Steak", 8, 13},
                                         PlacementCase{"BBQ chicken", 3, 9},
                                         PlacementCase{"Veggie Lunch", 4, 4},
                                         PlacementCase{"Super Veggie Lunch", 19, 0},
                                         PlacementCase{"Pork Chop Special", 6, 2},
                                         PlacementCase{"Rib-eye Special", 12, 15}),
                         [](const testing::TestParamInfo<PlacementCase>& info) {
                           return lettersAndDigits(info.param.name);
                         });

TEST(DinerMenu, TakenFirstPlaceMovesOnByTheStep) {
  // All three start "Chicke": first place 8, step 13, so they land on 8, 1 and 14.
  DinerMenu menu;
  ASSERT_TRUE(menu.addItem(makeItem("Chicken-fried Steak")));
  ASSERT_TRUE(menu.addItem(makeItem("Chicken ToGo")));
  ASSERT_TRUE(menu.addItem(makeItem("Chicken soup")));
  const std::vector<std::string> expected = {"Chicken ToGo", "Chicken-fried Steak", "Chicken soup"};
  EXPECT_EQ(namesInPass(menu), expected);
}

TEST(DinerMenu, UnreachablePlaceFallsBackToTheFirstFreePlace) {
  // The step of "Super Veggie Lunch" is a multiple of 20: it never leaves place 19.
  DinerMenu menu;
  ASSERT_TRUE(menu.addItem(makeItem("Super Veggie Lunch", "first")));
  ASSERT_TRUE(menu.addItem(makeItem("Super Veggie Lunch", "second")));
  ASSERT_TRUE(menu.addItem(makeItem("Super Veggie Lunch", "third")));
  const std::vector<std::string> expected = {"second", "third", "first"};
  EXPECT_EQ(descriptionsInPass(menu), expected);
}

TEST(DinerMenu, FullTableRefusesOnlyTheTwentyFirst) {
  DinerMenu menu;
  for (int i = 0; i < DinerMenu::kCapacity; ++i) {
    ASSERT_TRUE(menu.addItem(makeItem("Super Veggie Lunch", std::to_string(i)))) << i;
  }
  EXPECT_FALSE(menu.addItem(makeItem("BBQ chicken")));
  const std::vector<std::string> names = namesInPass(menu);
  EXPECT_EQ(names.size(), static_cast<std::size_t>(DinerMenu::kCapacity));
  EXPECT_EQ(std::count(names.begin(), names.end(), "BBQ chicken"), 0);
}

TEST(DinerMenu, ItemNamedLikeTheFreeMarkerIsStoredAndHandedOut) {
  DinerMenu menu;
  ASSERT_TRUE(menu.addItem(makeItem(DinerMenu::kEmptyMarker, "first")));
  ASSERT_TRUE(menu.addItem(makeItem(DinerMenu::kEmptyMarker, "second")));
  const std::vector<std::string> expected = {"first", "second"};
  EXPECT_EQ(descriptionsInPass(menu), expected);
}

TEST(DinerMenu, DishAddedDuringAPassIsHandedOutWhenItLandsAhead) {
  // Places: "Chicken ToGo" 1, "BBQ chicken" 3, "Chicken-fried Steak" 8, "Rib-eye Special" 12,
  // "Super Veggie Lunch" 19.
  DinerMenu menu;
  ASSERT_TRUE(menu.addItem(makeItem("BBQ chicken")));
  ASSERT_TRUE(menu.addItem(makeItem("Chicken-fried Steak")));
  const std::unique_ptr<MenuIterator> iterator = menu.createIterator();
  ASSERT_TRUE(iterator->hasNext());
  EXPECT_STREQ(iterator->next()->getName(), "BBQ chicken");

  ASSERT_TRUE(menu.addItem(makeItem("Chicken ToGo")));
  ASSERT_TRUE(menu.addItem(makeItem("Rib-eye Special")));
  EXPECT_THAT(restOfPass(*iterator), ElementsAre("Chicken-fried Steak", "Rib-eye Special"))
      << "place 1 lies behind the pass; place 12 ahead of it";
  for (int call = 1; call <= 3; ++call) {
    EXPECT_EQ(iterator->next(), nullptr) << "call " << call << " past the end";
  }
  ASSERT_TRUE(menu.addItem(makeItem("Super Veggie Lunch")));
  EXPECT_THAT(restOfPass(*iterator), ElementsAre("Super Veggie Lunch"))
      << "the calls past the end moved the iterator past place 19";
}

TEST(DinerMenu, IteratorScansOnFromThePlaceAfterTheLastHandedOut) {
  DinerMenu menu;
  ASSERT_TRUE(menu.addItem(makeItem("BBQ chicken")));
  ASSERT_TRUE(menu.addItem(makeItem("Chicken-fried Steak")));
  DinerMenuIterator iterator(menu);
  EXPECT_EQ(iterator.nextPlace(), 0);
  ASSERT_NE(iterator.next(), nullptr);
  EXPECT_EQ(iterator.nextPlace(), 4);
  ASSERT_NE(iterator.next(), nullptr);
  EXPECT_EQ(iterator.nextPlace(), 9);
  EXPECT_EQ(iterator.next(), nullptr);
  EXPECT_EQ(iterator.nextPlace(), 9) << "next() past the end moved on";
}

TEST(DinerMenu, FreePlacesAreNamedWithTheMarker) {
  DinerMenu menu;
  ASSERT_TRUE(menu.addItem(makeItem("BBQ chicken")));
  for (int place = 0; place < DinerMenu::kCapacity; ++place) {
    EXPECT_EQ(menu.isOccupied(place), place == 3) << "place " << place;
    EXPECT_STREQ(menu.itemInPlace(place).getName(), place == 3 ? "BBQ chicken" : "----")
        << "place " << place;
  }
}

TEST(DinerMenu, PlacesOutsideTheTableAreRefused) {
  const DinerMenu menu;
  for (const int place : {-1, DinerMenu::kCapacity}) {
    EXPECT_THAT([&] { (void)menu.isOccupied(place); },
                ThrowsMessage<std::out_of_range>(
                    StrEq("DinerMenu place " + std::to_string(place) + " is outside 0 to 19")));
    EXPECT_THAT([&] { (void)menu.itemInPlace(place); },
                ThrowsMessage<std::out_of_range>(
                    StrEq("DinerMenu place " + std::to_string(place) + " is outside 0 to 19")));
  }
}

struct ProbeCase {
  const char* label;
  std::vector<const char*> present;
  const char* name;
  std::vector<int> probed;
  std::optional<int> place;
  bool fellBack;

  friend void PrintTo(const ProbeCase& c, std::ostream* os) { *os << c.label; }
};

class ProbeSequence : public testing::TestWithParam<ProbeCase> {};

TEST_P(ProbeSequence, NamesThePlacesTriedAndWhereTheDishLands) {
  const ProbeCase& c = GetParam();
  DinerMenu menu;
  for (const char* name : c.present) {
    ASSERT_TRUE(menu.addItem(makeItem(name))) << name;
  }
  const DinerMenu::Probe probe = menu.probe(c.name);
  EXPECT_EQ(probe.key, DinerMenu::hashKey(c.name));
  EXPECT_EQ(probe.firstPlace, DinerMenu::firstProbe(probe.key));
  EXPECT_EQ(probe.step, DinerMenu::probeStep(probe.key));
  EXPECT_THAT(probe.probed, ElementsAreArray(c.probed));
  EXPECT_EQ(probe.place, c.place);
  EXPECT_EQ(probe.fellBack, c.fellBack);
  if (c.place) {
    ASSERT_TRUE(menu.addItem(makeItem(c.name, "probed")));
    EXPECT_STREQ(menu.itemInPlace(*c.place).getDescription(), "probed")
        << "addItem put the dish elsewhere than its probe said";
  }
}

const std::vector<const char*> kTwentyDishes(DinerMenu::kCapacity, "Super Veggie Lunch");

INSTANTIATE_TEST_SUITE_P(
    DinerMenu, ProbeSequence,
    testing::Values(
        ProbeCase{"FreeFirstPlace", {}, "BBQ chicken", {3}, 3, false},
        // "Chicke..." starts at 8 with step 13: 8, then 21 mod 20 = 1, then 14.
        ProbeCase{"TakenPlacesMoveOnByTheStep",
                  {"Chicken-fried Steak", "Chicken ToGo"},
                  "Chicken soup",
                  {8, 1, 14},
                  14,
                  false},
        // A step that is a multiple of 20 never leaves place 19.
        ProbeCase{
            "UnreachableFallsBack", {"Super Veggie Lunch"}, "Super Veggie Lunch", {19}, 0, true},
        ProbeCase{"FullTable", kTwentyDishes, "Super Veggie Lunch", {19}, std::nullopt, true}),
    ByLabel());

TEST(DinerMenu, ItemAtCountsOccupiedPlacesOnly) {
  // Places 8, 3 and 19, so ranks 0, 1 and 2 are places 3, 8 and 19.
  DinerMenu menu;
  ASSERT_TRUE(menu.addItem(makeItem("Chicken-fried Steak")));
  ASSERT_TRUE(menu.addItem(makeItem("BBQ chicken")));
  ASSERT_TRUE(menu.addItem(makeItem("Super Veggie Lunch")));
  EXPECT_EQ(menu.itemAt(-1), nullptr);
  ASSERT_NE(menu.itemAt(0), nullptr);
  EXPECT_STREQ(menu.itemAt(0)->getName(), "BBQ chicken");
  ASSERT_NE(menu.itemAt(1), nullptr);
  EXPECT_STREQ(menu.itemAt(1)->getName(), "Chicken-fried Steak");
  ASSERT_NE(menu.itemAt(2), nullptr);
  EXPECT_STREQ(menu.itemAt(2)->getName(), "Super Veggie Lunch");
  EXPECT_EQ(menu.itemAt(3), nullptr);
  EXPECT_EQ(menu.itemAt(DinerMenu::kCapacity), nullptr);
  EXPECT_EQ(menu.itemAt(std::numeric_limits<int>::max()), nullptr);
}

TEST(DinerMenu, ItemAtCountsTheItemInPlaceZero) {
  // The second "Super Veggie Lunch" falls back to place 0, ahead of the first in place 19.
  DinerMenu menu;
  ASSERT_TRUE(menu.addItem(makeItem("Super Veggie Lunch", "first")));
  ASSERT_TRUE(menu.addItem(makeItem("Super Veggie Lunch", "second")));
  ASSERT_NE(menu.itemAt(0), nullptr);
  EXPECT_STREQ(menu.itemAt(0)->getDescription(), "second");
  ASSERT_NE(menu.itemAt(1), nullptr);
  EXPECT_STREQ(menu.itemAt(1)->getDescription(), "first");
  EXPECT_EQ(menu.itemAt(2), nullptr);
}

}  // namespace
