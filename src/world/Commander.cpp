/*
 * Builds, regroups and frees a commander's fixed array of groups, and keeps its support counts.
 * init fills the array; before it, and after destroy, the slots are null, so the methods that use
 * them test for it. setGroup checks its arguments before it touches a group. The count setters end
 * in redrawStrikes, which refreshes the tactical map only for HomeCommander.
 */
#include "world/Commander.h"

#include <new>

#include "core/Failure.h"
#include "world/MoverGroup.h"
#include "world/SidesUnits.h"

Commander* CommanderTable[maxCommanders] = {};
int32_t NumCommanders = 0;
Commander* HomeCommander = nullptr;

Commander::~Commander() { Commander::destroy(); }

void Commander::init() {
  // Frees the groups of an earlier init, whose pointers the loop below would otherwise overwrite.
  destroy();
  id = -1;
  team = nullptr;
  for (int32_t i = 0; i < maxCommanderGroups; ++i) {
    groups[i] = new (std::nothrow) MoverGroup;
    if (groups[i] == nullptr) {
      Fatal(static_cast<uint32_t>(i), " Commander: no RAM for group ");
      // The slots from i on stay null and the strike counts keep their earlier values.
      return;
    }
    groups[i]->init();
    groups[i]->setId(i);
  }
  smallStrikes = largeStrikes = sensorStrikes = cameraDrones = 0;
}

void Commander::destroy() {
  // Taken by reference so that the null lands in the array itself and a repeated destroy finds
  // nothing to delete.
  for (MoverGroup*& group : groups) {
    if (group != nullptr) {
      group->destroy();
      delete group;
    }
    group = nullptr;
  }
}

MoverGroup* Commander::getGroup(int32_t index) {
  return index >= 0 && index < maxCommanderGroups ? groups[index] : nullptr;
}

int32_t Commander::setGroup(int32_t groupIndex, int32_t count, Mover** movers, int32_t pointIndex) {
  // A regroup may come from a peer: a bad one changes nothing.
  if (groupIndex < 0 || groupIndex >= maxCommanderGroups || count < 0 || count > maxGroupMovers ||
      (count > 0 && movers == nullptr))
    return badRegroup;
  MoverGroup* group = groups[groupIndex];
  if (group == nullptr)
    return badRegroup;
  group->disband();
  for (int32_t i = 0; i < count; ++i) {
    Mover* mover = movers[i];
    if (mover == nullptr)
      continue;
    // A mover leaves its old group before it joins this one, so that both do not list it.
    if (MoverGroup* old = sides::groupOf(mover))
      old->remove(mover);
    group->add(mover);
  }
  // The index counts in the caller's array, null entries included: with count 3, only 0 to 2 can
  // name a point, and -1 sets none.
  if (pointIndex >= 0 && pointIndex < count && movers[pointIndex] != nullptr)
    group->setPoint(movers[pointIndex]);
  return 0;
}

void Commander::setLocalMoverId(int32_t value) {
  for (MoverGroup* group : groups)
    if (group != nullptr)
      for (int32_t i = 0; i < group->count; ++i)
        sides::setLocalMoverIdOf(group->movers[i], value);
}

void Commander::addToGUI(int32_t flag) {
  for (int32_t i = 0; i < 4; ++i)
    if (groups[i] != nullptr)
      groups[i]->addToGUI(flag);
}

void Commander::setNumSmallStrikes(int32_t value) {
  smallStrikes = value;
  redrawStrikes();
}

void Commander::setNumLargeStrikes(int32_t value) {
  largeStrikes = value;
  redrawStrikes();
}

void Commander::setNumSensorStrikes(int32_t value) {
  sensorStrikes = value;
  redrawStrikes();
}

void Commander::setNumCameraDrones(int32_t value) {
  cameraDrones = value;
  redrawStrikes();
}

void Commander::redrawStrikes() {
  if (this == HomeCommander)
    sides::redrawTacticalMap();
}
