// The game routines of object ids and objects: selecting the current object, existence and
// the parts held back from the start, status, position and distance, areas, activity, side,
// class and type, and the pilot of a unit. The routines that set an object's properties are
// in QelObjectPropertyRoutines.cpp.

#include "qel/QelRoutineFamilies.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "core/Failure.h"
#include "qel/QelContext.h"
#include "qel/QelFacets.h"
#include "qel/QelIds.h"
#include "qel/QelObjectPropertyRoutines.h"
#include "qel/QelRun.h"

using namespace qelids;

namespace {

constexpr float noDistance = -1.0f;
// A pilot whose status is this has left its unit.
constexpr int32_t pilotEjectedStatus = 2;
// The counters of objectstatuscount.
constexpr int32_t statusCounters = 9;

void writePoint(const QelRunArgs& args, int32_t i, const vector_3d& point) {
  args.setReal(i, 0, point.x);
  args.setReal(i, 1, point.y);
  args.setReal(i, 2, point.z);
}

// A unit is out of the fight once disabled or destroyed, without a pilot, or with its pilot
// ejected.
bool unitIsOut(GameObject* unit) {
  QelObjects& objects = qelObjects();
  const int32_t status = objects.status(unit);
  if (status == 1 || status == 2)
    return true;
  return !objects.hasPilot(unit) || objects.unitPilotStatus(unit) == pilotEjectedStatus;
}

void selectUnit(const QelRunArgs&, StackItem& result) { result.integer = -1; }

void selectObject(const QelRunArgs& args, StackItem& result) {
  GameObject* object = byPart(args.integer(0));
  if (object == nullptr) {
    result.integer = -1;
    return;
  }
  QelObjects& objects = qelObjects();
  result.integer = CurObject != nullptr ? objects.partId(CurObject) : 0;
  CurObject = object;
  CurObjectClass = objects.objectClass(object);
}

void getObjectPosition(const QelRunArgs& args, StackItem& result) {
  const int32_t id = args.integer(0);
  if (isListId(id)) {
    args.setReal(1, 0, 0.0f);
    args.setReal(1, 1, 0.0f);
    result.integer = 0;
    return;
  }
  GameObject* object = single(id);
  if (object == nullptr) {
    result.integer = 1;
    return;
  }
  writePoint(args, 1, qelObjects().position(object));
  result.integer = 0;
}

void objectExists(const QelRunArgs& args, StackItem& result) {
  result.integer = named(args.integer(0), false).empty() ? 0 : 1;
}

// Brings a held part in once: the first roster entry with the part id must still be held. The
// sides that scan for the player see the newcomer at once.
void objectCreate(const QelRunArgs& args, StackItem& result) {
  const int32_t part = args.integer(0);
  result.integer = 0;
  QelMission& mission = qelMission();
  if (mission.createdFlag(part) != 0)
    return;
  mission.createPart(part);
  QelObjects& objects = qelObjects();
  objects.scanBattlefield(0);
  objects.scanBattlefield(2);
  result.integer = part;
}

void objectStatus(const QelRunArgs& args, StackItem& result) {
  const int32_t id = args.integer(0);
  std::vector<GameObject*> units;
  if (unitList(id, units)) {
    result.integer = std::all_of(units.begin(), units.end(), unitIsOut) ? 1 : 0;
    return;
  }
  GameObject* object = single(id);
  result.integer = object != nullptr ? qelObjects().status(object) : -1;
}

void objectStatusCount(const QelRunArgs& args, StackItem&) {
  int32_t counts[statusCounters];
  for (int32_t i = 0; i < statusCounters; ++i)
    counts[i] = args.getInteger(1, i);
  QelObjects& objects = qelObjects();
  const int32_t id = args.integer(0);
  if (isListId(id)) {
    // A lance or a side counts itself; other ids from 1 to 511 add nothing.
    if (MoverGroup* group = lance(id))
      objects.groupStatusCount(group, counts);
    else if (const int32_t side = sideOf(id); side >= 0)
      objects.teamStatusCount(side, counts);
  } else if (GameObject* object = single(id)) {
    const int32_t status = objects.status(object);
    if (status >= 0 && status < statusCounters)
      ++counts[status];
  }
  for (int32_t i = 0; i < statusCounters; ++i)
    args.setInteger(1, i, counts[i]);
}

void objectVisible(const QelRunArgs& args, StackItem& result) {
  result.integer = 0;
  GameObject* target = byPart(args.integer(1));
  if (target == nullptr)
    return;
  const int32_t viewer = args.integer(0);
  QelObjects& objects = qelObjects();
  for (GameObject* unit : isListId(viewer) ? walk(viewer) : named(viewer, true))
    if (objects.lineOfSight(unit, target)) {
      result.integer = 1;
      return;
    }
}

void objectClass(const QelRunArgs& args, StackItem& result) {
  GameObject* object = byPart(args.integer(0));
  result.integer = object != nullptr ? qelObjects().objectClass(object) : -1;
}

void objectSide(const QelRunArgs& args, StackItem& result) {
  GameObject* object = byPart(args.integer(0));
  QelObjects& objects = qelObjects();
  result.integer = object != nullptr && objects.hasType(object) ? objects.alignment(object) : 0;
}

void objectCommander(const QelRunArgs& args, StackItem& result) {
  const int32_t id = args.integer(0);
  GameObject* object = isListId(id) ? nullptr : single(id);
  result.integer = object != nullptr ? qelObjects().commanderId(object) : -1;
}

void objectTypeId(const QelRunArgs& args, StackItem& result) {
  GameObject* object = byPart(args.integer(0));
  QelObjects& objects = qelObjects();
  result.integer = object != nullptr && objects.hasType(object) ? objects.typeId(object) : -1;
}

void objectChangeSides(const QelRunArgs& args, StackItem&) {
  const int32_t id = args.integer(0);
  if (isListId(id))
    Fatal(0, " Cannot Qel:ObjectChangeSides for Mover Units ");
  GameObject* object = byPart(id);
  QelObjects& objects = qelObjects();
  if (object != nullptr && objects.hasType(object))
    objects.setAlignment(object, args.integer(1));
}

// The named objects leave the battlefield; nothing finds them from now on, and a script whose
// current object left acts for none for the rest of its run.
void objectSuicide(const QelRunArgs& args, StackItem&) {
  QelObjects& objects = qelObjects();
  for (GameObject* object : named(args.integer(0), true)) {
    objects.removeObject(object);
    if (object == CurObject) {
      CurObject = nullptr;
      CurObjectClass = 0;
    }
  }
}

// Wakes or sleeps the named objects in order, telling the command interface of each change;
// the walk stops at the first one already in the state asked for.
void setObjectActive(const QelRunArgs& args, StackItem& result) {
  const int32_t id = args.integer(0);
  const bool active = args.integer(1) != 0;
  QelObjects& objects = qelObjects();
  int32_t changed = 0;
  for (GameObject* object : isListId(id) ? walk(id) : named(id, false)) {
    if (objects.isAwake(object) == active)
      break;
    objects.setAwake(object, active);
    qelMission().activateVorn(objects.partId(object));
    ++changed;
  }
  result.integer = changed;
}

void getObjectActive(const QelRunArgs& args, StackItem& result) {
  const int32_t id = args.integer(0);
  QelObjects& objects = qelObjects();
  if (isListId(id)) {
    std::vector<GameObject*> units = walk(id);
    result.integer = static_cast<int32_t>(std::count_if(
        units.begin(), units.end(), [&](GameObject* u) { return objects.isAwake(u); }));
    return;
  }
  GameObject* object = single(id);
  result.integer = object != nullptr && objects.isAwake(object) ? 1 : 0;
}

void objectInWithdrawal(const QelRunArgs& args, StackItem& result) {
  const int32_t id = args.integer(0);
  QelObjects& objects = qelObjects();
  result.integer = 1;
  for (GameObject* object : isListId(id) ? walk(id) : named(id, true))
    if (objects.hasType(object) && !objects.isWithdrawing(object)) {
      result.integer = 0;
      return;
    }
}

// The smallest distance from a point to the units that exist and are awake, or to the one
// object; -1 when nothing qualifies.
float nearestDistance(int32_t id, const vector_3d& from) {
  QelObjects& objects = qelObjects();
  std::vector<GameObject*> units;
  if (unitList(id, units)) {
    float best = noDistance;
    for (GameObject* unit : units) {
      if (!objects.existsAndAwake(unit))
        continue;
      const float d = flatDistance(objects.position(unit), from);
      if (best < 0.0f || d < best)
        best = d;
    }
    return best;
  }
  GameObject* object = single(id);
  return object != nullptr ? flatDistance(objects.position(object), from) : noDistance;
}

void distanceToObject(const QelRunArgs& args, StackItem& result) {
  GameObject* from = single(args.integer(1));
  result.real =
      from != nullptr ? nearestDistance(args.integer(0), qelObjects().position(from)) : noDistance;
}

void distanceToPosition(const QelRunArgs& args, StackItem& result) {
  const vector_3d point(args.getReal(1, 0), args.getReal(1, 1), 0.0f);
  result.real = nearestDistance(args.integer(0), point);
}

bool standing(GameObject* unit) {
  QelObjects& objects = qelObjects();
  return objects.existsAndAwake(unit) && !objects.isDisabled(unit) && !objects.isDestroyed(unit);
}

void inArea(const QelRunArgs& args, StackItem& result) {
  const int32_t id = args.integer(0);
  const vector_3d centre(args.getReal(1, 0), args.getReal(1, 1), args.getReal(1, 2));
  const float radius = args.real(2);
  const int32_t n = args.integer(3);
  QelObjects& objects = qelObjects();
  auto inside = [&](GameObject* object) { return objects.distanceFrom(object, centre) <= radius; };
  std::vector<GameObject*> units;
  if (!unitList(id, units)) {
    if (n == 0) {
      result.integer = 1;
      return;
    }
    GameObject* object = single(id);
    result.integer = object != nullptr && standing(object) && inside(object) ? 1 : 0;
    return;
  }
  if (n == -1) {
    // Every unit still fighting must be inside; at least one must not be disabled.
    bool anyFighting = false;
    for (GameObject* unit : units) {
      if (objects.isDisabled(unit))
        continue;
      anyFighting = true;
      if (objects.existsAndAwake(unit) && !inside(unit)) {
        result.integer = 0;
        return;
      }
    }
    result.integer = anyFighting ? 1 : 0;
    return;
  }
  int32_t count = 0;
  for (GameObject* unit : units)
    if (standing(unit) && inside(unit) && ++count >= n && n > 0) {
      result.integer = 1;
      return;
    }
  result.integer = 0;
}

void relativePositionToPoint(const QelRunArgs& args, StackItem&) {
  const vector_3d from(args.getReal(0, 0), args.getReal(0, 1), 0.0f);
  writePoint(args, 4,
             qelObjects().relativePositionToPoint(from, args.real(1), args.real(2),
                                                  static_cast<uint32_t>(args.integer(3))));
}

void relativePositionToObject(const QelRunArgs& args, StackItem&) {
  GameObject* object = single(args.integer(0));
  if (object == nullptr)
    return;
  writePoint(args, 4,
             qelObjects().relativePosition(object, args.real(1), args.real(2),
                                           static_cast<uint32_t>(args.integer(3))));
}

void getWeaponAmmo(const QelRunArgs& args, StackItem& result) {
  GameObject* unit = asMover(byPart(args.integer(0)));
  result.integer = unit != nullptr ? qelObjects().weaponShots(unit, args.integer(1)) : -1;
}

void getSensorsWorking(const QelRunArgs& args, StackItem& result) {
  GameObject* unit = asMover(byPart(args.integer(0)));
  result.integer = unit != nullptr ? qelObjects().sensorWorking(unit) : -1;
}

void getCurrentCombatValue(const QelRunArgs& args, StackItem& result) {
  GameObject* object = single(args.integer(0));
  result.integer = object != nullptr ? qelObjects().combatValue(object) : -1;
}

void setCurrentCombatValue(const QelRunArgs& args, StackItem&) {
  if (GameObject* object = single(args.integer(0)))
    qelObjects().setCombatValue(object, args.integer(1));
}

// A unit's pilot by its number in the mission's pilot table; 0 for a pilot outside it, -1 for
// a unit without a pilot and anything that is no unit.
void getPilotId(const QelRunArgs& args, StackItem& result) {
  GameObject* unit = asMover(byPart(args.integer(0)));
  QelObjects& objects = qelObjects();
  result.integer = -1;
  if (unit == nullptr || !objects.hasPilot(unit))
    return;
  result.integer = 0;
  VornRider* pilot = objects.pilotOf(unit);
  if (pilot == nullptr)
    return;
  QelMission& mission = qelMission();
  for (int32_t i = 1; i <= mission.pilotCount(); ++i)
    if (mission.pilot(i) == pilot) {
      result.integer = i;
      return;
    }
}

void setPotentialContact(const QelRunArgs& args, StackItem& result) {
  for (GameObject* object : named(args.integer(0), false))
    qelObjects().setPotentialContact(object, args.integer(1));
  result.integer = args.integer(1);
}

// The first static object on a terrain vertex: each block holds 400 vertices of eight parts
// each, after the first 4096 part ids.
void getTerrainObjectPartId(const QelRunArgs& args, StackItem& result) {
  const auto block = static_cast<uint32_t>(args.integer(0));
  const auto vertex = static_cast<uint32_t>(args.integer(1));
  result.integer = static_cast<int32_t>((block * 400u + vertex) * 8u + 4096u);
}

void getVehiclePartId(const QelRunArgs&, StackItem& result) { result.integer = -1; }

} // namespace

