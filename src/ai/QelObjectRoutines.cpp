// The game routines that query and change battlefield objects by script id: existence and
// the parts held back from the start, status, position and distance, areas, activity, side,
// class and type, capture flags, sensors and the building animations.

#include <algorithm>
#include <vector>

#include "ai/QelGameRoutines.h"
#include "ai/QelScriptIds.h"
#include "core/Failure.h"
#include "qel/QelContext.h"
#include "qel/QelFacets.h"
#include "qel/QelRun.h"
#include "render/Terrain.h"
#include "world/Mover.h"
#include "world/MoverGroup.h"
#include "world/ObjectQueue.h"
#include "world/ObjectType.h"
#include "world/Pilot.h"
#include "world/ScenarioMap.h"
#include "world/SensorSystem.h"
#include "world/Team.h"
#include "world/WorldState.h"

using namespace qelids;

namespace {

// The value must stay negative: nearestDistance also uses it as its starting mark for "nothing
// found yet".
constexpr float noDistance = -1.0f;

// A script's point argument: elements 0 to 2 of a real array.
vector_3d pointOf(const QelRunArgs& args, int32_t i) {
  return vector_3d(args.getReal(i, 0), args.getReal(i, 1), args.getReal(i, 2));
}

void writePoint(const QelRunArgs& args, int32_t i, const vector_3d& point) {
  args.setReal(i, 0, point.x);
  args.setReal(i, 1, point.y);
  args.setReal(i, 2, point.z);
}

// The objects an id names: a lance's or side's units, else the one object (single resolution,
// or by part id alone when `partOnly`).
std::vector<GameObject*> named(int32_t id, bool partOnly) {
  std::vector<GameObject*> objects;
  // Once unitList accepts the id, its list is returned as it stands, even if empty. An id that
  // resolves to nothing also gives an empty list, so callers can loop without a null test.
  if (unitList(id, objects))
    return objects;
  if (GameObject* object = partOnly ? byPart(id) : single(id))
    objects.push_back(object);
  return objects;
}

// A unit is out of the fight once disabled or destroyed, without a pilot, or with its pilot
// ejected.
bool unitIsOut(GameObject* unit) {
  if (unit->status == 1 || unit->status == 2)
    return true;
  Pilot* pilot = unit->getPilot();
  return pilot == nullptr || pilot->getStatus() == pilotEjected;
}

// Makes the object current for the routines that work on CurObject. The result is the part id of
// the object selected before, or 0 if there was none, so a script can select it again later. An
// unknown part gives -1 and leaves the selection alone.
void selectObject(const QelRunArgs& args, StackItem& result) {
  GameObject* object = byPart(args.integer(0));
  if (object == nullptr) {
    result.integer = -1;
    return;
  }
  result.integer = CurObject != nullptr ? CurObject->partId : 0;
  CurObject = object;
  // The class is kept beside the object in a second global, so both have to be set together.
  CurObjectClass = object->objectClass;
}

// A list id has no single position: x and y become 0, z is left as it was, and the result is still
// 0. An id that finds no object returns 1 and leaves the script's array untouched.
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
  writePoint(args, 1, object->getPosition());
  result.integer = 0;
}

void objectExistsRoutine(const QelRunArgs& args, StackItem& result) {
  result.integer = named(args.integer(0), false).empty() ? 0 : 1;
}

// Brings a held part in once: the first roster entry with the part id must still be held. The
// sides that scan for the player see the newcomer at once.
void objectCreate(const QelRunArgs& args, StackItem& result) {
  const int32_t part = args.integer(0);
  result.integer = 0;
  QelMission& mission = qelMission();
  // A part whose flag is already nonzero ends the call with 0, so repeating the call does not
  // bring the part in twice.
  if (mission.createdFlag(part) != 0)
    return;
  // The part has to be created before the scans, or they would run without the newcomer.
  mission.createPart(part);
  if (aurelPactTeam != nullptr)
    aurelPactTeam->scanBattlefield();
  if (alliedTeam != nullptr)
    alliedTeam->scanBattlefield();
  result.integer = part;
}

