/*
 * Reads the sprite settings, works out the shape heap size for the machine, and brings the sprite
 * manager and the appearance type list up and down. Settings go from the file into SpriteSettings,
 * and spriteShapeHeapSize turns five of its sizes into the single one startSpriteSystem takes. The
 * global spriteManager has to exist before the type list starts and outlive it when the system
 * stops.
 */
#include "render/SpriteSystem.h"

#include <new>

#include "core/VarEzaFile.h"
#include "render/AppearanceTypeList.h"
#include "render/SceneryAppearances.h"
#include "render/SpriteManager.h"
#include "render/UnitAppearances.h"
#include "render/VornActor.h"

int32_t readSpriteSettings(VarEzaFile& file, SpriteSettings& s) {
  int32_t result = file.seekBlock("SpriteSystem");
  if (result != 0 || (result = file.readIdULong("SpriteHeapSize", s.spriteHeapSize)) != 0 ||
      (result = file.readIdULong("SpriteManagerHeapSize", s.managerHeapSize)) != 0 ||
      (result = file.readIdULong("SpriteDataHeapSize", s.dataHeapSize)) != 0 ||
      (result = file.readIdString("SpriteFileName", s.spriteFileName, sizeof s.spriteFileName)) !=
          0 ||
      (result = file.readIdString("ShapeFileName", s.shapeFileName, sizeof s.shapeFileName)) != 0)
    return result;
  if ((result = file.seekBlock("SpriteManager")) != 0 ||
      (result = file.readIdULong("LegHeapSize", s.legHeapSize)) != 0 ||
      (result = file.readIdULong("TorsoHeapSize", s.torsoHeapSize)) != 0 ||
      (result = file.readIdULong("RightArmHeapSize", s.rightArmHeapSize)) != 0 ||
      (result = file.readIdULong("LeftArmHeapSize", s.leftArmHeapSize)) != 0)
    return result;
  return file.readIdULong("TotalVorns", s.totalVorns);
}

uint32_t spriteShapeHeapSize(const SpriteSettings& s, bool fullSize, uint64_t memoryBytes,
                             bool force32MB, bool force16MB) {
  // The first size is widened to 64 bits so that the sum cannot wrap. With a sum of 10,000,000 and
  // full-size sprites, 64,000,000 bytes of memory give 20,000,000, or 15,000,000 when force32MB is
  // set; force16MB gives 5,000,000.
  const uint64_t base = uint64_t{s.managerHeapSize} + s.legHeapSize + s.torsoHeapSize +
                        s.rightArmHeapSize + s.leftArmHeapSize;
  uint64_t size = base / 2;
  if (fullSize && memoryBytes >= 60000000u && !force32MB && !force16MB)
    size = base * 2;
  else if (fullSize && memoryBytes >= 32000000u && !force16MB)
    size = base + base / 2;
  // The heap's sizes are 32-bit.
  return size > 0xFFFFF000u ? 0xFFFFF000u : static_cast<uint32_t>(size);
}

int32_t startSpriteSystem(const SpriteSettings& s, uint32_t shapeHeapSize) {
  stopSpriteSystem();
  registerSceneryAppearanceKinds();
  registerUnitAppearanceKinds();
  spriteManager = new (std::nothrow) SpriteManager;
  if (spriteManager == nullptr)
    return spriteManagerNoMemory;
  // A failure here or in the type list leaves spriteManager set; the next stopSpriteSystem, which
  // startSpriteSystem also runs first, deletes it.
  if (int32_t result = spriteManager->init(shapeHeapSize, s.dataHeapSize, s.shapeFileName);
      result != 0)
    return result;
  return appearanceTypeList.init(s.spriteFileName, s.spriteHeapSize);
}

void stopSpriteSystem() {
  VornActor::destroyShadows();
  // Types hand their tables back through spriteManager, and SpriteTree::destroy skips those frees
  // once the manager is gone.
  appearanceTypeList.destroy();
  delete spriteManager; // clears spriteManager
  spriteManager = nullptr;
}
