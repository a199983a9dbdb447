/*
 * Orders and draws one group's slice of the owning list's element array, which starts at the
 * group's first index.
 */
#include "render/ElementGroup.h"

#include <utility>

#include "render/Element.h"
#include "render/ElementBuffer.h"

void ElementGroup::reset(ElementBuffer* owner) {
  count = 0;
  depth = 0.0f;
  sorted = 1;
  first = owner->elementCount;
  buffer = owner;
}

void ElementGroup::sort() {
  if (count < 2 || sorted == 0)
    return;
  Element** slice = buffer->elements + first;
  uint32_t p = 1;
  // Equal depths count as already ordered.
  while (p < count && !(slice[p - 1]->depth < slice[p]->depth))
    ++p;
  if (p == count)
    return; // producers mostly hand their elements in already ordered
  // Depths 3, 7, 5 become 7, 3, 5 and then 7, 5, 3.
  for (p = 0; p + 1 < count; ++p)
    for (uint32_t q = p + 1; q < count; ++q)
      if (slice[p]->depth < slice[q]->depth)
        std::swap(slice[p], slice[q]);
}

void ElementGroup::draw() {
  Element** slice = buffer->elements + first;
  for (uint32_t i = 0; i < count; ++i)
    slice[i]->draw();
}
