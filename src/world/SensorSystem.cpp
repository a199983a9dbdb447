/*
 * Decides which objects a sensor's owner detects and keeps the list of contacts it holds.
 * updateScan runs the timed scan, which walks the potential contact lists, asks onSensors about
 * each object and adds or drops it; updateContacts rechecks just the held ones in between. Both
 * refresh the team factor, which getSkilledRange puts on the range, before they test anything. A
 * contact is linked both ways, by pool index in the sensor and by list position in the record, so
 * additions and removals must go through the methods here. The owner has to be set before
 * setRange, which reads its pilot.
 */
#include "world/SensorSystem.h"

#include <algorithm>
#include <new>

#include "core/Failure.h"
#include "world/BigGameObject.h"
#include "world/MoverRules.h"
#include "world/PotentialContactManager.h"
#include "world/SidesUnits.h"
#include "world/SortList.h"
#include "world/Team.h"
#include "world/WorldState.h"

int32_t SensorSystem::numSensors = 0;
SortList* SensorSystem::sortList = nullptr;

namespace {

// Frames over which a change of a mover's range is eased in.
inline constexpr int32_t rangeEaseFrames = 6;

_PotentialContact* poolRecord(int32_t index) {
  return potentialContactManager != nullptr ? potentialContactManager->record(index) : nullptr;
}

} // namespace

// The id spreads the first scans over time: sensor 0 is due after 0.25 and sensor 10 after 1.25,
// so they do not all fall in one frame. The -1 values mark what is not set yet, and the scans test
// the range for exactly -1. The first sensor also makes the shared sort list.
void SensorSystem::init() {
  id = numSensors++;
  owner = nullptr;
  team = nullptr;
  teamIndex = -1;
  teamSlot = -1;
  range = -1.0f;
  rangesBySpeed[0] = rangesBySpeed[1] = rangesBySpeed[2] = -1.0f;
  currentRange = -1.0f;
  easeEnd = -1;
  teamMultipliers[0] = teamMultipliers[1] = teamMultipliers[2] = 1.0f;
  teamFactor = 1.0f;
  nextScanTime = 0.25f + 0.1f * static_cast<float>(id);
  lastScanTime = multipliersTime = 0.0f;
  scanInterval = ContactUpdateFrequency;
  contactCount = 0;
  totalFound = 0;
  prev = next = nullptr;
  if (sortList == nullptr) {
    sortList = new (std::nothrow) SortList;
    if (sortList == nullptr || sortList->init(maxSensorContacts) != 0)
      Fatal(0, " Unable to create Contact::sortList ");
  }
}

// The shared sort list goes with the last sensor, so each init needs exactly one destroy; an extra
// one would free the list while other sensors still count on it.
void SensorSystem::destroy() {
  if (--numSensors <= 0) {
    numSensors = 0;
    delete sortList;
    sortList = nullptr;
  }
}

// Puts the sensor at the full new range at once and ends any easing. Without a pilot the three
// speed states share one range.
void SensorSystem::setRange(float newRange) {
  range = newRange;
  rangesBySpeed[0] = rangesBySpeed[1] = rangesBySpeed[2] = newRange;
  currentRange = newRange;
  easeEnd = -1;
  Mover* mover = sides::asMover(owner);
  Pilot* pilot = mover != nullptr ? sides::pilotOf(mover) : nullptr;
  if (pilot == nullptr)
    return;
  // The first threshold not below the pilot's skill picks how far the range falls when the
  // unit walks (speed state 1) and runs (2); a skill above every threshold keeps it whole.
  const int32_t skill = sides::sensorSkillOf(pilot);
  for (int32_t i = 0; i < 4; ++i) {
    if (SensorSkillMoveRange[i] >= skill) {
      // Threshold i owns the factor pair at 2i and 2i + 1, so a match at i = 2 reads factors 4 and
      // 5.
      rangesBySpeed[1] = SensorSkillMoveFactor[2 * i] * newRange;
      rangesBySpeed[2] = SensorSkillMoveFactor[2 * i + 1] * newRange;
      return;
    }
  }
}

// A mover's range is eased from currentRange, which keeps the old value until the end, so repeated
// calls in one frame agree. Going from 600 to 300 at turn 100 sets easeEnd to 106 and gives 550,
// 540, 525, 500, 450 and 300 on turns 100 to 105. A target that changes midway is used at once,
// without restarting the count. Owners that are not movers get no easing.
float SensorSystem::getSkilledRange() {
  Mover* mover = sides::asMover(owner);
  if (mover == nullptr)
    return range * teamFactor;
  const int32_t speed = std::clamp(sides::speedStateOf(mover), 0, 2);
  const float target = rangesBySpeed[speed] * teamFactor;
  if (target != currentRange && easeEnd == -1)
    easeEnd = turn + rangeEaseFrames;
  if (easeEnd != -1) {
    if (turn < easeEnd)
      return currentRange - (currentRange - target) / static_cast<float>(easeEnd - turn);
    easeEnd = -1;
    currentRange = target;
  }
  return target;
}

