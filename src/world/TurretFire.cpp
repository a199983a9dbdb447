// A turret's weapon fire: the hit chance, the line of fire, the roll and missiles, the effect
// object that carries the shot, the record a multiplayer server keeps of it, the replay of a
// received record, and the way a shot gives the turret away.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/Failure.h"
#include "core/Random.h"
#include "render/Terrain.h"
#include "world/Bullet.h"
#include "world/CameraDrone.h"
#include "world/Laser.h"
#include "world/MasterComponent.h"
#include "world/Mines.h"
#include "world/MoverRules.h"
#include "world/ObjectQueue.h"
#include "world/Pilot.h"
#include "world/ProjectileLaser.h"
#include "world/ScenarioMap.h"
#include "world/SidesUnits.h"
#include "world/StructureVertex.h"
#include "world/Turret.h"
#include "world/TurretLog.h"
#include "world/WeaponChunks.h"
#include "world/WorldState.h"

namespace {

// WeaponFireModifiers entries of the range bands: inside the minimum range, short, medium,
// long.
constexpr int32_t minimumRangeModifier = 14;
constexpr int32_t shortRangeModifier = 11;
constexpr int32_t mediumRangeModifier = 12;
constexpr int32_t longRangeModifier = 13;
// A target that stands still is easier to hit.
constexpr float standingBonus = 50.0f;
// The launcher byte of a weapon that arcs over obstacles.
constexpr uint8_t indirectFire = 2;
// A shot's damage travels as a byte.
constexpr float shotDamageLimit = 255.0f;
// The most shots one firing splits into.
constexpr int32_t maxShots = 16;
// A record carries at most this many missiles.
constexpr int32_t recordMissileLimit = 15;
// The scatter of a miss (world units): around a target, and around a recorded point.
constexpr int32_t targetScatter = 25;
// A recorded point was already scattered when fireWeapon made it, so its replay adds only this
// small spread.
constexpr int32_t pointScatter = 5;

// The damage of one firing, cut into shots that carryVolley can hand out one by one. Only the
// first count entries are filled.
struct Volley {
  void add(GameObject* attacker, int32_t masterId, float damage, int32_t hitLocation,
           float entryAngle) {
    // 600 points become shots of 255, 255 and 90; 255 points become exactly one. The body runs
    // before the test, so zero or negative damage still gives one shot of 0.
    float left = std::max(damage, 0.0f);
    do {
      // Sixteen full shots hold 4080 points; damage beyond that is dropped.
      if (count >= maxShots)
        return;
      shot[count++].init(attacker, masterId, std::min(left, shotDamageLimit), hitLocation,
                         entryAngle);
      left -= shotDamageLimit;
    } while (left > 0.0f);
  }
  _WeaponShotInfo shot[maxShots];
  int32_t count = 0;
};

// Answers null for a null object or one that is no unit, so callers may pass whatever was aimed at
// and test only the result.
Pilot* unitPilot(GameObject* object) {
  if (object == nullptr || !isUnitClass(object->objectClass))
    return nullptr;
  return object->getPilot();
}

// Missiles launched: the whole rack for a streak hit, else half of it rounded, at least one.
int32_t missilesLaunched(int32_t rack, bool wholeRack) {
  if (wholeRack)
    return std::max(rack, 1);
  // Adding 0.5 before the truncating cast rounds halves up: a rack of 5 launches 3, a rack of 4
  // launches 2. The upper bound stays at least 1 because std::clamp needs it no lower than the
  // lower bound; a rack of 0 thus launches one.
  const auto half = static_cast<int32_t>(static_cast<float>(rack) * 0.5f + 0.5f);
  return std::clamp(half, 1, std::max(rack, 1));
}

// The shots that no effect carries land at once (a miss sets off a mine at its point).
void deliverAtOnce(GameObject* target, const vector_3d* point, Volley& volley, int32_t first) {
  if (target == nullptr) {
    // A point has nothing to take damage, so the shots are discarded and the mine is set off once
    // for the whole volley.
    if (point != nullptr && first == 0)
      setOffMineAt(*point);
    return;
  }
  // Starts after the shots an effect already holds, so that none lands twice.
  for (int32_t n = first; n < volley.count; ++n)
    landShot(target, &volley.shot[n]);
}

// The effect object carries the volley to the target (point null) or the point; without one
// the volley lands at once, so a missing effect never costs a shot.
void carryVolley(Turret* turret, GameObject* target, const vector_3d* point, Volley& volley) {
  // A missile hit stopped entirely by the anti-missile system leaves the volley empty. Going on
  // would give a laser an unfilled shot[0].
  if (volley.count == 0)
    return;
  const int32_t typeId = turret->turretType()->weaponEffectTypeId;
  GameObject* effect = typeId >= 0 && objectList != nullptr ? createGameObject(typeId) : nullptr;
  ObjectQueueNode* list = weaponList != nullptr   ? weaponList
                          : objectList != nullptr ? objectList->first()
                                                  : nullptr;
  if (effect == nullptr || list == nullptr) {
    // Either the effect or the list may be the missing one. An effect that was created has no list
    // to take it, so it is deleted here; deleting null does nothing.
    delete effect;
    deliverAtOnce(target, point, volley, 0);
    return;
  }
  effect->setPosition(turret->getPosition());
  int32_t carried = volley.count;
  if (auto* bullet = dynamic_cast<Bullet*>(effect)) {
    if (point != nullptr) {
      bullet->connect(turret, *point, 0);
    } else {
      bullet->setOwner(turret);
      bullet->setTarget(target);
    }
    // A bullet takes shots until addShot answers 0. If it accepts two of three, carried ends at 2
    // and the third lands at once below.
    carried = 0;
    while (carried < volley.count && bullet->addShot(volley.shot[carried]) != 0)
      ++carried;
  } else if (auto* laser = dynamic_cast<Laser*>(effect)) {
    if (point != nullptr) {
      laser->connect(turret, *point, &volley.shot[0], 0);
    } else {
      laser->setOwner(turret);
      laser->setTarget(target);
      laser->shot = volley.shot[0];
    }
    // A laser holds a single shot: of 600 points it carries 255, and the other 255 and 90 land at
    // once on a target. The bolt below works the same way.
    carried = 1;
  } else if (auto* bolt = dynamic_cast<ProjectileLaser*>(effect)) {
    if (point != nullptr) {
      bolt->connect(turret, *point, &volley.shot[0], 0);
    } else {
      bolt->setOwner(turret);
      bolt->setTarget(target);
      bolt->shot = volley.shot[0];
    }
    carried = 1;
  } else {
    turretLog("turret %d: effect type %d carries no shot; its shots land at once",
              static_cast<int>(turret->partId), static_cast<int>(typeId));
    // This object was never put in a list, so nothing else would delete it.
    delete effect;
    deliverAtOnce(target, point, volley, 0);
    return;
  }
  // The effect joins the list only when its owner, aim and shots are set. From here on this
  // function no longer deletes it.
  list->append(effect);
  if (point == nullptr)
    deliverAtOnce(target, nullptr, volley, carried);
}

// Whether a unit of the other side (its walking machines) stands within the visual range.
bool seenByOtherSide(Turret* turret) {
  const int32_t side = turret->getAlignment();
  // Any other alignment has no opposing list to look through.
  if (side != 1 && side != -1)
    return false;
  ObjectQueueNode* watchers = side == 1 ? keshVornList : aurelPactVornList;
  if (watchers == nullptr)
    return false;
  for (BaseObject* at = watchers->head; at != nullptr; at = at->next) {
    // The list links BaseObjects, so the cast skips entries that are no GameObject. One watcher
    // inside the range settles the answer.
    auto* watcher = dynamic_cast<GameObject*>(at);
    if (watcher != nullptr && watcher->leaving == false &&
        turret->distanceFrom(watcher->getPosition()) < MaxVisualRange)
      return true;
  }
  return false;
}

// The side code of the map the other side sees by.
uint8_t otherSideCode(int32_t alignment) { return alignment == 1 ? 2 : 1; }

// Tells the target's pilot which part is shooting and raises the alarm, for hits and misses alike.
// A null target, as in the replay of a shot at a point, is passed over.
void hearsFire(Turret* turret, GameObject* target) {
  if (Pilot* pilot = unitPilot(target)) {
    pilot->updateAttackerStatus(turret->partId, scenarioTime);
    sides::triggerAlarm(pilot, 0, static_cast<uint32_t>(turret->partId));
  }
}

} // namespace

