// What the server's unit and turret updates ask of the world: the words the server's units and
// turrets build and the records they hand over, and a client's checks and applying of what
// arrives. A word is checked against the receiving unit before it is applied, so nothing that
// arrives can stop the program.

#include "campaign/MultiPlayerLink.h"

#include "net/MultiPlayer.h"
#include "world/MoveChunk.h"
#include "world/Mover.h"
#include "world/StatusChunk.h"
#include "world/Turret.h"
#include "world/WeaponChunks.h"

namespace {

Turret* turretOf(GameObject* object) {
  return object != nullptr && object->objectClass == TurretClass ? dynamic_cast<Turret*>(object)
                                                                 : nullptr;
}

// The weapon-fire record's weapon index (bits 2-6).
int32_t fireWeaponIndex(uint32_t word) { return static_cast<int32_t>(word >> 2 & 31u); }

} // namespace

uint32_t MultiPlayerLink::buildMoveWord(Mover* unit) {
  if (unit == nullptr)
    return 0;
  unit->buildMoveChunk();
  return unit->getMoveChunk() != nullptr ? unit->getMoveChunk()->data : 0;
}

uint32_t MultiPlayerLink::buildStatusWord(Mover* unit) {
  if (unit == nullptr)
    return 0;
  unit->buildStatusChunk();
  return unit->getStatusChunk() != nullptr ? unit->getStatusChunk()->data : 0;
}

GameDrop MultiPlayerLink::checkMoveWord(Mover* unit, uint32_t word) {
  // Every entry must be on this map: the first names the unit's cell, the others steps that may
  // lead off at an edge.
  MoveChunk received;
  received.data = word;
  received.unpack(unit);
  return MoveChunkUnpackErr == 0 ? GameDrop::None : GameDrop::World;
}

GameDrop MultiPlayerLink::checkStatusWord(Mover* unit, uint32_t word) {
  StatusChunk received;
  received.data = word;
  if (received.unpack(unit) && StatusChunkUnpackErr == statusChunkGood)
    return GameDrop::None;
  return StatusChunkUnpackErr == statusChunkBadTargetType ? GameDrop::Range : GameDrop::World;
}

void MultiPlayerLink::applyMoveWord(Mover* unit, uint32_t word) {
  if (unit != nullptr)
    unit->handleMoveChunk(word);
}

void MultiPlayerLink::applyStatusWord(Mover* unit, uint32_t word, int32_t skipped) {
  if (unit != nullptr)
    unit->handleStatusChunk(skipped, word);
}

int32_t MultiPlayerLink::turretTargetIndex(GameObject* turret) {
  const Turret* own = turretOf(turret);
  GameObject* target = own != nullptr ? own->target() : nullptr;
  if (target == nullptr || MPlayer == nullptr)
    return -1;
  // Only units travel by their roster index; anything else is reported as no target.
  switch (target->objectClass) {
  case BattleVornClass:
  case GroundVehicleClass:
  case ZozazudidClass:
  case MoverClass:
    if (auto* unit = dynamic_cast<Mover*>(target))
      return MPlayer->rosterIndexOf(unit);
    return -1;
  default:
    return -1;
  }
}

void MultiPlayerLink::setTurretTarget(GameObject* turret, Mover* target) {
  if (Turret* own = turretOf(turret))
    own->setTarget(target);
}

int32_t MultiPlayerLink::grabUnitFire(Mover* unit, uint32_t* words, int32_t max) {
  return unit != nullptr ? unit->grabWeaponFireChunks(0, words, max) : 0;
}

int32_t MultiPlayerLink::grabTurretFire(GameObject* turret, uint32_t* words, int32_t max) {
  Turret* own = turretOf(turret);
  return own != nullptr ? own->grabWeaponFireChunks(0, words, max) : 0;
}

int32_t MultiPlayerLink::unitFireRoom(Mover* unit) {
  return unit != nullptr ? weaponFireQueueLength - unit->numWeaponFireChunks[1] : 0;
}

int32_t MultiPlayerLink::turretFireRoom(GameObject* turret) {
  const Turret* own = turretOf(turret);
  return own != nullptr ? turretFireListLength - own->numWeaponFireChunks[1] : 0;
}

GameDrop MultiPlayerLink::checkUnitFire(Mover* unit, uint32_t word) {
  // The weapon first: the record's missile counts are read by the weapon's kind.
  const int32_t weapon = fireWeaponIndex(word);
  if (unit == nullptr || weapon >= unit->numWeapons ||
      unit->isWeaponIndex(unit->firstWeaponIndex() + weapon) == 0)
    return GameDrop::Range;
  WeaponFireChunk chunk;
  chunk.data = word;
  return chunk.unpack(unit) ? GameDrop::None : GameDrop::World;
}

GameDrop MultiPlayerLink::checkTurretFire(GameObject* turret, uint32_t word) {
  Turret* own = turretOf(turret);
  // A turret has one weapon.
  if (own == nullptr || fireWeaponIndex(word) != 0)
    return GameDrop::Range;
  WeaponFireChunk chunk;
  chunk.data = word;
  return chunk.unpack(own) ? GameDrop::None : GameDrop::World;
}

void MultiPlayerLink::addUnitFire(Mover* unit, const uint32_t* words, int32_t n) {
  if (unit != nullptr)
    unit->addWeaponFireChunks(1, words, n);
}

void MultiPlayerLink::addTurretFire(GameObject* turret, const uint32_t* words, int32_t n) {
  if (Turret* own = turretOf(turret))
    own->addWeaponFireChunks(1, words, n);
}

int32_t MultiPlayerLink::grabCriticalHits(Mover* unit, uint8_t* out) {
  if (unit == nullptr)
    return 0;
  const int32_t n = unit->grabCriticalHitChunks(0, out);
  unit->clearCriticalHitChunks(0);
  return n;
}

int32_t MultiPlayerLink::grabRadio(Mover* unit, uint8_t* out) {
  if (unit == nullptr)
    return 0;
  const int32_t n = unit->grabRadioChunks(0, out);
  unit->clearRadioChunks(0);
  return n;
}

int32_t MultiPlayerLink::criticalHitRoom(Mover* unit) {
  return unit != nullptr ? criticalHitQueueLength - unit->numCriticalHitChunks[1] : 0;
}

int32_t MultiPlayerLink::radioRoom(Mover* unit) {
  return unit != nullptr ? radioQueueLength - unit->numRadioChunks[1] : 0;
}

void MultiPlayerLink::addCriticalHits(Mover* unit, const uint8_t* bytes, int32_t n) {
  if (unit != nullptr)
    unit->addCriticalHitChunks(1, bytes, n);
}

void MultiPlayerLink::addRadio(Mover* unit, const uint8_t* bytes, int32_t n) {
  if (unit != nullptr)
    unit->addRadioChunks(1, bytes, n);
}
