/*
 * Keeps what one side fields and detects in battle: the part ids of its units, the sensors working
 * for it, two lists of contacts, and its jammer and ECM records. Units and contacts are held as
 * ids or pool indexes and resolved to objects on each query, so a query must cope with entries
 * that no longer resolve. Sensors and contacts remember their own array position, which lets
 * removal fill the gap with the last entry instead of searching. The two-argument init must run
 * before addSensor, because it allocates the array, and teamIndex must be set before buildRoster,
 * which matches parts against it.
 */
#include "world/Team.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <new>

#include "core/ByteFlag.h"
#include "core/Failure.h"
#include "render/Terrain.h"
#include "world/BigGameObject.h"
#include "world/MasterComponent.h"
#include "world/Mover.h"
#include "world/PotentialContactManager.h"
#include "world/ScenarioMap.h"
#include "world/SensorSystem.h"
#include "world/SidesUnits.h"
#include "world/SortList.h"
#include "world/WorldState.h"

Team* TeamTable[maxTeams] = {nullptr, nullptr, nullptr};
Team* aurelPactTeam = nullptr;
Team* keshTeam = nullptr;
Team* alliedTeam = nullptr;

namespace {

// The sort list of getContacts, made on first use and grown to the accepted count.
SortList* ContactSortList = nullptr;

// Resolves a pool index from a contact list. Null means there is no manager or no record for the
// index, so callers test the result before use.
GameObject* contactObject(int16_t index) {
  if (potentialContactManager == nullptr)
    return nullptr;
  const _PotentialContact* record = potentialContactManager->record(index);
  return record != nullptr ? record->object : nullptr;
}

} // namespace

// The qualified call states what happens anyway during destruction: an override of destroy() in a
// derived class is not reached from here.
Team::~Team() { Team::destroy(); }

// Only the array of pointers is freed and replaced; the sensors themselves are not deleted, since
// the team does not own them. A negative capacity counts as 0.
int32_t Team::init(int32_t index, int32_t capacity) {
  teamIndex = index;
  delete[] sensors;
  sensorCapacity = capacity > 0 ? capacity : 0;
  // The trailing parentheses set the slots to null. If the allocation fails the pointer is null,
  // which addSensor checks for.
  sensors = new (std::nothrow) SensorSystem*[static_cast<size_t>(sensorCapacity) + 1]();
  sensorCount = 0;
  return 0;
}

// Resets the roster, contacts and counters but keeps teamIndex, the sensor array with its
// capacity, and the jammer and ECM lists.
void Team::init() {
  alignment = 0;
  delete[] roster;
  roster = nullptr;
  rosterCount = 0;
  firstObjective = objectiveCount = 0;
  sensorsPerFrame = 3;
  nextSensor = 0;
  losContacts.clear();
  sensorContacts.clear();
  enemyContactCount = 0;
  sensorCount = 0;
}

// The caller's array needs room for rosterCount entries. Ids that resolve to no mover are left
// out, so the result can be smaller than rosterCount.
int32_t Team::getRoster(GameObject** out) {
  int32_t written = 0;
  for (int32_t i = 0; i < rosterCount; ++i)
    if (GameObject* mover = sides::moverFromPartId(roster[i]))
      out[written++] = mover;
  return written;
}

void Team::incNumEnemyContacts() {
  ++enemyContactCount;
  // The global inContact flag follows the home team's count alone; the other teams change only
  // their own counter.
  if (this == homeTeam && enemyContactCount != 0)
    inContact = 1;
}

void Team::decNumEnemyContacts() {
  --enemyContactCount;
  if (enemyContactCount == 0 && this == homeTeam)
    inContact = 0;
  // A count below zero means more removals than additions were reported, so it is raised as a
  // fatal error.
  if (enemyContactCount < 0)
    Fatal(static_cast<uint32_t>(enemyContactCount), " Negative Team Contact Count ");
}