int32_t Turret::isWeaponMissile() {
  const MasterComponent* row = turretType() != nullptr ? turretType()->weapon() : nullptr;
  return row != nullptr && row->form == MissileWeaponForm ? 1 : 0;
}

int32_t Turret::isWeaponStreak() {
  const MasterComponent* row = turretType() != nullptr ? turretType()->weapon() : nullptr;
  return row != nullptr && (row->streak & 1u) != 0 ? 1 : 0;
}

// The weapon is ready special3 after now: started at 100 with a special3 of 5, it is ready at 105.
// A negative value or a missing row counts as 0, so the ready time never lies in the past.
void Turret::startWeaponRecycle() {
  const MasterComponent* row = turretType()->weapon();
  weaponReadyTime = scenarioTime + (row != nullptr ? std::max(row->special3, 0.0f) : 0.0f);
}

// Kept apart from the recycle start because a streak launcher that gets no lock recycles without
// having fired.
void Turret::recordWeaponFireTime() { lastFireTime = scenarioTime; }

// Adds the pilot skill, the modifier of the weapon's range step and the standing bonus: skill 40,
// modifier -10 and a standing target give 80. The sum is not limited to 0..100.
float Turret::calcAttackChance(GameObject* aim, int32_t* rangeBand) {
  const MasterComponent* row = turretType()->weapon();
  if (aim == nullptr || row == nullptr)
    return -1.0f;
  const float distance = distanceFrom(aim->getPosition());
  // The band comes from the shared WeaponRange table, the modifier below from the weapon's own
  // ranges, so the two need not agree. It is written even when the distance then proves too long
  // and the answer is -1.
  if (rangeBand != nullptr)
    *rangeBand = distance <= WeaponRange[0] ? 0 : distance <= WeaponRange[1] ? 1 : 2;
  float modifier = 0.0f;
  // Tested from the nearest limit outward, which relies on the row's ranges ascending. A distance
  // equal to a limit belongs to the nearer step.
  if (distance <= row->range[0])
    modifier = WeaponFireModifiers[minimumRangeModifier];
  else if (distance <= row->range[1])
    modifier = WeaponFireModifiers[shortRangeModifier];
  else if (distance <= row->range[2])
    modifier = WeaponFireModifiers[mediumRangeModifier];
  else if (distance <= row->range[3])
    modifier = WeaponFireModifiers[longRangeModifier];
  else
    return -1.0f;
  float chance = static_cast<float>(turretType()->PilotSkill) + modifier;
  const vector_3d velocity = aim->getVelocity();
  // Vertical speed does not count as moving.
  if (velocity.x == 0.0f && velocity.y == 0.0f)
    chance += standingBonus;
  return chance;
}

