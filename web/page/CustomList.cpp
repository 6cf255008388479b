#include "web/page/CustomList.h"

#include <algorithm>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "app/DemoMenus.h"
#include "app/Waiter.h"
#include "model/MenuGroup.h"
#include "model/TreeWalk.h"
#include "web/page/DishRules.h"
#include "web/record/DemoScripts.h"
#include "web/record/StandardOutputTo.h"

namespace {

bool isKind(std::string_view kind) {
  return std::any_of(listPartKinds().begin(), listPartKinds().end(),
                     [kind](const ListPartKind& known) { return known.name == kind; });
}

std::string describeOf(const ListPart& part) {
  if (part.kind == kGroup) {
    return MenuGroup(part.title).describe();
  }
  for (const ListPartKind& known : listPartKinds()) {
    if (known.name == part.kind) {
      return known.describe;
    }
  }
  return {};
}

void rowsOf(const std::vector<ListPart>& parts, std::size_t depth, std::vector<ListRow>& rows) {
  for (const ListPart& part : parts) {
    rows.push_back({rows.size() + 1, depth, part.kind, describeOf(part)});
    rowsOf(part.children, depth + 1, rows);
  }
}

// Where a part lies: the parts that hold it, its index among them, and how deep it lies; holder
// is null when no part is there.
struct Location {
  std::vector<ListPart>* holder = nullptr;
  std::size_t index = 0;
  std::size_t depth = 0;
};

// The part at place, counting in the order of listRows down to it; place 0 is none, as counting
// down from it never comes to a part.
Location locate(std::vector<ListPart>& parts, std::size_t& place, std::size_t depth) {
  for (std::size_t index = 0; index < parts.size(); ++index) {
    if (--place == 0) {
      return {&parts, index, depth};
    }
    const Location inside = locate(parts[index].children, place, depth + 1);
    if (inside.holder != nullptr) {
      return inside;
    }
  }
  return {};
}

// The demo's own component of that kind, made as the demo makes it, and watched.
std::unique_ptr<RecordingMenu> demoComponent(std::string_view kind, Watcher& watcher) {
  std::unique_ptr<RecordingMenu> found;
  makeDemoComponents([&](auto component) {
    if (found == nullptr && partKindOf(*component) == kind) {
      found = watcher.watch(std::move(component));
    }
  });
  return found;
}

std::unique_ptr<MenuGroup> groupOf(const ListPart& part, Watcher& watcher);

// Every component but a group inside a group is watched: the frames of the groups inside are read
// through the iterator of the outermost, which walks them.
std::unique_ptr<RecordingMenu> watchedPart(const ListPart& part, Watcher& watcher) {
  if (part.kind == kGroup) {
    return watcher.watch(groupOf(part, watcher));
  }
  if (part.kind == kPlainMenu) {
    return watcher.watch(std::make_unique<Menu>());
  }
  return demoComponent(part.kind, watcher);
}

std::unique_ptr<MenuGroup> groupOf(const ListPart& part, Watcher& watcher) {
  auto group = std::make_unique<MenuGroup>(part.title);
  for (const ListPart& child : part.children) {
    if (child.kind == kGroup) {
      group->add(groupOf(child, watcher));
    } else {
      group->add(watchedPart(child, watcher));
    }
  }
  return group;
}

// The part as real groups: MenuGroups titled as the list's, the parts that are no group standing
// as plain Menus, since only the groups take part in what MenuGroup::add checks.
std::unique_ptr<Menu> madePart(const ListPart& part) {
  if (part.kind != kGroup) {
    return std::make_unique<Menu>();
  }
  auto group = std::make_unique<MenuGroup>(part.title);
  for (const ListPart& child : part.children) {
    group->add(madePart(child));
  }
  return group;
}

// The places a part takes in the list, itself and all it holds, and how many deep it reaches
// below itself.
std::size_t spanOf(const ListPart& part) {
  std::size_t span = 1;
  for (const ListPart& child : part.children) {
    span += spanOf(child);
  }
  return span;
}

std::size_t heightOf(const ListPart& part) {
  std::size_t below = 0;
  for (const ListPart& child : part.children) {
    below = std::max(below, heightOf(child) + 1);
  }
  return below;
}

// Asks MenuGroup::add itself, given the real groups, to put the part into the group that lies
// offset places after it (0 for the part itself), which it holds: the product refuses, and why
// is its words.
std::string productsRefusal(const ListPart& part, std::size_t offset) {
  std::unique_ptr<Menu> made = madePart(part);
  Menu* group = made.get();
  TreeWalk walk(*made);
  for (std::size_t step = 0; step < offset; ++step) {
    group = walk.take().component;
  }
  try {
    dynamic_cast<MenuGroup&>(*group).add(std::move(made));
  } catch (const std::invalid_argument& refusal) {
    return refusal.what();
  }
  // add() took a group into itself: the tree it made owns itself, and nothing may touch it.
  throw std::logic_error("MenuGroup::add took a group it is inside");
}

}  // namespace

