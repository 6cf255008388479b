/*
 * Follows a walk over a tree of menus step by step: the order, depth and flags that take()
 * reports, the frames and the step count along the way, and what becomes of children added while
 * the walk is under way or after its end. Most tests drive a TreeWalk over the one tree the
 * fixture builds, asking upcoming() before each take().
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/MenuGroup.h"
#include "model/MenuItem.h"
#include "model/TreeWalk.h"
#include "tests/TestSupport.h"

namespace {

using testing::ElementsAre;
using testing::FieldsAre;

std::unique_ptr<MenuItem> dish(const char* name) {
  return std::make_unique<MenuItem>(makeItem(name));
}

// What one take() reported, with the component as its outline line.
struct Taken {
  std::string line;
  std::size_t depth;
  bool lastChild;
  // True when the walk has gone inside the component, so that its children come next; false for a
  // dish and for an empty group.
  bool inside;

  bool operator==(const Taken& other) const {
    return line == other.line && depth == other.depth && lastChild == other.lastChild &&
           inside == other.inside;
  }
  friend void PrintTo(const Taken& t, std::ostream* os) {
    *os << '{' << t.line << ", depth " << t.depth << (t.lastChild ? ", last" : "")
        << (t.inside ? ", inside" : "") << '}';
  }
};

// Asks upcoming() before each take(), since it is upcoming() that leaves finished groups and tells
// by null that nothing is left. The walk comes in by reference, so a test can look at its frames
// afterwards or go on with it.
std::vector<Taken> walkToTheEnd(TreeWalk& walk) {
  std::vector<Taken> taken;
  while (walk.upcoming() != nullptr) {
    const TreeWalk::Step step = walk.take();
    taken.push_back({step.component->describe(), step.depth, step.lastChild, step.inside});
  }
  return taken;
}

// root: a, outer (b, inner (c), empty), d
class WalkOfATree : public testing::Test {
 protected:
  // Builds the tree from the inside out. Each raw pointer is read before std::move hands the group
  // to its parent and leaves the unique_ptr empty.
  WalkOfATree() {
    auto innerOwned = std::make_unique<MenuGroup>("inner");
    inner = innerOwned.get();
    inner->add(dish("c"));
    auto outerOwned = std::make_unique<MenuGroup>("outer");
    outer = outerOwned.get();
    outer->add(dish("b"));
    outer->add(std::move(innerOwned));
    outer->add(std::make_unique<MenuGroup>("empty"));
    root.add(dish("a"));
    root.add(std::move(outerOwned));
    root.add(dish("d"));
  }

  MenuGroup root{"root"};
  MenuGroup* outer;
  MenuGroup* inner;
};

TEST_F(WalkOfATree, ComesToEveryComponentBeforeTheOnesItHolds) {
  TreeWalk walk(root);
  EXPECT_THAT(
      walkToTheEnd(walk),
      ElementsAre(Taken{"MenuItem: a", 1, false, false}, Taken{"outer (MenuGroup)", 1, false, true},
                  Taken{"MenuItem: b", 2, false, false}, Taken{"inner (MenuGroup)", 2, false, true},
                  Taken{"MenuItem: c", 3, true, false},
                  // A group that holds nothing is not gone inside.
                  Taken{"empty (MenuGroup)", 2, true, false},
                  Taken{"MenuItem: d", 1, true, false}));
}

TEST_F(WalkOfATree, UpcomingDoesNotMoveTheWalk) {
  TreeWalk walk(root);
  Menu* const first = walk.upcoming();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(walk.upcoming(), first);
  EXPECT_EQ(walk.take().component, first);
  EXPECT_EQ(walk.upcoming(), &root.child(1));
}

TEST_F(WalkOfATree, FramesAreTheComponentsItIsInsideEachWithItsNextChild) {
  TreeWalk walk(root);
  // A frame pairs a component with the index of its child to take next, so the root stands there
  // at 0 before anything is taken.
  EXPECT_THAT(walk.frames(), ElementsAre(FieldsAre(&root, 0U)));
  for (int taken = 0; taken < 4; ++taken) {  // a, outer, b, inner
    ASSERT_NE(walk.upcoming(), nullptr);
    walk.take();
  }
  // Of the root a and outer are taken, of outer b and inner, and of inner nothing yet, which gives
  // 2, 2 and 0.
  EXPECT_THAT(walk.frames(),
              ElementsAre(FieldsAre(&root, 2U), FieldsAre(outer, 2U), FieldsAre(inner, 0U)));
  ASSERT_NE(walk.upcoming(), nullptr);
  walk.take();  // c
  ASSERT_NE(walk.upcoming(), nullptr) << "the empty group is still to come";
  EXPECT_THAT(walk.frames(), ElementsAre(FieldsAre(&root, 2U), FieldsAre(outer, 2U)))
      << "upcoming() leaves the group whose children are all taken";
}

TEST_F(WalkOfATree, CountsAStepForEachComponentTakenAndEachLeft) {
  TreeWalk walk(root);
  EXPECT_EQ(walk.stepsTaken(), 0U);
  // The group called empty counts as taken but adds no step for leaving, as the walk does not go
  // inside it.
  walkToTheEnd(walk);
  // Seven components taken; inner and outer left; the root is never left.
  EXPECT_EQ(walk.stepsTaken(), 9U);
  EXPECT_EQ(walk.upcoming(), nullptr);
  EXPECT_EQ(walk.stepsTaken(), 9U) << "asking again at the end is no step";
}

TEST_F(WalkOfATree, ComesToAChildAddedToTheRootAfterTheEndButNotToOneLeftBehind) {
  TreeWalk walk(root);
  walkToTheEnd(walk);
  // The walk has already left inner, so the dish added there is behind it. The root's frame is
  // still open at index 3, where the new dish lands, and taking it moves the index to 4.
  inner->add(dish("late inside"));
  root.add(dish("late at the top"));
  EXPECT_THAT(walkToTheEnd(walk), ElementsAre(Taken{"MenuItem: late at the top", 1, true, false}));
  EXPECT_THAT(walk.frames(), ElementsAre(FieldsAre(&root, 4U)));
}

TEST_F(WalkOfATree, ComesToAChildAddedToAComponentItIsInside) {
  TreeWalk walk(root);
  for (int taken = 0; taken < 3; ++taken) {  // a, outer, b
    ASSERT_NE(walk.upcoming(), nullptr);
    walk.take();
  }
  // The walk is inside outer with b taken, so the new dish joins behind inner and empty. Still to
  // come are inner, c, empty, late and d.
  outer->add(dish("late"));
  const std::vector<Taken> rest = walkToTheEnd(walk);
  ASSERT_EQ(rest.size(), 5U);
  EXPECT_EQ(rest.at(2), (Taken{"empty (MenuGroup)", 2, false, false}))
      << "the empty group is no longer the last child";
  EXPECT_EQ(rest.at(3), (Taken{"MenuItem: late", 2, true, false}));
}

TEST(TreeWalk, AComponentWithoutChildrenHasNothingToComeTo) {
  MenuItem lone = makeItem("Soup");
  TreeWalk walk(lone);
  EXPECT_EQ(walk.upcoming(), nullptr);
  // The component the walk starts from has its frame even when it holds nothing.
  EXPECT_THAT(walk.frames(), ElementsAre(FieldsAre(&lone, 0U)));
}

}  // namespace