void Team::addSensor(SensorSystem* sensor) {
  if (sensor == nullptr)
    return;
  if (sensorCount >= sensorCapacity || sensors == nullptr) {
    Fatal(static_cast<uint32_t>(sensorCount), " Too Many Sensors, sir! ");
    return;
  }
  sensors[sensorCount] = sensor;
  // The sensor learns its slot here, and removeSensor relies on that number to find it without a
  // search.
  sensor->teamSlot = sensorCount++;
}

void Team::removeSensor(SensorSystem* sensor) {
  if (sensor == nullptr)
    return;
  const int32_t slot = sensor->teamSlot;
  sensor->teamSlot = -1;
  // The slot is believed only if the array really holds this sensor there, so a second removal or
  // a sensor of another team changes nothing.
  if (slot < 0 || slot >= sensorCount || sensors[slot] != sensor)
    return;
  --sensorCount;
  // The last sensor moves into the gap, so order is not kept. With sensors A, B, C, removing A
  // leaves C, B, and C's teamSlot becomes 0.
  sensors[slot] = sensors[sensorCount];
  sensors[sensorCount] = nullptr;
  if (slot != sensorCount)
    sensors[slot]->teamSlot = slot;
}

// Each sensor scans on every call, while the contact updates are spread over calls by a rotating
// cursor.
void Team::updateSensors() {
  for (int32_t i = 0; i < sensorCount; ++i)
    sensors[i]->updateScan(0);
  // With 5 sensors and 3 per frame, one call updates slots 0, 1, 2 and the next 3, 4, 0. With
  // fewer sensors than sensorsPerFrame, some are updated twice in a call.
  for (int32_t n = 0; n < sensorsPerFrame && sensorCount > 0; ++n) {
    // The wrap is tested before each use because removals may have shrunk the array since the
    // cursor was last moved.
    if (nextSensor >= sensorCount)
      nextSensor = 0;
    sensors[nextSensor]->updateContacts();
    ++nextSensor;
  }
}

// Filters one of the two contact lists into part ids, collecting a sort key beside each id, then
// reorders the ids through the shared sort list.
int32_t Team::getContacts(GameObject* looker, int32_t* list, int32_t capacity, int32_t flags,
                          int32_t sortType) {
  if (list == nullptr || capacity <= 0)
    return 0;
  const std::vector<int16_t>& from =
      (flags & contactSensorList) != 0 ? sensorContacts : losContacts;
  // A team of alignment -1 looks for 1, and any other team looks for -1. Objects of some third
  // alignment therefore fail the enemy filter here, though they pass the one in isContact.
  const int32_t enemy = alignment == -1 ? 1 : -1;
  std::vector<float> keys;
  int32_t accepted = 0;
  for (const int16_t index : from) {
    // The capacity cuts the list in its stored order, before sorting takes place.
    if (accepted >= capacity)
      break;
    GameObject* object = contactObject(index);
    if (object == nullptr)
      continue;
    Mover* mover = sides::asMover(object);
    if ((flags & contactNoChallenged) != 0 && mover != nullptr &&
        sides::challengerOf(mover) != nullptr)
      continue;
    if ((flags & contactEnemyOnly) != 0 && object->getAlignment() != enemy)
      continue;
    list[accepted++] = object->partId;
    float key = 0.0f;
    if (sortType == 1)
      key = mover != nullptr ? static_cast<float>(object->getCurCV()) : 0.0f;
    else if (sortType == 2 && looker != nullptr)
      key = looker->distanceFrom(object->getPosition());
    // One key is pushed per accepted id, so keys[i] belongs to list[i]; the pairs built below
    // depend on that.
    keys.push_back(key);
  }
  if (accepted == 0 || sortType == 0)
    return accepted;
  if (ContactSortList == nullptr)
    ContactSortList = new (std::nothrow) SortList;
  // The sort list is set up again whenever its size differs from the accepted count. If that
  // fails, the ids already written are still returned, unsorted.
  if (ContactSortList == nullptr ||
      (ContactSortList->count != accepted && ContactSortList->init(accepted) != 0)) {
    Fatal(0, " Unable to create Team Contact sortList ");
    return accepted;
  }
  // Combat value sorts from high to low, distance from low to high.
  const int32_t descending = sortType == 1 ? 1 : 0;
  ContactSortList->clear(descending);
  for (int32_t i = 0; i < accepted; ++i)
    ContactSortList->pairs[i] = SortPair{keys[static_cast<size_t>(i)], list[i]};
  ContactSortList->sort(descending);
  for (int32_t i = 0; i < accepted; ++i)
    list[i] = ContactSortList->pairs[i].id;
  return accepted;
}