void objectStatus(const QelRunArgs& args, StackItem& result) {
  const int32_t id = args.integer(0);
  std::vector<GameObject*> units;
  if (unitList(id, units)) {
    // A lance or side answers 1 only when each of its units is out of the fight, otherwise 0. An
    // empty list also gives 1, since all_of holds for an empty range. A single object returns its
    // raw status instead, or -1 if it is not found.
    result.integer = std::all_of(units.begin(), units.end(), unitIsOut) ? 1 : 0;
    return;
  }
  GameObject* object = single(id);
  result.integer = object != nullptr ? object->status : -1;
}

void objectStatusCount(const QelRunArgs& args, StackItem&) {
  constexpr int32_t counters = 9;
  // The script's nine counters are read in first and added to, so calls for several ids can build
  // one total. If counter 0 holds 2 and the object has status 0, the script gets 3 back; the
  // script must clear the counters itself to start afresh.
  int32_t counts[counters];
  for (int32_t i = 0; i < counters; ++i)
    counts[i] = args.getInteger(1, i);
  const int32_t id = args.integer(0);
  if (isListId(id)) {
    // A lance or a side counts itself; other ids from 1 to 511 add nothing.
    if (MoverGroup* group = lance(id))
      group->statusCount(counts);
    else if (Team* team = side(id))
      team->statusCount(counts);
  } else if (GameObject* object = single(id)) {
    // The status is used as an index into the nine counters, so a value outside 0 to 8 is left
    // uncounted.
    if (object->status >= 0 && object->status < counters)
      ++counts[object->status];
  }
  for (int32_t i = 0; i < counters; ++i)
    args.setInteger(1, i, counts[i]);
}

// One viewer with a line of sight is enough, and the search ends at the first. The target is
// looked up by part id only, and an unknown target gives 0.
void objectVisible(const QelRunArgs& args, StackItem& result) {
  result.integer = 0;
  GameObject* target = byPart(args.integer(1));
  if (target == nullptr)
    return;
  const int32_t viewer = args.integer(0);
  std::vector<GameObject*> viewers = isListId(viewer) ? walk(viewer) : named(viewer, true);
  for (GameObject* unit : viewers)
    if (unit->lineOfSight(target) != 0) {
      result.integer = 1;
      return;
    }
}

void objectClass(const QelRunArgs& args, StackItem& result) {
  GameObject* object = byPart(args.integer(0));
  result.integer = object != nullptr ? object->objectClass : -1;
}

void objectSide(const QelRunArgs& args, StackItem& result) {
  GameObject* object = byPart(args.integer(0));
  // A missing object and one without a type both answer 0, so this result does not tell them apart
  // from an object whose alignment is 0.
  result.integer = object != nullptr && object->type != nullptr ? object->getAlignment() : 0;
}

void objectCommander(const QelRunArgs& args, StackItem& result) {
  const int32_t id = args.integer(0);
  GameObject* object = isListId(id) ? nullptr : single(id);
  result.integer = object != nullptr ? object->getCommanderId() : -1;
}

void objectTypeId(const QelRunArgs& args, StackItem& result) {
  GameObject* object = byPart(args.integer(0));
  result.integer = object != nullptr && object->type != nullptr ? object->type->typeId : -1;
}

// Changing sides works on one object, found by its part id. A lance or side id is reported through
// Fatal, and an object without a type is left alone.
void objectChangeSides(const QelRunArgs& args, StackItem&) {
  const int32_t id = args.integer(0);
  if (isListId(id))
    Fatal(0, " Cannot Qel:ObjectChangeSides for Mover Units ");
  GameObject* object = byPart(id);
  if (object != nullptr && object->type != nullptr)
    object->setAlignment(args.integer(1));
}

void objectSuicide(const QelRunArgs& args, StackItem&) {
  if (objectList == nullptr)
    return;
  // Removal during a list pass is deferred to its end, so a brain may remove its own unit.
  for (GameObject* object : named(args.integer(0), true))
    objectList->removeObject(object);
}

// The result is the number of objects whose state was changed, not a success flag.
void setObjectActive(const QelRunArgs& args, StackItem& result) {
  const int32_t id = args.integer(0);
  // Both this argument and getAwake are reduced to 0 or 1, so that two different nonzero values
  // still compare as the same state.
  const int32_t active = args.integer(1) != 0 ? 1 : 0;
  std::vector<GameObject*> objects = isListId(id) ? walk(id) : named(id, false);
  int32_t changed = 0;
  for (GameObject* object : objects) {
    // The walk stops at the first unit already in the state asked for.
    if ((object->getAwake() != 0 ? 1 : 0) == active)
      break;
    object->setAwake(active);
    ++changed;
  }
  result.integer = changed;
}

