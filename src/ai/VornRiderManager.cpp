/*
 * Keeps a bounds-checked table that owns its pilots: init sizes it with null slots before set can
 * store anything, and destroy shuts down and deletes the pilots still held.
 */
#include "ai/VornRiderManager.h"

#include "ai/VornRider.h"
#include "core/Failure.h"
#include "core/Heaps.h"

VornRiderManager* warriorManager = nullptr;

void VornRiderManager::init(int32_t n) {
  destroy();
  if (n <= 0)
    return;
  pilots = static_cast<VornRider**>(systemMalloc(static_cast<size_t>(n) * sizeof(VornRider*)));
  if (pilots == nullptr) {
    Fatal(0, " No RAM for VornRider Manager ");
    return;
  }
  count = n;
  for (int32_t i = 0; i < n; ++i)
    pilots[i] = nullptr;
}

// Replacing an entry does not delete the pilot it held; an index outside the table is ignored.
void VornRiderManager::set(int32_t i, VornRider* pilot) {
  if (i >= 0 && i < count)
    pilots[i] = pilot;
}

VornRider* VornRiderManager::get(int32_t i) const {
  return i >= 0 && i < count ? pilots[i] : nullptr;
}

void VornRiderManager::destroy() {
  for (int32_t i = 0; i < count; ++i) {
    if (pilots[i] != nullptr) {
      pilots[i]->destroy();
      delete pilots[i];
    }
  }
  systemFree(pilots);
  pilots = nullptr;
  count = 0;
}