int32_t Team::getContactType(GameObject* object) {
  if (object == nullptr || teamIndex < 0 || teamIndex >= maxTeams)
    return 0;
  return object->getContactType(teamIndex);
}

void Team::scanBattlefield() {
  for (int32_t i = 0; i < sensorCount; ++i)
    sensors[i]->updateScan(1);
}

// May be called repeatedly, as the destructor does after an explicit call: freed pointers become
// null and the counts 0.
void Team::destroy() {
  delete[] sensors;
  sensors = nullptr;
  sensorCapacity = sensorCount = 0;
  // Removing the head moves the list on to the next record, which is what ends this loop and the
  // one below.
  while (ecmList != nullptr)
    removeECM(ecmList);
  while (jammerList != nullptr)
    removeJammer(jammerList);
  delete[] roster;
  roster = nullptr;
  rosterCount = 0;
  losContacts.clear();
  sensorContacts.clear();
}

// Counts the matching parts first, then allocates exactly that many ids and fills them. Both
// passes must use the same condition, or the second would write past the array.
void Team::buildRoster(const ScenarioPartRecord* parts, int32_t partCount) {
  int32_t count = 0;
  for (int32_t i = 0; i < partCount; ++i)
    if (parts[i].object != nullptr && isUnitClass(parts[i].object->objectClass) &&
        parts[i].team == teamIndex)
      ++count;
  // A team of 2 units updates 2 sensors' contacts per frame and one of 12 updates 3; a team
  // without units updates none.
  sensorsPerFrame = std::min(count, 3);
  delete[] roster;
  roster = nullptr;
  rosterCount = 0;
  if (count == 0)
    return;
  roster = new (std::nothrow) int32_t[static_cast<size_t>(count)];
  if (roster == nullptr) {
    Fatal(0, " No Memory for Team Roster ");
    return;
  }
  for (int32_t i = 0; i < partCount; ++i)
    if (parts[i].object != nullptr && isUnitClass(parts[i].object->objectClass) &&
        parts[i].team == teamIndex)
      roster[rosterCount++] = parts[i].object->partId;
}

int32_t Team::getLOSContacts(GameObject** out) {
  int32_t written = 0;
  for (const int16_t index : losContacts)
    if (GameObject* object = contactObject(index))
      out[written++] = object;
  return written;
}

int32_t Team::getSensorContacts(GameObject** out) {
  int32_t written = 0;
  for (const int16_t index : sensorContacts)
    if (GameObject* object = contactObject(index))
      out[written++] = object;
  return written;
}

// The object must be known to the team at all before the flags narrow the answer. Unlike
// getContacts, the enemy filter rejects only objects of the team's own alignment.
int32_t Team::isContact(GameObject* object, int32_t flags) {
  const int32_t type = getContactType(object);
  if (type == 0)
    return 0;
  if ((flags & contactEnemyOnly) != 0 && object->getAlignment() == alignment)
    return 0;
  if ((flags & contactLineOfSightOnly) != 0 && type != 1)
    return 0;
  if ((flags & contactNoChallenged) != 0) {
    Mover* mover = sides::asMover(object);
    if (mover != nullptr && sides::challengerOf(mover) != nullptr)
      return 0;
  }
  return 1;
}

// A contact has a single slot per team, shared by both lists, so it must leave one list before it
// is added to the other.
void Team::addContactTo(std::vector<int16_t>& list, _PotentialContact* contact) {
  if (contact == nullptr || teamIndex < 0 || teamIndex >= maxTeams)
    return;
  // Positions are kept in 16 bits, with 0xFFFF meaning none.
  if (list.size() >= static_cast<size_t>(noTeamSlot))
    return;
  contact->teamSlots[teamIndex] = static_cast<uint16_t>(list.size());
  list.push_back(contact->index);
}

