/*
 * Checks the exact text a Waiter writes for a list of components: a header for each, then its
 * dishes, with a plain Menu's own line ahead of its header. Other tests cover repeated listings,
 * flushing, and the constructor's refusal of null components. The waiter is given raw pointers to
 * components that the tests own and declare before it, so they outlive it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/Waiter.h"
#include "menus/CafeMenu.h"
#include "menus/PancakehouseMenu.h"
#include "model/MenuGroup.h"
#include "tests/TestSupport.h"

namespace {

// The newline in front leaves a blank line between one component's dishes and the next header.
constexpr const char* kHeader = "\nOn this menu we have...\n";

TEST(Waiter, ListsMixedComponentsInListOrder) {
  PancakehouseMenu pancakes;
  ASSERT_TRUE(pancakes.addItem(makeItem("Stack", "Three pancakes", 3.95, true)));
  ASSERT_TRUE(pancakes.addItem(makeItem("Waffle", "One waffle", 4.5)));
  MenuItem lone = makeItem("Chicken ToGo", "Half a chicken", 6.95);
  CafeMenu emptyCafe;
  Menu generic;

  // The last two hold no dishes. The empty cafe shows as a bare header, the generic Menu as its
  // line and then a header.
  const Waiter waiter({&pancakes, &lone, &emptyCafe, &generic});
  // The generic Menu writes its line to std::cout, which goes into the same text as out.
  CoutCapture out;
  waiter.printMenu(out);

  // Prices come out as a stream writes a double by default, without trailing zeros: 3.95 stays as
  // it is, while 4.50 would read 4.5 and 2.0 reads 2.
  const std::string expected = std::string(kHeader) +
                               "   Stack - Three pancakes (Vegetarian)    $3.95\n"
                               "   Waffle - One waffle    $4.5\n" +
                               kHeader + "   Chicken ToGo - Half a chicken    $6.95\n" + kHeader +
                               "Oops!  It thinks I'm a generic Menu.\n" + kHeader;
  EXPECT_EQ(out.text(), expected);
  EXPECT_EQ(out.unflushed(), "") << "the last header was not flushed";
}

TEST(Waiter, PrintMenuWithoutAStreamListsOnStdCout) {
  MenuItem lone = makeItem("Soup", "Hot", 2.0);
  const Waiter waiter({&lone});
  const CoutCapture capture;
  waiter.printMenu();
  EXPECT_EQ(capture.text(), std::string(kHeader) + "   Soup - Hot    $2\n");
  EXPECT_EQ(capture.unflushed(), "") << "the last line was not flushed";
}

TEST(Waiter, ComponentWithoutAnIteratorDoesNotEndTheListing) {
  Menu generic;
  MenuItem lone = makeItem("Soup", "Hot", 2.0);
  const Waiter waiter({&generic, &lone});
  CoutCapture out;
  waiter.printMenu(out);
  // The generic Menu writes its line while it is asked for an iterator, which comes before the
  // header. No dish follows that header, so the next one stands right after it.
  EXPECT_EQ(out.text(), "Oops!  It thinks I'm a generic Menu.\n" + std::string(kHeader) + kHeader +
                            "   Soup - Hot    $2\n");
}

TEST(Waiter, ListsATreeAsOneComponent) {
  auto desserts = std::make_unique<MenuGroup>("Desserts");
  desserts->add(std::make_unique<MenuItem>(makeItem("Tart", "Lemon", 2.5, true)));
  auto lunch = std::make_unique<CafeMenu>();
  ASSERT_TRUE(lunch->addItem(makeItem("Soup", "Hot", 2.0)));
  MenuGroup tree("All");
  tree.add(std::move(lunch));
  tree.add(std::move(desserts));
  MenuItem lone = makeItem("Chicken ToGo", "Half a chicken", 6.95);

  const Waiter waiter({&tree, &lone});
  TestOutput out;
  waiter.printMenu(out);
  // One header covers the whole tree: the dishes of the cafe and of the group inside come in one
  // pass, and no group's title is written.
  EXPECT_EQ(out.text(), std::string(kHeader) +
                            "   Soup - Hot    $2\n"
                            "   Tart - Lemon (Vegetarian)    $2.5\n" +
                            kHeader + "   Chicken ToGo - Half a chicken    $6.95\n");
}

TEST(Waiter, EachListingStartsFreshPasses) {
  MenuItem lone = makeItem("Soup", "Hot", 2.0);
  const Waiter waiter({&lone});
  TestOutput out;
  waiter.printMenu(out);
  // Iterators kept from the first listing would be used up by now, leaving a header without its
  // dish.
  waiter.printMenu(out);
  const std::string once = std::string(kHeader) + "   Soup - Hot    $2\n";
  EXPECT_EQ(out.text(), once + once);
}

TEST(Waiter, EmptyListWritesNothing) {
  const Waiter waiter({});
  TestOutput out;
  waiter.printMenu(out);
  EXPECT_EQ(out.text(), "");
}

struct NullComponentCase {
  const char* label;
  // One character per component: 'm' a menu, '-' a null one.
  std::string_view components;
  const char* message;

  friend void PrintTo(const NullComponentCase& c, std::ostream* os) { *os << c.label; }
};

class NullComponent : public testing::TestWithParam<NullComponentCase> {};

TEST_P(NullComponent, IsRefusedNamingTheFirstNullPosition) {
  // One dish can stand at every place marked 'm', as nothing is listed here.
  MenuItem lone;
  std::vector<Menu*> components;
  for (const char component : GetParam().components) {
    components.push_back(component == 'm' ? &lone : nullptr);
  }
  // Constructing the waiter is all that happens, so the refusal has to come from the constructor
  // and not from a later printMenu().
  EXPECT_THAT([&] { const Waiter waiter(components); },
              testing::ThrowsMessage<std::invalid_argument>(testing::StrEq(GetParam().message)));
}

// In "mm-m" the null is the third component, which is position 2 counting from 0. In "m--" both 1
// and 2 are null, and the message names 1.
INSTANTIATE_TEST_SUITE_P(
    Waiter, NullComponent,
    testing::Values(
        NullComponentCase{"First", "-m", "Waiter component 0 (counting from 0) is null"},
        NullComponentCase{"Middle", "mm-m", "Waiter component 2 (counting from 0) is null"},
        NullComponentCase{"FirstOfTwoNulls", "m--",
                          "Waiter component 1 (counting from 0) is null"}),
    ByLabel());

TEST(Waiter, IsCalledFloWhateverItLists) {
  MenuItem lone;
  EXPECT_EQ(Waiter({}).getName(), "Flo");
  EXPECT_EQ(Waiter({&lone}).getName(), "Flo");
}

}  // namespace
