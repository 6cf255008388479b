#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <pthread.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "menus/CafeMenu.h"
#include "menus/DinerMenu.h"
#include "menus/PancakehouseMenu.h"
#include "model/MenuGroup.h"
#include "tests/TestSupport.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StrEq;
using testing::ThrowsMessage;

template <typename MenuType>
std::unique_ptr<MenuType> menuOf(std::initializer_list<const char*> names) {
  auto menu = std::make_unique<MenuType>();
  for (const char* name : names) {
    EXPECT_TRUE(menu->addItem(makeItem(name))) << name;
  }
  return menu;
}

std::unique_ptr<MenuItem> dish(const char* name) {
  return std::make_unique<MenuItem>(makeItem(name));
}

TEST(MenuGroup, HandsOutEveryDishDepthFirstInTheOrderAdded) {
  // All: pancakes, Lunch (cafe, Empty, Desserts (a dish, a generic Menu), diner), a dish.
  auto desserts = std::make_unique<MenuGroup>("Desserts");
  desserts->add(dish("Pie"));
  desserts->add(std::make_unique<Menu>());
  auto lunch = std::make_unique<MenuGroup>("Lunch");
  lunch->add(menuOf<CafeMenu>({"Burger", "Salad"}));
  lunch->add(std::make_unique<MenuGroup>("Empty"));
  lunch->add(std::move(desserts));
  lunch->add(menuOf<DinerMenu>({"Rib-eye Special", "BBQ chicken"}));
  MenuGroup all("All");
  all.add(menuOf<PancakehouseMenu>({"Stack", "Waffle"}));
  all.add(std::move(lunch));
  all.add(dish("Soup"));

  const CoutCapture capture;
  EXPECT_THAT(namesInPass(all), ElementsAre("Stack", "Waffle", "Burger", "Salad", "Pie",
                                            "BBQ chicken", "Rib-eye Special", "Soup"));
  EXPECT_EQ(capture.text(), "Oops!  It thinks I'm a generic Menu.\n")
      << "the generic Menu is asked for its iterator once and gives no dish";
}

TEST(MenuGroup, EmptyGroupsHandOutNothing) {
  MenuGroup outer("outer");
  outer.add(std::make_unique<MenuGroup>("inner"));
  const std::unique_ptr<MenuIterator> iterator = outer.createIterator();
  EXPECT_FALSE(iterator->hasNext());
  EXPECT_EQ(iterator->next(), nullptr);
  MenuGroup alone("alone");
  EXPECT_THAT(namesInPass(alone), IsEmpty());
}

TEST(MenuGroup, RefusesANullChildAndStaysAsItWas) {
  MenuGroup group("Lunch");
  group.add(dish("Soup"));
  EXPECT_THAT(
      [&] { group.add(nullptr); },
      ThrowsMessage<std::invalid_argument>(StrEq("MenuGroup \"Lunch\" was given a null child")));
  EXPECT_EQ(group.childCount(), 1U);
  EXPECT_THAT(namesInPass(group), ElementsAre("Soup"));
}

TEST(MenuGroup, ChildOutsideTheGroupIsRefused) {
  MenuGroup group("Lunch");
  group.add(dish("Soup"));
  EXPECT_STREQ(dynamic_cast<const MenuItem&>(group.child(0)).getName(), "Soup");
  EXPECT_THAT(
      [&] { (void)group.child(1); },
      ThrowsMessage<std::out_of_range>(StrEq("MenuGroup \"Lunch\" has no child 1 (it has 1)")));
}

TEST(MenuGroup, ChildAddedDuringAPassIsWalkedUnlessThePassLeftItsGroup) {
  auto innerOwned = std::make_unique<MenuGroup>("inner");
  MenuGroup* inner = innerOwned.get();
  inner->add(dish("First"));
  MenuGroup outer("outer");
  outer.add(std::move(innerOwned));
  outer.add(dish("Second"));

  const std::unique_ptr<MenuIterator> iterator = outer.createIterator();
  ASSERT_TRUE(iterator->hasNext());
  EXPECT_STREQ(iterator->next()->getName(), "First");
  inner->add(dish("Into the group being walked"));
  ASSERT_TRUE(iterator->hasNext());
  EXPECT_STREQ(iterator->next()->getName(), "Into the group being walked");
  ASSERT_TRUE(iterator->hasNext());
  EXPECT_STREQ(iterator->next()->getName(), "Second");
  inner->add(dish("Into a group left behind"));
  EXPECT_FALSE(iterator->hasNext());
  EXPECT_EQ(iterator->next(), nullptr);
  outer.add(dish("Into the outermost group"));
  ASSERT_TRUE(iterator->hasNext()) << "the pass never leaves the outermost group";
  EXPECT_STREQ(iterator->next()->getName(), "Into the outermost group");
  EXPECT_FALSE(iterator->hasNext());
}

// Runs work on a thread whose stack holds 256 KiB: recursing once per level of a deep tree would
// overflow it, where the main thread's larger stack might hide the recursion.
void onSmallStack(const std::function<void()>& work) {
  constexpr std::size_t kStackBytes = 256 * 1024;
  pthread_attr_t attributes;
  ASSERT_EQ(pthread_attr_init(&attributes), 0);
  ASSERT_EQ(pthread_attr_setstacksize(&attributes, kStackBytes), 0);
  pthread_t thread;
  ASSERT_EQ(pthread_create(
                &thread, &attributes,
                [](void* argument) -> void* {
                  (*static_cast<const std::function<void()>*>(argument))();
                  return nullptr;
                },
                const_cast<std::function<void()>*>(&work)),
            0);
  EXPECT_EQ(pthread_join(thread, nullptr), 0);
  pthread_attr_destroy(&attributes);
}

void walkAndDestroyAChain() {
  constexpr int kDepth = 100'000;
  auto chain = std::make_unique<MenuGroup>("bottom");
  chain->add(dish("Deepest"));
  for (int level = 1; level < kDepth; ++level) {
    auto group = std::make_unique<MenuGroup>("level");
    group->add(std::move(chain));
    chain = std::move(group);
  }
  chain->add(dish("Shallowest"));
  EXPECT_THAT(namesInPass(*chain), ElementsAre("Deepest", "Shallowest"));
  chain.reset();
}

TEST(MenuGroup, ChainOfAHundredThousandGroupsIsWalkedAndDestroyed) {
  onSmallStack(walkAndDestroyAChain);
}

}  // namespace
