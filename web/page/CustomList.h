#ifndef WEB_PAGE_CUSTOM_LIST_H
#define WEB_PAGE_CUSTOM_LIST_H

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "web/kinds/KindTable.h"
#include "web/record/RunRecord.h"

// A list of the learner's own for the Waiter: any of the demo's components, a plain Menu (which
// makes no iterator) and MenuGroups titled by the learner that hold any of these and each other,
// in any order, the same kind more than once. The page builds it a part at a time.

// One part of the list: its kind (one of listPartKinds()), and for a group its title and children.
struct ListPart {
  std::string kind;
  std::string title;
  std::vector<ListPart> children;
};

// The most parts a list holds, groups included, and the deepest a part may lie: 1 in the list
// itself, 2 in a group of the list, and so on.
inline constexpr std::size_t kMostListParts = 24;
inline constexpr std::size_t kMostListDepth = 6;

inline constexpr std::string_view kPlainMenu = "menu";
inline constexpr std::string_view kGroup = "group";

// A kind of part the builder offers: its name, and the line its component gives in an outline.
struct ListPartKind {
  std::string name;
  std::string describe;
};

// The demo's components, by the names of their kinds, in the demo's order; then kPlainMenu and
// kGroup.
const std::vector<ListPartKind>& listPartKinds();

// The name a component's kind goes by in the list and its address: its row's in the table of kinds,
// or, for a kind with no row, the name of its class, which no row's name is spelled like.
template <typename Component>
std::string partKindOf(Component& component) {
  const std::string_view row = kindOf(component).row->name;
  return std::string(row.empty() ? component.className() : row);
}

// A part as the builder shows it: its place (counting from 1, each part before those it holds),
// how deep it lies, its kind, and its line in the outline ("CafeMenu: 6 dishes", "Lunch
// (MenuGroup)").
struct ListRow {
  std::size_t place;
  std::size_t depth;
  std::string kind;
  std::string describe;
};
std::vector<ListRow> listRows(const std::vector<ListPart>& list);

// Adds a part of kind (titled title, for a group) last in the group at place into, or last in the
// list itself when into is 0. On a kind it does not know, a title the rule for text refuses
// (web/page/DishRules.h), a place that holds no group, or a limit reached, it returns false with
// why and leaves the list as it was.
bool addListPart(std::vector<ListPart>& list, std::size_t into, std::string_view kind,
                 std::string_view title, std::string& why);

// Removes the part at place, with everything it holds; false with why when no part is there.
bool removeListPart(std::vector<ListPart>& list, std::size_t place, std::string& why);

// Moves the part at place, with all it holds, to the end of the group at place into (0: the list
// itself). Into a group it holds, or into itself, the move is refused by MenuGroup::add, given the
// real groups, in its own words; on no part or no group there, or a depth past the limit, it
// returns false with why and leaves the list as it was.
bool moveListPart(std::vector<ListPart>& list, std::size_t place, std::size_t into,
                  std::string& why);

// What the Waiter writes, standard output included, for a list of one plain Menu: the line its
// createIterator() writes, then the header it writes for every component, and no dish.
std::string plainMenuListing();

// The run of a list: the Waiter lists it by the demo's own writeDemo, each component made as the
// demo makes its own and watched, and each group holding what its parts made.
RunScript scriptOf(const std::vector<ListPart>& list);

#endif  // WEB_PAGE_CUSTOM_LIST_H
