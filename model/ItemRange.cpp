/*
 * Fetches one item ahead, so a new iterator already stands on the first item and a null current_
 * marks the end.
 */
#include "model/ItemRange.h"

#include <utility>

ItemRange::Iterator::Iterator(std::unique_ptr<MenuIterator> pass) : pass_(std::move(pass)) {
  ++*this;
}

ItemRange::Iterator& ItemRange::Iterator::operator++() {
  // Incrementing an end leaves it an end, since pass_ is null there.
  current_ = pass_ && pass_->hasNext() ? pass_->next() : nullptr;
  if (current_ == nullptr) {
    pass_.reset();
  }
  return *this;
}

ItemRange::Iterator ItemRange::Iterator::operator++(int) {
  Iterator before = *this;
  ++*this;
  return before;
}

ItemRange::Iterator ItemRange::begin() const { return Iterator(menu_->createIterator()); }
