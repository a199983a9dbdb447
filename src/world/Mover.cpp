/*
 * Sets up and tears down the state that the kinds of moving units share. init resets the unit,
 * counts it in numMovers and creates the common sort list if there is none; destroy releases what
 * the unit holds, takes it out of its team records, group and roster entry, and deletes the sort
 * list with the last counted unit. Between the two, the allocate methods each fill one empty
 * array, and freeStorage empties them all again so that they can be filled anew.
 */
#include "world/Mover.h"

#include <cstring>

#include "app/Strings.h"
#include "app/SystemConfig.h"
#include "core/Failure.h"
#include "core/Heaps.h"
#include "render/Appearance.h"
#include "world/Control.h"
#include "world/MoverGroup.h"
#include "world/MoverSides.h"
#include "world/ObjectType.h"
#include "world/SortList.h"
#include "world/WorldState.h"

int32_t Mover::numMovers = 0;
SortList* Mover::sortList = nullptr;

namespace {

inline constexpr int32_t playerNameSize = 256;
inline constexpr int32_t missingPlayerString = 185;
inline constexpr int32_t sortListEntries = 100;

// Null means either a count of zero or less or a failed allocation; callers tell them apart by
// testing count > 0. The heap hands out raw memory, so each record is constructed in place. The
// arrays are later freed without running destructors, so a Record must not rely on one.
template <typename Record> Record* heapArray(int32_t count) {
  if (count <= 0)
    return nullptr;
  void* block = objectHeapMalloc(sizeof(Record) * static_cast<size_t>(count));
  if (block == nullptr)
    return nullptr;
  Record* records = static_cast<Record*>(block);
  for (int32_t i = 0; i < count; ++i)
    new (&records[i]) Record();
  return records;
}

} // namespace

// During destruction a virtual call would not reach a derived override, so only this level's
// tear-down runs here; a derived kind has to release its own parts itself.
Mover::~Mover() { Mover::destroy(); }

int32_t Mover::init(ObjectType* newType) {
  const int32_t result = Mover::init();
  if (result != 0)
    return result;
  type = newType;
  // Set after the plain init, which resets alignment to 0.
  alignment = newType != nullptr ? newType->Alignment : 0;
  return 0;
}

int32_t Mover::init() {
  BigGameObject::init();
  objectClass = MoverClass;
  id = 0;
  partId = -1;
  position = vector_3d();
  selected = 0;
  interfaceFlag = 0;
  status = moverNormal;
  alignment = 0;
  collisionFlag = 1;

  if (multiplayerGame()) {
    playerName = static_cast<char*>(typeHeapMalloc(playerNameSize));
    if (playerName != nullptr) {
      std::memset(playerName, 0, playerNameSize);
      cLoadString(missingPlayerString + languageOffset, playerName, playerNameSize - 1);
    }
  }

  statusChunk.init();
  moveChunk.init();
  // Resetting the counts is enough to empty the queues; the old entries stay in the arrays but are
  // no longer counted.
  numWeaponFireChunks[0] = numWeaponFireChunks[1] = 0;
  numCriticalHitChunks[0] = numCriticalHitChunks[1] = 0;
  numRadioChunks[0] = numRadioChunks[1] = 0;

  // A unit initialised again must not be counted twice, or numMovers would never return to 0 and
  // the sort list would outlive the last unit.
  if (!counted) {
    counted = true;
    ++numMovers;
  }
  if (sortList == nullptr) {
    sortList = new SortList;
    if (sortList->init(sortListEntries) != 0) {
      delete sortList;
      sortList = nullptr;
      Fatal(0, " Unable to create Mover::sortList ");
    }
  }
  return 0;
}

