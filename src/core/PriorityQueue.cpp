/*
 * Keeps nodes in an array heap where node i has its children at 2i and 2i + 1, so the smallest key
 * sits at index 1. Nodes are moved through place, which also records the new index of an indexed
 * id, and find relies on that record. init must run before nodes can be inserted; it calls
 * destroy, which drops the position index, so indexIds belongs after it.
 */
#include "core/PriorityQueue.h"

#include "core/Failure.h"
#include "core/Heaps.h"

int32_t PriorityQueue::init(int32_t maximum, int32_t minimumKey) {
  destroy();
  // The array's byte count must fit the 32-bit sizes of the heaps.
  const uint64_t bytes = (static_cast<uint64_t>(maximum) + 2) * sizeof(_PQNode);
  if (maximum >= 0 && bytes <= UINT32_MAX)
    nodes = static_cast<_PQNode*>(systemMalloc(static_cast<size_t>(bytes)));
  if (nodes == nullptr) {
    Fatal(0, " Unable to init PriorityQueue ");
    return -1;
  }
  capacity = maximum + 2;
  top = 0;
  minKey = minimumKey;
  nodes[0] = {minKey, -1, 0, 0};
  return 0;
}

int32_t PriorityQueue::insert(const _PQNode& node) {
  // The guard takes one slot, so a maximum of 10 gives capacity 12 and room in slots 1 to 11.
  // Before init the capacity is 0 and the insert is refused.
  if (top >= capacity - 1)
    return 1;
  ++top;
  place(top, node);
  siftUp(top);
  return 0;
}

void PriorityQueue::remove(_PQNode& out) {
  if (top <= 0) {
    Assert(0, pqRemoveEmpty, " PriorityQueue.remove: queue is empty ");
    return;
  }
  out = nodes[1];
  // The last node fills the root and then sinks to its place. The removed id's position entry may
  // stay behind; find rejects it by checking top and the slot's id.
  place(1, nodes[top]);
  --top;
  if (top > 0)
    siftDown(1);
}

int32_t PriorityQueue::find(int32_t id) const {
  if (id >= 0 && id < positionCount) {
    // Every move of an indexed node updates its entry, so a stale entry means not queued.
    const int32_t index = positions[id];
    return index >= 1 && index <= top && nodes[index].id == id ? index : 0;
  }
  for (int32_t index = 1; index <= top; ++index)
    if (nodes[index].id == id)
      return index;
  return 0;
}

void PriorityQueue::change(int32_t index, int32_t newKey) {
  if (index < 1 || index > top) {
    Assert(0, pqBadIndex, " PriorityQueue.change: bad index ");
    return;
  }
  const int32_t oldKey = nodes[index].key;
  nodes[index].key = newKey;
  if (newKey > oldKey)
    siftDown(index);
  else if (newKey < oldKey)
    siftUp(index);
}

int32_t PriorityQueue::indexIds(int32_t count) {
  if (count <= positionCount)
    return 0;
  const uint64_t bytes = static_cast<uint64_t>(count) * sizeof(int32_t);
  auto* grown = bytes <= UINT32_MAX
                    ? static_cast<int32_t*>(systemMalloc(static_cast<size_t>(bytes)))
                    : nullptr;
  if (grown == nullptr)
    return -1;
  // Entry 0 means not queued, since the heap starts at 1.
  for (int32_t id = 0; id < count; ++id)
    grown[id] = 0;
  for (int32_t index = 1; index <= top; ++index)
    if (nodes[index].id >= 0 && nodes[index].id < count)
      grown[nodes[index].id] = index;
  systemFree(positions);
  positions = grown;
  positionCount = count;
  return 0;
}

void PriorityQueue::destroy() {
  systemFree(positions);
  positions = nullptr;
  positionCount = 0;
  systemFree(nodes);
  nodes = nullptr;
  capacity = 0;
  top = 0;
}

// A node also climbs past a parent with an equal key.
void PriorityQueue::siftUp(int32_t index) {
  const _PQNode moving = nodes[index];
  nodes[0] = {minKey, -1, 0, 0};
  // The guard stops keys above the minimum; the index test also stops a key at or below it,
  // which would otherwise climb into the guard's slot.
  while (index > 1 && nodes[index / 2].key >= moving.key) {
    place(index, nodes[index / 2]);
    index /= 2;
  }
  place(index, moving);
}

void PriorityQueue::siftDown(int32_t index) {
  const _PQNode moving = nodes[index];
  // A node has a child while index <= top / 2: with top 5, node 2 has children 4 and 5 and node 3
  // has none.
  while (index <= top / 2) {
    int32_t child = 2 * index;
    if (child < top && nodes[child + 1].key < nodes[child].key)
      ++child;
    if (nodes[child].key >= moving.key)
      break;
    place(index, nodes[child]);
    index = child;
  }
  place(index, moving);
}