void SensorSystem::setTeam(Team* newTeam) {
  // Must come before teamIndex changes, because each removal lowers the contact's count for the
  // old team.
  clearSensorContacts();
  if (team != nullptr)
    team->removeSensor(this);
  team = nullptr;
  teamIndex = -1;
  teamSlot = -1;
  if (newTeam == nullptr)
    return;
  const int32_t index = teamIndexOf(newTeam);
  if (index < 0) {
    Fatal(0, " SensorSystem: Bad Team ");
    return;
  }
  team = newTeam;
  teamIndex = index;
  team->addSensor(this);
}

// An owner that is not a mover needs only a team and to exist and be awake; a mover also needs an
// intact sensor and a status other than 5.
int32_t SensorSystem::enabled() {
  if (team == nullptr || owner == nullptr || owner->getExistsAndAwake() == 0)
    return 0;
  if (Mover* mover = sides::asMover(owner)) {
    if (owner->status == 5 || sides::hasIntactSensor(mover) == 0)
      return 0;
  }
  return 1;
}

void SensorSystem::disable() { setTeam(nullptr); }

// The two factors are not multiplied: the smaller one, which cuts the range more, wins. 1.0 leaves
// the range whole.
float SensorSystem::calcTeamEffect(Team* enemy) {
  if (enemy == nullptr || owner == nullptr)
    return 1.0f;
  return std::min(enemy->getJammerEffect(), enemy->getECMEffect(owner->getPosition()));
}

// Worked out once per scenario time, however many calls a frame makes. Entries go by team index,
// and one that is not filled in stays at 1.0.
void SensorSystem::calcTeamMultipliers() {
  if (multipliersTime == scenarioTime)
    return;
  multipliersTime = scenarioTime;
  teamMultipliers[0] = teamMultipliers[1] = teamMultipliers[2] = 1.0f;
  const int32_t side = owner != nullptr ? owner->getAlignment() : 1;
  if (side == -1) {
    const float a = aurelPactTeam != nullptr ? calcTeamEffect(aurelPactTeam) : 1.0f;
    const float b = alliedTeam != nullptr ? calcTeamEffect(alliedTeam) : 1.0f;
    teamMultipliers[0] = teamMultipliers[2] = std::min(a, b);
  } else if (side == 0) {
    for (int32_t i = 0; i < maxTeams; ++i)
      if (TeamTable[i] != nullptr)
        teamMultipliers[i] = calcTeamEffect(TeamTable[i]);
  } else if (side == 1 && keshTeam != nullptr) {
    teamMultipliers[1] = calcTeamEffect(keshTeam);
  }
  // keshTeam reads entry 0, where side -1 has put the lower factor of its two enemies; any other
  // team reads entry 1, the index of keshTeam.
  teamFactor = team != nullptr && team == keshTeam ? teamMultipliers[0] : teamMultipliers[1];
}

void SensorSystem::addSensorContact(_PotentialContact* contact) {
  if (contact == nullptr || teamIndex < 0 || teamIndex >= maxTeams || id < 0 ||
      id >= maxSensorSlots)
    return;
  // A full list drops the contact silently, and one already held is left alone so that it is not
  // counted twice for the team. Positions stop at 199, which fits the one-byte slot and never
  // meets the 0xFF mark.
  if (contactCount >= maxSensorContacts || contact->sensorSlots[id] != noSensorSlot)
    return;
  contacts[contactCount] = static_cast<uint16_t>(contact->index);
  contact->sensorSlots[id] = static_cast<uint8_t>(contactCount);
  ++contactCount;
  ++contact->contactCount[teamIndex];
}

void SensorSystem::removeSensorContact(int32_t position) {
  if (position < 0 || position >= contactCount || id < 0 || id >= maxSensorSlots)
    return;
  if (_PotentialContact* removed = poolRecord(contacts[position])) {
    removed->sensorSlots[id] = noSensorSlot;
    if (teamIndex >= 0 && teamIndex < maxTeams && removed->contactCount[teamIndex] > 0)
      --removed->contactCount[teamIndex];
  }
  --contactCount;
  // The last entry fills the gap, so the order is not kept. With 5 held and position 1 removed,
  // the entry at 4 moves to 1 and its record is told the new position; when the last one itself
  // goes, nothing moves.
  if (contactCount > 0 && position != contactCount) {
    contacts[position] = contacts[contactCount];
    if (_PotentialContact* moved = poolRecord(contacts[position]))
      moved->sensorSlots[id] = static_cast<uint8_t>(position);
  }
}

void SensorSystem::removeSensorContact(_PotentialContact* contact) {
  if (contact != nullptr && id >= 0 && id < maxSensorSlots &&
      contact->sensorSlots[id] != noSensorSlot)
    removeSensorContact(contact->sensorSlots[id]);
}

