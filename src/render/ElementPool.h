#pragma once
// The per-frame arena the draw records are carved from. Elements are never freed one by one:
// the pool hands out bytes downward from the top of one committed address range and is simply
// reset at the start of every render pass, which makes every element of the previous pass
// invalid. All members are static: there is one pool.
//
// Every request is rounded up to a multiple of 16 bytes and the arena down to one, so every
// element (and every text copied into the pool) starts 16-aligned on the page-aligned arena.

#include <cstdint>

class HeapManager;

// init: the arena's HeapManager cannot be made, or the size leaves no 16-byte block.
inline constexpr int32_t elementPoolNoArena = static_cast<int32_t>(0xEEEB0002u);
// Element::operator new: the pool has run out until the next reset (the Fatal code).
inline constexpr int32_t elementPoolExhausted = static_cast<int32_t>(0xEEEB0003u);

inline constexpr uint32_t elementPoolAlignment = 16;
// Largest arena: dataEdge is a signed 32-bit offset.
inline constexpr uint32_t elementPoolMaxSize = 0x7FFFFFF0u;

class ElementPool {
public:
  // Records the size (rounded down to 16, at most elementPoolMaxSize), reserves and commits
  // the arena and resets. 0, elementPoolNoArena, or the reserve or commit error. A pool that
  // was already made is freed first.
  static int32_t init(uint32_t bytes);
  // dataEdge = size: everything handed out since the last reset is given back.
  static void reset();
  // bytes rounded up to 16 (a request of 0 takes 16) carved from below dataEdge; null once the
  // running total passes the size, and for every later request until the next reset.
  static void* addElement(uint32_t bytes);
  // Gives the arena back; the pool then hands out nothing until the next init.
  static void free();

  static HeapManager* poolHeap;
  static uint32_t size;    // bytes of the arena
  static int32_t dataEdge; // offset of the lowest block handed out; -1 once exhausted

private:
  static uint8_t* start;
};
