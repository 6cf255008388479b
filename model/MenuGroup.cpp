#include "model/MenuGroup.h"

#include <stdexcept>
#include <utility>

MenuGroup::MenuGroup(std::string title) : title_(std::move(title)) {}

MenuGroup::~MenuGroup() {
  // Takes the tree apart one group at a time: letting each group destroy its own children would
  // recurse once per level. A chain of groups is taken apart without allocating.
  std::vector<std::unique_ptr<Menu>> pending = std::move(children_);
  while (!pending.empty()) {
    const std::unique_ptr<Menu> child = std::move(pending.back());
    pending.pop_back();
    auto* group = dynamic_cast<MenuGroup*>(child.get());
    if (group == nullptr) {
      continue;
    }
    if (pending.empty()) {
      pending.swap(group->children_);
    } else {
      for (std::unique_ptr<Menu>& grandchild : group->children_) {
        pending.push_back(std::move(grandchild));
      }
      group->children_.clear();
    }
  }
}

void MenuGroup::add(std::unique_ptr<Menu> child) {
  if (!child) {
    throw std::invalid_argument("MenuGroup \"" + title_ + "\" was given a null child");
  }
  children_.push_back(std::move(child));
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

std::unique_ptr<MenuIterator> MenuGroup::createIterator() { return createGroupIterator(); }

std::unique_ptr<MenuGroupIterator> MenuGroup::createGroupIterator() {
  return std::make_unique<MenuGroupIterator>(*this);
}

std::string_view MenuGroup::className() const { return "MenuGroup"; }

std::string MenuGroup::describe() const { return title_ + " (MenuGroup)"; }

bool MenuGroupIterator::reachDish() {
  while (!current_ || !current_->hasNext()) {
    Frame& top = stack_.back();
    if (top.nextChild == top.group->childCount()) {
      if (stack_.size() == 1) {
        return false;
      }
      // The spent iterator of the last child walked stays until another child is taken, so at the
      // end of the pass it still hands out what that child adds later.
      stack_.pop_back();
      ++steps_;
      continue;
    }
    Menu& child = top.group->child(top.nextChild++);
    ++steps_;
    if (child.childCount() > 0) {
      // A group is walked by this iterator's own stack, not by an iterator of its own.
      current_.reset();
      stack_.push_back(Frame{&child, 0});
    } else {
      current_ = child.createIterator();
    }
  }
  return true;
}

bool MenuGroupIterator::hasNext() { return reachDish(); }

MenuItem* MenuGroupIterator::next() { return reachDish() ? current_->next() : nullptr; }
