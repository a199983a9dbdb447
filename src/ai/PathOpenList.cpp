/*
 * Keeps one open list shared by successive searches. It is enlarged when a search needs more room
 * and otherwise just emptied, so a caller must be done with it before the next call.
 */
#include "ai/PathOpenList.h"

#include "core/Failure.h"

namespace {
PriorityQueue* openList = nullptr;
} // namespace

PriorityQueue* pathOpenList(int32_t nodes) {
  if (nodes < 1)
    nodes = 1;
  if (openList == nullptr)
    openList = new PriorityQueue;
  if (openList->capacity - 1 < nodes) {
    // Room for at least the classic 5000, or what this search needs.
    const int32_t room = nodes > 5000 ? nodes : 5000;
    if (openList->init(room, pathOpenListMinKey) != 0 || openList->nodes == nullptr) {
      Fatal(0, " Unable to create MoveMap::openList ");
      return nullptr;
    }
  }
  openList->clear();
  return openList;
}

void freePathOpenList() {
  delete openList;
  openList = nullptr;
}