// For a lance or side the result is the number of awake units; for a single object it is 1 or 0,
// and an unknown id gives 0.
void getObjectActive(const QelRunArgs& args, StackItem& result) {
  const int32_t id = args.integer(0);
  if (isListId(id)) {
    std::vector<GameObject*> units = walk(id);
    result.integer = static_cast<int32_t>(std::count_if(
        units.begin(), units.end(), [](GameObject* u) { return u->getAwake() != 0; }));
    return;
  }
  GameObject* object = single(id);
  result.integer = object != nullptr && object->getAwake() != 0 ? 1 : 0;
}

void objectInWithdrawal(const QelRunArgs& args, StackItem& result) {
  const int32_t id = args.integer(0);
  std::vector<GameObject*> objects = isListId(id) ? walk(id) : named(id, true);
  // The answer starts as 1 and the first object with a type that is not withdrawing turns it to 0.
  // Objects without a type are passed over, and an id that names nothing keeps the 1.
  result.integer = 1;
  for (GameObject* object : objects)
    if (object->type != nullptr && object->isWithdrawing() == 0) {
      result.integer = 0;
      return;
    }
}

// The smallest distance from a point to the units that exist and are awake, or to the one
// object; -1 when nothing qualifies.
float nearestDistance(int32_t id, const vector_3d& from) {
  std::vector<GameObject*> units;
  if (unitList(id, units)) {
    float best = noDistance;
    for (GameObject* unit : units) {
      // Units that do not exist or are asleep cannot be the nearest. If this skips the whole list,
      // best is still negative and the caller receives -1.
      if (unit->getExistsAndAwake() == 0)
        continue;
      const float d = flatDistance(unit->getPosition(), from);
      // The negative starting value lets the first qualifying unit in whatever its distance. With
      // units at 300, 120 and 200, best becomes 300, then 120, and stays there.
      if (best < 0.0f || d < best)
        best = d;
    }
    return best;
  }
  GameObject* object = single(id);
  // A single object is measured without the awake test that the units of a list go through.
  return object != nullptr ? flatDistance(object->getPosition(), from) : noDistance;
}

// The second argument must resolve to one object, the point measured from; the first may be a
// lance or side, in which case its nearest qualifying unit counts. The answer is -1 if either end
// is missing.
void distanceToObject(const QelRunArgs& args, StackItem& result) {
  GameObject* from = single(args.integer(1));
  result.real =
      from != nullptr ? nearestDistance(args.integer(0), from->getPosition()) : noDistance;
}

void distanceToPosition(const QelRunArgs& args, StackItem& result) {
  // Only x and y are read from the script's array, so a two-element point is enough.
  const vector_3d point(args.getReal(1, 0), args.getReal(1, 1), 0.0f);
  result.real = nearestDistance(args.integer(0), point);
}

// The stricter test for counting a unit inside an area: it must exist, be awake, and be neither
// disabled nor destroyed.
bool standing(GameObject* unit) {
  return unit->getExistsAndAwake() != 0 && unit->isDisabled() == 0 && unit->isDestroyed() == 0;
}

// Tests whether objects lie within a radius of a point. For a lance or side, n = -1 asks for all
// units still fighting and a positive n for at least that many; a single object is simply inside
// or not. The radius itself still counts as inside.
void inArea(const QelRunArgs& args, StackItem& result) {
  const int32_t id = args.integer(0);
  const vector_3d centre = pointOf(args, 1);
  const float radius = args.real(2);
  const int32_t n = args.integer(3);
  std::vector<GameObject*> units;
  if (!unitList(id, units)) {
    // With n = 0 a single object passes without being looked up, so even an id that names nothing
    // answers 1.
    if (n == 0) {
      result.integer = 1;
      return;
    }
    GameObject* object = single(id);
    result.integer =
        object != nullptr && standing(object) && object->distanceFrom(centre) <= radius ? 1 : 0;
    return;
  }
  if (n == -1) {
    // Every unit still fighting must be inside; at least one must not be disabled.
    bool anyFighting = false;
    for (GameObject* unit : units) {
      if (unit->isDisabled() != 0)
        continue;
      anyFighting = true;
      // A unit that is not disabled but is asleep has already set anyFighting, yet its distance is
      // not checked, so it cannot make the answer 0.
      if (unit->getExistsAndAwake() != 0 && unit->distanceFrom(centre) > radius) {
        result.integer = 0;
        return;
      }
    }
    result.integer = anyFighting ? 1 : 0;
    return;
  }
  int32_t inside = 0;
  for (GameObject* unit : units)
    if (standing(unit) && unit->distanceFrom(centre) <= radius && ++inside >= n && n > 0) {
      result.integer = 1;
      return;
    }
  result.integer = 0;
}