void Mover::destroy() {
  if (playerName != nullptr) {
    typeHeapFree(playerName);
    playerName = nullptr;
  }
  // The sensor leaves its team (and drops its contacts) before it goes back to the pool.
  if (sensor != nullptr) {
    moverSides::sensorFree(sensor);
    sensor = nullptr;
  }
  // The records leave the team they were put on, which a later setTeam kept current.
  moverSides::removeECM(trackerTeam, ecmRecord);
  moverSides::removeJammer(trackerTeam, jammerRecord);
  ecmRecord = nullptr;
  jammerRecord = nullptr;
  trackerTeam = nullptr;
  if (ifaceName != nullptr) {
    systemFree(ifaceName);
    ifaceName = nullptr;
  }
  freeStorage();
  if (contact != nullptr) {
    if (worldHooks.removeContact != nullptr)
      worldHooks.removeContact(contact);
    contact = nullptr;
  }
  delete appearance;
  appearance = nullptr;
  delete control;
  control = nullptr;
  delete controlData;
  controlData = nullptr;
  delete dynamics;
  dynamics = nullptr;
  // Neither a lookup by part id nor its group may reach a unit that is gone.
  if (group != nullptr) {
    group->forget(this);
    group = nullptr;
  }
  // The entry is cleared only if it still points to this unit, since another may have taken the
  // id. Part id 600, for example, uses entry 88.
  if (partId >= firstMoverPartId && partId <= lastMoverPartId &&
      MoverRoster[partId - firstMoverPartId] == this)
    MoverRoster[partId - firstMoverPartId] = nullptr;
  // A unit that was never initialised, or was already destroyed, must not lower the count.
  if (counted) {
    counted = false;
    if (--numMovers == 0 && sortList != nullptr) {
      delete sortList;
      sortList = nullptr;
    }
  }
}

void Mover::freeStorage() {
  if (bodyLocations != nullptr) {
    // The critical spaces go first, because their pointers are lost with the array. The count is
    // zeroed only after this loop has used it.
    for (int32_t i = 0; i < numBodyLocations; ++i)
      objectHeapFree(bodyLocations[i].criticalSpaces);
    objectHeapFree(bodyLocations);
    bodyLocations = nullptr;
  }
  numBodyLocations = 0;
  objectHeapFree(armorLocations);
  armorLocations = nullptr;
  numArmorLocations = 0;
  if (inventory != nullptr) {
    // Only weapons own range ratings, and they follow the other items: with numOther 3 and
    // numWeapons 2, entries 3 and 4 are visited.
    for (int32_t i = 0; i < numWeapons; ++i)
      objectHeapFree(inventory[numOther + i].rangeRatings);
    objectHeapFree(inventory);
    inventory = nullptr;
  }
  numOther = numWeapons = numAmmo = 0;
  objectHeapFree(ammoTypes);
  ammoTypes = nullptr;
  numAmmoTypes = 0;
}

bool Mover::allocateBodyLocations(int32_t count) {
  // The upper limit is what the int8_t counter can hold, 127. An existing array is refused rather
  // than replaced, which would lose its memory.
  if (count < 0 || count > INT8_MAX || bodyLocations != nullptr)
    return false;
  bodyLocations = heapArray<BodyLocation>(count);
  if (count > 0 && bodyLocations == nullptr)
    return false;
  numBodyLocations = static_cast<int8_t>(count);
  return true;
}

bool Mover::allocateArmorLocations(int32_t count) {
  if (count < 0 || count > UINT8_MAX || armorLocations != nullptr)
    return false;
  armorLocations = heapArray<ArmorLocation>(count);
  if (count > 0 && armorLocations == nullptr)
    return false;
  numArmorLocations = static_cast<uint8_t>(count);
  return true;
}

bool Mover::allocateInventory(int32_t other, int32_t weapons, int32_t ammo) {
  if (other < 0 || weapons < 0 || ammo < 0 || other > UINT8_MAX || weapons > UINT8_MAX ||
      ammo > UINT8_MAX || inventory != nullptr)
    return false;
  // One array holds the three groups in this order. With 4 other items, 3 weapons and 2 bins, the
  // weapons are entries 4 to 6 and the bins 7 and 8.
  const int32_t count = other + weapons + ammo;
  inventory = heapArray<InventoryItem>(count);
  if (count > 0 && inventory == nullptr)
    return false;
  // The counts change only once the array exists, so a refused call leaves them as they were.
  numOther = static_cast<uint8_t>(other);
  numWeapons = static_cast<uint8_t>(weapons);
  numAmmo = static_cast<uint8_t>(ammo);
  return true;
}

bool Mover::allocateAmmoTypes(int32_t count) {
  if (count < 0 || count > INT8_MAX || ammoTypes != nullptr)
    return false;
  ammoTypes = heapArray<AmmoType>(count);
  // A count of 0 succeeds with no array, so the null pointer is a failure only when entries were
  // asked for.
  if (count > 0 && ammoTypes == nullptr)
    return false;
  numAmmoTypes = static_cast<int8_t>(count);
  return true;
}
