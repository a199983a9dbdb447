// A turret's two lists of packed weapon-fire records: list 0 holds the records a server makes
// for the clients, list 1 the records a client received, replayed by the turret's next update.
// Everything in list 1 comes from a peer: a word that does not fit is dropped and logged.

#include <algorithm>
#include <cstring>

#include "world/ChunkTargets.h"
#include "world/MasterComponent.h"
#include "world/MoverSides.h"
#include "world/Turret.h"
#include "world/TurretLog.h"
#include "world/WeaponChunks.h"

namespace {

bool validList(int32_t list) { return list == 0 || list == 1; }

} // namespace

// The cast gives null for a null attacker as well as for another class, so both answer false.
bool turretFiresMissiles(BigGameObject* attacker) {
  auto* turret = dynamic_cast<Turret*>(attacker);
  return turret != nullptr && turret->type != nullptr && turret->isWeaponMissile() != 0;
}

// Answers how many records were thrown away. The words stay in the array, but nothing reads past
// the count.
int32_t Turret::clearWeaponFireChunks(int32_t list) {
  if (!validList(list))
    return 0;
  const int32_t count = numWeaponFireChunks[list];
  numWeaponFireChunks[list] = 0;
  return count;
}

// Answers 0 for a refusal and otherwise the new count, which is at least 1; recordShot relies on
// that difference. The caller's chunk is packed in place.
int32_t Turret::addWeaponFireChunk(int32_t list, WeaponFireChunk* chunk) {
  if (!validList(list) || chunk == nullptr)
    return 0;
  int32_t& count = numWeaponFireChunks[list];
  if (count >= turretFireListLength) {
    turretLog("turret %d: record list %d is full, record refused", static_cast<int>(partId),
              static_cast<int>(list));
    return 0;
  }
  chunk->pack(this);
  weaponFireChunks[list][count++] = chunk->data;
  return count;
}

// Each word is judged by itself, so a bad one does not stop those after it. With 6 held and 4 good
// words arriving, two are stored, two are logged and the answer is 8.
int32_t Turret::addWeaponFireChunks(int32_t list, const uint32_t* words, int32_t count) {
  if (!validList(list))
    return 0;
  int32_t& held = numWeaponFireChunks[list];
  if (words == nullptr)
    return held;
  for (int32_t i = 0; i < count; ++i) {
    if (held >= turretFireListLength) {
      turretLog("turret %d: record %08x overflows list %d, dropped", static_cast<int>(partId),
                static_cast<unsigned>(words[i]), static_cast<int>(list));
      // Goes on rather than stopping, so that each word lost is logged.
      continue;
    }
    WeaponFireChunk check;
    check.data = words[i];
    // Unpacked only as a test; the word is stored as it came.
    if (!check.unpack(this)) {
      turretLog("turret %d: record %08x has bad fields, dropped", static_cast<int>(partId),
                static_cast<unsigned>(words[i]));
      continue;
    }
    weaponFireChunks[list][held++] = words[i];
  }
  return held;
}

// Takes the oldest records first: with 8 held and a max of 3, successive calls give 3, 3 and 2.
// The buffer must have room for max words.
int32_t Turret::grabWeaponFireChunks(int32_t list, uint32_t* out, int32_t max) {
  if (!validList(list) || out == nullptr || max <= 0)
    return 0;
  int32_t& count = numWeaponFireChunks[list];
  const int32_t n = std::min(count, max);
  std::memcpy(out, weaponFireChunks[list], static_cast<size_t>(n) * sizeof(uint32_t));
  // The remaining words move to the front over their own old places; the ranges can overlap, which
  // memcpy does not allow.
  std::memmove(weaponFireChunks[list], weaponFireChunks[list] + n,
               static_cast<size_t>(count - n) * sizeof(uint32_t));
  count -= n;
  return n;
}

// Turns one word back into a shot and finds its target on this machine. True means the shot was
// handed to handleWeaponFire, which may still refuse it.
bool Turret::replayWeaponFireChunk(uint32_t word) {
  WeaponFireChunk chunk;
  chunk.data = word;
  if (!chunk.unpack(this)) {
    turretLog("turret %d: record %08x has bad fields, dropped", static_cast<int>(partId),
              static_cast<unsigned>(word));
    return false;
  }
  if (chunk.targetType == chunkTargetLocation) {
    // The record names only a map cell, so the shot goes to the cell's centre. No object is
    // involved, hence no entry angle, no anti-missile shots and no hit location.
    vector_3d point = moverSides::mapCellCentre(chunk.targetCellRC[0], chunk.targetCellRC[1]);
    handleWeaponFire(chunk.weaponIndex, nullptr, &point, chunk.hit, 0.0f, chunk.numMissiles,
                     chunk.numMissilesHit, 0, -1);
    return true;
  }
  if (chunk.targetType != chunkTargetMover && chunk.targetType != chunkTargetStatic &&
      chunk.targetType != chunkTargetTrain) {
    turretLog("turret %d: record %08x has a bad target kind, dropped", static_cast<int>(partId),
              static_cast<unsigned>(word));
    return false;
  }
  // The target kind decides where the id is looked up: movers in the roster, static objects and
  // train cars among the parts.
  GameObject* aim = chunk.targetType == chunkTargetMover
                        ? chunkTargets::findRosterMover(chunk.targetId)
                        : chunkTargets::findPart(chunk.targetId);
  if (aim == nullptr) {
    // The target went on this machine before the shot arrived: a normal race. The record is
    // kept in "wfchunk.dbg" for whoever looks into it.
    DebugWeaponFireChunk(&chunk, nullptr, this);
    turretLog("turret %d: record %08x names no object, dropped", static_cast<int>(partId),
              static_cast<unsigned>(word));
    return false;
  }
  handleWeaponFire(chunk.weaponIndex, aim, nullptr, chunk.hit, quadrantAngle(chunk.entryAngle),
                   chunk.numMissiles, chunk.numMissilesHit, chunk.numAntiMissiles,
                   chunk.hitLocation);
  return true;
}

int32_t Turret::updateWeaponFireChunks(int32_t list) {
  if (!validList(list))
    return 0;
  // The limit keeps the loop inside the array whatever the count says.
  const int32_t count = std::min(numWeaponFireChunks[list], turretFireListLength);
  // Emptied before the replay, so a record that gets dropped is not tried again at the next
  // update.
  numWeaponFireChunks[list] = 0;
  for (int32_t i = 0; i < count; ++i)
    replayWeaponFireChunk(weaponFireChunks[list][i]);
  return 0;
}
