#ifndef MODEL_MENU_GROUP_H
#define MODEL_MENU_GROUP_H

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/Menu.h"
#include "model/MenuIterator.h"

class MenuGroupIterator;

// A MenuGroup is the composite: a component whose children are components, kept in the order they
// were added. A child can be anything that is a Menu: a whole menu, a lone dish, another group. The
// group's iterator hands out every dish of every child, depth first, in one pass, so whoever lists
// a group lists the whole tree beneath it without knowing its shape. The group owns its children.
//
// Any depth works. The iterator keeps its own stack of the groups it is inside, and the destructor
// takes the tree apart one group at a time, so depth costs heap memory, never call stack.
class MenuGroup : public Menu, private StaysInPlace {
 public:
  // The title is for display only; any text will do.
  explicit MenuGroup(std::string title);
  ~MenuGroup() override;

  // Appends child as the last child and takes ownership of it. A null child throws
  // std::invalid_argument and leaves the group as it was.
  void add(std::unique_ptr<Menu> child);

  const std::string& getTitle() const { return title_; }
  [[nodiscard]] std::size_t childCount() const override { return children_.size(); }

  // The child at index, in the order added. Throws std::out_of_range unless index < childCount().
  [[nodiscard]] const Menu& child(std::size_t index) const;
  [[nodiscard]] Menu& child(std::size_t index) override;

  // "MenuGroup", and the title followed by " (MenuGroup)".
  [[nodiscard]] std::string_view className() const override;
  [[nodiscard]] std::string describe() const override;

  // A new iterator over the dishes of all children, depth first, owned by the caller. Each child
  // other than a group is walked through its own iterator; a child whose createIterator() returns
  // null gives no dish. During a pass, a dish added to the child being walked (or, once the pass
  // has reached its end, to the last child walked) follows that child's own rule; a dish added to
  // a child already left behind is not handed out. A child added to a group is walked by the pass
  // unless the pass has already left that group; it never leaves the outermost one.
  [[nodiscard]] std::unique_ptr<MenuIterator> createIterator() override;

  // The same iterator with its own type, for a caller that watches its frames.
  [[nodiscard]] std::unique_ptr<MenuGroupIterator> createGroupIterator();

 private:
  void checkChildIndex(std::size_t index) const;

  std::string title_;
  std::vector<std::unique_ptr<Menu>> children_;
};

// Walks a tree of MenuGroups depth first: a stack of frames, one per group it is inside, and the
// iterator of the child it is walking, which it owns. A child that holds children of its own is
// walked through them, by this stack; any other child through its own iterator.
class MenuGroupIterator : public MenuIterator {
 public:
  // A group the walk is inside, and the index of its next child to take.
  struct Frame {
    Menu* group;
    std::size_t nextChild;
  };

  explicit MenuGroupIterator(MenuGroup& group) : stack_{Frame{&group, 0}} {}

  // True while a dish remains in the child being walked or in a child still to come.
  bool hasNext() override;

  // The next dish, depth first, and moves on; past the end, null, staying put.
  MenuItem* next() override;

  // One step for each child taken and each group left; the children's own steps are theirs.
  [[nodiscard]] std::size_t stepsTaken() const override { return steps_; }

  // The groups the walk is inside, outermost first.
  const std::vector<Frame>& frames() const { return stack_; }

 private:
  // Moves to the first child iterator, from the current one on, that has a dish to hand out. False
  // at the end of the outermost group.
  bool reachDish();

  std::vector<Frame> stack_;
  std::unique_ptr<MenuIterator> current_;
  std::size_t steps_ = 0;
};

#endif  // MODEL_MENU_GROUP_H
