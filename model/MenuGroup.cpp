#include "model/MenuGroup.h"

#include <stdexcept>
#include <utility>

MenuGroup::MenuGroup(std::string title) : title_(std::move(title)) {}

MenuGroup::~MenuGroup() {
  // Takes the tree apart one level at a time: letting each group destroy its own children would
  // recurse once per level. A chain of groups is taken apart without allocating.
  std::vector<std::unique_ptr<Menu>> pending = releaseChildren();
  while (!pending.empty()) {
    const std::unique_ptr<Menu> child = std::move(pending.back());
    pending.pop_back();
    std::vector<std::unique_ptr<Menu>> grandchildren = child->releaseChildren();
    if (pending.empty()) {
      pending.swap(grandchildren);
    } else {
      for (std::unique_ptr<Menu>& grandchild : grandchildren) {
        pending.push_back(std::move(grandchild));
      }
    }
  }
}

std::vector<std::unique_ptr<Menu>> MenuGroup::releaseChildren() {
  std::vector<std::unique_ptr<Menu>> released;
  released.swap(children_);
  return released;
}

void MenuGroup::checkCanHold(const Menu* child) const {
  if (child == nullptr) {
    throw std::invalid_argument("MenuGroup \"" + title_ + "\" was given a null child");
  }
  if (child == this) {
    throw std::invalid_argument("MenuGroup \"" + title_ + "\" cannot hold itself");
  }
  for (const MenuGroup* above = parent_; above != nullptr; above = above->parent_) {
    if (child == above) {
      throw std::invalid_argument("MenuGroup \"" + title_ + "\" cannot hold \"" + above->title_ +
                                  "\", a group it is inside");
    }
  }
}

void MenuGroup::adopt(std::unique_ptr<Menu> child) {
  children_.push_back(std::move(child));
  children_.back()->heldBy(*this);
}

void MenuGroup::checkChildIndex(std::size_t index) const {
  if (index >= children_.size()) {
    throw std::out_of_range("MenuGroup \"" + title_ + "\" has no child " + std::to_string(index) +
                            " (it has " + std::to_string(children_.size()) + ")");
  }
}

const Menu& MenuGroup::child(std::size_t index) const {
  checkChildIndex(index);
  return *children_[index];
}

Menu& MenuGroup::child(std::size_t index) {
  checkChildIndex(index);
  return *children_[index];
}

std::unique_ptr<MenuIterator> MenuGroup::createIterator() {
  return std::make_unique<MenuGroupIterator>(*this);
}

std::string_view MenuGroup::className() const { return "MenuGroup"; }

std::string MenuGroup::describe() const { return title_ + " (MenuGroup)"; }

bool MenuGroupIterator::reachDish() {
  while (!current_ || !current_->hasNext()) {
    Menu* const child = walk_.upcoming();
    if (child == nullptr) {
      return false;
    }
    // A child that holds children is walked by the walk itself; any other by its own iterator,
    // made before the walk moves past the child, so a child whose iterator fails is not skipped.
    std::unique_ptr<MenuIterator> iterator =
        child->childCount() > 0 ? nullptr : child->createIterator();
    walk_.take();
    current_ = std::move(iterator);
  }
  return true;
}

bool MenuGroupIterator::hasNext() { return reachDish(); }

MenuItem* MenuGroupIterator::next() { return reachDish() ? current_->next() : nullptr; }
