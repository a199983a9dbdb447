// The sprite manager's two heaps: shape bytes, and the small records of the sprite system.

#include "render/SpriteManager.h"

SpriteManager* spriteManager = nullptr;
int32_t use90PixelSprite = 0;

SpriteManager::~SpriteManager() {
  destroy();
  if (spriteManager == this)
    spriteManager = nullptr;
}

int32_t SpriteManager::initHeaps(uint32_t shapeHeapSize, uint32_t dataHeapSize) {
  shapeHeapBytes = shapeHeapSize;
  if (int32_t result = shapeHeap.init(shapeHeapSize, "ShapeHeap"); result != 0)
    return result;
  // Measured while the heap is still empty, so it bounds the size of one shape; after the first
  // allocation the same call could give less.
  emptyShapeRoom = shapeHeap.coreLeft();
  // The hook looks the manager up through the global at each release, not when it is installed, so
  // a release with no manager left does nothing.
  shapeRamRelease = [](void* block) {
    if (spriteManager != nullptr)
      spriteManager->freeShapeRAM(block);
  };
  return dataHeap.init(dataHeapSize + spriteDataHeapExtra, "SpriteDataHeap");
}

void* SpriteManager::mallocShapeRAM(uint32_t size) {
  return shapeHeap.isInitialised() ? shapeHeap.malloc(size) : nullptr;
}

void SpriteManager::freeShapeRAM(void* block) {
  // A null block or one from another heap is ignored, so a block goes back only to the heap that
  // owns it.
  if (block != nullptr && shapeHeap.owns(block))
    shapeHeap.free(block);
}

void* SpriteManager::mallocDataRAM(uint32_t size) {
  return dataHeap.isInitialised() ? dataHeap.malloc(size) : nullptr;
}

void SpriteManager::freeDataRAM(void* block) {
  if (block != nullptr && dataHeap.owns(block))
    dataHeap.free(block);
}

void SpriteManager::walkShapeHeap() { shapeHeap.walkHeap(); }

void SpriteManager::walkDataHeap() { dataHeap.walkHeap(); }
