#pragma once
// The frame's depth-sorted draw list. A camera's render pass resets the element pool and the
// list, lets the terrain, the craters and every visible object open groups and add elements,
// then sorts and draws: groups from the largest depth to the smallest, and inside a sorted
// group its elements from the largest depth to the smallest. The list holds only pointers;
// the elements live in the element pool.
//
// Arena layout (one committed HeapManager range, owned): maxElements element pointers, then
// maxGroups group records, then the group order list (maxGroups group pointers, the order the
// groups are drawn in; sorting moves these, never the records), then maxGroups more pointers
// that the group sort merges through, so sorting takes no memory during a pass.
//
// Main thread only.

#include <cstddef>
#include <cstdint>

#include "render/ElementGroup.h"

class Element;
class HeapManager;

// init: the arena's HeapManager cannot be made.
inline constexpr int32_t elementListNoArena = static_cast<int32_t>(0xEEEB0004u);
// init: the capacities need an arena beyond the 32-bit range.
inline constexpr int32_t elementListTooLarge = static_cast<int32_t>(0xEEEB0005u);

// Set when a group was asked for beyond maxGroups; the camera clears it at the start of each
// pass and the object lists stop visiting objects once it is set.
extern int32_t MaxObjectsDrawn;

class ElementBuffer {
public:
  // From systemHeap (the standard heap before it exists); null when there is no memory.
  static void* operator new(size_t bytes) noexcept;
  static void operator delete(void* block) noexcept;

  ElementBuffer() = default;
  ~ElementBuffer() { free(); }
  ElementBuffer(const ElementBuffer&) = delete;
  ElementBuffer& operator=(const ElementBuffer&) = delete;

  // maxGroups 0 is taken as 1 (the whole list one group); the middle argument is not read.
  // Makes the arena and resets. 0, elementListNoArena, elementListTooLarge, or the reserve or
  // commit error. A list made before is freed first.
  int32_t init(uint32_t maxElements, uint32_t unused, uint32_t maxGroups);
  // No elements; one group (depth 0, sorted) at the head of the order list.
  void reset();
  // Starts a group for the elements that follow; the group being left is sorted now. Nothing
  // happens with a capacity of one group. When every group is in use MaxObjectsDrawn is set
  // and the last group stays current: later elements join it, and its depth and sorted flag
  // stay what they were. The first form opens a group of depth 0 that is sorted.
  void openGroup();
  void openGroup(int32_t depth, int32_t sorted);
  // Appends to the current group; a null element, or one beyond maxElements, is dropped.
  void add(Element* element);
  // Sorts the current group, then orders the groups by depth, largest first, keeping the
  // opening order of groups of equal depth.
  void sort();
  // Draws every group in order.
  void draw();
  // Gives the arena back; the list then takes nothing until the next init.
  void free();

  HeapManager* arena = nullptr;
  Element** elements = nullptr;
  uint32_t maxElements = 0;
  uint32_t elementCount = 0;
  uint32_t maxGroups = 0;
  uint32_t groupCount = 0;
  ElementGroup* groups = nullptr;
  ElementGroup* currentGroup = nullptr;
  ElementGroup** groupOrder = nullptr;     // the order list's first entry
  ElementGroup** lastGroupEntry = nullptr; // its last used entry

private:
  // Opens the next group record; false when none is left (or the list is one group).
  bool nextGroup();
  void sortGroups();

  ElementGroup** mergeScratch = nullptr;
};

// The draw list of the running scenario.
extern ElementBuffer* ElementList;
