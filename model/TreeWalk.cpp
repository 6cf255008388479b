/*
 * Moves a pre-order walk over its stack of frames: upcoming() pops finished groups until one has a
 * child left, and take() steps past that child, pushing a frame when it holds children.
 */
#include "model/TreeWalk.h"

Menu* TreeWalk::upcoming() {
  while (stack_.back().nextChild == stack_.back().group->childCount()) {
    if (stack_.size() == 1) {
      return nullptr;
    }
    stack_.pop_back();
    ++steps_;
  }
  const Frame& top = stack_.back();
  return &top.group->child(top.nextChild);
}

TreeWalk::Step TreeWalk::take() {
  const std::size_t holder = stack_.size() - 1;
  Menu& component = stack_.back().group->child(stack_.back().nextChild);
  const bool inside = component.childCount() > 0;
  // Inside first: when the new frame finds no memory, the walk has not moved.
  if (inside) {
    stack_.push_back(Frame{&component, 0});
  }
  // Looked up again by index, since push_back may have moved the frames.
  Frame& from = stack_.at(holder);
  ++from.nextChild;
  ++steps_;
  return Step{&component, holder + 1, from.nextChild == from.group->childCount(), inside};
}