// Needs three things at once: the turret's side sees a corner of the target's tile, the target is
// within MaxVisualRadius, and the map finds the line clear. The map's test comes last, so it runs
// only when the others pass. An alignment other than -1 looks with the eyes of side 1.
int32_t Turret::lineOfFire(GameObject* aim) {
  if (aim == nullptr || GameMap == nullptr)
    return 0;
  const vector_3d at = aim->getPosition();
  int32_t tileRow = 0, tileColumn = 0, cellRow = 0, cellColumn = 0;
  GameMap->worldToMapPos(at, tileRow, tileColumn, cellRow, cellColumn);
  const bool seen = visibleCorners(alignment == -1 ? -1 : 1, tileRow, tileColumn) > 0;
  return seen && distanceFrom(at) < MaxVisualRadius && GameMap->lineOfFire(position, at) != 0 ? 1
                                                                                              : 0;
}

// Decides the shot in a fixed order: may it fire, does it hit, what gets through, then record,
// delivery and consequences. The early returns above the roll leave the weapon ready, so the
// turret can try again at once.
void Turret::fireWeapon(GameObject* aim) {
  const TurretType* turretData = turretType();
  const MasterComponent* row = turretData->weapon();
  if (aim == nullptr || row == nullptr)
    return;
  // A drone is left alone for its first seconds after the launch.
  if (cameraDroneHeldFromFire(aim))
    return;
  // A weapon that arcs over obstacles skips this test and is held back only by range.
  if (row->ammoType != indirectFire && lineOfFire(aim) == 0)
    return;
  const float entryAngle = aim->relFacingTo(position, -1);
  const bool streak = isWeaponStreak() != 0;
  int32_t band = 0;
  // The cast drops the fraction, so 62.7 counts as 62.
  const auto chance = static_cast<int32_t>(calcAttackChance(aim, &band));
  if (chance == -1)
    return;
  const int32_t roll = RandomNumber(100);
  // Started before the outcome is known, so a streak launcher without a lock must also wait before
  // its next try.
  startWeaponRecycle();

  const bool missiles = isWeaponMissile() != 0;
  const float damage = row->special2;
  const int32_t rack = row->value35;
  const bool hit = roll < chance;
  if (!hit && streak) {
    // A streak launcher fires only on a lock: its miss is no shot at all.
    if (Pilot* pilot = unitPilot(aim))
      pilot->updateAttackerStatus(partId, scenarioTime);
    return;
  }
  recordWeaponFireTime();
  int32_t fired = 0, through = 0, antiMissileShots = 0, hitLocation = -1;
  Volley volley;
  vector_3d point;
  if (hit) {
    fired = missiles ? missilesLaunched(rack, streak) : 0;
    through = fired;
    if (missiles) {
      // The call also fills antiMissileShots. That number is taken from the target's ammunition
      // here and goes into the record, so that a replay takes off the same amount.
      through = std::max(aim->fireAntiMissileSystem(fired, antiMissileShots), 0);
      if (antiMissileShots > 0)
        aim->reduceAntiMissileAmmo(antiMissileShots);
    }
    hitLocation = aim->calcHitLocation(this, turretData->WeaponType, 0, 1);
    if (hitLocation == -2) {
      Assert(0, 0,
             missiles ? " Turret.FireWeapon: Bad Hit Location "
                      : " Turret.FireWeapon: Bad Hit Location 2 ");
      return;
    }
    // Missile damage is per missile: 6 getting through at 50 each make 300, split into 255 and 45.
    // When none gets through the volley stays empty, yet the shot is still recorded and heard.
    if (!missiles || through > 0)
      volley.add(this, turretData->WeaponType,
                 missiles ? damage * static_cast<float>(through) : damage, hitLocation, entryAngle);
  } else {
    // A streak miss has already returned, so a miss launches half the rack.
    fired = missiles ? missilesLaunched(rack, false) : 0;
    point = aim->getPosition();
    point.x += static_cast<float>(RandomNumber(2 * targetScatter) - targetScatter);
    point.y += static_cast<float>(RandomNumber(2 * targetScatter) - targetScatter);
    point.z = 0.0f;
    volley.add(this, turretData->WeaponType, missiles ? damage * static_cast<float>(fired) : damage,
               -1, entryAngle);
  }

  // Recorded before delivery, because the volley may land at once and change the target.
  if (multiplayerServer())
    recordShot(aim, hit ? nullptr : &point, hit, entryAngle, fired, through, antiMissileShots,
               hitLocation);
  carryVolley(this, hit ? aim : nullptr, hit ? nullptr : &point, volley);
  hearsFire(this, aim);
  // Firing gives the turret's surroundings away only if the other side has a unit near enough to
  // notice.
  if (seenByOtherSide(this) && land != nullptr && FireVisualRange > 0.0f)
    land->markRadiusSeen(position, 0, 360.0f, FireVisualRange, otherSideCode(alignment));
}

