/*
 * Keeps dishes in a chain of nodes, each owning its item and the next node, and lists them through
 * an iterator that holds an index rather than a node. hasNext and next both find their node by the
 * same walk from head_, so a loop that calls both walks to each dish twice. Only next moves the
 * index.
 */
#include "menus/PancakehouseMenu.h"

#include <cstddef>
#include <string>
#include <utility>

PancakehouseMenu::~PancakehouseMenu() {
  // Unlinks node by node: letting each node destroy the next would recurse once per item.
  while (head_) {
    // The move empties the old head's link before that node is destroyed, so it takes no successor
    // with it.
    head_ = std::move(head_->link);
  }
}

bool PancakehouseMenu::addItem(const MenuItem& item) {
  auto node = std::make_unique<ItemNode>();
  node->item = std::make_unique<MenuItem>(item);
  // end points at the pointer to fill, head_ or the last node's link, so an empty list needs no
  // case of its own.
  std::unique_ptr<ItemNode>* end = &head_;
  while (*end) {
    end = &(*end)->link;
  }
  *end = std::move(node);
  return true;
}

std::unique_ptr<MenuIterator> PancakehouseMenu::createIterator() {
  return std::make_unique<PancakehouseMenuIterator>(*this);
}

std::string_view PancakehouseMenu::className() const { return "PancakehouseMenu"; }

std::vector<const MenuItem*> PancakehouseMenu::nodes() const {
  std::vector<const MenuItem*> items;
  for (const ItemNode* node = head_.get(); node != nullptr; node = node->link.get()) {
    items.push_back(node->item.get());
  }
  return items;
}

std::string PancakehouseMenu::describe() const { return dishesLine(className(), nodes().size()); }

PancakehouseMenu::ItemNode* PancakehouseMenuIterator::nodeAtPosition() {
  PancakehouseMenu::ItemNode* node = menu_->head_.get();
  if (node != nullptr) {
    ++steps_;
  }
  // With three items, position_ 2 adds 3 steps, the head and two links; position_ 3 also adds 3
  // and gives null, since a null link is not counted.
  for (std::size_t index = 0; node != nullptr && index < position_; ++index) {
    node = node->link.get();
    if (node != nullptr) {
      ++steps_;
    }
  }
  return node;
}

bool PancakehouseMenuIterator::hasNext() {
  const PancakehouseMenu::ItemNode* node = nodeAtPosition();
  return node != nullptr && node->item != nullptr;
}

MenuItem* PancakehouseMenuIterator::next() {
  const PancakehouseMenu::ItemNode* node = nodeAtPosition();
  if (node == nullptr) {
    return nullptr;
  }
  ++position_;
  return node->item.get();
}
