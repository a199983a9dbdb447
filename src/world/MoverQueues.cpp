// A unit's record queues: weapon fire, critical hits and radio messages, each a send queue (0)
// filled on this machine and a receive queue (1) filled from the network. What arrives is a
// peer's word: it is checked before it is kept or replayed, and a bad one is dropped and
// logged, never allowed to stop the game.

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "world/ChunkTargets.h"
#include "world/Mover.h"
#include "world/MoverSides.h"
#include "world/WeaponChunks.h"

namespace {

bool validQueue(int32_t queue) { return queue == 0 || queue == 1; }

void dropped(const Mover* unit, const char* what, uint32_t value) {
  std::fprintf(stderr, "unit %d: %s %08X dropped\n", static_cast<int>(unit->partId), what,
               static_cast<unsigned>(value));
}

} // namespace

// ---- Weapon fire

int32_t Mover::clearWeaponFireChunks(int32_t queue) {
  if (!validQueue(queue))
    return 0;
  const int32_t count = numWeaponFireChunks[queue];
  numWeaponFireChunks[queue] = 0;
  return count;
}

int32_t Mover::addWeaponFireChunk(int32_t queue, WeaponFireChunk* chunk) {
  if (!validQueue(queue) || chunk == nullptr)
    return 0;
  chunk->pack(this);
  int32_t& count = numWeaponFireChunks[queue];
  if (count >= weaponFireQueueLength) {
    dropped(this, "weapon-fire record (queue full)", chunk->data);
    return count;
  }
  weaponFireChunks[queue][count++] = chunk->data;
  return count;
}

int32_t Mover::addWeaponFireChunks(int32_t queue, const uint32_t* words, int32_t n) {
  if (!validQueue(queue))
    return 0;
  int32_t& count = numWeaponFireChunks[queue];
  if (words == nullptr)
    return count;
  for (int32_t i = 0; i < n; ++i) {
    if (count >= weaponFireQueueLength) {
      dropped(this, "weapon-fire record (queue full)", words[i]);
      continue;
    }
    WeaponFireChunk check;
    check.data = words[i];
    if (!check.unpack(this)) {
      dropped(this, "weapon-fire record (bad fields)", words[i]);
      continue;
    }
    weaponFireChunks[queue][count++] = words[i];
  }
  return count;
}

int32_t Mover::grabWeaponFireChunks(int32_t queue, uint32_t* out, int32_t max) {
  if (!validQueue(queue) || out == nullptr || max <= 0)
    return 0;
  int32_t& count = numWeaponFireChunks[queue];
  const int32_t n = std::min(count, max);
  std::memcpy(out, weaponFireChunks[queue], static_cast<size_t>(n) * sizeof(uint32_t));
  std::memmove(weaponFireChunks[queue], weaponFireChunks[queue] + n,
               static_cast<size_t>(count - n) * sizeof(uint32_t));
  count -= n;
  return n;
}

bool Mover::replayWeaponFireChunk(uint32_t word) {
  WeaponFireChunk chunk;
  chunk.data = word;
  if (!chunk.unpack(this)) {
    dropped(this, "weapon-fire record (bad fields)", word);
    return false;
  }
  CurMoverWeaponFireChunk = chunk;
  const int32_t weapon = firstWeaponIndex() + chunk.weaponIndex;
  if (isWeaponIndex(weapon) == 0) {
    dropped(this, "weapon-fire record (no such weapon)", word);
    return false;
  }
  TargetRolo = chunk.targetType;
  if (chunk.targetType == chunkTargetLocation) {
    vector_3d point = moverSides::mapCellCentre(chunk.targetCellRC[0], chunk.targetCellRC[1]);
    handleWeaponFire(weapon, nullptr, &point, chunk.hit, 0.0f, chunk.numMissiles,
                     chunk.numMissilesHit, 0, 0);
    return true;
  }
  if (chunk.targetType != chunkTargetMover && chunk.targetType != chunkTargetStatic &&
      chunk.targetType != chunkTargetTrain) {
    dropped(this, "weapon-fire record (bad target type)", word);
    return false;
  }
  GameObject* target = chunk.targetType == chunkTargetMover
                           ? chunkTargets::findRosterMover(chunk.targetId)
                           : chunkTargets::findPart(chunk.targetId);
  if (target == nullptr) {
    // The target died on this machine before the shot arrived: a normal race. The record is
    // kept in "wfchunk.dbg" for whoever looks into it.
    DebugWeaponFireChunk(&chunk, nullptr, this);
    dropped(this, "weapon-fire record (target gone, see wfchunk.dbg)", word);
    return false;
  }
  handleWeaponFire(weapon, target, nullptr, chunk.hit, quadrantAngle(chunk.entryAngle),
                   chunk.numMissiles, chunk.numMissilesHit, chunk.numAntiMissiles,
                   chunk.hitLocation);
  return true;
}

