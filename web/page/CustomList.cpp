#include "web/page/CustomList.h"

#include <algorithm>
#include <map>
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

// A group's line is made from the part's own title, since the line stored for its kind bears no
// title; the other kinds have one fixed line each.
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

// The part as real groups: MenuGroups titled as the list's, the parts that are no group standing
// as plain Menus, since only the groups take part in what MenuGroup::add checks. Each component
// made is noted in madeFor with the path to the part it stands for, when one is given.
std::unique_ptr<Menu> madePart(const ListPart& part, std::vector<std::size_t> path = {},
                               std::map<const Menu*, std::vector<std::size_t>>* madeFor = nullptr) {
  std::unique_ptr<Menu> made;
  if (part.kind != kGroup) {
    made = std::make_unique<Menu>();
  } else {
    auto group = std::make_unique<MenuGroup>(part.title);
    for (std::size_t index = 0; index < part.children.size(); ++index) {
      std::vector<std::size_t> childPath = path;
      childPath.push_back(index);
      group->add(madePart(part.children[index], std::move(childPath), madeFor));
    }
    made = std::move(group);
  }
  if (madeFor != nullptr) {
    (*madeFor)[made.get()] = std::move(path);
  }
  return made;
}

// A place of the list: the path to its part (its index in the list, then in each group down to
// it), and how deep it lies.
struct Place {
  std::vector<std::size_t> path;
  std::size_t depth;
};

// The list's places, counting from 1, numbered as a TreeWalk of the list made of real groups comes
// to them, so that the builder's places are the run's.
std::vector<Place> placesOf(const std::vector<ListPart>& list) {
  MenuGroup root("");
  std::map<const Menu*, std::vector<std::size_t>> madeFor;
  for (std::size_t index = 0; index < list.size(); ++index) {
    root.add(madePart(list[index], {index}, &madeFor));
  }
  std::vector<Place> places;
  TreeWalk walk(root);
  while (walk.upcoming() != nullptr) {
    const TreeWalk::Step step = walk.take();
    places.push_back({madeFor.at(step.component), step.depth});
  }
  return places;
}

// The parts that hold the part at path, and the part itself, in a list const or not.
template <typename List>
List& holderOf(List& list, const std::vector<std::size_t>& path) {
  List* holder = &list;
  for (std::size_t step = 0; step + 1 < path.size(); ++step) {
    holder = &(*holder)[path[step]].children;
  }
  return *holder;
}

template <typename List>
auto& partAt(List& list, const std::vector<std::size_t>& path) {
  return holderOf(list, path)[path.back()];
}

// The place numbered place (from 1); null when the list has none.
const Place* placeNumbered(const std::vector<Place>& places, std::size_t place) {
  return place >= 1 && place <= places.size() ? &places[place - 1] : nullptr;
}

// The demo's own component of that kind, made as the demo makes it, and watched.
std::unique_ptr<RecordingMenu> demoComponent(std::string_view kind, Watcher& watcher) {
  std::unique_ptr<RecordingMenu> found;
  // Every component is made, but only the first match is moved out; the others end with their
  // callback. The parameter is auto because kindOf picks its overload by the concrete type. An
  // unknown kind gives null.
  makeDemoComponents([&](auto component) {
    if (found == nullptr && partKindOf(*component) == kind) {
      found = watcher.watch(std::move(component));
    }
  });
  return found;
}

// Declared ahead because watchedPart and groupOf call each other.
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

// Asks MenuGroup::add itself, given the real groups, to put the part into the group that lies
// offset places after it (0 for the part itself), which it holds: the product refuses a group
// that holds the group it is added to (model/MenuGroup.h), and why is its words.
std::string productsRefusal(const ListPart& part, std::size_t offset) {
  std::unique_ptr<Menu> made = madePart(part);
  Menu* group = made.get();
  TreeWalk walk(*made);
  for (std::size_t step = 0; step < offset; ++step) {
    group = walk.take().component;
  }
  std::string why;
  try {
    dynamic_cast<MenuGroup&>(*group).add(std::move(made));
  } catch (const std::invalid_argument& refusal) {
    why = refusal.what();
  }
  return why;
}

}  // namespace

