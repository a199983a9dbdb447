/*
 * Keeps a table of the addresses of object pointers, so that all pointers to one object can be set
 * to null together. BaseObjectWatcher enters its own pointer through setWatcher and takes it out
 * through free. Entries have no fixed order, since a removal fills the gap with the last one.
 */
#include "world/ObjectWatchers.h"

#include <cstring>

#include "core/Heaps.h"

ObjectWatcherList* objectWatchers = nullptr;

namespace {

inline constexpr int32_t firstWatcherCapacity = 200;

} // namespace

int32_t ObjectWatcherList::init(int32_t) {
  free();
  table = static_cast<BaseObject***>(systemMalloc(sizeof(BaseObject**) * firstWatcherCapacity));
  // If the allocation fails, capacity is 0 and the next watch tries again with the first size.
  capacity = table != nullptr ? firstWatcherCapacity : 0;
  return 0;
}

int32_t ObjectWatcherList::watch(BaseObject** watcher) {
  if (count >= capacity) {
    // Doubles a full table, so 200 entries become 400. The old table is released only after its
    // entries are copied.
    const int32_t grown = capacity > 0 ? capacity * 2 : firstWatcherCapacity;
    auto* larger = static_cast<BaseObject***>(systemMalloc(sizeof(BaseObject**) * grown));
    if (larger == nullptr)
      return count;
    if (count > 0)
      std::memcpy(larger, table, sizeof(BaseObject**) * count);
    systemFree(table);
    table = larger;
    capacity = grown;
  }
  table[count++] = watcher;
  return count;
}

int32_t ObjectWatcherList::removeWatch(BaseObject** watcher) {
  for (int32_t i = 0; i < count; ++i) {
    if (table[i] == watcher) {
      *watcher = nullptr;
      // Removing A from A, B, C leaves C, B.
      table[i] = table[--count];
      return 1;
    }
  }
  return 0;
}

int32_t ObjectWatcherList::removeAnyWatches(BaseObject* object) {
  if (object == nullptr)
    return 0;
  int32_t removed = 0;
  int32_t i = 0;
  while (i < count) {
    if (*table[i] == object) {
      *table[i] = nullptr;
      // The index stays put because the entry moved here is still unchecked. If A and C of A, B, C
      // watch the object, A is replaced by C, then C by B, and the result is 2.
      table[i] = table[--count];
      ++removed;
    } else {
      ++i;
    }
  }
  return removed;
}

void ObjectWatcherList::restart() {
  for (int32_t i = 0; i < count; ++i)
    *table[i] = nullptr;
  // The memory and capacity stay for reuse.
  count = 0;
}

void ObjectWatcherList::free() {
  systemFree(table);
  table = nullptr;
  capacity = 0;
  count = 0;
}

void BaseObjectWatcher::free() {
  if (object != nullptr && objectWatchers != nullptr)
    objectWatchers->removeWatch(&object);
  // Covers the cases where removeWatch did not clear the pointer: no table, or no entry in it.
  object = nullptr;
}

void BaseObjectWatcher::setWatcher(BaseObject* watched) {
  // The old entry goes first, so a watcher has at most one entry.
  free();
  object = watched;
  if (object != nullptr && objectWatchers != nullptr)
    objectWatchers->watch(&object);
}
