/*
 * Checks how DinerMenu turns a dish's name into a place in its table of 20, and what that
 * placement means for passes over the menu. The first tests follow the name's route: six
 * characters become weighted terms, the terms add up to a key, the key gives a first place and a
 * step, and probe() reports the places that addItem() will try. Later tests pick dishes whose
 * places are already known, to put them behind or ahead of an iterator or to leave gaps between
 * ranks. Places are therefore written into the expectations, and a change to the hash, the
 * capacity or a dish's name moves them. The closing instantiations hand the diner's cases to
 * suites shared with other kinds of menu.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/DemoMenus.h"
#include "menus/DinerMenu.h"
#include "tests/AddedDuringAPass.h"
#include "tests/DemoComponent.h"
#include "tests/IteratorSteps.h"
#include "tests/StoragePlaces.h"
#include "tests/TestSupport.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::Not;
using testing::Pointee;
using testing::Property;
using testing::SizeIs;
using testing::StrEq;
using testing::ThrowsMessage;

// The weights of the six characters: 26^6, 26^5, 26^4, 26^3, 26^2 and 1.
constexpr std::int64_t kW1 = 308915776;
constexpr std::int64_t kW2 = 11881376;
constexpr std::int64_t kW3 = 456976;
constexpr std::int64_t kW4 = 17576;
constexpr std::int64_t kW5 = 676;
// The first five weights each leave 16 when divided by 20, which allows a quick check of a first
// place by hand: 16 times the sum of the first five values, plus the sixth, modulo 20. For "BBQ
// chicken" that is 16 * (1 + 1 + 16 - 33 + 34) + 39 = 343, so place 3.
constexpr std::array<std::int64_t, 6> kWeights{kW1, kW2, kW3, kW4, kW5, 1};
// A zero byte, past the end of a short name, gives 0 - 65.
constexpr std::int64_t kZero = -65;
// C, h, i, c, k, e give 2, 39, 40, 34, 42, 36.
constexpr std::int64_t kChicke = 2 * kW1 + 39 * kW2 + 40 * kW3 + 34 * kW4 + 42 * kW5 + 36;
// Bytes after the view that a key must not read.
constexpr std::string_view kAbThenMore = "AbXYZQ";

// One name with the numbers expected at each stage from characters to probe. Each stage is written
// out separately, so a failure shows where the calculation first went wrong.
struct KeyCase {
  // GoogleTest accepts only letters, digits and underscores in the names of parameterized tests,
  // and no duplicates within a suite, so a new label must be one distinct word.
  const char* label;
  // A view rather than a C string, so that a case can end the name in the middle of a longer
  // buffer.
  std::string_view name;
  // The six characters, each read as a signed byte less 65.
  std::array<std::int64_t, 6> values;
  // Needs 64 bits: "Veggie Lunch" gives 6,933,020,884, beyond even an unsigned 32-bit integer.
  std::int64_t key;
  // The key divided by the capacity, rounded toward zero.
  std::int64_t quotient;
  std::size_t firstPlace;
  // The step itself may be in the millions, but only its remainder decides which places are
  // visited: 16,377,589 moves on by 9. A remainder of 0 stays on the first place.
  std::size_t stepModCapacity;
  // How many places the probe sequence reaches.
  std::size_t reachable;

  // GoogleTest finds this by argument-dependent lookup and prints the label for a failing case,
  // where it would otherwise dump the struct's bytes.
  friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.label; }
};

class KeyOfAName : public testing::TestWithParam<KeyCase> {};

// Takes the key apart term by term, then checks that hashKey(), firstProbe(), probeStep() and
// probe() all agree with the same hand-worked case.
TEST_P(KeyOfAName, IsTheWeighedCharactersAndGivesTheProbe) {
  const KeyCase& c = GetParam();
  std::vector<std::int64_t> values;
  std::vector<std::int64_t> weights;
  std::vector<std::int64_t> products;
  std::int64_t sum = 0;
  for (const DinerMenu::KeyTerm& term : DinerMenu::keyTerms(c.name)) {
    values.push_back(term.value);
    weights.push_back(term.weight);
    products.push_back(term.product);
    sum += term.product;
  }
  // ElementsAreArray compares the length too, so even the one-letter name "A" must yield exactly
  // six terms.
  EXPECT_THAT(values, ElementsAreArray(c.values));
  EXPECT_THAT(weights, ElementsAreArray(kWeights));
  // The products are worked out again from the case's own values and weights, not from the terms
  // returned, so a wrong value cannot confirm its own product.
  std::vector<std::int64_t> expected;
  for (std::size_t term = 0; term < kWeights.size(); ++term) {
    expected.push_back(c.values.at(term) * kWeights.at(term));
  }
  EXPECT_THAT(products, ElementsAreArray(expected)) << "each term is its value times its weight";
  EXPECT_EQ(sum, c.key) << "the terms add up to the key";
  EXPECT_EQ(DinerMenu::hashKey(c.name), c.key);
  EXPECT_EQ(DinerMenu::firstProbe(c.key), c.firstPlace);
  EXPECT_EQ(DinerMenu::probeStep(c.key) % DinerMenu::kCapacity, c.stepModCapacity);

  // The menu is empty here, so reachable follows from the key alone. It is 20 divided by the
  // greatest common divisor of 20 and the step: a step of 12 modulo 20 shares 4 with 20 and
  // reaches 5 places, while 9 shares only 1 and reaches all 20.
  const DinerMenu::Probe probe = DinerMenu().probe(c.name);
  EXPECT_EQ(probe.key, c.key);
  // The quotient keeps its sign, unlike the step. For "A" it is -40,158,966 while the step is 1.
  EXPECT_EQ(probe.quotient, c.quotient);
  EXPECT_EQ(probe.firstPlace, c.firstPlace);
  EXPECT_EQ(probe.step, DinerMenu::probeStep(c.key));
  EXPECT_EQ(probe.reachable, c.reachable);
}

INSTANTIATE_TEST_SUITE_P(
    DinerMenu, KeyOfAName,
    testing::Values(
        // No character weighs 26.
        KeyCase{"SixthCharacterWeighsOne",
                "BBQ chicken",
                {1, 1, 16, -33, 34, 39},
                kW1 + kW2 + 16 * kW3 - 33 * kW4 + 34 * kW5 + 39,
                16'377'589,
                3,
                9,
                20},
        // "é" is the bytes C3 and A9, which read as -61 and -87 and give -126 and -152.
        KeyCase{"BytesAboveSevenBitsAreNegative",
                "\xC3\xA9",
                {-126, -152, kZero, kZero, kZero, kZero},
                -126 * kW1 - 152 * kW2 + kZero*(kW3 + kW4 + kW5 + 1),
                -2'038'012'340,
                7,
                1,
                20},
        KeyCase{"SeventhCharacterIsNotRead",
                "ChickeX",
                {2, 39, 40, 34, 42, 36},
                kChicke,
                55'005'513,
                8,
                13,
                20},
        KeyCase{"SixthCharacterIsRead",
                "ChickXn",
                {2, 39, 40, 34, 42, 'X' - 'A'},
                kChicke + ('X' - 'e'),
                55'005'512,
                15,
                12,
                5},
        KeyCase{"OnlyTheViewIsRead",
                kAbThenMore.substr(0, 2),
                {0, 33, kZero, kZero, kZero, kZero},
                33 * kW2 + kZero*(kW3 + kW4 + kW5 + 1),
                18'059'776,
                3,
                16,
                5},
        // Its key is negative, so the jump is 1.
        KeyCase{"ShortNameCountsZeroBytes",
                "A",
                {0, kZero, kZero, kZero, kZero, kZero},
                kZero*(kW2 + kW3 + kW4 + kW5 + 1),
                -40'158'966,
                15,
                1,
                20},
        // The demo's dishes: keys beyond 32 bits, every first place apart.
        KeyCase{"ChickenfriedSteak",
                "Chicken-fried Steak",
                {2, 39, 40, 34, 42, 36},
                1'100'110'268,
                55'005'513,
                8,
                13,
                20},
        KeyCase{"VeggieLunch",
                "Veggie Lunch",
                {21, 36, 38, 38, 40, 36},
                6'933'020'884,
                346'651'044,
                4,
                4,
                5},
        // A step that is a multiple of 20 never leaves its place.
        KeyCase{"SuperVeggieLunch",
                "Super Veggie Lunch",
                {18, 52, 47, 36, 49, -33},
                6'200'459'219,
                310'022'960,
                19,
                0,
                1},
        KeyCase{"PorkChopSpecial",
                "Pork Chop Special",
                {15, 46, 49, 42, -33, 2},
                5'203'387'646,
                260'169'382,
                6,
                2,
                10},
        KeyCase{"RibeyeSpecial",
                "Rib-eye Special",
                {17, 40, 33, -20, 36, 56},
                5'741'576'312,
                287'078'815,
                12,
                15,
                4}),
    ByLabel());

// Keys given directly, without a name, to reach the edges of the two rules: negative remainders,
// zero, and both sides of a multiple of 20.
struct KeyRuleCase {
  const char* label;
  std::int64_t key;
  std::size_t firstPlace;
  std::size_t step;

  friend void PrintTo(const KeyRuleCase& c, std::ostream* os) { *os << "key " << c.key; }
};

class KeyRule : public testing::TestWithParam<KeyRuleCase> {};

// For -21, C++ division gives a quotient of -1 and a remainder of -1, so the place is -1 + 20 = 19
// and the step is raised to 1. Without the correction the place would be negative; a step of 0, as
// key 19 would give, would never move on.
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

// A table filled in advance, the name to look up in it, and what the probe should report.
struct ProbeCase {
  const char* label;
  // Added in this order, which matters: an earlier dish may take the place that a later one would
  // have had.
  std::vector<const char*> present;
  const char* name;
  // The places of the step sequence only, in the order tried. A place found by falling back
  // appears in place and not here.
  std::vector<std::size_t> probed;
  // Empty when the table has no free place left.
  std::optional<std::size_t> place;
  // True whenever the step sequence finds no free place, even if the fallback then finds none
  // either.
  bool fellBack;

  friend void PrintTo(const ProbeCase& c, std::ostream* os) { *os << c.label; }
};

class ProbeSequence : public testing::TestWithParam<ProbeCase> {};

// Compares what probe() predicts with what addItem() then does.
TEST_P(ProbeSequence, NamesThePlacesTriedAndWhereAddItemPutsTheDish) {
  const ProbeCase& c = GetParam();
  DinerMenu menu;
  for (const char* name : c.present) {
    ASSERT_TRUE(menu.addItem(makeItem(name))) << name;
  }
  // The probe must be taken before the dish is added, since it describes the table as it stands;
  // afterwards the predicted place would be occupied.
  const DinerMenu::Probe probe = menu.probe(c.name);
  EXPECT_EQ(probe.key, DinerMenu::hashKey(c.name));
  EXPECT_EQ(probe.firstPlace, DinerMenu::firstProbe(probe.key));
  EXPECT_EQ(probe.step, DinerMenu::probeStep(probe.key));
  EXPECT_THAT(probe.probed, ElementsAreArray(c.probed));
  EXPECT_EQ(probe.place, c.place);
  EXPECT_EQ(probe.fellBack, c.fellBack);

  // The description marks the new dish, because some cases already hold dishes of the same name.
  EXPECT_EQ(menu.addItem(makeItem(c.name, "probed")), c.place.has_value());
  if (c.place) {
    EXPECT_STREQ(menu.itemInPlace(*c.place).getDescription(), "probed")
        << "addItem put the dish elsewhere than its probe said";
  } else {
    EXPECT_THAT(descriptionsInPass(menu), Not(Contains("probed"))) << "a full table took it";
  }
  // Counting the whole pass also shows that the new dish replaced none of those present.
  EXPECT_THAT(itemsInPass(menu), SizeIs(c.present.size() + (c.place ? 1 : 0)));
}

// Twenty equal names still fill the table: the first takes place 19, and the others, whose step
// cannot leave it, fall back to places 0 to 18 in turn.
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
        ProbeCase{"FallBackTakesTheFirstFreePlace",
                  {"Super Veggie Lunch", "Super Veggie Lunch"},
                  "Super Veggie Lunch",
                  {19},
                  1,
                  true},
        ProbeCase{"FullTable", kTwentyDishes, "Super Veggie Lunch", {19}, std::nullopt, true},
        // A jump of 9 reaches every place before the sequence comes back to 3.
        ProbeCase{"FullTableRefusesAnyName",
                  kTwentyDishes,
                  "BBQ chicken",
                  {3, 12, 1, 10, 19, 8, 17, 6, 15, 4, 13, 2, 11, 0, 9, 18, 7, 16, 5, 14},
                  std::nullopt,
                  true}),
    ByLabel());

// Whether a place is free must not be judged by the name stored there. If it were, the second dish
// could overwrite the first, or a pass could skip both. For "----" the key is negative and its
// first place is 15, so the two dishes land on 15 and 16 and come out in the order added.
TEST(DinerMenu, ItemNamedLikeTheFreeMarkerIsStoredAndHandedOut) {
  DinerMenu menu;
  ASSERT_TRUE(menu.addItem(makeItem(DinerMenu::kEmptyMarker, "first")));
  ASSERT_TRUE(menu.addItem(makeItem(DinerMenu::kEmptyMarker, "second")));
  EXPECT_THAT(descriptionsInPass(menu), ElementsAre("first", "second"));
}

TEST(DinerMenu, DishAddedDuringAPassIsHandedOutWhenItLandsAhead) {
  // Places: "Chicken ToGo" 1, "BBQ chicken" 3, "Chicken-fried Steak" 8, "Rib-eye Special" 12,
  // "Super Veggie Lunch" 19.
  DinerMenu menu;
  ASSERT_TRUE(menu.addItem(makeItem("BBQ chicken")));
  ASSERT_TRUE(menu.addItem(makeItem("Chicken-fried Steak")));
  // Created before the later additions, so the same pass has to meet a table that changes under
  // it.
  const std::unique_ptr<MenuIterator> iterator = menu.createIterator();
  ASSERT_TRUE(iterator->hasNext());
  EXPECT_STREQ(iterator->next()->getName(), "BBQ chicken");

  // Its first place is 8, like that of "Chicken-fried Steak", which is already there. The step of
  // 13 takes it to 21 modulo 20 = 1, behind the iterator.
  ASSERT_TRUE(menu.addItem(makeItem("Chicken ToGo")));
  ASSERT_TRUE(menu.addItem(makeItem("Rib-eye Special")));
  EXPECT_THAT(restOfPass(*iterator), ElementsAre("Chicken-fried Steak", "Rib-eye Special"))
      << "place 1 lies behind the pass; place 12 ahead of it";
  // Repeated calls at the end must leave the iterator where it last stopped, just after place 12.
  // The addition that follows makes any movement visible.
  for (int call = 1; call <= 3; ++call) {
    EXPECT_EQ(iterator->next(), nullptr) << "call " << call << " past the end";
  }
  ASSERT_TRUE(menu.addItem(makeItem("Super Veggie Lunch")));
  EXPECT_THAT(restOfPass(*iterator), ElementsAre("Super Veggie Lunch"))
      << "the calls past the end moved the iterator past place 19";
}

// nextPlace() is one more than the place last handed out: 0 at first, 4 after the dish on place 3,
// 9 after the dish on place 8. The failed scan at the end leaves it at 9 rather than 20, so a dish
// added on a later place can still be found.
TEST(DinerMenu, IteratorScansOnFromThePlaceAfterTheLastHandedOut) {
  DinerMenu menu;
  ASSERT_TRUE(menu.addItem(makeItem("BBQ chicken")));
  ASSERT_TRUE(menu.addItem(makeItem("Chicken-fried Steak")));
  DinerMenuIterator iterator(menu);
  EXPECT_EQ(iterator.nextPlace(), 0U);
  ASSERT_NE(iterator.next(), nullptr);
  EXPECT_EQ(iterator.nextPlace(), 4U);
  ASSERT_NE(iterator.next(), nullptr);
  EXPECT_EQ(iterator.nextPlace(), 9U);
  EXPECT_EQ(iterator.next(), nullptr);
  EXPECT_EQ(iterator.nextPlace(), 9U) << "next() past the end moved on";
}

// A free place is readable too, and must show the default record rather than leftovers. Place 3
// alone is occupied, so every other place is checked against the defaults.
TEST(DinerMenu, FreePlacesHoldADefaultRecordNamedWithTheMarker) {
  DinerMenu menu;
  ASSERT_TRUE(menu.addItem(makeItem("BBQ chicken", "Tangy", 6.95, true)));
  for (std::size_t place = 0; place < DinerMenu::kCapacity; ++place) {
    SCOPED_TRACE("place " + std::to_string(place));
    const MenuItem& record = menu.itemInPlace(place);
    EXPECT_EQ(menu.isOccupied(place), place == 3);
    EXPECT_STREQ(record.getName(), place == 3 ? "BBQ chicken" : "----");
    EXPECT_STREQ(record.getDescription(), place == 3 ? "Tangy" : "Unknown");
    // An exact comparison of doubles is right here, since the price is stored and read back
    // without arithmetic.
    EXPECT_EQ(record.getPrice(), place == 3 ? 6.95 : 0.0);
    EXPECT_EQ(record.isVegetarian(), place == 3);
  }
}

TEST(DinerMenu, ItemAtCountsOccupiedPlacesOnlyFromPlaceZero) {
  // Places 19, 4, 0 and 3, side by side and at both ends, so ranks 0 to 3 are places 0, 3, 4, 19.
  DinerMenu menu;
  // The dishes are added in an order other than that of their places, so a rank that followed the
  // order of adding would fail.
  for (const char* name : {"Super Veggie Lunch", "Veggie Lunch", "Flapjacks", "BBQ chicken"}) {
    ASSERT_TRUE(menu.addItem(makeItem(name))) << name;
  }
  const std::vector<const char*> byRank = {"Flapjacks", "BBQ chicken", "Veggie Lunch",
                                           "Super Veggie Lunch"};
  for (std::size_t rank = 0; rank < byRank.size(); ++rank) {
    // Pointee reports a null pointer as a mismatch, so a missing rank fails the check without
    // being dereferenced.
    EXPECT_THAT(menu.itemAt(rank), Pointee(Property(&MenuItem::getName, StrEq(byRank[rank]))))
        << "rank " << rank;
  }
  // One past the last rank, the capacity itself, and the largest possible value, which would wrap
  // to 0 if the count added 1 to it.
  for (const std::size_t rank :
       {byRank.size(), DinerMenu::kCapacity, std::numeric_limits<std::size_t>::max()}) {
    EXPECT_EQ(menu.itemAt(rank), nullptr) << "rank " << rank;
  }
}

// "BBQ chicken" takes place 3 and "Rib-eye Special" 12.
INSTANTIATE_TEST_SUITE_P(
    DinerMenu, DishAddedAfterTheEnd,
    testing::Values(AddedCase::of<DinerMenu>("AfterTheLastPlaceHandedOut", "BBQ chicken",
                                             "Rib-eye Special", {"Rib-eye Special"}),
                    AddedCase::of<DinerMenu>("BeforeTheLastPlaceHandedOut", "Rib-eye Special",
                                             "BBQ chicken", {})),
    ByLabel());

// hasNext() and next() each scan for themselves, so every distance counts twice. Places 0 to 3
// cost 4 steps, giving 4 and 8; places 4 to 8 cost 5, giving 13 and 18; places 9 to 19 cost 11,
// giving 29 and 40.
INSTANTIATE_TEST_SUITE_P(
    DinerMenu, IteratorSteps,
    testing::Values(StepCase{
        "AtPlaces3And8",
        [] {
          return menuOf<DinerMenu>({"BBQ chicken", "Chicken-fried Steak"});
        },
        "each scan checks the places from where it starts up to the one it finds, or to the end "
        "of the table",
        {4, 8, 13, 18, 29, 40}}),
    ByLabel());

// Both methods take a place, not a rank. itemAt() takes a rank and answers null beyond the last
// one, as tested above.
INSTANTIATE_TEST_SUITE_P(
    DinerMenu, PlaceOutside,
    testing::Values(PlaceCase::of("ItemInPlace", &DinerMenu::itemInPlace, "DinerMenu"),
                    PlaceCase::of("IsOccupied", &DinerMenu::isOccupied, "DinerMenu")),
    ByLabel());

// Places 3, 4, 6, 8, 12 and 19.
INSTANTIATE_TEST_SUITE_P(DinerMenu, DemoComponent,
                         testing::Values(DemoComponentCase{
                             "InPlaceOrder",
                             makeDinerMenu,
                             {"BBQ chicken", "Veggie Lunch", "Pork Chop Special",
                              "Chicken-fried Steak", "Rib-eye Special", "Super Veggie Lunch"}}),
                         ByLabel());

}  // namespace
