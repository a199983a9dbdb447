/*
 * Gives the damage code small reads of a unit and its actor, plus the few steps that change
 * several things at once. Reads that find no actor or type behind them answer -1 or 0 instead of
 * failing. Effects are made from a type number, placed at a hot spot of the unit and appended to
 * weaponList; nothing is made while objectTypeManager or weaponList is null.
 */
#include "units/BattleVornDamageParts.h"

#include "render/VornActor.h"
#include "units/BattleVornType.h"
#include "world/ObjectQueue.h"
#include "world/ObjectTypeManager.h"
#include "world/ProjectileLaser.h"
#include "world/ScenarioMap.h"

namespace vornDamage {

void weaponLost(BattleVorn& unit, int32_t item) {
  unit.calcWeaponEffectiveness(0);
  // The range search is repeated only when the lost item is one of the two remembered weapons;
  // losing another one does not change them.
  if (item == unit.longestRangeWeapon || item == unit.shortestRangeWeapon)
    unit.calcLongestRangeWeapon();
  unit.calcOptimalRange(unit.pilot != nullptr ? unit.pilot->getCurrentTarget() : nullptr);
}

void explodeAmmo(BattleVorn& unit, int32_t item) {
  // The bin's explosion is a hit of its own, counted as taken whatever hit set it off.
  const int32_t depth = unit.transferDepth;
  unit.transferDepth = 0;
  unit.ammoExplosion(item);
  unit.transferDepth = depth;
}

bool isLegActuator(BattleVorn& unit, int32_t item) {
  // noItem is ruled out first, because it would match an actuator field that itself holds noItem.
  return item != noItem && (item == unit.leftLegActuator || item == unit.rightLegActuator);
}

int32_t gyroscopeItem(BattleVorn& unit) { return unit.gyroscope; }

int32_t legActuatorItem(BattleVorn& unit, int32_t leg) {
  return leg == 0 ? unit.leftLegActuator : unit.rightLegActuator;
}

int32_t gesture(BattleVorn& unit) {
  const VornActor* actor = unit.actor();
  return actor != nullptr ? actor->currentGesture : -1;
}

int32_t restingPosture(BattleVorn& unit) {
  const VornActor* actor = unit.actor();
  return actor != nullptr ? actor->currentState : -1;
}

float torsoYaw(BattleVorn& unit) { return unit.torsoYaw; }

bool jumpOrdered(BattleVorn& unit, int16_t& row, int16_t& column) {
  if (unit.jumpOrdered == 0)
    return false;
  int32_t r = -1;
  int32_t c = -1;
  // The conversion fills 32-bit values, so r and c stand in before the narrowing. The caller's row
  // and column stay untouched when no jump is ordered.
  worldCoordToMapCell(unit.jumpGoal, r, c);
  row = static_cast<int16_t>(r);
  column = static_cast<int16_t>(c);
  return true;
}

bool markedCaptureable(BattleVorn& unit) { return unit.captureable != 0; }

int32_t weaponHotSpots(BattleVorn& unit) {
  const BattleVornType* type = unit.vornType();
  return type != nullptr ? static_cast<int32_t>(type->numWeapons) : 0;
}

void throwEffect(BattleVorn& unit, int32_t typeId, int32_t hotSpot) {
  if (objectTypeManager == nullptr || weaponList == nullptr)
    return;
  GameObject* effect = createGameObject(typeId);
  if (effect == nullptr)
    return;
  effect->setPosition(unit.getPositionFromHS(static_cast<uint32_t>(hotSpot)));
  weaponList->append(effect);
}

void launchEjectionSeat(BattleVorn& unit, int32_t typeId, int32_t hotSpot, const vector_3d& to) {
  if (objectTypeManager == nullptr || weaponList == nullptr)
    return;
  GameObject* effect = createGameObject(typeId);
  if (effect == nullptr)
    return;
  auto* seat = dynamic_cast<ProjectileLaser*>(effect);
  // Only a ProjectileLaser is sent to the point; an effect of another class just appears at the
  // hot spot.
  if (seat != nullptr)
    seat->connect(&unit, to, nullptr, hotSpot);
  else
    effect->setPosition(unit.getPositionFromHS(static_cast<uint32_t>(hotSpot)));
  weaponList->append(effect);
}

} // namespace vornDamage