const std::vector<ListPartKind>& listPartKinds() {
  static const std::vector<ListPartKind> kinds = [] {
    std::vector<ListPartKind> made;
    makeDemoComponents([&](auto component) {
      made.push_back({partKindOf(*component), component->describe()});
    });
    made.push_back({std::string(kPlainMenu), Menu().describe()});
    made.push_back({std::string(kGroup), "MenuGroup"});
    return made;
  }();
  return kinds;
}

std::vector<ListRow> listRows(const std::vector<ListPart>& list) {
  std::vector<ListRow> rows;
  rowsOf(list, 1, rows);
  return rows;
}

bool addListPart(std::vector<ListPart>& list, std::size_t into, std::string_view kind,
                 std::string_view title, std::string& why) {
  if (!isKind(kind)) {
    why = "There is no kind of part called \"" + std::string(kind) + "\".";
    return false;
  }
  if (kind == kGroup) {
    why = titleRefusal(title);
    if (!why.empty()) {
      return false;
    }
  }
  if (listRows(list).size() >= kMostListParts) {
    why = "The list holds " + std::to_string(kMostListParts) +
          " parts, groups included, which is as many as it may.";
    return false;
  }
  std::vector<ListPart>* holder = &list;
  if (into != 0) {
    std::size_t place = into;
    const Location found = locate(list, place, 1);
    ListPart* group = found.holder != nullptr ? &(*found.holder)[found.index] : nullptr;
    const std::size_t depth = found.depth;
    if (group == nullptr || group->kind != kGroup) {
      why = "There is no group at place " + std::to_string(into) + " to add to.";
      return false;
    }
    if (depth + 1 > kMostListDepth) {
      why = "A part may lie at most " + std::to_string(kMostListDepth) +
            " deep (the list itself is 1 deep), and in the group at place " + std::to_string(into) +
            " it would lie " + std::to_string(depth + 1) + " deep.";
      return false;
    }
    holder = &group->children;
  }
  holder->push_back({std::string(kind), kind == kGroup ? std::string(title) : std::string(), {}});
  return true;
}

bool removeListPart(std::vector<ListPart>& list, std::size_t place, std::string& why) {
  std::size_t left = place;
  const Location found = locate(list, left, 1);
  if (found.holder == nullptr) {
    why = "There is no part at place " + std::to_string(place) + ".";
    return false;
  }
  found.holder->erase(found.holder->begin() + static_cast<std::ptrdiff_t>(found.index));
  return true;
}

bool moveListPart(std::vector<ListPart>& list, std::size_t place, std::size_t into,
                  std::string& why) {
  std::size_t left = place;
  const Location from = locate(list, left, 1);
  if (from.holder == nullptr) {
    why = "There is no part at place " + std::to_string(place) + ".";
    return false;
  }
  ListPart& moved = (*from.holder)[from.index];
  const std::size_t span = spanOf(moved);
  std::size_t depth = 0;
  if (into != 0) {
    std::size_t left = into;
    const Location target = locate(list, left, 1);
    if (target.holder == nullptr || (*target.holder)[target.index].kind != kGroup) {
      why = "There is no group at place " + std::to_string(into) + " to move to.";
      return false;
    }
    if (into >= place && into < place + span) {
      why = productsRefusal(moved, into - place);
      return false;
    }
    depth = target.depth;
  }
  const std::size_t deepest = depth + 1 + heightOf(moved);
  if (deepest > kMostListDepth) {
    why = "A part may lie at most " + std::to_string(kMostListDepth) +
          " deep (the list itself is 1 deep), and moved into the group at place " +
          std::to_string(into) + " what it holds would lie " + std::to_string(deepest) + " deep.";
    return false;
  }
  ListPart taken = std::move(moved);
  from.holder->erase(from.holder->begin() + static_cast<std::ptrdiff_t>(from.index));
  std::vector<ListPart>* holder = &list;
  if (into != 0) {
    // The places after the part taken out move up by all it held.
    std::size_t left = into > place ? into - span : into;
    const Location target = locate(list, left, 1);
    holder = &(*target.holder)[target.index].children;
  }
  holder->push_back(std::move(taken));
  return true;
}

std::string plainMenuListing() {
  Menu plain;
  std::ostringstream out;
  const StandardOutputTo redirect(out);
  Waiter({&plain}).printMenu(out);
  return out.str();
}

RunScript scriptOf(const std::vector<ListPart>& list) {
  RunScript script = scriptOf(Layout::Components);
  // Shared, so that copying the script copies no list.
  script.make = [parts = std::make_shared<const std::vector<ListPart>>(list)](Watcher& watcher) {
    std::vector<std::unique_ptr<RecordingMenu>> components;
    components.reserve(parts->size());
    for (const ListPart& part : *parts) {
      components.push_back(watchedPart(part, watcher));
    }
    return components;
  };
  return script;
}
