#ifndef MENUS_PANCAKEHOUSE_MENU_H
#define MENUS_PANCAKEHOUSE_MENU_H

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/Menu.h"
#include "model/MenuItem.h"
#include "model/MenuIterator.h"

class PancakehouseMenuIterator;

// The pancake house keeps its dishes in a singly linked list of copies, in the order they were
// added, with no limit but memory. There is no tail pointer and the iterator keeps only an index,
// so every append and every step of a pass walks the list from its head: listing n items takes
// time in proportion to n squared.
//
// Added during a pass: a dish is handed out. It goes at the end of the list, which the pass has not
// passed.
//
// NOLINTNEXTLINE(cppcoreguidelines-special-member-functions): StaysInPlace deletes copy and move.
class PancakehouseMenu : public Menu, private StaysInPlace {
 public:
  // The iterator that createIterator() makes.
  using Iterator = PancakehouseMenuIterator;

  PancakehouseMenu() = default;
  ~PancakehouseMenu() override;

  // Appends a copy of item at the end of the list. Always true: the list has no fixed size.
  [[nodiscard]] bool addItem(const MenuItem& item);

  // A new iterator over the items in the order they were added, owned by the caller.
  [[nodiscard]] std::unique_ptr<MenuIterator> createIterator() override;

  // The dishes node by node from the head, for a caller that shows the list.
  [[nodiscard]] std::vector<const MenuItem*> nodes() const;

  [[nodiscard]] std::string_view className() const override;
  [[nodiscard]] std::string describe() const override;

 private:
  friend class PancakehouseMenuIterator;

  struct ItemNode {
    std::unique_ptr<MenuItem> item;
    std::unique_ptr<ItemNode> link;
  };

  std::unique_ptr<ItemNode> head_;
};

// Walks a PancakehouseMenu by position: each call steps from the head to the node at that index.
class PancakehouseMenuIterator : public MenuIterator {
 public:
  explicit PancakehouseMenuIterator(PancakehouseMenu& menu) : menu_(&menu) {}

  // True while a node with an item stands at the current position.
  bool hasNext() override;

  // The item at the current position, and moves on; past the end, null, staying put.
  MenuItem* next() override;

  // The index of the node that the next hasNext or next walks to from the head, counting from 0:
  // the number of items handed out so far.
  std::size_t position() const { return position_; }

  // One step for each node reached from the head.
  [[nodiscard]] std::size_t stepsTaken() const override { return steps_; }

 private:
  PancakehouseMenu::ItemNode* nodeAtPosition();

  std::size_t position_ = 0;
  std::size_t steps_ = 0;
  PancakehouseMenu* menu_;
};

#endif  // MENUS_PANCAKEHOUSE_MENU_H
