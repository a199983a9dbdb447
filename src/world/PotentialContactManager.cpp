/*
 * Manages a fixed pool of contact records. Each record is on one chain at a time: the free chain
 * or one of three lists of live contacts. add takes a record from the free chain, move changes its
 * list, and remove withdraws it from sensors and teams before freeing it. updateStatus walks the
 * live lists and decides how two teams perceive each object, passing changes on to the teams' own
 * contact lists.
 */
#include "world/PotentialContactManager.h"

#include <new>

#include "core/Failure.h"
#include "core/VarEzaFile.h"
#include "world/SensorSystem.h"
#include "world/Team.h"

PotentialContactManager* potentialContactManager = nullptr;

namespace {

// Keeps the index, which is the record's place in the pool. Everything else is overwritten, chain
// links included, so a record must be off its chain before this runs.
void resetRecord(_PotentialContact& record) {
  const int16_t index = record.index;
  record = _PotentialContact{};
  record.index = index;
  for (uint8_t& slot : record.sensorSlots)
    slot = noSensorSlot;
}

} // namespace

int32_t PotentialContactManager::init(VarEzaFile* scenario) {
  // Emptying the pool first means that a missing block or entry leaves an empty manager, not the
  // previous scenario's contacts.
  destroy();
  int32_t result = scenario->seekBlock("PotentialContactManager");
  if (result != 0)
    return result;
  int32_t count = 0;
  if ((result = scenario->readIdLong("MaxPotentialContacts", count)) != 0)
    return result;
  return init(count);
}

int32_t PotentialContactManager::init(int32_t count) {
  destroy();
  // Pool indexes are stored as signed 16-bit values (the teams' lists, the sensors' lists).
  if (count < 2 || count > maxPotentialContactsLimit) {
    Fatal(static_cast<uint32_t>(count), " Way too few contacts in Potential Contact Manager! ");
    return 1;
  }
  pool = new (std::nothrow) _PotentialContact[static_cast<size_t>(count)];
  if (pool == nullptr) {
    Fatal(0xDDDD0002u, " No RAM For Potential Contact Manager ");
    return 1;
  }
  maxCount = count;
  for (int32_t i = 0; i < count; ++i) {
    // The index is set before the reset, which carries it over.
    pool[i].index = static_cast<int16_t>(i);
    resetRecord(pool[i]);
  }
  // The free chain runs in pool order.
  for (int32_t i = count - 1; i >= 0; --i)
    pushFront(freeHead, &pool[i]);
  // Every record is now free, and the first add receives record 0.
  freeCount = count;
  return 0;
}

// Before init and after destroy maxCount is 0, so any index gives null.
_PotentialContact* PotentialContactManager::record(int32_t index) const {
  return index >= 0 && index < maxCount ? &pool[index] : nullptr;
}

// The record's object and list tell which head it may be: a null object means the free chain.
// Callers must therefore unlink before they change either field. Taking A from the chain A, B
// makes B the head with no predecessor.
void PotentialContactManager::unlink(_PotentialContact* contact) {
  _PotentialContact*& head = contact->object != nullptr && contact->list >= 0 && contact->list <= 2
                                 ? lists[contact->list]
                                 : freeHead;
  if (contact->prev != nullptr)
    contact->prev->next = contact->next;
  else if (head == contact)
    head = contact->next;
  if (contact->next != nullptr)
    contact->next->prev = contact->prev;
  contact->prev = contact->next = nullptr;
}

// The record must be off every chain, since both of its links are overwritten.
void PotentialContactManager::pushFront(_PotentialContact*& head, _PotentialContact* contact) {
  contact->prev = nullptr;
  contact->next = head;
  if (head != nullptr)
    head->prev = contact;
  head = contact;
}

_PotentialContact* PotentialContactManager::add(int32_t list, BigGameObject* object, int32_t kind) {
  // An empty pool is no failure: the object simply never becomes anybody's contact.
  if (freeCount == 0 || freeHead == nullptr || list < 0 || list > 2)
    return nullptr;
  _PotentialContact* contact = freeHead;
  // The object is still null here, so unlink works on the free chain.
  unlink(contact);
  --freeCount;
  resetRecord(*contact);
  contact->object = object;
  contact->list = static_cast<int8_t>(list);
  contact->kind = static_cast<uint8_t>(kind);
  pushFront(lists[list], contact);
  return contact;
}

