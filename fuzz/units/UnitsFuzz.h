#pragma once
// What the unit layer's fuzz targets share beyond the world's: the type and object heaps the
// walking machine's dynamics, records and inventory live in, made once per process.

#include "../world/WorldFuzz.h"
#include "core/UserHeap.h"
#include "world/ObjectTypeManager.h"

namespace units_fuzz {

inline void makeHeaps() {
  static UserHeap typeHeap;
  static UserHeap objectHeap;
  static const bool made = [] {
    if (typeHeap.init(1u << 20, "ObjectTypeHeap") != 0 ||
        objectHeap.init(1u << 20, "ObjectHeap") != 0)
      std::abort();
    ObjectTypeManager::objectTypeCache = &typeHeap;
    ObjectTypeManager::objectCache = &objectHeap;
    return true;
  }();
  (void)made;
}

} // namespace units_fuzz
