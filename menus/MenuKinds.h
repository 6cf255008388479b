#ifndef MENUS_MENU_KINDS_H
#define MENUS_MENU_KINDS_H

#include <cstddef>
#include <type_traits>

#include "menus/CafeMenu.h"
#include "menus/DinerMenu.h"
#include "menus/PancakehouseMenu.h"

// The kinds of menu of dishes, in one list. What is done to every kind (the tests' contract suite,
// the fuzzer, the benchmarks and the page's chart of what a pass costs) takes the kinds from here,
// so a new kind joins them all by its place in this list.
template <typename... Kinds>
struct KindList {};

using MenuKinds = KindList<PancakehouseMenu, CafeMenu, DinerMenu>;

// Calls visit once for each kind of the list, in order, with a null pointer to that kind: what
// visit is given is the kind's type.
template <typename... Kinds, typename Visit>
void forEachKind(KindList<Kinds...> /*kinds*/, Visit&& visit) {
  (visit(static_cast<Kinds*>(nullptr)), ...);
}

// Whether a kind has a fixed bound, kCapacity.
template <typename Kind, typename = void>
struct HasCapacity : std::false_type {};
template <typename Kind>
struct HasCapacity<Kind, std::void_t<decltype(Kind::kCapacity)>> : std::true_type {};

// The most dishes a kind holds, its kCapacity; 0 for a kind without one, which has no fixed bound.
template <typename Kind>
constexpr std::size_t capacityOf() {
  if constexpr (HasCapacity<Kind>::value) {
    return Kind::kCapacity;
  }
  return 0;
}

#endif  // MENUS_MENU_KINDS_H
