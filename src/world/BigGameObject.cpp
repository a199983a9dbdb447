/*
 * Resets, releases and saves the state big objects share, and turns a death into explosion and
 * wreck objects. Contact and object-map records are handled through worldHooks, and each hook is
 * tested before it is called. The contact pointer ties much of this together: setPotentialContact
 * takes, moves or drops the record, setAlignment files it under a new side, and the per-team
 * queries answer 0 without one. The init without arguments only clears pointers, so anything still
 * held has to go through destroy first.
 */
#include "world/BigGameObject.h"

#include "core/Failure.h"
#include "core/File.h"
#include "world/ObjectQueue.h"
#include "world/ObjectType.h"
#include "world/WorldState.h"

BigGameObject::~BigGameObject() { BigGameObject::destroy(); }

// Stores only the class number and the type; the other fields stay as the constructor or the other
// init left them.
int32_t BigGameObject::init(ObjectType* newType) {
  objectClass = BigGameObjectClass;
  type = newType;
  return 0;
}

int32_t BigGameObject::init() {
  GameObject::init();
  objectClass = BigGameObjectClass;
  tonnage = 0.0f;
  objectMapRecord = nullptr;
  team = nullptr;
  contact = nullptr;
  damage = 0.0f;
  collisionFreeFrom = nullptr;
  collisionFreeTime = 0.0f;
  screenPosition = vector_2d();
  // A reset object is awake and usable, but objectExists stays clear until setExists turns it on.
  flags = objectAwake | objectUseMe;
  lastVisibleFrame = 0;
  explosionRadius = explosionDamage = 0.0f;
  salvage = nullptr;
  maximumCombatValue = currentCombatValue = 0;
  spare[0] = spare[1] = 0;
  attackers = 0;
  partId = -1;
  return 0;
}

void BigGameObject::destroy() {
  while (salvage != nullptr) {
    // The link is read before the delete because it lives inside the item being freed.
    SalvageItem* following = salvage->next;
    delete salvage;
    salvage = following;
  }
  if (contact != nullptr) {
    if (worldHooks.removeContact != nullptr)
      worldHooks.removeContact(contact);
    // Cleared even without a hook, so a destroy called by hand and the later one from the
    // destructor release the record once.
    contact = nullptr;
  }
  if (objectMapRecord != nullptr) {
    if (worldHooks.removeFromObjectMap != nullptr)
      worldHooks.removeFromObjectMap(this);
    objectMapRecord = nullptr;
  }
}

// An id of -1 means the type has no such object, and a failed creation is skipped. Both
// replacements start with this object's position and velocity, and the wreck also takes its frame.
// This object is not unlinked here: the returned code leaves that to the caller.
uint32_t BigGameObject::kill() {
  // Without a type, or outside a running object system, nothing is made.
  if (type == nullptr || objectList == nullptr)
    return killRemoves;
  const int32_t explosionId = type->ExplosionObject;
  const int32_t wreckId = type->DestroyedObject;
  if (explosionId != -1) {
    if (GameObject* explosion = createGameObject(explosionId)) {
      explosion->setPosition(position);
      explosion->setVelocity(getVelocity());
      objectList->first()->append(explosion);
    }
  }
  if (wreckId != -1) {
    if (GameObject* wreck = createGameObject(wreckId)) {
      wreck->setPosition(position);
      wreck->setVelocity(getVelocity());
      wreck->setFrame(getFrame());
      objectList->first()->append(wreck);
    }
  }
  return killRemoves;
}

namespace {

// Side code of the contact manager: 1 for the second side, 0 for the first, 2 for neutral.
int32_t contactSide(int32_t alignment) {
  if (alignment == -1)
    return 1;
  return alignment == 1 ? 0 : 2;
}

} // namespace

