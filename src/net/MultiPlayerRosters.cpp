// Rosters and record queues. The rosters give every unit and turret the index the messages
// carry; their sizes are what those indexes can address, so a battle with more is refused at
// its start with a code. The queues hold the packed records the server sends in its next
// world-state group; a full queue is sent early while the server plays, and otherwise refuses
// the record and counts it.

#include <algorithm>
#include <cstring>

#include "net/MultiPlayer.h"
#include "net/MultiPlayerCodes.h"
#include "net/MultiPlayerGame.h"

int32_t MultiPlayer::addToLocalMovers(Mover* unit) {
  if (numLocalMovers >= mpMaxLocalMovers) {
    return mpTooManyLocalMovers;
  }
  localMovers[static_cast<size_t>(numLocalMovers)] = unit;
  game_.setLocalIndex(unit, numLocalMovers);
  ++numLocalMovers;
  return 0;
}

int32_t MultiPlayer::addToMoverRoster(Mover* unit) {
  if (numMovers >= mpMaxMovers) {
    return mpTooManyMovers;
  }
  moverRoster[static_cast<size_t>(numMovers)] = unit;
  game_.setRosterIndex(unit, numMovers);
  ++numMovers;
  return 0;
}

int32_t MultiPlayer::addToPlayerMoverRoster(int32_t player, Mover* unit) {
  if (player < 0 || player >= static_cast<int32_t>(playerMovers.size())) {
    return mpNoSuchPlayer;
  }
  auto& slots = playerMovers[static_cast<size_t>(player)];
  const auto free = std::find(slots.begin(), slots.end(), nullptr);
  if (free == slots.end()) {
    return mpTooManyPlayerMovers;
  }
  *free = unit;
  return 0;
}

int32_t MultiPlayer::addToTurretRoster(GameObject* turret) {
  if (numTurrets >= mpMaxTurrets) {
    return mpTooManyTurrets;
  }
  turretRoster[static_cast<size_t>(numTurrets)] = turret;
  game_.setTurretIndex(turret, numTurrets);
  ++numTurrets;
  return 0;
}

int32_t MultiPlayer::rosterIndexOf(const Mover* unit) const {
  if (unit == nullptr) {
    return -1;
  }
  for (int32_t i = 0; i < numMovers; ++i) {
    if (moverRoster[static_cast<size_t>(i)] == unit) {
      return i;
    }
  }
  return -1;
}

int32_t MultiPlayer::addWorldStateChunk(WorldStateChunk& chunk) {
  // While the server plays, a full queue goes out at once (in order) rather than losing the
  // record: the clients must see every world change.
  if (numWorldStates >= mpMaxQueued && server && scenarioStarted) {
    ++earlyWorldStateFlushes;
    sendWorldStateUpdate();
  }
  if (numWorldStates >= mpMaxQueued) {
    ++refusedWorldStates;
    return mpQueueFull;
  }
  chunk.pack();
  // Clients rebuild the event from the word alone: a record that does not survive its own
  // word would show them something else.
  WorldStateChunk copy;
  if (copy.unpack(chunk.word) != WorldStateRefusal::None || !copy.equalTo(chunk) ||
      chunk.kind >= wsKinds) {
    return mpBadWorldState;
  }
  ++worldStateTally[chunk.kind];
  worldStates[static_cast<size_t>(numWorldStates)] = chunk.word;
  ++numWorldStates;
  return 0;
}

int32_t MultiPlayer::addMissionScriptMessageChunk(int32_t code, int32_t parameter) {
  WorldStateChunk chunk;
  const int32_t built = chunk.buildMissionScriptMessage(code, parameter);
  return built != 0 ? built : addWorldStateChunk(chunk);
}

int32_t MultiPlayer::addArtilleryChunk(int32_t commander, int32_t strikeType, int32_t cellRow,
                                       int32_t cellColumn, int32_t seconds) {
  WorldStateChunk chunk;
  const int32_t built = chunk.buildArtillery(commander, strikeType, cellRow, cellColumn, seconds);
  return built != 0 ? built : addWorldStateChunk(chunk);
}

int32_t MultiPlayer::addMineChunk(int32_t cellRow, int32_t cellColumn, int32_t team, int32_t state,
                                  int32_t explosionType) {
  WorldStateChunk chunk;
  const int32_t built = chunk.buildMine(cellRow, cellColumn, team, state, explosionType);
  return built != 0 ? built : addWorldStateChunk(chunk);
}

int32_t MultiPlayer::addLightOnFireChunk(uint32_t objectPartId, int32_t seconds) {
  WorldStateChunk chunk;
  const int32_t built = chunk.buildTerrainFire(objectPartId, seconds);
  return built != 0 ? built : addWorldStateChunk(chunk);
}

int32_t MultiPlayer::addPilotKillStat(Mover* unit, int32_t vehicleClass) {
  const int32_t index = rosterIndexOf(unit);
  if (index < 0) {
    return mpBadWorldState;
  }
  WorldStateChunk chunk;
  const int32_t built = chunk.buildPilotKillStat(index, numMovers, vehicleClass);
  return built != 0 ? built : addWorldStateChunk(chunk);
}

int32_t MultiPlayer::grabWorldStateChunks(uint32_t* words) {
  const int32_t count = numWorldStates;
  if (words != nullptr && count > 0) {
    std::memcpy(words, worldStates.data(), static_cast<size_t>(count) * sizeof(uint32_t));
  }
  numWorldStates = 0;
  return count;
}

int32_t MultiPlayer::addWeaponHitChunk(uint32_t word) {
  if (numWeaponHits >= mpMaxQueued && server && scenarioStarted) {
    ++earlyWeaponHitFlushes;
    sendWeaponHitUpdate();
  }
  if (numWeaponHits >= mpMaxQueued) {
    ++refusedWeaponHits;
    return mpQueueFull;
  }
  weaponHits[static_cast<size_t>(numWeaponHits)] = word;
  ++numWeaponHits;
  return 0;
}

int32_t MultiPlayer::grabWeaponHitChunks(uint32_t* words, int32_t n) {
  const int32_t count = std::clamp(n, 0, numWeaponHits);
  if (count == 0) {
    return 0;
  }
  if (words != nullptr) {
    std::memcpy(words, weaponHits.data(), static_cast<size_t>(count) * sizeof(uint32_t));
  }
  std::memmove(weaponHits.data(), weaponHits.data() + count,
               static_cast<size_t>(numWeaponHits - count) * sizeof(uint32_t));
  numWeaponHits -= count;
  return count;
}