void Team::removeContactAt(std::vector<int16_t>& list, int32_t position) {
  if (position < 0 || static_cast<size_t>(position) >= list.size() ||
      potentialContactManager == nullptr)
    return;
  // The removed contact's slot is cleared before the gap is filled, so it no longer points at a
  // position that another contact takes over.
  if (_PotentialContact* removed =
          potentialContactManager->record(list[static_cast<size_t>(position)]))
    removed->teamSlots[teamIndex] = noTeamSlot;
  const int16_t last = list.back();
  list.pop_back();
  // After the pop, a position equal to the new size was the last entry and leaves no gap. Removing
  // position 0 from 7, 9, 4 gives 4, 9, and contact 4 gets slot 0.
  if (!list.empty() && static_cast<size_t>(position) != list.size()) {
    list[static_cast<size_t>(position)] = last;
    if (_PotentialContact* moved = potentialContactManager->record(last))
      moved->teamSlots[teamIndex] = static_cast<uint16_t>(position);
  }
}

void Team::addLOSContact(_PotentialContact* contact) { addContactTo(losContacts, contact); }

void Team::removeLOSContact(int32_t position) { removeContactAt(losContacts, position); }

// The slot does not say which list it refers to, so the contact must be in the line-of-sight list.
// The sensor version needs the same for its own list.
void Team::removeLOSContact(_PotentialContact* contact) {
  if (contact != nullptr && teamIndex >= 0 && teamIndex < maxTeams &&
      contact->teamSlots[teamIndex] != noTeamSlot)
    removeLOSContact(contact->teamSlots[teamIndex]);
}

void Team::addSensorContact(_PotentialContact* contact) { addContactTo(sensorContacts, contact); }

void Team::removeSensorContact(int32_t position) { removeContactAt(sensorContacts, position); }

void Team::removeSensorContact(_PotentialContact* contact) {
  if (contact != nullptr && teamIndex >= 0 && teamIndex < maxTeams &&
      contact->teamSlots[teamIndex] != noTeamSlot)
    removeSensorContact(contact->teamSlots[teamIndex]);
}

// Tells whether a unit of the roster last targeted the given part. A leaveOut of 0 excludes
// nobody.
int32_t Team::isTargeting(uint32_t partId, uint32_t leaveOut) {
  for (int32_t i = 0; i < rosterCount; ++i) {
    if (leaveOut != 0 && static_cast<uint32_t>(roster[i]) == leaveOut)
      continue;
    Mover* mover = sides::asMover(sides::moverFromPartId(roster[i]));
    if (mover == nullptr)
      continue;
    GameObject* target = sides::lastTargetOf(sides::pilotOf(mover));
    if (target != nullptr && static_cast<uint32_t>(target->partId) == partId)
      return 1;
  }
  return 0;
}

_SystemTracker* Team::insertTracker(_SystemTracker*& head, GameObject* carrier, int32_t masterId,
                                    float strength, float range) {
  _SystemTracker* record = new (std::nothrow) _SystemTracker;
  if (record == nullptr) {
    Fatal(0, " Cannot allocate SystemTracker ");
    return nullptr;
  }
  record->object = carrier;
  record->masterId = masterId;
  record->strength = strength;
  record->range = range;
  // Strongest first; among equals the earlier record stays in front.
  _SystemTracker* before = nullptr;
  _SystemTracker* at = head;
  // Inserting strength 2 into 3, 2, 1 stops at the 1 and gives 3, 2, 2, 1. The effect queries take
  // the first match as the strongest, so this order must hold.
  while (at != nullptr && at->strength >= strength) {
    before = at;
    at = at->next;
  }
  record->prev = before;
  record->next = at;
  if (at != nullptr)
    at->prev = record;
  if (before != nullptr)
    before->next = record;
  else
    head = record;
  return record;
}

