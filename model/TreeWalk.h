#ifndef MODEL_TREE_WALK_H
#define MODEL_TREE_WALK_H

#include <cstddef>
#include <vector>

#include "model/Menu.h"

// A TreeWalk comes to every component below a root, in pre-order (each component, then the
// components it holds, in order), through Menu's childCount() and child() alone, so it walks any
// tree of any kinds of component. It keeps a stack of the components it is inside, so depth costs
// heap memory, one frame per level, never call stack. The tree's outline and a group's iterator are
// both this walk; the walk only points into the tree, which must outlive it.
//
// The walk sees the tree as it stands at each call: a child added to a component the walk is
// inside is come to in its turn, and one added to a component the walk has left is not. The walk
// never leaves the root, so a child added to the root is always come to.
class TreeWalk {
 public:
  // A component the walk is inside, and the index of its next child to take.
  struct Frame {
    Menu* group;
    std::size_t nextChild;
  };

  // What take() came to: the component, how deep it lies (1 for a child of the root), whether it
  // was the last child of its holder then, and whether the walk went inside it (it holds children).
  struct Step {
    Menu* component;
    std::size_t depth;
    bool lastChild;
    bool inside;
  };

  explicit TreeWalk(Menu& root) : stack_{Frame{&root, 0}} {}

  // The component the walk comes to next, without taking it; null once every child of the root is
  // taken. On the way it leaves each component, other than the root, whose children are all taken.
  Menu* upcoming();

  // Takes the component upcoming() returned, and goes inside it when it holds children.
  // REQUIRES: upcoming() returned non-null, and the tree has not changed since.
  Step take();

  // The components the walk is inside, the root first.
  const std::vector<Frame>& frames() const { return stack_; }

  // One step for each component taken and each component left.
  std::size_t stepsTaken() const { return steps_; }

 private:
  std::vector<Frame> stack_;
  std::size_t steps_ = 0;
};

#endif  // MODEL_TREE_WALK_H
