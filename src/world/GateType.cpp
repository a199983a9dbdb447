// The gate type: its "GateData" block, its instances and what the collision pass tells a gate
// about the units around it.

#include "core/VarEzaFile.h"
#include "world/Explosion.h"
#include "world/Gate.h"
#include "world/Mover.h"
#include "world/StructureObjectTypes.h"

// The reads form one chain that stops at the first failure, so its code is returned and the keys
// after it keep the values they had.
int32_t GateType::init(File* package, uint32_t size) {
  VarEzaFile text;
  int32_t result = text.open(package, static_cast<int32_t>(size), 50);
  if (result != 0)
    return result;
  if ((result = text.seekBlock("GateData")) != 0 ||
      (result = text.readIdULong("DmgLevel", DmgLevel)) != 0 ||
      (result = readStructureKeys(text)) != 0 ||
      (result = text.readIdFloat("OpenRadius", OpenRadius)) != 0 ||
      (result = optionalKey(text.readIdLong("BuildingName", BuildingName))) != 0 ||
      (result = optionalKey(text.readIdBoolean("BlocksLineOfFire", BlocksLineOfFire))) != 0)
    return result;
  // The base type reads from the same open text, so this has to run before text goes out of scope.
  if ((result = ObjectType::init(&text)) != 0)
    return result;
  littleExtentOf = structureLittleExtent;
  return 0;
}

BaseObject* GateType::createInstance() { return makeInstance<Gate>(); }

int32_t GateType::handleCollision(GameObject* gateObject, GameObject* other) {
  auto* gate = dynamic_cast<Gate*>(gateObject);
  if (gate == nullptr || other == nullptr || !isUnitClass(other->objectClass))
    return 1;
  // Squares are compared to save a root: an OpenRadius of 50 opens below 2500, and a unit at
  // exactly 50 does not count.
  const float apart2 = squaredGroundDistance(other->getPosition(), gate->getPosition());
  const bool live = other->isDisabled() == 0 && other->isDestroyed() == 0;
  const int32_t side = gate->getAlignment();
  // A gate of alignment 0 opens for a live unit of whatever side. The request is only raised here,
  // never lowered.
  if (live && (other->getAlignment() == side || side == 0) && apart2 < OpenRadius * OpenRadius)
    gate->openRequest = 1;
  // A unit that is no Mover gives null here and counts as not jumping. A jumping Mover is not made
  // the offender, yet it can still have opened the gate above.
  auto* unit = dynamic_cast<Mover*>(other);
  if (live && apart2 < gateOffenderReach2 && (unit == nullptr || unit->isJumping(nullptr) == 0))
    gate->setOffender(other);
  return 1;
}

ObjectType* makeGateType() { return new GateType; }
