#pragma once
// One run of consecutive elements of the draw list: a producer opens a group, adds its
// elements, and the list orders whole groups by their depth before drawing each group's
// elements in turn.

#include <cstdint>

class ElementBuffer;

struct ElementGroup {
  uint32_t count;        // elements in the group
  float depth;           // sort key among groups; larger is drawn first
  uint32_t first;        // index in the buffer's element array of the group's first element
  int32_t sorted;        // the elements are ordered by depth before drawing
  ElementBuffer* buffer; // the owning list

  // count 0, depth 0, sorted 1, first = the buffer's element count.
  void reset(ElementBuffer* owner);
  // With sorted set and two or more elements: orders the group's slice by depth, largest
  // first, with an exchange sort (each position against every later one, swapping when the
  // later is deeper). Equal depths are never swapped with each other, but exchanges with a
  // third element can still reorder them; a slice already in order is left at once.
  void sort();
  // Draws the group's elements from first on, in array order.
  void draw();
};