const std::vector<ListPartKind>& listPartKinds() {
  // Built once, on the first call, so callers may hold references and iterators into it.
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
  for (const Place& place : placesOf(list)) {
    const ListPart& part = partAt(list, place.path);
    rows.push_back({rows.size() + 1, place.depth, part.kind, describeOf(part)});
  }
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
  const std::vector<Place> places = placesOf(list);
  if (places.size() >= kMostListParts) {
    why = "The list holds " + std::to_string(kMostListParts) +
          " parts, groups included, which is as many as it may.";
    return false;
  }
  std::vector<ListPart>* holder = &list;
  if (into != 0) {
    const Place* group = placeNumbered(places, into);
    if (group == nullptr || partAt(list, group->path).kind != kGroup) {
      why = "There is no group at place " + std::to_string(into) + " to add to.";
      return false;
    }
    if (group->depth + 1 > kMostListDepth) {
      why = "A part may lie at most " + std::to_string(kMostListDepth) +
            " deep (the list itself is 1 deep), and in the group at place " + std::to_string(into) +
            " it would lie " + std::to_string(group->depth + 1) + " deep.";
      return false;
    }
    holder = &partAt(list, group->path).children;
  }
  holder->push_back({std::string(kind), kind == kGroup ? std::string(title) : std::string(), {}});
  return true;
}

bool removeListPart(std::vector<ListPart>& list, std::size_t place, std::string& why) {
  const std::vector<Place> places = placesOf(list);
  const Place* found = placeNumbered(places, place);
  if (found == nullptr) {
    why = "There is no part at place " + std::to_string(place) + ".";
    return false;
  }
  std::vector<ListPart>& holder = holderOf(list, found->path);
  holder.erase(holder.begin() + static_cast<std::ptrdiff_t>(found->path.back()));
  return true;
}

bool moveListPart(std::vector<ListPart>& list, std::size_t place, std::size_t into,
                  std::string& why) {
  const std::vector<Place> places = placesOf(list);
  const Place* from = placeNumbered(places, place);
  if (from == nullptr) {
    why = "There is no part at place " + std::to_string(place) + ".";
    return false;
  }
  // The places the part takes, itself and all it holds, which follow it deeper than it lies; and
  // how far below itself it reaches.
  std::size_t span = 1;
  std::size_t below = 0;
  while (place + span <= places.size() && places[place + span - 1].depth > from->depth) {
    below = std::max(below, places[place + span - 1].depth - from->depth);
    ++span;
  }
  std::size_t depth = 0;
  if (into != 0) {
    const Place* target = placeNumbered(places, into);
    if (target == nullptr || partAt(list, target->path).kind != kGroup) {
      why = "There is no group at place " + std::to_string(into) + " to move to.";
      return false;
    }
    if (into >= place && into < place + span) {
      why = productsRefusal(partAt(list, from->path), into - place);
      return false;
    }
    depth = target->depth;
  }
  const std::size_t deepest = depth + 1 + below;
  if (deepest > kMostListDepth) {
    why = "A part may lie at most " + std::to_string(kMostListDepth) +
          " deep (the list itself is 1 deep), and moved into the group at place " +
          std::to_string(into) + " what it holds would lie " + std::to_string(deepest) + " deep.";
    return false;
  }
  std::vector<ListPart>& holder = holderOf(list, from->path);
  ListPart taken = std::move(holder[from->path.back()]);
  holder.erase(holder.begin() + static_cast<std::ptrdiff_t>(from->path.back()));
  std::vector<ListPart>* destination = &list;
  if (into != 0) {
    // The places after the part taken out move up by all it held.
    destination =
        &partAt(list, placesOf(list).at((into > place ? into - span : into) - 1).path).children;
  }
  destination->push_back(std::move(taken));
  return true;
}

std::string plainMenuListing() {
  Menu plain;
  std::ostringstream out;
  // Declared after out, so it ends before the stream it writes to.
  const StandardOutputTo redirect(out);
  Waiter({&plain}).printMenu(out);
  return out.str();
}

// Keeps the demo's component script and replaces only how its components are made. The list should
// have passed checkList, since an unknown kind would put a null among the components.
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
