#pragma once
// The battlefield's objects as the game routines see them. Scripts name objects by integer ids
// (QelIds.h); the routines find them and read them through this family, which the battle
// implements over its object lists. Objects, pilots and lances cross it as opaque handles. The
// base class is the empty battlefield: nothing is found, so its other answers are never asked.

#include <cstdint>
#include <vector>

#include "core/Vector3d.h"

class GameObject;
class VornRider;
class MoverGroup;

class QelObjects {
public:
  virtual ~QelObjects() = default;

  // Finding objects.
  // The object of a part id (512 and up); null when none, or when it is on its way out.
  virtual GameObject* findObjectFromPart(int32_t) { return nullptr; }
  // Lance `index` (0 to 31) of commander 0 to 2; null for an empty slot.
  virtual MoverGroup* commanderGroup(int32_t /*commander*/, int32_t /*index*/) { return nullptr; }
  // A lance's units in its order.
  virtual void groupUnits(MoverGroup*, std::vector<GameObject*>&) {}
  // The roster of side 0 (Aurel Pact), 1 (Kesh) or 2 (allied), all of it; false when the
  // mission lacks that side.
  virtual bool teamUnits(int32_t /*side*/, std::vector<GameObject*>&) { return false; }
  // The object lists' walk through the units of a lance or side id (1 to 511): the unit after
  // `previous` (null: the first), null at the end.
  virtual GameObject* findObjectInGroup(GameObject* /*previous*/, int32_t /*id*/) {
    return nullptr;
  }

  // What every family reads of an object.
  virtual int32_t partId(GameObject*) { return 0; }
  virtual int32_t objectClass(GameObject*) { return -1; }
  virtual int32_t status(GameObject*) { return -1; }
  virtual vector_3d position(GameObject*) { return {}; }
  virtual bool hasType(GameObject*) { return false; }
  virtual int32_t typeId(GameObject*) { return -1; }
  // 1 Aurel Pact and allied, -1 Kesh.
  virtual int32_t alignment(GameObject*) { return 0; }
  virtual bool isAwake(GameObject*) { return false; }
  virtual bool existsAndAwake(GameObject*) { return false; }
  virtual bool isDisabled(GameObject*) { return false; }
  virtual bool isDestroyed(GameObject*) { return false; }
  // The pilot of a unit (null for other objects and unpiloted units), and its lance.
  virtual VornRider* pilotOf(GameObject*) { return nullptr; }
  virtual MoverGroup* groupOf(GameObject*) { return nullptr; }
  // The unit a pilot drives; its status (2 ejected).
  virtual GameObject* unitOf(VornRider*) { return nullptr; }
  virtual int32_t pilotStatus(VornRider*) { return -1; }
  // Metres per world unit, for the distances scripts see.
  virtual float metersPerWorldUnit() { return 1.0f; }

  // What the object routines read and change of an object.
  virtual bool lineOfSight(GameObject* /*viewer*/, GameObject* /*target*/) { return false; }
  virtual bool isWithdrawing(GameObject*) { return false; }
  virtual int32_t commanderId(GameObject*) { return -1; }
  virtual void setAlignment(GameObject*, int32_t) {}
  virtual void setAwake(GameObject*, bool) {}
  // Flat distance in metres from the object to a point.
  virtual float distanceFrom(GameObject*, const vector_3d&) { return 0.0f; }
  // The point at an angle (radians) and distance (metres) from the object, as its flags say.
  virtual vector_3d relativePosition(GameObject*, float /*angle*/, float /*distance*/,
                                     uint32_t /*flags*/) {
    return {};
  }
  // The same from a point, the angle in degrees.
  virtual vector_3d relativePositionToPoint(const vector_3d& from, float /*angle*/,
                                            float /*distance*/, uint32_t /*flags*/) {
    return from;
  }
  // Whether a unit carries a pilot, and that pilot's status (2 ejected; -1 without a pilot).
  virtual bool hasPilot(GameObject*) { return false; }
  virtual int32_t unitPilotStatus(GameObject*) { return -1; }
  // Adds a lance's or a side's units to the nine status counters (not existing 8, asleep 7,
  // pilot ejected 6, else the status).
  virtual void groupStatusCount(MoverGroup*, int32_t* /*counts*/) {}
  virtual void teamStatusCount(int32_t /*side*/, int32_t* /*counts*/) {}
  // A unit's shots left for one weapon.
  virtual int32_t weaponShots(GameObject*, int32_t /*weapon*/) { return -1; }
  // Whether a unit's sensor works (1) or not (0); -1 without a sensor.
  virtual int32_t sensorWorking(GameObject*) { return -1; }
  // Sets the range of the object's sensor (an artillery strike's own range with it); false
  // when it has none.
  virtual bool setSensorRange(GameObject*, float /*range*/) { return false; }
  virtual int32_t combatValue(GameObject*) { return 0; }
  virtual void setCombatValue(GameObject*, int32_t) {}
  virtual void setPotentialContact(GameObject*, int32_t) {}
  virtual void setTonnage(GameObject*, float) {}
  virtual void setExplosionDamage(GameObject*, float) {}
  virtual void setExplosionRadius(GameObject*, float) {}

  // Capture: the captured mark, whether the object can be captured now, and the capturable
  // flag a scenario or script sets (ground vehicles, buildings, tree buildings, turrets).
  virtual void setCaptured(GameObject*) {}
  virtual void clearCaptured(GameObject*) {}
  virtual bool isCaptured(GameObject*) { return false; }
  virtual bool isCapturable(GameObject*) { return false; }
  virtual bool capturableFlag(GameObject*) { return false; }
  virtual void setCapturableFlag(GameObject*, bool) {}

  // A building's animation states, and the state it plays (-1 none) from frame 0.
  virtual int32_t animationStateCount(GameObject*) { return 0; }
  virtual void setAnimationState(GameObject*, int32_t /*state*/) {}
  // A tree building's sprite state and sub-state.
  virtual void setSpriteState(GameObject*, int32_t /*state*/, uint8_t /*subState*/) {}
  // The name a building, tree building or turret shows: string-table entry `text` in the
  // player's language.
  virtual void setNameFromText(GameObject*, int32_t /*text*/) {}

  // Takes the object out of the battlefield: from now on it is not found, and it goes once
  // nothing walks the world's lists.
  virtual void removeObject(GameObject*) {}
  // Marks the terrain within `radius` metres of a point seen for a side.
  virtual void markSeen(int32_t /*side*/, const vector_3d& /*centre*/, float /*radius*/) {}
  // Side 0, 1 or 2 looks over the battlefield for contacts (nothing when the mission lacks it).
  virtual void scanBattlefield(int32_t /*side*/) {}
};
