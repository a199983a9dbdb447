/*
 * Makes and deletes the shared heap; linkUpHeap is set only after init succeeds, so a failed
 * attempt leaves it null.
 */
#include "net/LinkUpHeap.h"

UserHeap* linkUpHeap = nullptr;

bool InitLinkUpHeap() {
  if (linkUpHeap != nullptr) {
    return true;
  }
  auto* heap = new UserHeap;
  if (heap->init(linkUpHeapSize, "LinkUP") != 0) {
    delete heap;
    return false;
  }
  linkUpHeap = heap;
  return true;
}

void DestroyLinkUpHeap() {
  delete linkUpHeap;
  linkUpHeap = nullptr;
}