// Builds the record form that fits the target, proves that it survives packing, and queues it.
// Each failure drops only the record; the shot itself still goes ahead.
void Turret::recordShot(GameObject* aim, const vector_3d* point, bool hit, float entryAngle,
                        int32_t fired, int32_t through, int32_t antiMissileShots,
                        int32_t hitLocation) {
  const int32_t didHit = hit ? 1 : 0;
  // Limits the record alone: the volley was already built from the full counts.
  fired = std::min(fired, recordMissileLimit);
  through = std::min(through, recordMissileLimit);
  antiMissileShots = std::min(antiMissileShots, recordMissileLimit);
  WeaponFireChunk chunk;
  bool built = false;
  auto* object = dynamic_cast<BigGameObject*>(aim);
  // A miss is recorded as a point whatever was aimed at, so only a hit needs a target that a
  // record can name.
  if (point != nullptr)
    built = chunk.buildLocationTarget(*point, 0, didHit, fired);
  else if (object == nullptr)
    built = false;
  else if (isUnitClass(aim->objectClass))
    built = chunk.buildMoverTarget(object, 0, didHit, entryAngle, fired, through, antiMissileShots,
                                   hitLocation);
  else if (aim->objectClass == CameraDroneClass)
    built = chunk.buildCameraDroneTarget(object, 0, didHit, entryAngle, fired);
  else if (aim->objectClass == TrainCarClass)
    built = chunk.buildTrainTarget(object, 0, didHit, entryAngle, fired);
  else
    built = chunk.buildTerrainTarget(object, 0, didHit, fired);
  if (!built) {
    turretLog("turret %d: shot not recorded (target not expressible)", static_cast<int>(partId));
    return;
  }
  chunk.pack(this);
  // Unpacks the packed word into a second chunk and compares the two, so a value too large for its
  // field is caught here and not replayed wrongly by a client.
  WeaponFireChunk check;
  check.data = chunk.data;
  if (!check.unpack(this) || check.equalTo(&chunk) == 0) {
    // Kept in the dump for whoever looks into it; the clients miss this one shot.
    DebugWeaponFireChunk(&chunk, &check, this);
    turretLog("turret %d: record %08x does not survive packing, dropped", static_cast<int>(partId),
              static_cast<unsigned>(chunk.data));
    return;
  }
  if (addWeaponFireChunk(0, &chunk) == 0)
    return;
  LogWeaponFireChunk(&chunk, this, aim);
}