// The starting point is built from x and y with a height of 0, and the resulting point goes back
// through argument 4 as three reals.
void relativePositionToPointRoutine(const QelRunArgs& args, StackItem&) {
  const vector_3d from(args.getReal(0, 0), args.getReal(0, 1), 0.0f);
  const vector_3d point = relativePositionToPoint(from, args.real(1), args.real(2),
                                                  static_cast<uint32_t>(args.integer(3)));
  writePoint(args, 4, point);
}

void relativePositionToObject(const QelRunArgs& args, StackItem&) {
  GameObject* object = single(args.integer(0));
  // An unknown object leaves the script's output array unchanged, and the routine has no result to
  // signal it.
  if (object == nullptr)
    return;
  writePoint(
      args, 4,
      object->relativePosition(args.real(1), args.real(2), static_cast<uint32_t>(args.integer(3))));
}

// The same query as getWeaponShots makes for the current unit, but for a unit named by part id; -1
// means the id is not a unit.
void getWeaponAmmo(const QelRunArgs& args, StackItem& result) {
  Mover* unit = asMover(byPart(args.integer(0)));
  result.integer = unit != nullptr ? unit->getWeaponShots(args.integer(1)) : -1;
}

void getSensorsWorking(const QelRunArgs& args, StackItem& result) {
  Mover* unit = asMover(byPart(args.integer(0)));
  SensorSystem* sensor = unit != nullptr ? unit->getSensor() : nullptr;
  // -1 means there is no unit or no sensor; otherwise the script gets the sensor's own enabled
  // value.
  result.integer = sensor != nullptr ? sensor->enabled() : -1;
}

void getCurrentCombatValue(const QelRunArgs& args, StackItem& result) {
  GameObject* object = single(args.integer(0));
  result.integer = object != nullptr ? object->getCurCV() : -1;
}

void setCurrentCombatValue(const QelRunArgs& args, StackItem&) {
  if (GameObject* object = single(args.integer(0)))
    object->setCurCV(args.integer(1));
}

void getPilotId(const QelRunArgs& args, StackItem& result) {
  Mover* unit = asMover(byPart(args.integer(0)));
  Pilot* pilot = unit != nullptr ? unit->getPilot() : nullptr;
  // Two failures stay apart: -1 means no unit or no pilot in it, while scriptPilotId gives 0 for a
  // pilot outside the mission's table.
  result.integer = pilot != nullptr ? scriptPilotId(pilot) : -1;
}

// Applies the value to each unit of a lance or side, or to the one object. The result echoes the
// value passed in, even when the id names nothing.
void setPotentialContactRoutine(const QelRunArgs& args, StackItem& result) {
  for (GameObject* object : named(args.integer(0), false))
    object->setPotentialContact(args.integer(1));
  result.integer = args.integer(1);
}

// The single object of the routines that ignore lance and side ids.
GameObject* singleOnly(int32_t id) { return isListId(id) ? nullptr : single(id); }

// The result is 0 whether or not a range was set, so a script cannot learn from it that the unit
// or its sensor was missing.
void setSensorRange(const QelRunArgs& args, StackItem& result) {
  result.integer = 0;
  Mover* unit = asMover(singleOnly(args.integer(0)));
  if (unit != nullptr && unit->getSensor() != nullptr)
    unit->getSensor()->setRange(args.real(1));
}

void setTonnage(const QelRunArgs& args, StackItem&) {
  if (GameObject* object = singleOnly(args.integer(0)))
    object->setTonnage(args.real(1));
}

void setExplosionDamage(const QelRunArgs& args, StackItem&) {
  if (GameObject* object = singleOnly(args.integer(0)))
    object->setExplDmg(args.real(1));
}

