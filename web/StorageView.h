#ifndef WEB_STORAGE_VIEW_H
#define WEB_STORAGE_VIEW_H

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "menus/CafeMenu.h"
#include "menus/DinerMenu.h"
#include "menus/PancakehouseMenu.h"
#include "model/Menu.h"
#include "model/MenuItem.h"
#include "web/CallRecorder.h"

// A read-only view of one kind of component's storage, so that the page can draw it: its cells as
// they stand, the cell that holds a dish, and the cells a recorded call read. A component of a kind
// with no view of its own is still listed, called and recorded; it is only not drawn.

// One node, place or row of a storage.
struct StorageCell {
  std::string name;
  std::string description;
  bool occupied = false;
};

class StorageView {
 public:
  virtual ~StorageView();

  // How the page draws it: "chain" (nodes from a head), "places" (a fixed array), "dish".
  [[nodiscard]] virtual std::string_view shape() const = 0;

  // The name the page marks its drawing with: "pancakehouse", "cafe", "diner", "dish".
  [[nodiscard]] virtual std::string_view kind() const = 0;

  [[nodiscard]] virtual std::vector<StorageCell> cells() const = 0;

  // The cell that holds item; empty when this storage does not hold it.
  [[nodiscard]] virtual std::optional<std::size_t> cellOf(const MenuItem* item) const = 0;

  // The cells that call read, told by the steps its iterator counted and the cell its pass
  // handed out last (empty at the start of a pass).
  [[nodiscard]] virtual std::vector<std::size_t> cellsRead(
      const RecordedStep& call, std::optional<std::size_t> lastHandedOut) const = 0;

  // Whether that call read the storage's count (the cafe's) rather than a cell.
  [[nodiscard]] virtual bool readsCount(const RecordedStep& call) const;

 protected:
  StorageView() = default;
  StorageView(const StorageView&) = default;
  StorageView& operator=(const StorageView&) = default;
  StorageView(StorageView&&) = default;
  StorageView& operator=(StorageView&&) = default;
};

// The view of each kind the page draws; any other component gets none.
std::unique_ptr<StorageView> viewOf(const PancakehouseMenu& menu);
std::unique_ptr<StorageView> viewOf(const CafeMenu& menu);
std::unique_ptr<StorageView> viewOf(const DinerMenu& menu);
std::unique_ptr<StorageView> viewOf(const MenuItem& dish);
inline std::unique_ptr<StorageView> viewOf(const Menu& /*component*/) { return nullptr; }

#endif  // WEB_STORAGE_VIEW_H
