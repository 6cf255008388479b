#ifndef TESTS_WEB_FIXTURE_MENU_H
#define TESTS_WEB_FIXTURE_MENU_H

#include <array>
#include <cstddef>
#include <memory>
#include <string_view>

#include "model/Menu.h"
#include "model/MenuItem.h"
#include "model/MenuIterator.h"
#include "web/record/RunRecord.h"

// A kind of menu the page has no row for: two courses in a plain array, walked by an iterator
// that counts one step a call. The tests list it after the demo's components (withFixtureMenu,
// below), natively and in a page of their own in the browser.
class TastingMenu : public Menu {
 public:
  static constexpr double kSorbetPrice = 2.5;

  TastingMenu() {
    courses_[0].setName("Amuse-bouche");
    courses_[0].setDescription("A spoon of chilled pea soup");
    courses_[1].setName("Sorbet");
    courses_[1].setDescription("Lemon and thyme");
    courses_[1].setVegetarian(true);
    courses_[1].setPrice(kSorbetPrice);
  }

  std::unique_ptr<MenuIterator> createIterator() override {
    return std::make_unique<CourseIterator>(courses_);
  }
  std::string_view className() const override { return "TastingMenu"; }

 private:
  class CourseIterator : public MenuIterator {
   public:
    explicit CourseIterator(std::array<MenuItem, 2>& courses) : courses_(courses) {}
    bool hasNext() override {
      ++steps_;
      return next_ < courses_.size();
    }
    MenuItem* next() override {
      ++steps_;
      return next_ < courses_.size() ? &courses_.at(next_++) : nullptr;
    }
    std::size_t stepsTaken() const override { return steps_; }

   private:
    std::array<MenuItem, 2>& courses_;
    std::size_t next_ = 0;
    std::size_t steps_ = 0;
  };

  std::array<MenuItem, 2> courses_;
};

// The run of the demo's components with a TastingMenu after them, listed by writeDemo.
RunScript withFixtureMenu();

#endif  // TESTS_WEB_FIXTURE_MENU_H
