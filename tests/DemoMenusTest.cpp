#include <cxxabi.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "app/DemoMenus.h"
#include "app/DemoTree.h"
#include "menus/CafeMenu.h"
#include "menus/DinerMenu.h"
#include "menus/MenuKinds.h"
#include "menus/PancakehouseMenu.h"
#include "model/MenuGroup.h"
#include "tests/DemoComponent.h"
#include "tests/FullCafeMenu.h"
#include "tests/TestSupport.h"

namespace {

// The list of kinds that the contract suite, the fuzzer, the benchmarks and the page's chart take
// every kind from names each menu of dishes the demo lists.
TEST(DemoMenus, EveryMenuOfDishesIsInTheListOfKinds) {
  std::vector<std::string> kinds;
  forEachKind(MenuKinds{}, [&kinds](auto* kind) {
    kinds.emplace_back(std::remove_pointer_t<decltype(kind)>().className());
  });
  std::vector<std::string> menus;
  for (const std::unique_ptr<Menu>& component : makeDemoComponents()) {
    if (dynamic_cast<MenuItem*>(component.get()) == nullptr) {
      menus.emplace_back(component->className());
    }
  }
  EXPECT_EQ(kinds, menus);
}

TEST_P(DemoComponent, HandsOutItsDishesInItsOwnOrder) {
  // Held through the base class, so one check serves the menus and the lone item alike.
  const std::unique_ptr<Menu> component = GetParam().make();
  EXPECT_EQ(namesInPass(*component), GetParam().names);
}

// The demo's contents, refused: a mistake to report, not a menu to list without the dish.
TEST(DemoMenus, MenuThatRefusesADishThrowsNamingIt) {
  // The menu is made inside a lambda because ThrowsMessage calls what it is given and catches the
  // exception itself.
  EXPECT_THAT([] { static_cast<void>(makeMenu<FullCafeMenu>({kPeaSoup})); },
              testing::ThrowsMessage<std::length_error>(
                  testing::StrEq("the menu has no room for \"Pea Soup\"")));
}

// A kind of menu that app/ has never heard of: it names itself in the outline.
class TastingMenu : public Menu {
 public:
  // With no iterator to count dishes from, the line expected below can come only from describe().
  std::unique_ptr<MenuIterator> createIterator() override { return nullptr; }
  std::string describe() const override { return "TastingMenu: 5 courses"; }
};

TEST(DemoTree, OutlineNamesEachKindOfComponentAndCountsItsDishes) {
  // Built from the inside out: moving a group into its holder leaves the local pointer null, so
  // its children go in first.
  auto inner = std::make_unique<MenuGroup>("Inner");
  inner->add(std::make_unique<Menu>());
  inner->add(std::make_unique<TastingMenu>());
  auto middle = std::make_unique<MenuGroup>("Middle");
  middle->add(std::move(inner));
  middle->add(std::make_unique<MenuItem>(makeItem("Soup")));
  auto pancakes = std::make_unique<PancakehouseMenu>();
  ASSERT_TRUE(pancakes->addItem(makeItem("Waffle")));
  auto cafe = std::make_unique<CafeMenu>();
  ASSERT_TRUE(cafe->addItem(makeItem("Burger")));
  ASSERT_TRUE(cafe->addItem(makeItem("Salad")));
  MenuGroup tree("Top");
  tree.add(std::move(middle));
  tree.add(std::move(pancakes));
  tree.add(std::move(cafe));
  tree.add(std::make_unique<DinerMenu>());

  TestOutput out;
  // A holder with a later sibling leaves a bar in the lines beneath it. Middle and Inner both have
  // one, so the plain Menu's line starts with two bars before its own branch.
  printOutline(out, tree);
  EXPECT_EQ(out.text(),
            "Top (MenuGroup)\n"
            "|-- Middle (MenuGroup)\n"
            "|   |-- Inner (MenuGroup)\n"
            "|   |   |-- Menu: no dishes\n"
            "|   |   `-- TastingMenu: 5 courses\n"
            "|   `-- MenuItem: Soup\n"
            "|-- PancakehouseMenu: 1 dish\n"
            "|-- CafeMenu: 2 dishes\n"
            "`-- DinerMenu: 0 dishes\n")
      << "a plain Menu is not asked for an iterator, so it writes nothing of its own";
  EXPECT_EQ(out.unflushed(), "") << "the outline was not flushed";
}

// The name of a C++ type, as the compiler spells it.
template <typename Type>
std::string typeName() {
  int status = 0;
  const std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(typeid(Type).name(), nullptr, nullptr, &status), std::free);
  return status == 0 ? std::string(name.get()) : std::string(typeid(Type).name());
}

