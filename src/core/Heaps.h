#pragma once
// The two general heaps, created by start-up, and the allocation road for code that may
// run before they exist.

#include <cstddef>

#include "core/UserHeap.h"

extern UserHeap* systemHeap; // "SystemHeap"
extern UserHeap* guiHeap;    // "GuiHeap"

// From systemHeap once it exists and is initialised, else from the standard heap.
void* systemMalloc(size_t size);
// A copy of a terminated text through systemMalloc, or null.
char* systemCopyText(const char* text);
// Back to systemHeap when it owns p, else to the standard heap; null is fine.
void systemFree(void* p);