void BigGameObject::setPotentialContact(int32_t kind) {
  const int32_t side = contactSide(alignment);
  // Kind 0 gives the record up. Any other kind takes a record the first time and moves the
  // existing one afterwards.
  if (kind == 0) {
    if (contact != nullptr && worldHooks.removeContact != nullptr)
      worldHooks.removeContact(contact);
    contact = nullptr;
    return;
  }
  if (contact == nullptr) {
    if (worldHooks.addContact != nullptr)
      contact = worldHooks.addContact(side, this, kind);
  } else if (worldHooks.moveContact != nullptr) {
    worldHooks.moveContact(contact, side, kind);
  }
}

void BigGameObject::updateContactStatus(Team* forTeam) {
  if (contact != nullptr && worldHooks.updateContactStatus != nullptr)
    worldHooks.updateContactStatus(contact, forTeam);
}

// Teams are 0, 1 and 2: any other index would read past the record's three bytes.
const _PotentialContact* BigGameObject::contactFor(int32_t forTeam) const {
  Assert(forTeam >= 0 && forTeam <= 2, static_cast<uint32_t>(-1), " Bad Team Id ");
  return contact;
}

int32_t BigGameObject::getContactCount(int32_t forTeam) {
  const _PotentialContact* record = contactFor(forTeam);
  return record != nullptr ? record->contactCount[forTeam] : 0;
}

int32_t BigGameObject::getContactTagged(int32_t forTeam) {
  const _PotentialContact* record = contactFor(forTeam);
  return record != nullptr ? record->tagged[forTeam] : 0;
}

int32_t BigGameObject::getContactType(int32_t forTeam) {
  const _PotentialContact* record = contactFor(forTeam);
  return record != nullptr ? record->contactType[forTeam] : 0;
}

int32_t BigGameObject::getContactType(int32_t forTeam, int32_t& taggedOut) {
  const _PotentialContact* record = contactFor(forTeam);
  // Without a record taggedOut is left untouched, so the caller has to preset it.
  if (record == nullptr)
    return 0;
  taggedOut = record->tagged[forTeam];
  return record->contactType[forTeam];
}

void BigGameObject::setContactTagged(int32_t forTeam, int32_t value) {
  Assert(forTeam >= 0 && forTeam <= 2, static_cast<uint32_t>(-1), " Bad Team Id ");
  Assert(contact != nullptr, static_cast<uint32_t>(-1), " Is Not Potential Contact ");
  contact->tagged[forTeam] = static_cast<uint8_t>(value);
}

void BigGameObject::setAlignment(int32_t value) {
  // Stored first because setPotentialContact works out the side from it: a change from 1 to -1
  // moves a record of kind 3 to side 1 with its kind kept.
  alignment = value;
  // The record moves to the contact list of the new side.
  if (contact != nullptr)
    setPotentialContact(contact->kind);
}

int32_t BigGameObject::getVornClass() {
  if (objectClass != BattleVornClass)
    return 0;
  // The upper limits are exclusive: 34.9 gives 1, 35 gives 2, 55 gives 3 and 75 gives 4.
  if (tonnage < 35.0f)
    return 1;
  if (tonnage < 55.0f)
    return 2;
  return tonnage < 75.0f ? 3 : 4;
}

void BigGameObject::decrementAttackers() {
  Assert(attackers > 0, 0, nullptr);
  --attackers;
}

// The order and widths of these writes are the record's layout, so a reader has to take the fields
// in the same sequence.
int32_t BigGameObject::write(File* file) {
  file->writeFloat(tonnage);
  file->writeLong(status);
  // Truncated toward zero; a damage beyond the 32-bit range is saturated, not undefined.
  int32_t whole = 0;
  // 2147483520 is the largest float below 2^31, so the final cast only sees values that fit. NaN
  // fails all three tests and is written as 0; 12.9 becomes 12 and -12.9 becomes -12.
  if (damage >= 2147483520.0f)
    whole = INT32_MAX;
  else if (damage <= -2147483648.0f)
    whole = INT32_MIN;
  else if (damage == damage)
    whole = static_cast<int32_t>(damage);
  file->writeLong(whole);
  file->writeByte(isCaptured() != 0 ? 1 : 0);
  file->writeFloat(explosionRadius);
  file->writeFloat(explosionDamage);
  return 0;
}
