// The battlefield's side of weapon hits and world state: on the server the world's records are
// built, checked against their own words and queued for the clients; on a client each record
// that passed the network checks is applied to the local world, or refused when what it names
// is not here.

#include <cstdio>

#include "ai/DoRefit.h"
#include "ai/PilotHooks.h"
#include "ai/VornRider.h"
#include "campaign/MultiPlayerLink.h"
#include "mission/MissionHooks.h"
#include "mission/Scenario.h"
#include "net/MultiPlayer.h"
#include "net/WorldStateChunk.h"
#include "net/WorldUpdateMessages.h"
#include "render/Terrain.h"
#include "world/Artillery.h"
#include "world/ChunkTargets.h"
#include "world/Commander.h"
#include "world/Explosion.h"
#include "world/MineTiles.h"
#include "world/Mines.h"
#include "world/Mover.h"
#include "world/Pilot.h"
#include "world/ScenarioMap.h"
#include "world/Team.h"
#include "world/WeaponChunks.h"
#include "world/WorldState.h"

namespace {

// The cause a refit cycle's records carry (the giver's spent points, the unit's repair).
constexpr int32_t refitCause = -5;
// Mine states a record carries beyond the tile's: 4 swept (explosion without splash), 5 set off.
constexpr int32_t mineSweptState = 4;
constexpr int32_t mineSetOffState = 5;
constexpr int32_t secondTeam = 1;
constexpr uint32_t firstTeamMineShift = 11;
constexpr uint32_t secondTeamMineShift = 13;

// The server of a started multiplayer scenario: the only machine that sends world records.
bool serving() { return MPlayer != nullptr && MPlayer->server && MPlayer->scenarioStarted; }

bool burnableClass(int32_t objectClass) {
  return objectClass == BuildingClass || objectClass == TreeClass ||
         objectClass == MiscTerrainObjectClass || objectClass == TreeBuildingClass;
}

bool cellOnGameMap(int32_t cellRow, int32_t cellColumn) {
  return GameMap != nullptr && cellRow >= 0 && cellColumn >= 0 &&
         cellRow < GameMap->height * mapCellDim && cellColumn < GameMap->width * mapCellDim;
}

// A cell's centre on the terrain.
vector_3d cellOnTerrain(int32_t cellRow, int32_t cellColumn) {
  vector_3d point;
  mapCellToWorldPos(cellRow, cellColumn, point);
  point.z = land != nullptr ? land->getTerrainElevation(point) : 0.0f;
  return point;
}

bool commanderExists(int32_t id) {
  for (Commander* commander : CommanderTable)
    if (commander != nullptr && commander->getId() == id)
      return true;
  return false;
}

void queueWeaponHit(GameObject* target, _WeaponShotInfo* shot) {
  if (!serving() || target == nullptr || shot == nullptr)
    return;
  // A refit cycle's repair reaches the clients as a refit of the unit.
  const int32_t refit = shot->masterId == refitCause && isUnitClass(target->objectClass) ? 1 : 0;
  WeaponHitChunk chunk;
  if (!chunk.build(target, shot, refit)) {
    std::fprintf(stderr, "MultiPlayer: a hit the record cannot carry is not sent\n");
    return;
  }
  chunk.pack();
  WeaponHitChunk copy;
  copy.data = chunk.data;
  if (!copy.unpack() || copy.equalTo(&chunk) == 0) {
    std::fprintf(stderr, "MultiPlayer: a hit record that does not survive its word is not sent\n");
    return;
  }
  MPlayer->addWeaponHitChunk(chunk.data);
}

void queueLightOnFire(GameObject* object, int32_t seconds) {
  if (!serving() || object == nullptr || object->getObjectType() == nullptr)
    return;
  if (!burnableClass(object->objectClass)) {
    std::fprintf(stderr, "MultiPlayer: a fire on an object that cannot burn is not sent\n");
    return;
  }
  MPlayer->addLightOnFireChunk(static_cast<uint32_t>(object->partId), seconds);
}

void queueArtillery(int32_t commander, int32_t strikeType, const vector_3d& position,
                    int32_t seconds) {
  if (!serving())
    return;
  int32_t cellRow = -1, cellColumn = -1;
  worldCoordToMapCell(position, cellRow, cellColumn);
  if (MPlayer->addArtilleryChunk(commander, strikeType, cellRow, cellColumn, seconds) != 0)
    std::fprintf(stderr, "MultiPlayer: a strike the record cannot carry is not sent\n");
}

bool applyMine(const WorldStateChunk& record) {
  if (!cellOnGameMap(record.cellRow, record.cellColumn))
    return false;
  _MapTile* tile = GameMap->tileAt(record.cellRow / mapCellDim, record.cellColumn / mapCellDim);
  if (tile == nullptr)
    return false;
  const uint32_t shift = record.valueA == secondTeam ? secondTeamMineShift : firstTeamMineShift;
  setTileMineField(*tile, shift, record.valueB < mineSpent ? record.valueB : mineSpent);
  if (record.valueB == mineSweptState || record.valueB == mineSetOffState) {
    const vector_3d point = cellOnTerrain(record.cellRow, record.cellColumn);
    if (record.valueB == mineSetOffState)
      CreateExplosion(MineExplosion, point, MineSplashDamage, MineSplashRange * worldUnitsPerMeter);
    else
      CreateExplosion(MineExplosion, point, 0.0f, 0.0f);
  }
  return true;
}

bool applyFire(const WorldStateChunk& record) {
  GameObject* object = chunkTargets::findPart(static_cast<int32_t>(record.objectPartId));
  if (object == nullptr || object->getObjectType() == nullptr ||
      !burnableClass(object->objectClass))
    return false;
  object->lightOnFire(static_cast<float>(record.valueA));
  return true;
}

bool applyArtillery(const WorldStateChunk& record) {
  const int32_t commander = record.kind - wsArtillery;
  if (!cellOnGameMap(record.cellRow, record.cellColumn) || !commanderExists(commander))
    return false;
  CallArtillery(commander, record.valueA, cellOnTerrain(record.cellRow, record.cellColumn),
                record.valueB, 0);
  return true;
}

bool applyKillStat(const WorldStateChunk& record) {
  Mover* unit = multiplayerRosterMover(record.valueA);
  auto* pilot = unit != nullptr ? dynamic_cast<VornRider*>(unit->getPilot()) : nullptr;
  if (pilot == nullptr || record.valueB < 0 || record.valueB >= numKillKinds)
    return false;
  ++pilot->kills[record.valueB][1];
  // The server's pilot said the same message for the kill (a client's own table would be read
  // one class off).
  const int32_t message = killStatRadioMessage(record.valueB);
  if (message != 0 && unit->getTeam() == homeTeam)
    pilot->radioMessage(message, 0);
  return true;
}

} // namespace

