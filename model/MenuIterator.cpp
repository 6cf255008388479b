#include "model/MenuIterator.h"

// Defined here so that the interface's vtable lives in one object file.
MenuIterator::~MenuIterator() = default;

std::size_t MenuIterator::stepsTaken() const { return 0; }