// What the outline and the page show for a component is its className(): the name of its own
// class, so a kind that took another's code over names itself, not the kind it came from.
TEST(DemoTree, EachKindOfComponentNamesItsClass) {
  const Menu generic;
  const MenuItem dish;
  const MenuGroup group("Lunch");
  EXPECT_EQ(generic.className(), typeName<Menu>());
  EXPECT_EQ(dish.className(), typeName<MenuItem>());
  EXPECT_EQ(group.className(), typeName<MenuGroup>());
  EXPECT_EQ(group.getTitle(), "Lunch");
  forEachKind(MenuKinds{}, [](auto* kind) {
    using Kind = std::remove_pointer_t<decltype(kind)>;
    const Kind menu;
    EXPECT_EQ(menu.className(), typeName<Kind>());
    EXPECT_EQ(menu.describe(), std::string(menu.className()) + ": 0 dishes")
        << "the outline's line of an empty " << typeName<Kind>();
  });
}

// Throws away what is written, counting it, and notes at each write the most heap in use so far.
class HeapWatchingSink : public std::streambuf {
 public:
  std::size_t written() const { return written_; }
  std::size_t peakHeap() const { return peakHeap_; }
  // uordblks covers the bytes in use in the ordinary heap and hblkhd the blocks mapped separately,
  // which is where large buffers usually go, so the sum sees both.
  static std::size_t heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
  }

 protected:
  // The heap is sampled during the write, while the printer still holds its working memory.
  // Returning count reports the whole text as taken, so the stream stays good.
  std::streamsize xsputn(const char* /*text*/, std::streamsize count) override {
    written_ += static_cast<std::size_t>(count);
    peakHeap_ = std::max(peakHeap_, heapInUse());
    return count;
  }

  // No put area is set, so a character written singly arrives here and not in xsputn. An eof
  // argument carries no character to count, and not_eof keeps the result from reading as a
  // failure.
  int_type overflow(int_type character) override {
    if (!traits_type::eq_int_type(character, traits_type::eof())) {
      ++written_;
      peakHeap_ = std::max(peakHeap_, heapInUse());
    }
    return traits_type::not_eof(character);
  }

 private:
  std::size_t written_ = 0;
  std::size_t peakHeap_ = 0;
};

TEST(DemoTree, OutlineOfADeepTreeTakesMemoryInProportionToItsDepth) {
  // Each level holds the next level, then a dish: the line of a component at depth d starts with
  // 4 d characters, so the outline is some 800 MB; an indent kept per level would be as much.
  constexpr std::size_t kDepth = 20'000;
  auto tree = std::make_unique<MenuGroup>("g");
  tree->add(std::make_unique<MenuItem>(makeItem("d")));
  // Each turn wraps the tree so far in a new root. With the innermost group made above, kDepth - 1
  // turns give kDepth groups.
  for (std::size_t level = 1; level < kDepth; ++level) {
    auto group = std::make_unique<MenuGroup>("g");
    // The deeper group goes in before the dish, so the walk must return to every level after
    // finishing all those below it.
    group->add(std::move(tree));
    group->add(std::make_unique<MenuItem>(makeItem("d")));
    tree = std::move(group);
  }
  HeapWatchingSink sink;
  std::ostream out(&sink);
  // Read once the tree stands, so the tree's own memory is not charged to the outline.
  const std::size_t before = HeapWatchingSink::heapInUse();
  printOutline(out, *tree);
  // The root's line has no indent; a line at depth d starts with 4 d characters. The groups lie at
  // depths 0 to kDepth - 1, their dishes one deeper.
  const std::size_t groupLine = std::string("g (MenuGroup)\n").size();
  const std::size_t dishLine = std::string("MenuItem: d\n").size();
  std::size_t expected = groupLine;
  for (std::size_t depth = 1; depth <= kDepth; ++depth) {
    // Depth 1 adds 4 + 14 for its group and 4 + 12 for the root's dish, 34 in all. Depth 20,000
    // has no group, only the innermost dish: 80,000 + 12.
    expected += (depth < kDepth ? 4 * depth + groupLine : 0) + 4 * depth + dishLine;
  }
  EXPECT_EQ(sink.written(), expected);
  // Spread over 20,000 levels this allows about 838 bytes a level, far below the size of the text.
  constexpr std::size_t kBound = 16 * 1024 * 1024;
  // The sizes are unsigned: if the peak were below before, subtracting the smaller of the two
  // gives 0 where a plain difference would wrap to a huge number.
  EXPECT_LT(sink.peakHeap() - std::min(before, sink.peakHeap()), kBound)
      << "the outline of " << kDepth << " levels took more than 16 MB of heap";
}

}  // namespace
