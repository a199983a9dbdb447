/*
 * Gathers the elements of a pass in one array, cut into consecutive groups, and draws the groups
 * by depth. The order of calls is reset, then openGroup and add, then sort, then draw. Each group
 * is a slice given by its first index and count, so only the newest group can grow. Leaving a
 * group sorts its elements; sort does the same for the last one and then orders the groups. All
 * the arrays share one arena, and without it the list ignores elements and draws nothing.
 */
#include "render/ElementBuffer.h"

#include <new>

#include "core/HeapManager.h"
#include "core/Heaps.h"
#include "render/Element.h"

int32_t MaxObjectsDrawn = 0;
ElementBuffer* ElementList = nullptr;

namespace {

// Descending by depth; equal depths keep their order. Groups are few (hundreds), so short
// runs are ordered by insertion and then merged pairwise through the scratch list.
constexpr uint32_t insertionRun = 16;

bool deeper(const ElementGroup* a, const ElementGroup* b) { return a->depth > b->depth; }

// Stable because only a strictly deeper group moves forward: depths 5, 9, 9 become 9, 9, 5 with
// the two nines in their old order.
void insertionSort(ElementGroup** list, uint32_t count) {
  for (uint32_t i = 1; i < count; ++i) {
    ElementGroup* moving = list[i];
    uint32_t j = i;
    while (j > 0 && deeper(moving, list[j - 1])) {
      list[j] = list[j - 1];
      --j;
    }
    list[j] = moving;
  }
}

} // namespace

// Being noexcept, a null block makes the new expression skip the constructor and yield null.
void* ElementBuffer::operator new(size_t bytes) noexcept { return systemMalloc(bytes); }

void ElementBuffer::operator delete(void* block) noexcept { systemFree(block); }

int32_t ElementBuffer::init(uint32_t elementCapacity, uint32_t, uint32_t groupCapacity) {
  free();
  if (groupCapacity == 0)
    groupCapacity = 1;
  // The sizes are 64-bit so that large capacities cannot wrap before the limit test.
  const uint64_t pointerBytes = uint64_t{elementCapacity} * sizeof(Element*);
  const uint64_t groupBytes = uint64_t{groupCapacity} * sizeof(ElementGroup);
  const uint64_t orderBytes = uint64_t{groupCapacity} * sizeof(ElementGroup*);
  const uint64_t total = pointerBytes + groupBytes + 2 * orderBytes;
  if (total > UINT32_MAX)
    return elementListTooLarge;
  arena = new (std::nothrow) HeapManager;
  if (arena == nullptr)
    return elementListNoArena;
  int32_t status = arena->createHeap(static_cast<uint32_t>(total));
  if (status == 0)
    status = arena->commitHeap(static_cast<uint32_t>(total));
  if (status != 0) {
    // free leaves arena null, so the list stays inert after a failed init.
    free();
    return status;
  }
  uint8_t* base = arena->getHeapPtr();
  maxElements = elementCapacity;
  maxGroups = groupCapacity;
  elements = reinterpret_cast<Element**>(base);
  groups = reinterpret_cast<ElementGroup*>(base + pointerBytes);
  groupOrder = reinterpret_cast<ElementGroup**>(base + pointerBytes + groupBytes);
  mergeScratch = groupOrder + groupCapacity;
  reset();
  return 0;
}

void ElementBuffer::reset() {
  if (arena == nullptr)
    return;
  elementCount = 0;
  currentGroup = groups;
  // One group is open from the start, which lets add use currentGroup without a test.
  groupCount = 1;
  currentGroup->reset(this);
  groupOrder[0] = currentGroup;
  lastGroupEntry = groupOrder;
}

bool ElementBuffer::nextGroup() {
  if (arena == nullptr || maxGroups <= 1)
    return false;
  // Runs before the capacity test, so a refused open also sorts the group that stays current.
  currentGroup->sort();
  if (groupCount >= maxGroups) {
    MaxObjectsDrawn = 1;
    return false;
  }
  ElementGroup* next = groups + groupCount;
  ++groupCount;
  // The reset takes the present element count as the new group's first index, so it must precede
  // any add to that group.
  next->reset(this);
  *++lastGroupEntry = next;
  currentGroup = next;
  return true;
}

void ElementBuffer::openGroup() { nextGroup(); }

void ElementBuffer::openGroup(int32_t depth, int32_t sorted) {
  if (!nextGroup())
    return;
  currentGroup->depth = static_cast<float>(depth);
  currentGroup->sorted = sorted;
}

void ElementBuffer::add(Element* element) {
  if (element == nullptr || arena == nullptr || elementCount >= maxElements)
    return;
  // Both counts rise together, which keeps the current group's slice ending at the last element.
  elements[elementCount++] = element;
  ++currentGroup->count;
}

void ElementBuffer::sort() {
  if (arena == nullptr || groupCount == 0)
    return;
  currentGroup->sort();
  sortGroups();
}

void ElementBuffer::sortGroups() {
  const uint32_t n = groupCount;
  uint32_t i = 1;
  // Equal neighbours count as ordered. If the whole list passes, there is nothing to move.
  while (i < n && !deeper(groupOrder[i], groupOrder[i - 1]))
    ++i;
  if (i >= n)
    return;
  // The last run may be short: 40 groups give runs of 16, 16 and 8.
  for (uint32_t start = 0; start < n; start += insertionRun)
    insertionSort(groupOrder + start, n - start < insertionRun ? n - start : insertionRun);
  ElementGroup** from = groupOrder;
  ElementGroup** to = mergeScratch;
  // Each pass doubles the run length and swaps the two lists. A run without a partner has an empty
  // right half and is just copied across.
  for (uint32_t width = insertionRun; width < n; width *= 2) {
    for (uint32_t left = 0; left < n; left += 2 * width) {
      const uint32_t middle = left + width < n ? left + width : n;
      const uint32_t right = middle + width < n ? middle + width : n;
      uint32_t a = left, b = middle, out = left;
      // On equal depths the left run goes first, which keeps the opening order.
      while (a < middle && b < right)
        to[out++] = deeper(from[b], from[a]) ? from[b++] : from[a++];
      while (a < middle)
        to[out++] = from[a++];
      while (b < right)
        to[out++] = from[b++];
    }
    ElementGroup** swap = from;
    from = to;
    to = swap;
  }
  // After an odd number of passes the result lies in the scratch list: 20 groups take one pass and
  // are copied back, 40 take two and are not.
  if (from != groupOrder)
    for (uint32_t k = 0; k < n; ++k)
      groupOrder[k] = from[k];
}

void ElementBuffer::draw() {
  if (arena == nullptr)
    return;
  for (uint32_t i = 0; i < groupCount; ++i)
    groupOrder[i]->draw();
}

void ElementBuffer::free() {
  delete arena;
  arena = nullptr;
  elements = nullptr;
  groups = nullptr;
  currentGroup = nullptr;
  groupOrder = nullptr;
  lastGroupEntry = nullptr;
  mergeScratch = nullptr;
  maxElements = elementCount = maxGroups = groupCount = 0;
}
