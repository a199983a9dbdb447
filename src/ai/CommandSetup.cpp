/*
 * Lets mission setup work on commanders and groups by plain number. Each id goes through one
 * checked lookup, and an unknown one makes the call do nothing or return false. The home commander
 * must be set before its movers are given their local index.
 */
#include "ai/CommandSetup.h"

#include "world/Commander.h"
#include "world/Mover.h"
#include "world/MoverGroup.h"

namespace {

Commander* commanderOf(int32_t id) {
  // The range is tested before the table is read, so a negative or too large id gives null.
  return id >= 0 && id < NumCommanders && id < maxCommanders ? CommanderTable[id] : nullptr;
}

} // namespace

void setHomeCommander(int32_t id) { HomeCommander = commanderOf(id); }

void setCommanderStrikes(int32_t id, int32_t small, int32_t large, int32_t sensor, int32_t drones) {
  Commander* commander = commanderOf(id);
  if (commander == nullptr)
    return;
  commander->setNumSmallStrikes(small);
  commander->setNumLargeStrikes(large);
  commander->setNumSensorStrikes(sensor);
  commander->setNumCameraDrones(drones);
}

void setHomeLocalMovers() {
  if (HomeCommander != nullptr)
    HomeCommander->setLocalMoverId(0);
}

bool joinCommanderGroup(int32_t id, int32_t group, Mover* unit, bool first) {
  Commander* commander = commanderOf(id);
  MoverGroup* moverGroup = commander != nullptr ? commander->getGroup(group) : nullptr;
  if (moverGroup == nullptr)
    return false;
  moverGroup->add(unit);
  if (first) {
    // The unit must already be in the group here. Later mates leave both the point and the
    // commander's team as they are.
    moverGroup->selectPoint(1);
    commander->setTeam(unit->getTeam());
  }
  return true;
}

void keepGroupsWithoutPoint(int32_t id, int32_t group) {
  Commander* commander = commanderOf(id);
  // Changes just the one group named, so a caller has to repeat this for each group of the
  // commander.
  if (MoverGroup* moverGroup = commander != nullptr ? commander->getGroup(group) : nullptr)
    moverGroup->setDisbandOnNoPoint(0);
}