// Unlinks and deletes the record, so a pointer the caller kept is invalid afterwards. The head
// passed in must be that of the list holding the record.
void Team::removeTracker(_SystemTracker*& head, _SystemTracker* record) {
  if (record == nullptr)
    return;
  if (record->prev != nullptr)
    record->prev->next = record->next;
  else if (head == record)
    head = record->next;
  if (record->next != nullptr)
    record->next->prev = record->prev;
  record->object = nullptr;
  delete record;
}

_SystemTracker* Team::addJammer(GameObject* carrier, int32_t masterId) {
  const MasterComponent* row = masterComponent(masterId);
  return insertTracker(jammerList, carrier, masterId, row != nullptr ? row->special1 : 1.0f, 0.0f);
}

// ECM takes its strength from special2 and its range from special1, whereas a jammer takes its
// strength from special1. Without a component row the strength is 1 and the range 0.
_SystemTracker* Team::addECM(GameObject* carrier, int32_t masterId) {
  const MasterComponent* row = masterComponent(masterId);
  return insertTracker(ecmList, carrier, masterId, row != nullptr ? row->special2 : 1.0f,
                       row != nullptr ? row->special1 : 0.0f);
}

void Team::removeJammer(_SystemTracker* record) { removeTracker(jammerList, record); }

void Team::removeECM(_SystemTracker* record) { removeTracker(ecmList, record); }

float Team::getJammerEffect() {
  for (const _SystemTracker* record = jammerList; record != nullptr; record = record->next)
    if (record->object != nullptr)
      return record->strength;
  return 1.0f;
}

// Effects do not add up: the first usable device in reach decides, and it is the strongest because
// of the list order. A result of 1 means no device applies.
float Team::getECMEffect(vector_3d point) {
  for (const _SystemTracker* record = ecmList; record != nullptr; record = record->next) {
    if (record->masterId != 38 && record->masterId != 42)
      continue;
    GameObject* carrier = record->object;
    if (carrier == nullptr || carrier->getExistsAndAwake() == 0 || carrier->status != 0)
      continue;
    if (carrier->distanceFrom(point) <= record->range)
      return record->strength;
  }
  return 1.0f;
}

// Returns a direction of length 1 pointing away from this team's members within range.
vector_3d Team::calcEscapeVector(Mover* fleeing, float range) {
  GameObject* self = sides::objectOf(fleeing);
  vector_3d sum;
  if (self == nullptr)
    return sum;
  // The work tables hold one entry per roster member, however large the roster.
  std::vector<vector_3d> offsets(static_cast<size_t>(rosterCount));
  std::vector<float> distances(static_cast<size_t>(rosterCount), -1.0f);
  float farthest = 0.0f;
  const vector_3d from = self->getPosition();
  for (int32_t i = 0; i < rosterCount; ++i) {
    GameObject* member = sides::moverFromPartId(roster[i]);
    if (member == nullptr)
      continue;
    const vector_3d at = member->getPosition();
    // Written as a negated test so that a distance that is not a number is rejected too. Skipped
    // members keep the -1 that the second loop passes over.
    const float d = self->distanceFrom(at);
    // A member standing on the fleeing unit gives no direction to flee in.
    if (!(d <= range) || d <= 0.0f)
      continue;
    offsets[static_cast<size_t>(i)] = vector_3d(from.x - at.x, from.y - at.y, from.z - at.z);
    distances[static_cast<size_t>(i)] = d;
    farthest = std::max(farthest, d);
  }
  for (int32_t i = 0; i < rosterCount; ++i) {
    const float d = distances[static_cast<size_t>(i)];
    if (d <= 0.0f)
      continue;
    const vector_3d& offset = offsets[static_cast<size_t>(i)];
    // With the farthest member at 100, one at 25 gets weight 4 and the farthest gets 1. Where d is
    // the offset's own length, each member then pulls equally hard.
    const float weight = farthest / d;
    sum =
        vector_3d(sum.x + offset.x * weight, sum.y + offset.y * weight, sum.z + offset.z * weight);
  }
  const float length = std::sqrt(sum.x * sum.x + sum.y * sum.y + sum.z * sum.z);
  // Pulls that cancel out leave no length to divide by, so the sum is returned as it is.
  if (length > 0.0f)
    sum = vector_3d(sum.x / length, sum.y / length, sum.z / length);
  return sum;
}

