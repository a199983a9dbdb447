// The debris type class: its "ArmFall" block.

#include "core/VarEzaFile.h"
#include "world/Debris.h"
#include "world/EffectObjectTypes.h"

int32_t DebrisType::init(File* package, uint32_t size) {
  VarEzaFile text;
  const int32_t result = text.open(package, static_cast<int32_t>(size));
  if (result != 0)
    return result;
  return readBlocks(&text);
}

// Expects an opened file and leaves it open for the caller.
int32_t DebrisType::readBlocks(VarEzaFile* file) {
  int32_t result = file->seekBlock("ArmFall");
  if (result != 0)
    return result;
  // The chain stops at the first key that fails and returns its code: without ArmFallVelMag, both
  // yaw fields are already set while the last two keep their previous values.
  if ((result = file->readIdFloat("ArmFallYaw", ArmFallYaw)) != 0 ||
      (result = file->readIdFloat("ArmFallYawRange", ArmFallYawRange)) != 0 ||
      (result = file->readIdFloat("ArmFallVelMag", ArmFallVelMag)) != 0 ||
      (result = file->readIdFloat("ArmFallVelRange", ArmFallVelRange)) != 0 ||
      (result = file->readIdFloat("ArmFallDecelRate", ArmFallDecelRate)) != 0)
    return result;
  // The common block comes last, so its result becomes the result of the whole read.
  return ObjectType::init(file);
}

BaseObject* DebrisType::createInstance() { return makeInstance<Debris>(); }

ObjectType* makeDebrisType() { return new DebrisType; }