int32_t Mover::updateWeaponFireChunks(int32_t queue) {
  if (!validQueue(queue))
    return 0;
  const int32_t count = std::min(numWeaponFireChunks[queue], weaponFireQueueLength);
  for (int32_t i = 0; i < count; ++i)
    replayWeaponFireChunk(weaponFireChunks[queue][i]);
  numWeaponFireChunks[queue] = 0;
  return 0;
}

// ---- Critical hits

int32_t Mover::clearCriticalHitChunks(int32_t queue) {
  if (!validQueue(queue))
    return 0;
  const int32_t count = numCriticalHitChunks[queue];
  numCriticalHitChunks[queue] = 0;
  return count;
}

int32_t Mover::addCriticalHitChunk(int32_t queue, int32_t location, int32_t space) {
  if (!validQueue(queue))
    return 0;
  int32_t& count = numCriticalHitChunks[queue];
  if (location < 0 || location > 15 || space < 0 || space > 15) {
    dropped(this, "critical-hit record (bad location or space)",
            static_cast<uint32_t>(location * 16 + space));
    return count;
  }
  const auto byte = static_cast<uint8_t>(location * 16 + space);
  if (count >= criticalHitQueueLength) {
    dropped(this, "critical-hit record (queue full)", byte);
    return count;
  }
  criticalHitChunks[queue][count++] = byte;
  return count;
}

int32_t Mover::addCriticalHitChunks(int32_t queue, const uint8_t* bytes, int32_t n) {
  if (!validQueue(queue))
    return 0;
  int32_t& count = numCriticalHitChunks[queue];
  if (bytes == nullptr)
    return count;
  for (int32_t i = 0; i < n; ++i) {
    if (count >= criticalHitQueueLength) {
      dropped(this, "critical-hit record (queue full)", bytes[i]);
      continue;
    }
    criticalHitChunks[queue][count++] = bytes[i];
  }
  return count;
}

int32_t Mover::grabCriticalHitChunks(int32_t queue, uint8_t* out) {
  if (!validQueue(queue) || out == nullptr)
    return 0;
  const int32_t count = numCriticalHitChunks[queue];
  std::memcpy(out, criticalHitChunks[queue], static_cast<size_t>(count));
  return count;
}

int32_t Mover::updateCriticalHitChunks(int32_t queue) {
  if (validQueue(queue))
    numCriticalHitChunks[queue] = 0;
  return 0;
}

// ---- Radio messages

int32_t Mover::clearRadioChunks(int32_t queue) {
  if (!validQueue(queue))
    return 0;
  const int32_t count = numRadioChunks[queue];
  numRadioChunks[queue] = 0;
  return count;
}

int32_t Mover::addRadioChunk(int32_t queue, uint8_t type) {
  if (!validQueue(queue))
    return 0;
  int32_t& count = numRadioChunks[queue];
  if (count < radioQueueLength)
    radioChunks[queue][count++] = type;
  return count;
}

int32_t Mover::addRadioChunks(int32_t queue, const uint8_t* types, int32_t n) {
  if (!validQueue(queue))
    return 0;
  if (types != nullptr)
    for (int32_t i = 0; i < n; ++i)
      addRadioChunk(queue, types[i]);
  return numRadioChunks[queue];
}

int32_t Mover::grabRadioChunks(int32_t queue, uint8_t* out) {
  if (!validQueue(queue) || out == nullptr)
    return 0;
  const int32_t count = numRadioChunks[queue];
  std::memcpy(out, radioChunks[queue], static_cast<size_t>(count));
  return count;
}

int32_t Mover::updateRadioChunks(int32_t queue) {
  if (!validQueue(queue))
    return 0;
  // Only the local player's unit speaks; the others' messages are let go.
  if (localMoverIndex >= 0)
    for (int32_t i = 0; i < numRadioChunks[queue] && i < radioQueueLength; ++i)
      playMessage(radioChunks[queue][i], 0);
  numRadioChunks[queue] = 0;
  return 0;
}
