#pragma once
// Starting and stopping the sprite system of a mission: the settings blocks "SpriteSystem" and
// "SpriteManager", the shape heap they give on this machine, the sprite manager and the
// appearance type list.

#include <cstdint>

class VarEzaFile;

struct SpriteSettings {
  uint32_t spriteHeapSize = 0;  // the appearance heap
  uint32_t managerHeapSize = 0; // whole-object shapes
  uint32_t dataHeapSize = 0;
  char spriteFileName[80] = {}; // the sprite type package
  char shapeFileName[80] = {};  // the shape file pair
  uint32_t legHeapSize = 0;
  uint32_t torsoHeapSize = 0;
  uint32_t rightArmHeapSize = 0;
  uint32_t leftArmHeapSize = 0;
  uint32_t totalVorns = 0; // read, not used
};

// Reads both blocks; 0 or the reader's error for a missing block or key.
int32_t readSpriteSettings(VarEzaFile& file, SpriteSettings& settings);

// The shape heap: the five sizes added, doubled for full-size sprites on a machine of at least
// 60,000,000 bytes not forced small, else 1.5 times for full-size sprites with at least
// 32,000,000 bytes not forced to 16 MB, else halved.
uint32_t spriteShapeHeapSize(const SpriteSettings& settings, bool fullSize, uint64_t memoryBytes,
                             bool force32MB, bool force16MB);

// Makes spriteManager and starts it, then the appearance type list. 0 or the first error.
int32_t startSpriteSystem(const SpriteSettings& settings, uint32_t shapeHeapSize);
// The shadows, the type list, then the manager, in that order.
void stopSpriteSystem();
