// Questions about the selection that the mouse state and the click orders ask: is anything
// (armed) selected, can the selection jump there, can the one selected unit refit or be
// repaired at what is under the pointer. And the lance forming's regroup.
#include "mission/InterfaceObject.h"
#include "mission/InterfaceSelection.h"
#include "mission/MissionHooks.h"
#include "mission/UnitBar.h"
#include "world/Commander.h"
#include "world/Mover.h"
#include "world/MoverGroup.h"
#include "world/ScenarioMap.h"
#include "world/Team.h"
#include "world/TreeBuilding.h"
#include "world/WorldState.h"

namespace {

// A repair bay serves units within this many metres of it.
inline constexpr float repairReachMeters = 100.0f;

bool armedAndAble(Mover* unit) {
  return unit != nullptr && isUnitClass(unit->objectClass) && unit->isDisabled() == 0 &&
         unit->isDestroyed() == 0 && unit->numWeapons > 0;
}

} // namespace

bool InterfaceObject::AnySelected(int32_t armedOnly) {
  if (numSelected == 0 && numSelectedLances == 0)
    return false;
  if (armedOnly == 0)
    return true;
  for (int32_t i = 0; i < numSelected; ++i)
    if (armedAndAble(interfaceUnit(selectedIds[i])))
      return true;
  // The lances are searched too: SelectLance records a lance even when the unit list is full, so a
  // member may be missing from selectedIds.
  for (int32_t i = 0; i < numSelectedLances; ++i)
    for (Mover* member : selectedLances[i]->movers)
      if (armedAndAble(member))
        return true;
  return false;
}

// One unit that cannot jump, or whose id no longer finds a unit, makes the answer no. Only the
// unit list is read, so a lance with no listed members does not count.
bool InterfaceObject::JumperSelected() {
  if (numSelected == 0)
    return false;
  for (int32_t i = 0; i < numSelected; ++i) {
    Mover* unit = interfaceUnit(selectedIds[i]);
    if (unit == nullptr || unit->canJump() == 0)
      return false;
  }
  return true;
}

// The point must be passable and within jump range of every selected unit and lance member; a home
// team unit under the pointer rules the jump out. With nothing selected the range tests pass, so
// this does not tell whether there is anyone to jump.
bool InterfaceObject::JumpOK(const vector_3d& point, GameObject* object) {
  if (object != nullptr && isUnitClass(object->objectClass) && homeTeam != nullptr &&
      object->getTeam() == homeTeam)
    return false;
  if (GameMap == nullptr || GameMap->cellPassable(point) == 0)
    return false;
  // A unit that is gone does not hold the others back, unlike in JumperSelected. A range equal to
  // the distance is enough.
  auto inReach = [&point](Mover* unit) {
    return unit == nullptr || unit->getJumpRange(nullptr, nullptr) >= unit->distanceFrom(point);
  };
  for (int32_t i = 0; i < numSelected; ++i)
    if (!inReach(interfaceUnit(selectedIds[i])))
      return false;
  for (int32_t i = 0; i < numSelectedLances; ++i)
    for (Mover* member : selectedLances[i]->movers)
      if (member != nullptr && !inReach(member))
        return false;
  return true;
}

// Here the object under the pointer is the one in need, and the single selected unit, a ground
// vehicle with refit points left, does the work.
bool InterfaceObject::refitCheck(GameObject* object) {
  if (object == nullptr || !isUnitClass(object->objectClass) || numSelected != 1)
    return false;
  auto* needy = static_cast<Mover*>(object);
  if (needy->needsRefit() == 0 || needy->getCommanderId() < 0)
    return false;
  Mover* unit = interfaceUnit(selectedIds[0]);
  return unit != nullptr && unit->objectClass == GroundVehicleClass && unit->getRefitPoints() > 0;
}

// The roles are the reverse of refitCheck: the selected unit is in need and the building under the
// pointer serves it. The bay must be on the home side, have points left and be of the kind that
// matches the unit's class.
bool InterfaceObject::getFixedCheck(GameObject* object) {
  if (object == nullptr || object->objectClass != TreeBuildingClass || numSelected != 1)
    return false;
  auto* bay = static_cast<TreeBuilding*>(object);
  if (bay->bayKind() < 0 || alignmentOf(bay) != homeAlignment() || bay->getRefitPoints() <= 0)
    return false;
  Mover* unit = interfaceUnit(selectedIds[0]);
  if (unit == nullptr || unit->needsRefit() == 0)
    return false;
  const bool served =
      (unit->objectClass == BattleVornClass && bay->bayKind() == walkingMachineBayKind) ||
      (unit->objectClass == GroundVehicleClass && bay->bayKind() == vehicleBayKind);
  if (!served)
    return false;
  // Positions are in world units; the reach is in metres.
  const vector_3d apart = unit->getPosition() - bay->getPosition();
  // Squared lengths are compared, which saves a square root. Height counts, and a unit at exactly
  // the reach is too far.
  const float reach = repairReachMeters * worldUnitsPerMeter;
  return apart.x * apart.x + apart.y * apart.y + apart.z * apart.z < reach * reach;
}

void InterfaceObject::setUnit(int32_t lance, int32_t count, Mover** movers, int32_t pointIndex) {
  if (HomeCommander == nullptr || lance < 0 || lance >= 4)
    return;
  // A non-zero result stops here, before other machines are told or any icon changes.
  if (HomeCommander->setGroup(lance, count, movers, pointIndex) != 0)
    return;
  if (interfaceMultiplayer() && missionHooks.sendPlayerMoverGroup != nullptr)
    missionHooks.sendPlayerMoverGroup(lance, count, movers, pointIndex);
  if (unitBar == nullptr)
    return;
  // Every icon is first taken out of its lance, then all four groups are read back, so a unit that
  // is now in no group keeps noLance and no stale point mark remains.
  for (int32_t i = 0; i < unitBar->count && i < unitBarCapacity; ++i)
    if (FriendlyVornIcon* icon = unitBar->buttons[i]) {
      icon->lanceNumber = noLance;
      icon->point = 0;
    }
  for (int32_t number = 0; number < 4; ++number) {
    MoverGroup* group = HomeCommander->getGroup(number);
    if (group == nullptr)
      continue;
    for (Mover* member : group->movers) {
      if (member == nullptr)
        continue;
      for (int32_t i = 0; i < unitBar->count && i < unitBarCapacity; ++i) {
        FriendlyVornIcon* icon = unitBar->buttons[i];
        if (icon == nullptr || icon->unitId != member->partId)
          continue;
        icon->lanceNumber = number;
        icon->point = group->getPoint() == member ? 1 : 0;
      }
    }
  }
  // activeLance makes SelectLance take this lance as a whole from now on, rather than member by
  // member. The other lance icons keep their state.
  if (LanceIcon* formed = unitBar->lanceIcons[lance]) {
    formed->group = HomeCommander->getGroup(lance);
    formed->activeLance = 1;
  }
}
