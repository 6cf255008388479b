#ifndef MODEL_MENU_GROUP_H
#define MODEL_MENU_GROUP_H

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "model/Menu.h"
#include "model/MenuIterator.h"
#include "model/TreeWalk.h"

class MenuGroupIterator;

// A MenuGroup is the composite: a component whose children are components, kept in the order they
// were added. A child can be anything that is a Menu: a whole menu, a lone dish, another group. The
// group's iterator hands out every dish of every child, depth first, in one pass, so whoever lists
// a group lists the whole tree beneath it without knowing its shape. The group owns its children.
//
// Any depth works. The iterator walks with a TreeWalk, whose stack is on the heap, and the
// destructor takes the tree apart one level at a time, so depth costs heap memory, never call
// stack.
//
// Added during a pass: a dish is handed out as the child it goes into hands it out, while the pass
// is in that child or has yet to reach it, or has ended in it; not once the pass has left it. A
// child added to a group is reached in its turn unless the pass has left that group; the pass
// never leaves the outermost one.
//
// NOLINTNEXTLINE(cppcoreguidelines-special-member-functions): StaysInPlace deletes copy and move.
class MenuGroup : public Menu, private StaysInPlace {
 public:
  // The title is for display only; any text will do.
  explicit MenuGroup(std::string title);
  ~MenuGroup() override;

  // Appends child as the last child and takes it over, leaving the caller's pointer null.
  // REQUIRES: child is non-null, and neither this group nor a group that holds it; otherwise throws
  // std::invalid_argument naming this group, and the group and child stay as they were, the child
  // still the caller's. The check follows the links to the groups above: it costs the depth.
  template <typename Component>
  void add(std::unique_ptr<Component>&& child) {
    static_assert(std::is_base_of_v<Menu, Component>, "a group holds Menus");
    checkCanHold(child.get());
    adopt(std::move(child));
  }

  const std::string& getTitle() const { return title_; }
  [[nodiscard]] std::size_t childCount() const override { return children_.size(); }

  // The child at index, in the order added.
  // REQUIRES: index < childCount(); otherwise throws std::out_of_range naming the group.
  [[nodiscard]] const Menu& child(std::size_t index) const;
  [[nodiscard]] Menu& child(std::size_t index) override;

  [[nodiscard]] std::string_view className() const override;
  [[nodiscard]] std::string describe() const override;

  // A new iterator over the dishes of all children, depth first, owned by the caller. Each child
  // that holds no children is walked through its own iterator; a child whose createIterator()
  // returns null gives no dish.
  [[nodiscard]] std::unique_ptr<MenuIterator> createIterator() override;

 private:
  void checkChildIndex(std::size_t index) const;
  // Throws as add() says unless this group can hold child.
  void checkCanHold(const Menu* child) const;
  void adopt(std::unique_ptr<Menu> child);

  std::vector<std::unique_ptr<Menu>> releaseChildren() override;
  void heldBy(const MenuGroup& parent) override { parent_ = &parent; }

  std::string title_;
  std::vector<std::unique_ptr<Menu>> children_;
  // The group that holds this one; null at the top of a tree.
  const MenuGroup* parent_ = nullptr;
};

// Walks a tree of MenuGroups depth first: a TreeWalk over the tree, and the iterator of the child
// it is walking, which it owns. A child that holds children is walked through them, by the
// TreeWalk; any other child through its own iterator, and only once that iterator exists.
class MenuGroupIterator : public MenuIterator {
 public:
  using Frame = TreeWalk::Frame;

  explicit MenuGroupIterator(MenuGroup& group) : walk_(group) {}

  // True while a dish remains in the child being walked or in a child still to come.
  bool hasNext() override;

  // The next dish, depth first, and moves on; past the end, null, staying put.
  MenuItem* next() override;

  // One step for each child taken and each group left; the children's own steps are theirs.
  [[nodiscard]] std::size_t stepsTaken() const override { return walk_.stepsTaken(); }

  // The groups the walk is inside, outermost first.
  const std::vector<Frame>& frames() const { return walk_.frames(); }

 private:
  // Moves to the first child iterator, from the current one on, that has a dish to hand out. False
  // at the end of the outermost group. The spent iterator of the last child walked stays until
  // another child is taken, so at the end of the pass it still hands out what that child adds.
  bool reachDish();

  TreeWalk walk_;
  std::unique_ptr<MenuIterator> current_;
};

#endif  // MODEL_MENU_GROUP_H
