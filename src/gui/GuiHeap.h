#pragma once
// The allocation road of the window tree's objects, ports and fonts: the GUI heap once
// start-up has made it, the standard heap before that (and in tools and tests without one).

#include <cstddef>

// From guiHeap when it exists and is initialised, else from the standard heap; null on
// failure or for a size the heap cannot express.
void* guiMalloc(size_t size);
// Back to guiHeap when it owns p, else to the standard heap; null is fine.
void guiFree(void* p);
