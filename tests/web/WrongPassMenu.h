#ifndef TESTS_WEB_WRONG_PASS_MENU_H
#define TESTS_WEB_WRONG_PASS_MENU_H

#include <array>
#include <cstddef>
#include <memory>
#include <string_view>

#include "model/Menu.h"
#include "model/MenuItem.h"
#include "model/MenuIterator.h"

// A menu of two dishes, Pea Soup and Bean Stew, whose iterator breaks a promise of a pass the way
// a learner's first try at an iterator does, chosen when it is made: one that hands out each dish
// twice, one whose hasNext() never turns false (its next() going round the dishes again), and one
// whose hasNext() stays true once the dishes are handed out while its next() hands out null, and
// one whose next() throws past the end, as std::vector's at() does. The page has no row for it.
class WrongPassMenu : public Menu {
 public:
  enum class Wrong { HandsOutTwice, NeverEnds, NullAfterTrue, ThrowsPastTheEnd };

  explicit WrongPassMenu(Wrong wrong) : wrong_(wrong) {
    dishes_[0].setName("Pea Soup");
    dishes_[1].setName("Bean Stew");
  }

  std::unique_ptr<MenuIterator> createIterator() override {
    return std::make_unique<WrongPassIterator>(dishes_, wrong_);
  }
  std::string_view className() const override { return "WrongPassMenu"; }

 private:
  class WrongPassIterator : public MenuIterator {
   public:
    WrongPassIterator(std::array<MenuItem, 2>& dishes, Wrong wrong)
        : dishes_(dishes), wrong_(wrong) {}
    bool hasNext() override {
      return wrong_ != Wrong::HandsOutTwice || handedOut_ < 2 * dishes_.size();
    }
    MenuItem* next() override {
      switch (wrong_) {
        case Wrong::HandsOutTwice:
          return &dishes_.at(handedOut_++ / 2);
        case Wrong::NeverEnds:
          return &dishes_.at(handedOut_++ % dishes_.size());
        case Wrong::ThrowsPastTheEnd:
          return &dishes_.at(handedOut_++);
        case Wrong::NullAfterTrue:
          break;
      }
      return handedOut_ < dishes_.size() ? &dishes_.at(handedOut_++) : nullptr;
    }

   private:
    std::array<MenuItem, 2>& dishes_;
    Wrong wrong_;
    std::size_t handedOut_ = 0;
  };

  std::array<MenuItem, 2> dishes_;
  Wrong wrong_;
};

#endif  // TESTS_WEB_WRONG_PASS_MENU_H
