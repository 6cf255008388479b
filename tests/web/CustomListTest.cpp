/*
 * Builds lists of menu parts with addListPart, removeListPart and moveListPart, and checks both
 * the rows the builder shows and what a run over the list writes. Parts are named by place: 1 and
 * up in the order a walk meets them, a group before what it holds, with 0 for the list itself. An
 * edit can renumber parts, so each call's numbers are those of the list as it then stands. For
 * output, scriptOf turns a list into a script and RunRecord gives its text, which is compared with
 * writeDemo's over real components or with fixed words.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/DemoMenus.h"
#include "app/DemoRun.h"
#include "menus/CafeMenu.h"
#include "model/Menu.h"
#include "model/MenuGroup.h"
#include "tests/web/FixtureMenu.h"
#include "tests/web/TextSupport.h"
#include "web/page/CustomList.h"
#include "web/record/RunRecord.h"
#include "web/record/StandardOutputTo.h"

namespace {

using ::testing::HasSubstr;

// The list the builder makes from parts added in order, each into the place given (0 for the
// list itself); fails the test on a refusal.
std::vector<ListPart> built(
    const std::vector<std::tuple<std::size_t, std::string, std::string>>& adds) {
  std::vector<ListPart> list;
  for (const auto& [into, kind, title] : adds) {
    // A fresh string for each add, so a failure shows only that add's refusal. The check is not
    // fatal: later adds still run, against a list that lacks the refused part.
    std::string why;
    EXPECT_TRUE(addListPart(list, into, kind, title, why)) << kind << ": " << why;
  }
  return list;
}

// What the demo's own run writes for components made here, with standard output, where a plain
// Menu writes, sent to the same stream.
std::string writtenFor(const std::vector<std::unique_ptr<Menu>>& components) {
  std::ostringstream out;
  // Declared after out, so it is destroyed before the stream it was given.
  const StandardOutputTo redirect(out);
  // Borrowed pointers: components keeps ownership and has to outlive the call to writeDemo.
  std::vector<Menu*> listed;
  for (const std::unique_ptr<Menu>& component : components) {
    listed.push_back(component.get());
  }
  writeDemo(out, listed);
  return out.str();
}

struct ListCase {
  // Also the last part of the test's name, so it has to be unique within its suite and hold only
  // letters, digits and underscores.
  const char* label;
  std::vector<std::tuple<std::size_t, std::string, std::string>> adds;
  // A function that makes the components rather than the components themselves, since gtest copies
  // its parameters and a vector of unique_ptr cannot be copied.
  std::function<std::vector<std::unique_ptr<Menu>>()> components;
  friend void PrintTo(const ListCase& c, std::ostream* os) { *os << c.label; }
};

class OwnList : public ::testing::TestWithParam<ListCase> {};

TEST_P(OwnList, IsListedAsTheWaiterListsItsComponents) {
  // The same list is reached by two routes, from the builder's parts and from real objects, so a
  // difference in order, nesting or text shows up as a difference in lines. The empty second
  // argument below means that no dish is added during the run.
  const RunScript script = scriptOf(built(GetParam().adds));
  const RunRecord record(script, {});
  EXPECT_TRUE(sameLines(record.output(), writtenFor(GetParam().components())));
}

// Takes the parts by value and moves each one into the group in the order given, so the caller
// hands over ownership.
std::unique_ptr<MenuGroup> groupOf(std::string title, std::vector<std::unique_ptr<Menu>> parts) {
  auto group = std::make_unique<MenuGroup>(std::move(title));
  for (std::unique_ptr<Menu>& part : parts) {
    group->add(std::move(part));
  }
  return group;
}

// Moves each argument in through a comma fold, which runs left to right; an initializer list could
// only copy its elements, and unique_ptr cannot be copied. Pointers to different menu classes all
// become unique_ptr<Menu> on the way in, and a call with no arguments gives the empty list that
// the Empty case needs.
template <typename... Parts>
std::vector<std::unique_ptr<Menu>> listOf(Parts... parts) {
  std::vector<std::unique_ptr<Menu>> list;
  (list.push_back(std::move(parts)), ...);
  return list;
}

// In GroupInAGroup the walk numbers Outer 1 and Inner 2, so the diner added into 2 lands in Inner,
// and the plain Menu added into 1 lands in Outer, after Inner. In SameKindTwice the two
// pancakehouses take 1 and 2, which is why the dishes go into 3, the group Two.
INSTANTIATE_TEST_SUITE_P(
    CustomList, OwnList,
    ::testing::Values(
        ListCase{"PlainMenuFirst",
                 {{0, "menu", ""}, {0, "cafe", ""}},
                 [] { return listOf(std::make_unique<Menu>(), makeCafeMenu()); }},
        ListCase{"GroupInAGroup",
                 {{0, "group", "Outer"},
                  {1, "group", "Inner"},
                  {2, "diner", ""},
                  {1, "menu", ""},
                  {0, "dish", ""}},
                 [] {
                   return listOf(groupOf("Outer", listOf(groupOf("Inner", listOf(makeDinerMenu())),
                                                         std::make_unique<Menu>())),
                                 makeChickenToGo());
                 }},
        ListCase{"SameKindTwice",
                 {{0, "pancakehouse", ""},
                  {0, "pancakehouse", ""},
                  {0, "group", "Two"},
                  {3, "dish", ""},
                  {3, "dish", ""}},
                 [] {
                   return listOf(makePancakehouseMenu(), makePancakehouseMenu(),
                                 groupOf("Two", listOf(makeChickenToGo(), makeChickenToGo())));
                 }},
        ListCase{"Empty", {}, [] { return listOf(); }}),
    [](const ::testing::TestParamInfo<ListCase>& info) { return info.param.label; });

TEST(CustomList, PlainMenusLineIsWrittenWhereItMakesNoIterator) {
  // The plain Menu comes second so that the match can hold its line from both sides: the cafe's
  // last price before it and the header after it.
  const RunScript cafeThenMenu = scriptOf(built({{0, "cafe", ""}, {0, "menu", ""}}));
  EXPECT_THAT(RunRecord(cafeThenMenu, {}).output(),
              HasSubstr("$6.95\nOops!  It thinks I'm a generic Menu.\n\nOn this menu we "
                        "have...\n\n\nThank you"))
      << "after the cafe's dishes, before the plain Menu's header, which no dish follows";
  const RunScript menuAlone = scriptOf(built({{0, "menu", ""}}));
  const RunRecord record(menuAlone, {});
  // The line is written while the call is open, so it shows under it; the header after it is the
  // Waiter's, though it holds no iterator.
  std::size_t entry = 0;
  bool framed = false;
  // The step still runs after the round that sets framed, so the loop leaves entry one past the
  // match: a match at 4 leaves 5, and the checks below read 5 for the return and 6 for the header.
  // With no match entry ends equal to the size, and the ASSERT_LT stops the test before either
  // read.
  for (; !framed && entry < record.entries().size(); ++entry) {
    const EntryFacts facts = record.entry(entry);
    // The size is tested first, so frames[1] is read only where it exists. Frames run from the
    // outer call inwards, which makes frames[1] the call that printMenu has open.
    framed = facts.frames.size() == 2 && facts.frames[1].function == "Menu::createIterator" &&
             facts.frames[1].calls == "<<";
  }
  EXPECT_TRUE(framed) << "the plain Menu's line under Waiter::printMenu > Menu::createIterator";
  ASSERT_LT(entry + 1, record.entries().size());
  const EntryFacts returned = record.entry(entry);
  ASSERT_EQ(returned.frames.size(), 2U);
  EXPECT_EQ(returned.frames[1].function, "Menu::createIterator");
  EXPECT_EQ(returned.frames[1].calls, "") << "the call returns after its line, calling nothing";
  const EntryFacts header = record.entry(entry + 1);
  EXPECT_FALSE(header.byRunner);
  ASSERT_EQ(header.frames.size(), 1U);
  EXPECT_EQ(header.frames[0].function, "Waiter::printMenu");
  EXPECT_EQ(header.frames[0].calls, "kMenuHeader");
}

TEST(CustomList, PlainMenuListingIsItsLineThenItsHeader) {
  EXPECT_EQ(plainMenuListing(),
            "Oops!  It thinks I'm a generic Menu.\n\nOn this menu we have...\n");
}

// A kind with no row in the table of kinds, such as a new menu's before its drawing, is offered by
// its class's name: were it offered by its row's empty name, an empty part in an address would
// name it, and two such kinds would share one name.
TEST(CustomList, EachKindOfPartHasANameOfItsOwn) {
  std::set<std::string> names;
  for (const ListPartKind& kind : listPartKinds()) {
    EXPECT_FALSE(kind.name.empty()) << kind.describe;
    // The second value from insert is false when the set already held the name, which is how a
    // repeat is caught.
    EXPECT_TRUE(names.insert(kind.name).second) << "two kinds are called " << kind.name;
  }
  CafeMenu cafe;
  EXPECT_EQ(partKindOf(cafe), "cafe");
  TastingMenu tasting;
  EXPECT_EQ(partKindOf(tasting), "TastingMenu");
}

TEST(CustomList, BuilderNumbersPartsAsTheWalkComesToThem) {
  // The places come out as cafe 1, Lunch 2, the diner in it 3, Sweet 4, the dish in Sweet 5 and
  // the plain Menu 6. Each row below is the place, the depth and the description, with depth 1 for
  // a part directly in the list.
  const std::vector<ListPart> list = built({{0, "cafe", ""},
                                            {0, "group", "Lunch"},
                                            {2, "diner", ""},
                                            {2, "group", "Sweet"},
                                            {4, "dish", ""},
                                            {0, "menu", ""}});
  std::vector<std::string> rows;
  for (const ListRow& row : listRows(list)) {
    rows.push_back(std::to_string(row.place) + " " + std::to_string(row.depth) + " " +
                   row.describe);
  }
  EXPECT_THAT(rows, ::testing::ElementsAre("1 1 CafeMenu: 6 dishes", "2 1 Lunch (MenuGroup)",
                                           "3 2 DinerMenu: 6 dishes", "4 2 Sweet (MenuGroup)",
                                           "5 3 MenuItem: Chicken ToGo", "6 1 Menu: no dishes"));
  std::vector<ListPart> edited = list;
  std::string why;
  // The plain Menu's place follows each removal: Sweet at 4 goes with its dish, so the Menu falls
  // from 6 to 4; Lunch at 2 goes with the diner, so it falls to 2; the cafe at 1 goes, so it ends
  // at 1.
  ASSERT_TRUE(removeListPart(edited, 4, why)) << why;
  ASSERT_EQ(listRows(edited).size(), 4U) << "the group inside went with the dish it held";
  EXPECT_EQ(listRows(edited)[3].describe, "Menu: no dishes");
  ASSERT_TRUE(removeListPart(edited, 2, why)) << why;
  ASSERT_EQ(listRows(edited).size(), 2U) << "the group went with all it held";
  EXPECT_EQ(listRows(edited)[1].describe, "Menu: no dishes");
  ASSERT_TRUE(removeListPart(edited, 1, why)) << why;
  ASSERT_EQ(listRows(edited).size(), 1U);
  EXPECT_EQ(listRows(edited)[0].describe, "Menu: no dishes");
  EXPECT_FALSE(removeListPart(edited, 2, why));
  EXPECT_EQ(why, "There is no part at place 2.");
  // Place 0 means the list when a part is added or moved into it, but it is not itself a part and
  // so cannot be removed.
  EXPECT_FALSE(removeListPart(edited, 0, why));
  EXPECT_EQ(why, "There is no part at place 0.");
}

struct BuilderRefusal {
  const char* label;
  std::size_t into;
  const char* kind;
  const char* title;
  const char* why;
  friend void PrintTo(const BuilderRefusal& c, std::ostream* os) { *os << c.label; }
};

class ListRefusal : public ::testing::TestWithParam<BuilderRefusal> {};

// Refusals leave the list as it was: a group at 1 that holds groups down to depth 6, and a cafe.
TEST_P(ListRefusal, NamesTheLimitAndChangesNothing) {
  // Each group goes into the one before it, so places 1 to 6 also lie 1 to 6 deep, and the cafe is
  // at 7. The first title is exactly 40 bytes, so building this list already shows that the limit
  // itself is accepted; the case with 41 bytes is the first length refused.
  std::vector<ListPart> list = built({{0, "group", "Forty bytes of title, just at its limit."},
                                      {1, "group", "2"},
                                      {2, "group", "3"},
                                      {3, "group", "4"},
                                      {4, "group", "5"},
                                      {5, "group", "6"},
                                      {0, "cafe", ""}});
  const std::vector<ListRow> before = listRows(list);
  std::string why;
  EXPECT_FALSE(addListPart(list, GetParam().into, GetParam().kind, GetParam().title, why));
  EXPECT_EQ(why, GetParam().why);
  EXPECT_EQ(listRows(list).size(), before.size());
}

// In TooDeep the group at place 6 is itself at the depth limit, so whatever went into it would lie
// at 7. Place 7 is a menu and place 8 holds nothing, and both are refused in the same words.
INSTANTIATE_TEST_SUITE_P(
    CustomList, ListRefusal,
    ::testing::Values(
        BuilderRefusal{
            "TooDeep", 6, "cafe", "",
            "A part may lie at most 6 deep (the list itself is 1 deep), and in the group "
            "at place 6 it would lie 7 deep."},
        BuilderRefusal{"IntoAMenu", 7, "cafe", "", "There is no group at place 7 to add to."},
        BuilderRefusal{"IntoNoPlace", 8, "cafe", "", "There is no group at place 8 to add to."},
        BuilderRefusal{"UnknownKind", 0, "soup", "", "There is no kind of part called \"soup\"."},
        BuilderRefusal{"TitleOf41Bytes", 0, "group", "Forty-one bytes of title, one past limit!",
                       "The title is 41 bytes of UTF-8, and a title holds at most 40."}),
    [](const ::testing::TestParamInfo<BuilderRefusal>& info) { return info.param.label; });

TEST(CustomList, HoldsAtMostItsLimitOfParts) {
  std::vector<ListPart> list;
  std::string why;
  // Every dish goes straight into the list, so depth can refuse none of them and only the count is
  // tested. The message below spells out 24, so a change to kMostListParts needs a change there
  // too.
  for (std::size_t part = 0; part < kMostListParts; ++part) {
    ASSERT_TRUE(addListPart(list, 0, "dish", "", why)) << why;
  }
  EXPECT_FALSE(addListPart(list, 0, "dish", "", why));
  EXPECT_EQ(why, "The list holds 24 parts, groups included, which is as many as it may.");
}

struct MoveCase {
  const char* label;
  // Both places are read in the list as it is before the move: in MenuIntoAGroup, 3 is still
  // Sweet, though Sweet would be 2 once the cafe at 1 had left.
  std::size_t place;
  std::size_t into;
  const char* why;                // empty when the move is made
  std::vector<std::string> rows;  // the list after it, as the builder numbers it
  friend void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.label; }
};

class ListMove : public ::testing::TestWithParam<MoveCase> {};

// A list of a cafe, the group Lunch holding the group Sweet (a dish in it) and a diner, then a
// plain Menu: each move, or the refusal that leaves it as it was.
TEST_P(ListMove, MovesAPartWithAllItHoldsOrSaysWhyNot) {
  // The places are cafe 1, Lunch 2, Sweet 3, dish 4, diner 5 and plain Menu 6: the diner, added
  // into 2, comes after Sweet and all that Sweet holds.
  std::vector<ListPart> list = built({{0, "cafe", ""},
                                      {0, "group", "Lunch"},
                                      {2, "group", "Sweet"},
                                      {3, "dish", ""},
                                      {2, "diner", ""},
                                      {0, "menu", ""}});
  std::string why;
  const bool moved = moveListPart(list, GetParam().place, GetParam().into, why);
  EXPECT_EQ(why, GetParam().why);
  // The result and the words have to agree: why starts empty, a move that is made leaves it so,
  // and a refusal fills it.
  EXPECT_EQ(moved, why.empty());
  std::vector<std::string> rows;
  for (const ListRow& row : listRows(list)) {
    // Depth starts at 1, so a part directly in the list gets no mark and one at depth 3 gets two.
    // A depth of 0 would wrap the unsigned subtraction round to a huge length.
    rows.push_back(std::string(row.depth - 1, '>') + row.describe);
  }
  EXPECT_EQ(rows, GetParam().rows);
}

// The rows of the starting list, which the four refused moves expect to find unchanged.
const std::vector<std::string> kUnmoved = {"CafeMenu: 6 dishes",   "Lunch (MenuGroup)",
                                           ">Sweet (MenuGroup)",   ">>MenuItem: Chicken ToGo",
                                           ">DinerMenu: 6 dishes", "Menu: no dishes"};

// A moved part goes last in its new holder: the cafe lands after the dish in Sweet, and Sweet,
// sent out to the list, lands after the plain Menu with its dish still inside.
INSTANTIATE_TEST_SUITE_P(
    CustomList, ListMove,
    ::testing::Values(
        MoveCase{"MenuIntoAGroup",
                 1,
                 3,
                 "",
                 {"Lunch (MenuGroup)", ">Sweet (MenuGroup)", ">>MenuItem: Chicken ToGo",
                  ">>CafeMenu: 6 dishes", ">DinerMenu: 6 dishes", "Menu: no dishes"}},
        MoveCase{"GroupOutToTheList",
                 3,
                 0,
                 "",
                 {"CafeMenu: 6 dishes", "Lunch (MenuGroup)", ">DinerMenu: 6 dishes",
                  "Menu: no dishes", "Sweet (MenuGroup)", ">MenuItem: Chicken ToGo"}},
        MoveCase{"GroupIntoItself", 2, 2, "MenuGroup \"Lunch\" cannot hold itself", kUnmoved},
        MoveCase{"GroupIntoAGroupItHolds", 2, 3,
                 "MenuGroup \"Sweet\" cannot hold \"Lunch\", a group it is inside", kUnmoved},
        MoveCase{"LastPartIntoAGroup",
                 6,
                 2,
                 "",
                 {"CafeMenu: 6 dishes", "Lunch (MenuGroup)", ">Sweet (MenuGroup)",
                  ">>MenuItem: Chicken ToGo", ">DinerMenu: 6 dishes", ">Menu: no dishes"}},
        MoveCase{"IntoAMenu", 1, 6, "There is no group at place 6 to move to.", kUnmoved},
        MoveCase{"NoPart", 7, 0, "There is no part at place 7.", kUnmoved}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return info.param.label; });

// Five groups one in another, then X holding Y holding a dish: X reaches two deeper than itself.
TEST(CustomList, MoveKeepsToTheDepthLimit) {
  // A to E take places 1 to 5 and lie as deep as their numbers; X is at place 6 and depth 1, Y at
  // 7 and depth 2, the dish at 8 and depth 3.
  const std::vector<ListPart> deep = built({{0, "group", "A"},
                                            {1, "group", "B"},
                                            {2, "group", "C"},
                                            {3, "group", "D"},
                                            {4, "group", "E"},
                                            {0, "group", "X"},
                                            {6, "group", "Y"},
                                            {7, "dish", ""}});
  std::string why;
  std::vector<ListPart> leaf = deep;
  // E lies 5 deep, so the dish lands 6 deep. It follows E in the walk and so takes place 6, which
  // is index 5 in the rows.
  ASSERT_TRUE(moveListPart(leaf, 8, 5, why))
      << "a part that holds nothing fits the deepest: " << why;
  EXPECT_EQ(listRows(leaf)[5].depth, 6U) << "the dish, last in E";
  // Within the list itself: a part that reaches five below itself lies six deep, and may move.
  std::vector<ListPart> chain = built({{0, "group", "A"},
                                       {1, "group", "B"},
                                       {2, "group", "C"},
                                       {3, "group", "D"},
                                       {4, "group", "E"},
                                       {5, "dish", ""},
                                       {0, "menu", ""}});
  // A stays at depth 1 and its dish at 6, since a move within the list changes no depth. A goes to
  // the end with all it holds, which leaves the plain Menu in front.
  ASSERT_TRUE(moveListPart(chain, 1, 0, why)) << "six deep, moved within the list: " << why;
  EXPECT_EQ(listRows(chain).front().describe, "Menu: no dishes");
  std::vector<ListPart> list = deep;
  // D lies 4 deep, so X would lie at 5, Y at 6 and the dish at 7. Under C, which is 3 deep, they
  // come to 4, 5 and 6, so the second move is made.
  EXPECT_FALSE(moveListPart(list, 6, 4, why));
  EXPECT_EQ(
      why,
      "A part may lie at most 6 deep (the list itself is 1 deep), and moved into the group at "
      "place 4 what it holds would lie 7 deep.");
  EXPECT_EQ(listRows(list).size(), 8U);
  ASSERT_TRUE(moveListPart(list, 6, 3, why)) << why;
  EXPECT_EQ(listRows(list).back().depth, 6U) << "the dish at the deepest a part may lie";
  // X has place 6 both before and after the move, so its depth, which goes from 1 to 4, is checked
  // as well.
  EXPECT_EQ(listRows(list)[5].describe, "X (MenuGroup)") << "last in C, after D and all it holds";
  EXPECT_EQ(listRows(list)[5].depth, 4U);
}

// Into a group three places inside it, so the real group asked is found by walking its parts.
TEST(CustomList, MoveIntoAGroupItHoldsIsRefusedByTheRealGroups) {
  // Outer is 1, the plain Menu 2, the cafe 3 and Inner 4, so two menus have to be passed over to
  // reach Inner. The titles in the refusal show which groups were really asked.
  std::vector<ListPart> list = built({{0, "group", "Outer"},
                                      {1, "menu", ""},
                                      {1, "cafe", ""},
                                      {1, "group", "Inner"},
                                      {4, "dish", ""}});
  std::string why;
  EXPECT_FALSE(moveListPart(list, 1, 4, why));
  EXPECT_EQ(why, "MenuGroup \"Inner\" cannot hold \"Outer\", a group it is inside");
}

// Sets the name alone; the other fields keep the values of a new MenuItem.
MenuItem dishNamed(const char* name) {
  MenuItem dish;
  dish.setName(name);
  return dish;
}

TEST(CustomList, DishGoesToThePlaceNamed) {
  const RunScript script = scriptOf(built({{0, "cafe", ""}, {0, "group", "G"}, {2, "cafe", ""}}));
  // The walk gives cafe 1, G 2 and the cafe in G 3. The places are asked for out of order, so a
  // result that merely followed the order of the requests would not match.
  const RunRecord record(script, {{0, "3", dishNamed("Dosa")},
                                  {0, "2", dishNamed("Dosa")},
                                  {0, "1", dishNamed("Idli")},
                                  {0, "4", dishNamed("Dosa")}});
  ASSERT_EQ(record.adds().size(), 4U);
  EXPECT_EQ(record.adds()[0].component, std::optional<std::size_t>(1))
      << "the cafe inside the group, not the first cafe";
  EXPECT_EQ(record.adds()[1].component, std::nullopt) << "a group takes none";
  EXPECT_EQ(record.adds()[2].component, std::optional<std::size_t>(0)) << "the cafe listed first";
  EXPECT_EQ(record.adds()[3].component, std::nullopt) << "no place 4, one past the last";
  // No component took the dish, yet the record still says that a place was named for it.
  EXPECT_TRUE(record.adds()[3].placeAsked);
}

}  // namespace