QelRunFunction qelObjectRoutine(int32_t key) {
  switch (key) {
  case 23:
    return selectUnit;
  case 25:
    return selectObject;
  case 47:
    return getObjectPosition;
  case 106:
    return objectChangeSides;
  case 107:
    return distanceToObject;
  case 108:
    return distanceToPosition;
  case 109:
    return objectSuicide;
  case 110:
    return objectCreate;
  case 111:
    return objectExists;
  case 112:
    return objectStatus;
  case 113:
    return objectVisible;
  case 114:
    return objectClass;
  case 115:
    return objectSide;
  case 116:
    return objectCommander;
  case 132:
    return setObjectActive;
  case 133:
    return objectInWithdrawal;
  case 134:
    return objectTypeId;
  case 135:
    return getTerrainObjectPartId;
  case 136:
    return getVehiclePartId;
  case 137:
    return getWeaponAmmo;
  case 138:
    return objectStatusCount;
  case 139:
    return inArea;
  case 140:
    return relativePositionToPoint;
  case 141:
    return relativePositionToObject;
  case 142:
    return getSensorsWorking;
  case 143:
    return getCurrentCombatValue;
  case 144:
    return setCurrentCombatValue;
  case 147:
    return getPilotId;
  case 150:
    return getObjectActive;
  case 160:
    return setPotentialContact;
  default:
    return qelObjectPropertyRoutine(key);
  }
}

QelRunFunction qelFamilyRoutine(int32_t key) {
  for (QelRunFunction (*family)(int32_t) :
       {qelObjectRoutine, qelPilotRoutine, qelMissionRoutine, qelMissionFieldRoutine,
        qelDamageRoutine, qelOrderRoutine})
    if (QelRunFunction function = family(key))
      return function;
  return nullptr;
}