// Adds to the counters without clearing them, so the caller zeroes them first or sums several
// teams. Each unit lands in at most one, and the order of the tests decides which: a sleeping unit
// counts as asleep whatever its status.
void Team::statusCount(int32_t* counters) {
  for (int32_t i = 0; i < rosterCount; ++i) {
    GameObject* object = sides::moverFromPartId(roster[i]);
    // A part id whose unit has gone counts as a unit that does not exist.
    if (object == nullptr || object->getExists() == 0) {
      ++counters[8];
      continue;
    }
    if (object->getAwake() == 0) {
      ++counters[7];
      continue;
    }
    Mover* mover = sides::asMover(object);
    Pilot* pilot = mover != nullptr ? sides::pilotOf(mover) : nullptr;
    if (pilot != nullptr && sides::pilotStatusOf(pilot) == 2) {
      ++counters[6];
      continue;
    }
    if (object->status < 0 || object->status > 5) {
      Fatal(static_cast<uint32_t>(object->status), " Status out of bounds ");
      continue;
    }
    ++counters[object->status];
  }
}

int32_t Team::lineOfSight(vector_3d point) {
  const ByteFlag* seen = nullptr;
  if (alignment == 1)
    seen = Terrain::terrainVisibleBits;
  else if (alignment == -1)
    seen = Terrain::KeshVisibleBits;
  if (seen == nullptr)
    return 0;
  int32_t row = 0, column = 0;
  if (GameMap != nullptr)
    GameMap->worldToMapTilePos(point, row, column);
  else
    worldCoordToMapTile(point, row, column);
  // The point counts as seen if any of the four flags around its tile is set: for row 4, column 7
  // these are (4,7), (4,8), (5,8) and (5,7).
  return seen->getFlag(row, column) || seen->getFlag(row, column + 1) ||
                 seen->getFlag(row + 1, column + 1) || seen->getFlag(row + 1, column)
             ? 1
             : 0;
}

void Team::disableTargets() {
  for (int32_t i = 0; i < rosterCount; ++i) {
    Mover* mover = sides::asMover(sides::moverFromPartId(roster[i]));
    if (mover == nullptr)
      continue;
    if (Mover* target = sides::asMover(sides::lastTargetOf(sides::pilotOf(mover))))
      sides::disableMover(target, 66);
  }
}

void Team::destroyTargets() {
  for (int32_t i = 0; i < rosterCount; ++i) {
    Mover* mover = sides::asMover(sides::moverFromPartId(roster[i]));
    if (mover == nullptr)
      continue;
    if (Mover* target = sides::asMover(sides::lastTargetOf(sides::pilotOf(mover))))
      sides::hundredHits(target);
  }
}

int32_t teamIndexOf(const Team* team) {
  // Sides absent from the mission have null pointers, so without this test a null team could match
  // one of them.
  if (team == nullptr)
    return -1;
  if (team == aurelPactTeam)
    return 0;
  if (team == keshTeam)
    return 1;
  return team == alliedTeam ? 2 : -1;
}

Team* teamOfIndex(int32_t index) {
  switch (index) {
  case 0:
    return aurelPactTeam;
  case 1:
    return keshTeam;
  case 2:
    return alliedTeam;
  default:
    return nullptr;
  }
}

void disableHomeTeamTargets() {
  if (homeTeam != nullptr)
    homeTeam->disableTargets();
}

void killHomeTeamTargets() {
  if (homeTeam != nullptr)
    homeTeam->destroyTargets();
}

// Clearing the pointer lets the next sorted getContacts make a new list and makes a repeated
// release harmless.
void releaseContactSortList() {
  delete ContactSortList;
  ContactSortList = nullptr;
}