// Repeats a shot whose outcome is already settled: it neither rolls nor tests range or line of
// fire. Only the scatter of a miss is drawn anew, so its point can differ between machines.
int32_t Turret::handleWeaponFire(int32_t, GameObject* aim, vector_3d* point, int32_t hit,
                                 float entryAngle, int32_t firstCount, int32_t secondCount,
                                 int32_t antiMissileShots, int32_t hitLocation) {
  const TurretType* turretData = turretType();
  const MasterComponent* row = turretData->weapon();
  if (row == nullptr || (aim == nullptr && point == nullptr))
    return 0;
  const bool missiles = isWeaponMissile() != 0;
  // fireWeapon never records such a miss, so a record that claims one is refused before the
  // recycle starts.
  if (hit == 0 && isWeaponStreak() != 0) {
    turretLog("turret %d: a streak weapon's miss was recorded, dropped", static_cast<int>(partId));
    return 0;
  }
  if (hit != 0 && hitLocation == -2) {
    turretLog("turret %d: a hit without a location was recorded, dropped",
              static_cast<int>(partId));
    return 0;
  }
  startWeaponRecycle();
  const float damage = row->special2;
  Volley volley;
  if (hit != 0) {
    if (missiles && antiMissileShots > 0 && aim != nullptr)
      aim->reduceAntiMissileAmmo(antiMissileShots);
    // With no missile getting through there is nothing to carry, but the recycle, the alarm and
    // the reveal still take place.
    if (!missiles || secondCount >= 1) {
      const int32_t location = aim != nullptr ? hitLocation : -1;
      volley.add(this, turretData->WeaponType,
                 missiles ? damage * static_cast<float>(std::min(secondCount, recordMissileLimit))
                          : damage,
                 location, entryAngle);
      carryVolley(this, aim, aim != nullptr ? nullptr : point, volley);
    }
  } else if (!missiles || secondCount >= 1) {
    // Around an object the miss needs the full scatter to fall beside it; a recorded point gets
    // the small one.
    const int32_t spread = aim != nullptr ? targetScatter : pointScatter;
    vector_3d at = aim != nullptr ? aim->getPosition() : *point;
    at.x += static_cast<float>(RandomNumber(2 * spread) - spread);
    at.y += static_cast<float>(RandomNumber(2 * spread) - spread);
    volley.add(this, turretData->WeaponType,
               missiles ? damage * static_cast<float>(std::clamp(firstCount, 1, recordMissileLimit))
                        : damage,
               -1, entryAngle);
    carryVolley(this, nullptr, &at, volley);
  }
  hearsFire(this, aim);
  if (seenByOtherSide(this) && land != nullptr)
    land->markSeen(position, 0, 360.0f, 0.0f, otherSideCode(alignment));
  return 0;
}