float MultiPlayerLink::scenarioTime() { return ::scenarioTime; }

bool MultiPlayerLink::applyWeaponHit(uint32_t word) {
  WeaponHitChunk chunk;
  chunk.data = word;
  if (!chunk.unpack())
    return false;
  GameObject* target = chunk.targetType == chunkTargetMover
                           ? chunkTargets::findRosterMover(chunk.targetId)
                           : chunkTargets::findPart(chunk.targetId);
  if (target == nullptr)
    return false;
  if (chunk.refit != 0) {
    auto* unit = dynamic_cast<Mover*>(target);
    if (unit == nullptr)
      return false;
    float used = 0.0f;
    DoRefit(unit, chunk.damage, used);
    return true;
  }
  _WeaponShotInfo shot;
  shot.attacker = nullptr;
  shot.masterId = chunk.cause;
  shot.damage = chunk.damage;
  shot.hitLocation = chunk.hitLocation;
  shot.entryAngle = quadrantAngle(chunk.entryAngle);
  // Critical hits the server rolled in an earlier frame wait in the unit's queue for its next
  // update; they land first, so a hit that destroys their location comes after them as on the
  // server.
  if (auto* unit = dynamic_cast<Mover*>(target))
    unit->updateCriticalHitChunks(1);
  target->handleWeaponHit(&shot, 0);
  return true;
}

bool MultiPlayerLink::applyWorldState(const WorldStateChunk& record) {
  switch (record.kind) {
  case wsMine:
    return applyMine(record);
  case wsFire:
    return applyFire(record);
  case wsScriptMessage:
    if (scenario == nullptr)
      return false;
    scenario->handleMultiplayMessage(record.valueA, record.valueB);
    return true;
  case wsKillStat:
    return applyKillStat(record);
  default:
    return record.kind < wsScriptMessage && applyArtillery(record);
  }
}

void installWorldUpdateHooks() {
  worldHooks.addWeaponHitChunk = queueWeaponHit;
  worldHooks.addLightOnFireChunk = queueLightOnFire;
  worldHooks.addArtilleryChunk = queueArtillery;
  worldHooks.addMineChunk = [](int32_t cellRow, int32_t cellCol, int32_t team, int32_t state,
                               int32_t explosion) {
    if (serving() && MPlayer->addMineChunk(cellRow, cellCol, team, state, explosion) != 0)
      std::fprintf(stderr, "MultiPlayer: a mine change the record cannot carry is not sent\n");
  };
  pilotHooks.addPilotKillStat = [](Mover* killer, int32_t kind) {
    if (serving())
      MPlayer->addPilotKillStat(killer, kind);
  };
  missionHooks.sendEndScenario = [](uint32_t result) {
    if (MPlayer != nullptr && MPlayer->server)
      MPlayer->sendEndOfScenario(result);
  };
  missionHooks.updateClients = [] {
    if (MPlayer != nullptr)
      MPlayer->updateClients();
  };
}