void setExplosionRadius(const QelRunArgs& args, StackItem&) {
  if (GameObject* object = singleOnly(args.integer(0)))
    object->setExplRad(args.real(1));
}

void setRevealed(const QelRunArgs& args, StackItem&) {
  const int32_t side = args.integer(0);
  const vector_3d centre(args.getReal(2, 0), args.getReal(2, 1), 0.0f);
  if (land != nullptr)
    land->markRadiusSeen(centre, 0, 360.0f, args.real(1), static_cast<uint8_t>(side));
  // Side 1 makes aurelPactTeam scan and each other value keshTeam; alliedTeam scans in both cases.
  // Each pointer is tested because a side may be absent.
  Team* scanning = side == 1 ? aurelPactTeam : keshTeam;
  if (scanning != nullptr)
    scanning->scanBattlefield();
  if (alliedTeam != nullptr)
    alliedTeam->scanBattlefield();
}

void setCaptured(const QelRunArgs& args, StackItem&) {
  if (GameObject* object = byPart(args.integer(0)))
    object->setCaptured();
}

// A multiplayer game first forgets that the object was captured. The capturable flag itself
// belongs to ground vehicles, buildings, tree buildings and turrets; walking machines take
// theirs from the scenario only.
void setCaptureable(const QelRunArgs& args, StackItem&) {
  GameObject* object = byPart(args.integer(0));
  if (object != nullptr && multiplayerGame())
    object->clearCaptured();
}

// Like getObjectActive, this answers with a count for a lance or side and with 1 or 0 for a single
// object, which is found by part id only.
void isCaptured(const QelRunArgs& args, StackItem& result) {
  std::vector<GameObject*> units;
  if (unitList(args.integer(0), units)) {
    result.integer = static_cast<int32_t>(std::count_if(
        units.begin(), units.end(), [](GameObject* u) { return u->isCaptured() != 0; }));
    return;
  }
  GameObject* object = byPart(args.integer(0));
  result.integer = object != nullptr && object->isCaptured() != 0 ? 1 : 0;
}

void isCapturable(const QelRunArgs& args, StackItem& result) {
  GameObject* object = byPart(args.integer(0));
  result.integer = object != nullptr && object->isCaptureable() != 0 ? 1 : 0;
}

} // namespace

// Binds each routine to its number. The numbers here do not overlap those bound by the contact and
// order installers, and a new entry has to keep it so.
void installQelObjectRoutines() {
  setQelRunFunction(25, selectObject);
  setQelRunFunction(47, getObjectPosition);
  setQelRunFunction(106, objectChangeSides);
  setQelRunFunction(107, distanceToObject);
  setQelRunFunction(108, distanceToPosition);
  setQelRunFunction(109, objectSuicide);
  setQelRunFunction(110, objectCreate);
  setQelRunFunction(111, objectExistsRoutine);
  setQelRunFunction(112, objectStatus);
  setQelRunFunction(113, objectVisible);
  setQelRunFunction(114, objectClass);
  setQelRunFunction(115, objectSide);
  setQelRunFunction(116, objectCommander);
  setQelRunFunction(132, setObjectActive);
  setQelRunFunction(133, objectInWithdrawal);
  setQelRunFunction(134, objectTypeId);
  setQelRunFunction(137, getWeaponAmmo);
  setQelRunFunction(138, objectStatusCount);
  setQelRunFunction(139, inArea);
  setQelRunFunction(140, relativePositionToPointRoutine);
  setQelRunFunction(141, relativePositionToObject);
  setQelRunFunction(142, getSensorsWorking);
  setQelRunFunction(143, getCurrentCombatValue);
  setQelRunFunction(144, setCurrentCombatValue);
  setQelRunFunction(147, getPilotId);
  setQelRunFunction(150, getObjectActive);
  setQelRunFunction(160, setPotentialContactRoutine);
  setQelRunFunction(161, setSensorRange);
  setQelRunFunction(162, setTonnage);
  setQelRunFunction(164, setExplosionDamage);
  setQelRunFunction(165, setExplosionRadius);
  setQelRunFunction(170, setRevealed);
  setQelRunFunction(173, setCaptured);
  setQelRunFunction(174, setCaptureable);
  setQelRunFunction(175, isCaptured);
  setQelRunFunction(176, isCapturable);
}