void SensorSystem::clearSensorContacts() {
  while (contactCount > 0)
    removeSensorContact(0);
}

void SensorSystem::updateContacts() {
  if (team == nullptr || range == -1.0f)
    return;
  if (owner == nullptr || owner->getExistsAndAwake() == 0 || enabled() == 0) {
    clearSensorContacts();
    return;
  }
  // A scan at this same time has already been through the contact lists.
  if (lastScanTime == scenarioTime)
    return;
  calcTeamMultipliers();
  int32_t i = 0;
  while (i < contactCount) {
    const _PotentialContact* held = poolRecord(contacts[i]);
    BigGameObject* object = held != nullptr ? held->object : nullptr;
    // The last entry moves into a removed one's place and is checked next.
    if (object == nullptr || object->isDisabled() != 0 || onSensors(object) == 0)
      removeSensorContact(i);
    else
      ++i;
  }
}

// A nonzero force skips the timer and the early checks and leaves the schedule as it was; a sensor
// without a team still stops at enabled().
void SensorSystem::updateScan(int32_t force) {
  if (force == 0 && (team == nullptr || range == -1.0f || turn < 2))
    return;
  if (owner == nullptr || owner->getExistsAndAwake() == 0 || enabled() == 0) {
    clearSensorContacts();
    return;
  }
  if (force == 0 && !(nextScanTime < scenarioTime))
    return;
  calcTeamMultipliers();
  const int32_t found = scanBattlefield();
  if (found > 0) {
    if (Mover* mover = sides::asMover(owner))
      if (Pilot* pilot = sides::pilotOf(mover))
        sides::radioMessage(pilot, 20);
  }
  lastScanTime = scenarioTime;
  // Counts on from the time the scan was due, not from now, which keeps the sensors staggered; one
  // that is far behind scans on successive calls until it has caught up.
  if (force == 0)
    nextScanTime += scanInterval;
}

int32_t SensorSystem::scanBattlefield(int32_t list) {
  if (team == nullptr) {
    Fatal(0, " Sensor Owner has no team ");
    return 0;
  }
  if (teamSlot == -1 || range == -1.0f || potentialContactManager == nullptr || list < 0 ||
      list > 2)
    return 0;
  int32_t found = 0;
  for (_PotentialContact* contact = potentialContactManager->listHead(list); contact != nullptr;
       contact = contact->next) {
    BigGameObject* object = contact->object;
    if (object == nullptr || object->team == team)
      continue;
    if (onSensors(object) != 0) {
      // Counts just the contacts the team has no type for yet. Adding one does not set that type,
      // so this test has to look at the type and not at the sensor's own list.
      if (contact->contactType[teamIndex] == 0)
        ++found;
      addSensorContact(contact);
    } else {
      removeSensorContact(contact);
    }
  }
  totalFound += found;
  return found;
}

// Alignment -1 leaves out list 1 and alignment 1 leaves out list 0; without an owner the side
// becomes 2 and nothing is scanned.
int32_t SensorSystem::scanBattlefield() {
  const int32_t side = owner != nullptr ? owner->getAlignment() : 2;
  if (side == -1)
    return scanBattlefield(0) + scanBattlefield(2);
  if (side == 1)
    return scanBattlefield(1) + scanBattlefield(2);
  if (side == 0)
    return scanBattlefield(0) + scanBattlefield(1) + scanBattlefield(2);
  return 0;
}

int32_t SensorSystem::onSensors(GameObject* target) {
  if (team == nullptr || !(range > 0.0f) || target == nullptr || owner == nullptr)
    return 0;
  if (SensorAutomaticSuccess != 0)
    return 1;
  // Kind 2 does not show on sensors, and kind 3 shows only while the team has no line of sight to
  // it. Automatic success, tested above, passes over both rules.
  if (const _PotentialContact* record = target->getPotentialContact()) {
    if (record->kind == 2)
      return 0;
    if (record->kind == 3 && team->lineOfSight(target->getPosition()) != 0)
      return 0;
  }
  const float distance = owner->distanceFrom(target->getPosition());
  if (Mover* mover = sides::asMover(owner)) {
    if (sides::hasIntactSensor(mover) == 0)
      return 0;
    const float reach = getSkilledRange();
    const float probe = sides::probeFactor(mover);
    // Without a probe this is -1, which every distance exceeds, so a target of status 5 is missed.
    // With a reach of 400 and a factor of 0.5 such a target is held up to 200 and others up to
    // 400. A factor above 1 gains nothing, since the full reach is still tested afterwards.
    const float probeReach = probe >= 0.0f ? probe * reach : -1.0f;
    if (target->status == 5 && distance > probeReach)
      return 0;
    return distance <= reach ? 1 : 0;
  }
  const float reach = getSkilledRange();
  // The probe belongs to movers, so other owners miss a target of status 5 at any distance.
  if (target->status == 5)
    return 0;
  return distance <= reach ? 1 : 0;
}
