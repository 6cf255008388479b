// What every menu promises through the Menu and MenuIterator interfaces, whatever its storage.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "menus/CafeMenu.h"
#include "menus/DinerMenu.h"
#include "menus/PancakehouseMenu.h"
#include "tests/TestSupport.h"

namespace {

template <typename MenuType>
class MenuContract : public testing::Test {
 protected:
  MenuType menu;
};

using MenuTypes = testing::Types<PancakehouseMenu, CafeMenu, DinerMenu>;

struct MenuTypeNames {
  template <typename MenuType>
  static std::string GetName(int /*index*/) {
    if constexpr (std::is_same_v<MenuType, PancakehouseMenu>) {
      return "PancakehouseMenu";
    } else if constexpr (std::is_same_v<MenuType, CafeMenu>) {
      return "CafeMenu";
    } else {
      return "DinerMenu";
    }
  }
};

TYPED_TEST_SUITE(MenuContract, MenuTypes, MenuTypeNames);

TYPED_TEST(MenuContract, NewMenuHandsOutNothing) {
  const std::unique_ptr<MenuIterator> iterator = this->menu.createIterator();
  ASSERT_NE(iterator, nullptr);
  EXPECT_FALSE(iterator->hasNext());
  EXPECT_EQ(iterator->next(), nullptr);
  EXPECT_EQ(iterator->next(), nullptr);
}

TYPED_TEST(MenuContract, StoresACopyOfTheRecord) {
  MenuItem record = makeItem("Flapjacks", "Short stack", 2.5, true);
  ASSERT_TRUE(this->menu.addItem(record));
  record.setName("Changed");
  record.setDescription("Changed too");
  record.setPrice(9.0);
  record.setVegetarian(false);

  const std::vector<MenuItem*> items = itemsInPass(this->menu);
  ASSERT_EQ(items.size(), 1U);
  EXPECT_NE(items[0], &record);
  EXPECT_STREQ(items[0]->getName(), "Flapjacks");
  EXPECT_STREQ(items[0]->getDescription(), "Short stack");
  EXPECT_EQ(items[0]->getPrice(), 2.5);
  EXPECT_TRUE(items[0]->isVegetarian());
}

TYPED_TEST(MenuContract, HandsOutEveryItemOnceThenNull) {
  for (const char* name : {"Alpha one", "Bravo two", "Charlie three"}) {
    ASSERT_TRUE(this->menu.addItem(makeItem(name)));
  }
  const std::unique_ptr<MenuIterator> iterator = this->menu.createIterator();
  std::vector<std::string> names;
  while (iterator->hasNext()) {
    names.emplace_back(iterator->next()->getName());
  }
  EXPECT_EQ(iterator->next(), nullptr);
  EXPECT_FALSE(iterator->hasNext());
  EXPECT_EQ(names.size(), 3U);
  for (const char* name : {"Alpha one", "Bravo two", "Charlie three"}) {
    EXPECT_EQ(std::count(names.begin(), names.end(), name), 1) << name;
  }
}

TYPED_TEST(MenuContract, IteratorsAreIndependent) {
  ASSERT_TRUE(this->menu.addItem(makeItem("Alpha one")));
  ASSERT_TRUE(this->menu.addItem(makeItem("Bravo two")));
  const std::unique_ptr<MenuIterator> first = this->menu.createIterator();
  ASSERT_TRUE(first->hasNext());
  MenuItem* firstItem = first->next();

  const std::unique_ptr<MenuIterator> second = this->menu.createIterator();
  ASSERT_TRUE(second->hasNext());
  EXPECT_EQ(second->next(), firstItem);
  ASSERT_TRUE(first->hasNext());
  EXPECT_NE(first->next(), firstItem);
}

}  // namespace
