// The camera drone's type: its speed, damage points and battle rating; and the start of a drone
// a strike has launched.

#include <cmath>

#include "core/VarEzaFile.h"
#include "world/CameraDrone.h"
#include "world/EffectObjectTypes.h"
#include "world/WorldState.h"

ObjectType* makeCameraDroneType() { return new CameraDroneType; }

int32_t CameraDroneType::init(File* package, uint32_t size) {
  VarEzaFile text;
  int32_t result = text.open(package, static_cast<int32_t>(size));
  if (result != 0)
    return result;
  return readBlocks(&text);
}

int32_t CameraDroneType::readBlocks(VarEzaFile* file) {
  int32_t result = file->seekBlock("General");
  if (result != 0)
    return result;
  if ((result = file->readIdFloat("maxVelocity", maxVelocity)) != 0 ||
      (result = file->readIdLong("maxDamage", maxDamage)) != 0)
    return result;
  if (file->readIdLong("BRValue", BRValue) != 0)
    BRValue = 0;
  if (!std::isfinite(maxVelocity) || maxVelocity < 0.0f)
    return droneTypeBadSpeed;
  if ((result = ObjectType::init(file)) != 0)
    return result;
  // A negative extent: the drone is in every collision pass without reaching anything itself.
  ExtentRadius = -1.0f;
  return 0;
}

BaseObject* CameraDroneType::createInstance() { return makeInstance<CameraDrone>(); }

int32_t CameraDroneType::handleDestruction(GameObject* drone, GameObject*) {
  if (drone != nullptr)
    drone->setStatus(2);
  return 1;
}

void cameraDroneLaunched(GameObject* object) {
  auto* drone = dynamic_cast<CameraDrone*>(object);
  if (drone == nullptr)
    return;
  drone->launchTime = scenarioTime;
  drone->direction = droneNotStarted;
  drone->findNextTargetTile();
}
