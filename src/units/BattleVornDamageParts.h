#pragma once
// How the damage model reads and writes the unit's records, its pilot and the rest of the
// walking machine. The record and pilot calls it depends on are spelt here once.

#include <cstdint>

#include "units/BattleVorn.h"
#include "units/VornDamageRules.h"
#include "world/MasterComponent.h"
#include "world/Pilot.h"

namespace vornDamage {

// Body-location records.
inline float structure(const BodyLocation& location) { return location.curInternalStructure; }
inline void setStructure(BodyLocation& location, float value) {
  location.curInternalStructure = value;
}
inline float maxStructure(const BodyLocation& location) {
  return static_cast<float>(location.maxInternalStructure);
}
inline uint8_t state(const BodyLocation& location) { return location.damageState; }
inline void setState(BodyLocation& location, uint8_t value) { location.damageState = value; }
inline bool hasCase(const BodyLocation& location) { return location.CASE != 0; }
inline void clearCase(BodyLocation& location) { location.CASE = 0; }
inline int32_t spacesTaken(const BodyLocation& location) { return location.totalSpacesUsed; }
// The critical spaces a location holds: its array, never more than the location allows.
inline int32_t spaceCount(const BodyLocation& location, int32_t body) {
  if (location.criticalSpaces == nullptr || body < 0 || body >= vornBodyLocations)
    return 0;
  const int32_t most = NumLocationCriticalSpaces[body];
  return location.numCriticalSpaces < most ? location.numCriticalSpaces : most;
}
inline int32_t spaceItem(const BodyLocation& location, int32_t space) {
  return location.criticalSpaces[space].inventoryIndex;
}
inline bool spaceHit(const BodyLocation& location, int32_t space) {
  return location.criticalSpaces[space].state != 0;
}
inline void markSpaceHit(BodyLocation& location, int32_t space) {
  location.criticalSpaces[space].state = 1;
}

// Inventory items.
inline const MasterComponent* componentOf(const Mover& unit, int32_t item) {
  if (item < 0 || item >= unit.getNumInventory() || unit.inventory == nullptr)
    return nullptr;
  return masterComponent(unit.inventory[item].masterID);
}
inline int32_t hitsTaken(const Mover& unit, int32_t item) { return unit.inventory[item].damage; }
// The hits that disable a component: the master list's byte column, and for a list without
// one the component's hit points (the last hit then disables as it destroys).
inline int32_t disablingHits(const MasterComponent& component) {
  return component.value22 != 0 ? component.value22 : component.hitPoints;
}
inline void setDisabled(Mover& unit, int32_t item) { unit.inventory[item].disabled = 1; }
inline int32_t itemLocation(const Mover& unit, int32_t item) {
  const uint8_t body = unit.inventory[item].bodyLocation;
  return body == noItem ? -1 : body;
}

// The pilot.
inline void injurePilot(Pilot& pilot, float wounds) { pilot.injure(wounds, 1); }
inline void ejectPilot(Pilot& pilot) { pilot.eject(); }
inline int32_t pilotingSkill(Pilot& pilot) {
  return static_cast<int32_t>(pilot.getPilotingSkill());
}
inline int32_t jumpingSkill(Pilot& pilot) { return static_cast<int32_t>(pilot.getJumpingSkill()); }
inline void addPracticePoints(Pilot& pilot, int32_t skill, float points) {
  pilot.addSkillPoints(skill, points);
}
inline void setLastTarget(Pilot& pilot, GameObject* target) { pilot.setLastTarget(target); }

// The rest of the walking machine (BattleVornDamageParts.cpp).
// A disabled weapon: effectiveness, longest-range weapon and optimal range again.
void weaponLost(BattleVorn& unit, int32_t item);
// Sets off an ammunition bin as a hit of its own.
void explodeAmmo(BattleVorn& unit, int32_t item);
// Whether the item is one of the unit's leg actuators.
bool isLegActuator(BattleVorn& unit, int32_t item);
int32_t gyroscopeItem(BattleVorn& unit);
// Leg 0 left, 1 right.
int32_t legActuatorItem(BattleVorn& unit, int32_t leg);
// The actor's current gesture and the posture it rests in (goal of its last gesture); -1
// without an actor.
int32_t gesture(BattleVorn& unit);
int32_t restingPosture(BattleVorn& unit);
// The torso's yaw from the legs, degrees.
float torsoYaw(BattleVorn& unit);
// Whether the pilot ordered a jump, and its goal cell.
bool jumpOrdered(BattleVorn& unit, int16_t& row, int16_t& column);
// Whether the scenario marked the unit captureable.
bool markedCaptureable(BattleVorn& unit);
// Hot spots the type gives its weapons (the component hot spots follow them).
int32_t weaponHotSpots(BattleVorn& unit);
// An effect object of a type at one of the unit's hot spots, joining the object lists; none
// when the object system cannot make it.
void throwEffect(BattleVorn& unit, int32_t typeId, int32_t hotSpot);
// The ejection seat: an effect flying from the hot spot to the point; none when it cannot be
// made.
void launchEjectionSeat(BattleVorn& unit, int32_t typeId, int32_t hotSpot, const vector_3d& to);

} // namespace vornDamage
