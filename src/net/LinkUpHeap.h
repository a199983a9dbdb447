#pragma once
// The session layer's own heap: message buffers come from it, so a flood of messages cannot eat
// the memory of the rest of the game.

#include "core/UserHeap.h"

inline constexpr uint32_t linkUpHeapSize = 1900000;

extern UserHeap* linkUpHeap;

// Makes the heap once; false when it cannot be laid out (buffers then come from the general
// allocator).
bool InitLinkUpHeap();
void DestroyLinkUpHeap();
