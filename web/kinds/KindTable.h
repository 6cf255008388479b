#ifndef WEB_KINDS_KIND_TABLE_H
#define WEB_KINDS_KIND_TABLE_H

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "menus/MenuKinds.h"
#include "model/Menu.h"
#include "model/MenuGroup.h"
#include "model/MenuItem.h"
#include "model/TreeWalk.h"
#include "web/kinds/Readers.h"

// Everything the page knows of a kind of component is its row: its names, how its storage is drawn,
// its bound, whether the form adds to it and the words for what an add did; with its readers and
// its add, it lives in the kind's own file (web/kinds/NAME.cpp). A kind with no row is still
// listed, called and recorded; the page draws it as a plain list of the dishes its iterator handed
// out.

struct KindRow {
  // The page's and the address's name of the kind ("pancakehouse"), and the form's ("Pancake
  // house").
  std::string_view name;
  std::string_view label;
  // The class of its iterator, as the page's roles name it; empty for a kind with no row.
  std::string_view iterator;
  // How the page draws it: "chain" (nodes from a head), "places" (a fixed array), "dish",
  // "outline" (a tree's rows) or "list" (the dishes handed out, for a kind with no row).
  std::string_view shape;
  // The places of a bounded storage; 0 when it has no bound.
  std::size_t capacity;
  // The colour of its line in the chart of costs, as CSS writes it.
  std::string_view colour;
  // An add, as "CLASS::addItem VERB "NAME" WHERE N." ("appended", "as node"), and a full storage,
  // as "all CAPACITY places FULL." ("are in use"); empty for a kind the form cannot add to.
  std::string_view addVerb;
  std::string_view addedWhere;
  std::string_view fullWords;
  // What the caption under the chart of costs says of this kind's line; empty when nothing.
  std::string_view chartNote{};
  // Whether the form's choice of menus starts on this kind; one row does.
  bool formDefault = false;
  // What a read that marks no cell reads, as "it reads WORDS" ("the count"); empty when its
  // readers never make one.
  std::string_view noCellRead{};

  // Whether the form adds dishes to this kind: it has words for an add.
  [[nodiscard]] bool takesDishes() const { return !addVerb.empty(); }
};

// The rows: each kind of menu the page draws, in the order of menus/MenuKinds.h, then the lone
// dish's and the tree's; a kind with no row has the row kUnknownKind.
const std::vector<const KindRow*>& kindRows();
inline constexpr KindRow kUnknownKind{"", "", "", "list", 0, "#5d6775", "", "", ""};

// How a storage that chooses where a dish goes chose, as the page shows it: the cells it tried, in
// order; why the dish landed where it did, as the end of a sentence that begins with the add
// ("DinerMenu::addItem put "Soup" in place 3: "); how it went, a line a step; and a table of how it
// worked that out, with notes under it. The page draws these by their shape alone.
struct AddDetail {
  std::vector<std::size_t> tried;
  std::string why;
  std::vector<std::string> steps;
  std::string caption;
  std::vector<std::string> columns;
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> notes;
};

// What adding a dish did: whether the storage took it, the cell it went to (none when it did not
// take it), whether it went in between the cells (those from it on move one along) or into a cell
// of its own, and, for a storage that chooses the cell, how it chose.
struct AddOutcome {
  bool accepted = false;
  std::optional<std::size_t> cell;
  bool inserted = false;
  std::optional<AddDetail> detail;
};

// A component's kind as the page uses it: its row, the readers of its storage (null for a kind
// with no row), and how the form adds a dish to it (empty when it cannot).
struct Kind {
  const KindRow* row = &kUnknownKind;
  std::unique_ptr<Readers> readers;
  std::function<AddOutcome(const MenuItem&)> add;
};

// The kind of a component, chosen by its type, from the kind's own file; the component must outlive
// what is returned. A kind the page draws is its file and its line here.
Kind kindOf(PancakehouseMenu& menu);
Kind kindOf(CafeMenu& menu);
Kind kindOf(DinerMenu& menu);
Kind kindOf(MenuItem& dish);
Kind kindOf(MenuGroup& group);
inline Kind kindOf(Menu& /*component*/) { return {}; }

// The row named name; null when none is.
const KindRow* kindNamed(std::string_view name);

#endif  // WEB_KINDS_KIND_TABLE_H
