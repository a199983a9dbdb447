// The pilots' path request queue.

#include "ai/MovePathManager.h"

#include <cstdint>
#include <new>

#include "ai/PathLog.h"
#include "core/Heaps.h"
#include "world/Pilot.h"

int32_t NumPathsInQueue = 0;

MovePathManager::MovePathManager() { init(); }

MovePathManager::~MovePathManager() {
  // Pilots outlive the manager at the scenario end: they must not keep a record of it.
  for (_PathQueueRec* record = queueFront; record != nullptr; record = record->next)
    if (record->pilot != nullptr && record->pilot->pathQueueRec == record)
      record->pilot->pathQueueRec = nullptr;
  NumPathsInQueue = 0;
}

int32_t MovePathManager::init() {
  // Chains the whole pool into the free list. Pilots' own pointers are not touched; one left from
  // before the reset is refused by owns(), because its record has a null pilot now.
  for (int32_t i = 0; i < pathQueueRecords; ++i) {
    queue[i] = _PathQueueRec();
    queue[i].prev = i > 0 ? &queue[i - 1] : nullptr;
    queue[i].next = i + 1 < pathQueueRecords ? &queue[i + 1] : nullptr;
  }
  freeList = &queue[0];
  queueFront = queueEnd = nullptr;
  numQueued = 0;
  NumPathsInQueue = 0;
  return 0;
}

// True for an address that falls exactly on a record of the pool and whose record is in use. A
// freed record has a null pilot, so removing it twice is refused instead of corrupting both lists.
bool MovePathManager::owns(const _PathQueueRec* record) const {
  // Compared as addresses: the record may be another manager's or stale.
  const auto at = reinterpret_cast<uintptr_t>(record);
  const auto first = reinterpret_cast<uintptr_t>(&queue[0]);
  const auto end = reinterpret_cast<uintptr_t>(&queue[pathQueueRecords]);
  return at >= first && at < end && (at - first) % sizeof(_PathQueueRec) == 0 &&
         record->pilot != nullptr;
}

void MovePathManager::request(Pilot* pilot, int32_t selection, uint32_t moveParams,
                              float priority) {
  if (pilot == nullptr)
    return;
  // Frees the pilot's earlier record first, so asking again cannot queue it twice and works even
  // with the pool used up.
  remove(pilot);
  // The pool holds a record for every unit, and a pilot has one request at most.
  _PathQueueRec* record = freeList;
  if (record == nullptr) {
    pathLog(" Too many pilots calcing paths: %s waits for its next request", pilot->getName());
    return;
  }
  freeList = record->next;
  record->priority = priority;
  record->pilot = pilot;
  record->selection = selection;
  record->moveParams = moveParams;

  // Behind the last request of strictly higher priority: ahead of every equal one, so among
  // equals the newest is served first.
  _PathQueueRec* ahead = queueEnd;
  // With 255, 100, 100 waiting, a new 100 stops behind the 255 and goes in front of both others. A
  // null result means the new record becomes the front.
  while (ahead != nullptr && !(ahead->priority > priority))
    ahead = ahead->prev;
  record->prev = ahead;
  record->next = ahead != nullptr ? ahead->next : queueFront;
  if (record->next != nullptr)
    record->next->prev = record;
  else
    queueEnd = record;
  if (ahead != nullptr)
    ahead->next = record;
  else
    queueFront = record;

  ++numQueued;
  NumPathsInQueue = numQueued;
  pilot->pathQueueRec = record;
}

// The pilot's pointer is cleared even when the record is refused. The record's pilot is compared
// as well, since a stale pointer may name a record since given to someone else.
void MovePathManager::remove(Pilot* pilot) {
  if (pilot == nullptr || pilot->pathQueueRec == nullptr)
    return;
  _PathQueueRec* record = pilot->pathQueueRec;
  pilot->pathQueueRec = nullptr;
  if (owns(record) && record->pilot == pilot)
    remove(record);
}

// Leaves the pilot's pathQueueRec as it is: the caller has to clear it, as calcPath and the
// overload above do.
void MovePathManager::remove(_PathQueueRec* record) {
  if (record == nullptr || !owns(record))
    return;
  if (record->prev != nullptr)
    record->prev->next = record->next;
  else
    queueFront = record->next;
  if (record->next != nullptr)
    record->next->prev = record->prev;
  else
    queueEnd = record->prev;
  record->pilot = nullptr;
  record->prev = nullptr;
  record->next = freeList;
  freeList = record;
  --numQueued;
  NumPathsInQueue = numQueued;
}

void MovePathManager::calcPath() {
  _PathQueueRec* record = queueFront;
  if (record == nullptr)
    return;
  // Copied out before the removal, which nulls the record's pilot and lets a new request reuse the
  // record.
  Pilot* pilot = record->pilot;
  const int32_t selection = record->selection;
  const uint32_t moveParams = record->moveParams;
  remove(record);
  // Must come before calcMovePath: if that queues a new request, clearing afterwards would lose
  // the pointer to it.
  pilot->pathQueueRec = nullptr;
  if (pilot->getVehicle() != nullptr)
    pilot->calcMovePath(selection, moveParams);
}

void MovePathManager::update() {
  // A request queued while another is being served can be taken in the same update, but it counts
  // towards the same limit.
  for (int32_t served = 0; served < pathRequestsPerUpdate && queueFront != nullptr; ++served)
    calcPath();
}

void* MovePathManager::operator new(size_t size) {
  if (void* block = systemMalloc(size))
    return block;
  // Throws rather than returning null, as a plain operator new must; the constructor then never
  // runs without memory.
  throw std::bad_alloc();
}

void MovePathManager::operator delete(void* pointer) { systemFree(pointer); }
