/*
 * Loads the settings of a bolt type from its text and makes the bolts that use them. The bolt's
 * own block is read first, then the base type's part from the same open text, and last the two
 * arrival effects are requested. A failed read of a required value ends init with that error.
 */
#include "world/ProjectileLaserType.h"

#include <string>

#include "core/VarEzaFile.h"
#include "world/ObjectTypeManager.h"
#include "world/ProjectileLaser.h"

int32_t ProjectileLaserType::init(File* package, uint32_t size) {
  VarEzaFile text;
  int32_t result = text.open(package, static_cast<int32_t>(size), 50);
  if (result != 0)
    return result;
  if (text.seekBlock("ProjectileLaserData") == 0) {
    if ((result = text.readIdULong("SoundEffectId", SoundEffectId)) != 0 ||
        (result = text.readIdULong("ProjectileHitEffect", ProjectileHitEffect)) != 0 ||
        (result = text.readIdULong("ProjectileMissEffect", ProjectileMissEffect)) != 0 ||
        (result = text.readIdFloat("Velocity", Velocity)) != 0 ||
        (result = text.readIdFloat("CloseDistance", CloseDistance)) != 0 ||
        (result = text.readIdFloat("ProjectileLength", ProjectileLength)) != 0 ||
        (result = text.readIdFloat("BulgeLength", BulgeLength)) != 0 ||
        (result = text.readIdFloat("BulgeWidth", BulgeWidth)) != 0)
      return result;
    // Reads e0Color to e3Color, then f0Color to f3Color: side 1 with n 2 fills fColor[2] from
    // f2Color.
    for (int32_t side = 0; side < 2; ++side) {
      for (int32_t n = 0; n < 4; ++n) {
        const std::string key = std::string(side == 0 ? "e" : "f") + std::to_string(n) + "Color";
        if ((result = text.readIdUChar(key.c_str(), side == 0 ? eColor[n] : fColor[n])) != 0)
          return result;
      }
    }
    // Both companion objects are optional: a failed read stores the id that ProjectileLaser::init
    // takes as nothing to create.
    if (text.readIdULong("SmokeObjectId", SmokeObjectId) != 0)
      SmokeObjectId = 0xFFFFFFFFu;
    if (text.readIdULong("LightObjectId", LightObjectId) != 0)
      LightObjectId = 0xFFFFFFFFu;
  }
  if ((result = ObjectType::init(&text)) != 0)
    return result;
  // The load results are not looked at, so an effect that fails to load does not fail this type.
  if (objectTypeManager != nullptr) {
    objectTypeManager->load(static_cast<int32_t>(ProjectileHitEffect), 1);
    objectTypeManager->load(static_cast<int32_t>(ProjectileMissEffect), 1);
  }
  return 0;
}

BaseObject* ProjectileLaserType::createInstance() { return makeInstance<ProjectileLaser>(); }