// Only the list and kind change; what sensors and teams hold about the contact stays. A new kind
// affects the teams at the next status update.
void PotentialContactManager::move(_PotentialContact* contact, int32_t list, int32_t kind) {
  if (contact == nullptr || contact->object == nullptr || list < 0 || list > 2)
    return;
  unlink(contact);
  contact->list = static_cast<int8_t>(list);
  contact->kind = static_cast<uint8_t>(kind);
  pushFront(lists[list], contact);
}

// A free record has no object, so removing the same contact twice does nothing the second time.
void PotentialContactManager::remove(_PotentialContact* contact) {
  if (contact == nullptr || contact->object == nullptr)
    return;
  if (sensorSystemManager != nullptr) {
    // The slot array is indexed by sensor id, so only sensors that hold this contact are called.
    for (int32_t id = 0; id < maxSensorSlots; ++id)
      if (contact->sensorSlots[id] != noSensorSlot && sensorSystemManager->sensors[id] != nullptr)
        sensorSystemManager->sensors[id]->removeSensorContact(contact);
  }
  for (int32_t t = 0; t < maxTeams; ++t) {
    if (contact->teamSlots[t] == noTeamSlot || TeamTable[t] == nullptr)
      continue;
    // The contact type tells which of the team's two lists holds the record: 1 line of sight, 2
    // sensors.
    if (contact->contactType[t] == 1)
      TeamTable[t]->removeLOSContact(contact);
    else if (contact->contactType[t] == 2)
      TeamTable[t]->removeSensorContact(contact);
  }
  // Unlinking comes before the object is cleared; the other way round, unlink would take the
  // record for a free one and leave a list head pointing at it.
  unlink(contact);
  contact->object = nullptr;
  pushFront(freeHead, contact);
  ++freeCount;
}

void PotentialContactManager::updateStatus() {
  for (_PotentialContact* head : lists) {
    // The next link is read after both updates, so an update must not move the record to another
    // chain.
    for (_PotentialContact* contact = head; contact != nullptr; contact = contact->next) {
      // The two teams are those other than the owner: a keshTeam object is checked for
      // aurelPactTeam and alliedTeam, an aurelPactTeam object for keshTeam and alliedTeam, and any
      // other for aurelPactTeam and keshTeam. The null tests keep an object without a team from
      // matching a team that does not exist.
      const Team* owner = contact->object->team;
      Team* first = aurelPactTeam;
      Team* second = keshTeam;
      if (owner == keshTeam && owner != nullptr)
        second = alliedTeam;
      else if (owner == aurelPactTeam && owner != nullptr) {
        first = keshTeam;
        second = alliedTeam;
      }
      updatePotentialContactStatus(contact, first);
      updatePotentialContactStatus(contact, second);
    }
  }
}

// Releases the pool without telling sensors or teams, so record pointers they hold are no longer
// valid. Calling it again is harmless.
void PotentialContactManager::destroy() {
  delete[] pool;
  pool = nullptr;
  maxCount = freeCount = 0;
  lists[0] = lists[1] = lists[2] = nullptr;
  freeHead = nullptr;
}

// Works out the team's view anew: 1 in line of sight, 2 known by sensors only, 0 neither. The
// team's lists are touched only when this value changes.
void updatePotentialContactStatus(_PotentialContact* contact, Team* team) {
  if (contact == nullptr || team == nullptr || contact->object == nullptr)
    return;
  const int32_t t = team->teamIndex;
  if (t < 0 || t >= maxTeams)
    return;
  const int32_t old = contact->contactType[t];
  int32_t now = 0;
  if (team->lineOfSight(contact->object->getPosition()) != 0)
    now = contact->kind == 3 ? 0 : 1;
  else if (contact->contactCount[t] > 0)
    now = 2;
  if (now == old)
    return;
  contact->contactType[t] = static_cast<uint8_t>(now);
  if (old == 1)
    team->removeLOSContact(contact);
  else if (old == 2) {
    contact->tagged[t] = 0;
    team->removeSensorContact(contact);
  }
  if (now == 1)
    team->addLOSContact(contact);
  else if (now == 2) {
    if (old == 1)
      contact->tagged[t] = 1;
    team->addSensorContact(contact);
  }
}
