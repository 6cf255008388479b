#ifndef TESTS_GROUP_AROUND_H
#define TESTS_GROUP_AROUND_H

#include <cstddef>
#include <memory>
#include <utility>

#include "menus/MenuKinds.h"
#include "model/MenuGroup.h"
#include "model/MenuItem.h"

// A menu two groups deep: a group holding a group holding the menu, with the menu's addItem. The
// tests of a menu then run on MenuGroup's iterator, which must keep every promise of the menu
// inside. Outside any unnamed namespace so that the tests' names read GroupAround<CafeMenu>.
template <typename Inner>
class GroupAround : public MenuGroup {
 public:
  GroupAround() : MenuGroup("outer") {
    auto innerGroup = std::make_unique<MenuGroup>("inner");
    auto menu = std::make_unique<Inner>();
    inner_ = menu.get();
    innerGroup->add(std::make_unique<MenuGroup>("empty"));
    innerGroup->add(std::move(menu));
    add(std::move(innerGroup));
  }

  // The most dishes the menu inside holds; 0 for one with no fixed bound.
  static constexpr std::size_t kCapacity = capacityOf<Inner>();

  [[nodiscard]] bool addItem(const MenuItem& item) { return inner_->addItem(item); }

 private:
  Inner* inner_;
};

#endif  // TESTS_GROUP_AROUND_H
