/*
 * Reads the sprite settings, starts the sprite system from them and builds facing frames. Settings
 * must be read before the start, which also sizes the heap from them when given 0.
 */
#include "ViewerSprites.h"

#include <cmath>
#include <cstdio>

#include "core/VarEzaFile.h"
#include "render/RenderHooks.h"
#include "render/SpriteManager.h"
#include "render/SpriteSystem.h"

bool readViewerSpriteSettings(SpriteSettings& settings) {
  VarEzaFile file;
  if (file.open("data\\sprites.ovt") != 0 || readSpriteSettings(file, settings) != 0) {
    std::fprintf(stderr, "viewer: cannot read data/sprites.ovt\n");
    return false;
  }
  return true;
}

void hookSpriteDump() {
  // The manager is looked up when the hook runs, so the hook can be set before the sprites start.
  renderHooks.dumpALL = [] {
    if (spriteManager != nullptr)
      spriteManager->dumpALL();
  };
}

bool startViewerSprites(const SpriteSettings& settings, bool fullSize, uint32_t heap) {
  if (heap == 0)
    heap = spriteShapeHeapSize(settings, fullSize, 1ull << 32, false, false);
  const int32_t status = startSpriteSystem(settings, heap);
  if (status != 0) {
    std::fprintf(stderr, "viewer: cannot start the sprites (status %08X)\n",
                 static_cast<unsigned>(status));
    return false;
  }
  return true;
}

frame_of_ref facingFrame(float angle) {
  // Converts degrees to radians. An angle of 90 gives i about (0, 1, 0) and j about (-1, 0, 0).
  const float r = angle / 57.2957795132f;
  frame_of_ref frame;
  frame.i = {std::cos(r), std::sin(r), 0};
  frame.j = {-std::sin(r), std::cos(r), 0};
  return frame;
}
