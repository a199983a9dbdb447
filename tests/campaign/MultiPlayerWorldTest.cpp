// Weapon hits and world state on a started sample multiplayer battle in one process: the
// server's battlefield queues its records only while it serves a started game, and a client
// applies each kind of record to its own world, refusing what its world does not have.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../mission/SampleScenarioOptions.h"
#include "../support/SampleData.h"
#include "../support/TestFiles.h"
#include "ai/PilotHooks.h"
#include "ai/VornRider.h"
#include "campaign/GameHookTables.h"
#include "campaign/MultiPlayerLink.h"
#include "mission/MissionHooks.h"
#include "mission/Scenario.h"
#include "net/MultiPlayer.h"
#include "units/VornDamageRules.h"
#include "world/Commander.h"
#include "world/Mover.h"
#include "world/ObjectQueue.h"
#include "world/ScenarioMap.h"
#include "world/WeaponChunks.h"
#include "world/WorldState.h"

namespace {

// Sums the armour over the unit's armour locations, so a test can compare totals before and after
// a hit without knowing which location the hit struck.
float armourOf(const Mover& unit) {
  float total = 0.0f;
  for (int32_t j = 0; j < unit.numArmorLocations; ++j)
    total += unit.armorLocations[j].armor;
  return total;
}

// Packs the chunk's fields into its word and returns that word. The chunk stays usable, so a test
// can build the next record in the same object.
uint32_t packed(WorldStateChunk& chunk) {
  chunk.pack();
  return chunk.word;
}

// Walks the queue nodes of the global object list and, within each node, the chain of objects. The
// cast passes over entries that are not a GameObject, so the predicate is handed a valid
// reference. The pointers stay owned by the world.
std::vector<GameObject*> objectsWhere(bool (*wanted)(GameObject&)) {
  std::vector<GameObject*> found;
  for (ObjectQueueNode* list = objectList->first(); list != nullptr; list = list->next)
    for (BaseObject* object = list->head; object != nullptr; object = object->next)
      if (auto* game = dynamic_cast<GameObject*>(object); game != nullptr && wanted(*game))
        found.push_back(game);
  return found;
}

bool burnable(GameObject& object) {
  const int32_t c = object.objectClass;
  return object.partId >= 4096 && object.getObjectType() != nullptr &&
         (c == BuildingClass || c == TreeClass || c == MiscTerrainObjectClass ||
          c == TreeBuildingClass);
}

// Runs one sample battle per test with the player as a client, because SetUp leaves the server
// flag alone. Tests feed packed words straight into the player's message handlers, with no network
// between, then look at the world and at the drop counters. The player is new for each test, so
// those counters do not carry over.
class MultiPlayerWorld : public ::testing::Test {
protected:
  void SetUp() override {
    // The hook tables are saved before anything here can fail: gtest runs TearDown even after a
    // fatal failure in SetUp, and TearDown restores them.
    hooks_.save();
    ASSERT_EQ(testsupport::writeSampleData(folder.path), 0);
    player = std::make_unique<MultiPlayer>(multiPlayerLink());
    player->init();
    // scenario.init is not handed the player, so the global pointer and the hooks are in place
    // before it runs. The 23 movers checked below show that the battle reached this player's
    // roster.
    MPlayer = player.get();
    installMultiplayerHooks();
    ASSERT_EQ(scenario.init("mpbattle", nullptr, sampleScenarioOptions(folder.path.string())), 0);
    // Set only once init has succeeded, so that TearDown does not destroy a scenario that never
    // came up.
    started = true;
    player->scenarioStarted = true;
    ASSERT_EQ(player->numMovers, 23);
    unit = player->moverRoster[0];
    ASSERT_NE(unit, nullptr);
  }
  void TearDown() override {
    // The scenario goes first, while MPlayer still points at a live player; the pointer is then
    // cleared before the player itself is freed.
    if (started)
      scenario.destroy();
    MPlayer = nullptr;
    player.reset();
    hooks_.restore();
  }

  // Delivers the words as one weapon hit message. The count is held in a byte and the copy does no
  // bounds check, so keep the list short enough for the message's array.
  void applyHits(std::vector<uint32_t> words) {
    WeaponHitsMessage message;
    message.count = static_cast<uint8_t>(words.size());
    std::copy(words.begin(), words.end(), message.words.begin());
    player->handleAppWeaponHitUpdate(0, message);
  }
  void applyWorld(std::vector<uint32_t> words) {
    WorldStateMessage message;
    message.count = static_cast<uint8_t>(words.size());
    std::copy(words.begin(), words.end(), message.words.begin());
    player->handleAppWorldStateUpdate(0, message);
  }
  uint64_t dropped(uint16_t type, GameDrop reason) {
    return player->dispatcher().wordDrops(type, reason);
  }
  // The map cell under a roster unit.
  void cellOf(const Mover* of, int32_t& row, int32_t& column) {
    // The cast is needed because getPosition is called on a non-const Mover; the unit is only read
    // here.
    worldCoordToMapCell(const_cast<Mover*>(of)->getPosition(), row, column);
  }

  testsupport::TempFolder folder;
  Scenario scenario;
  bool started = false;
  std::unique_ptr<MultiPlayer> player;
  Mover* unit = nullptr;

private:
  testsupport::GameHookTables hooks_;
};

// Three words go through the same handler: a hit that must lower the armour total, a refit that
// must raise it again, and a hit on a missing object that must be refused.
TEST_F(MultiPlayerWorld, AClientTakesAHitAndARefitOnARosterUnit) {
  const float before = armourOf(*unit);
  _WeaponShotInfo shot;
  shot.init(nullptr, 0, 12.0f, 2, 0.0f);
  WeaponHitChunk hit;
  ASSERT_TRUE(hit.build(unit, &shot, 0));
  hit.pack();
  applyHits({hit.data});
  const float hurt = armourOf(*unit);
  EXPECT_LT(hurt, before);

  _WeaponShotInfo repair;
  repair.init(nullptr, -5, 40.0f, 0, 0.0f);
  WeaponHitChunk refit;
  ASSERT_TRUE(refit.build(unit, &repair, 1));
  refit.pack();
  applyHits({refit.data});
  // The refit has to lift the total above the damaged value, not back to the starting one. The
  // World drop count is still 0 afterwards, so the 1 at the end of the test comes from the last
  // word alone.
  EXPECT_GT(armourOf(*unit), hurt);
  EXPECT_EQ(player->dispatcher().wordDrops(gmWeaponHits, GameDrop::World), 0u);

  // A map object nobody built here: the word is dropped and counted.
  WeaponHitChunk nowhere;
  // The target fields are filled in by hand because build takes an existing object, and this hit
  // is meant for one that does not exist.
  nowhere.targetType = chunkTargetStatic;
  nowhere.targetBlockOrTrainNumber = 255;
  nowhere.targetVertexOrCarNumber = 399;
  nowhere.targetItemNumber = 7;
  nowhere.damage = 3.0f;
  nowhere.pack();
  applyHits({nowhere.data});
  EXPECT_EQ(dropped(gmWeaponHits, GameDrop::World), 1u);
}

TEST_F(MultiPlayerWorld, ACriticalHitWaitingForTheUnitsUpdateLandsBeforeTheNextHit) {
  // The first occupied critical space of the unit: the server rolled a hit there.
  int32_t body = -1, space = -1, item = -1;
  // Both loops stop as soon as item is set, so body, space and item describe the same space. An
  // inventory index at or above the inventory count is taken as an empty space and passed over.
  for (int32_t b = 0; b < unit->numBodyLocations && item < 0; ++b)
    for (int32_t c = 0; c < unit->bodyLocations[b].numCriticalSpaces && item < 0; ++c)
      if (const int32_t at = unit->bodyLocations[b].criticalSpaces[c].inventoryIndex;
          at < unit->getNumInventory()) {
        body = b;
        space = c;
        item = at;
      }
  ASSERT_GE(item, 0);
  const int32_t damageBefore = unit->inventory[item].damage;
  uint8_t byte = vornCriticalByte(body, space);
  unit->addCriticalHitChunks(1, &byte, 1);
  ASSERT_EQ(unit->numCriticalHitChunks[1], 1);

  // A small hit whose job is to trigger the waiting critical. Applying it must empty list 1 and
  // add exactly one point of damage to the item found above.
  _WeaponShotInfo shot;
  shot.init(nullptr, 0, 1.0f, 2, 0.0f);
  WeaponHitChunk hit;
  ASSERT_TRUE(hit.build(unit, &shot, 0));
  hit.pack();
  applyHits({hit.data});
  EXPECT_EQ(unit->numCriticalHitChunks[1], 0);
  EXPECT_EQ(unit->inventory[item].damage, damageBefore + 1);
}

TEST_F(MultiPlayerWorld, AClientPutsMinesIntoItsMapTiles) {
  int32_t row = 0, column = 0;
  cellOf(unit, row, column);
  // A tile covers three by three cells, so cell row 7, column 11 would lie in tile row 2, column
  // 3.
  _MapTile* tile = GameMap->tileAt(row / 3, column / 3);
  ASSERT_NE(tile, nullptr);
  WorldStateChunk mine;
  ASSERT_EQ(mine.buildMine(row, column, 1, 2, 0), 0);
  applyWorld({packed(mine)});
  // Each team has two mine bits in word1, starting at bit 11 for team 0 and at bit 13 for team 1.
  // The record was built for team 1 with state 2, so bits 13 and 14 must read 2.
  EXPECT_EQ((tile->word1 >> 13) & 3u, 2u);
  // A mine that goes off leaves the tile spent for that team; the other team's bits stay.
  ASSERT_EQ(mine.buildMine(row, column, 0, 3, 2), 0);
  // Kept from before the team 0 record is applied, to show that writing state 3 into bits 11 and
  // 12 leaves the neighbouring pair alone.
  const uint32_t secondTeam = tile->word1 >> 13 & 3u;
  applyWorld({packed(mine)});
  EXPECT_EQ((tile->word1 >> 11) & 3u, 3u);
  EXPECT_EQ((tile->word1 >> 13) & 3u, secondTeam);
  // A cell beyond the map.
  ASSERT_EQ(mine.buildMine(1023, 1023, 0, 1, 0), 0);
  // Cell 1023, 1023 still builds and packs without error; it is the client's own map that refuses
  // it, hence a World drop.
  applyWorld({packed(mine)});
  EXPECT_EQ(dropped(gmWorldState, GameDrop::World), 1u);
}

TEST_F(MultiPlayerWorld, AClientCallsTheServersStrikeAtItsCell) {
  Commander* first = nullptr;
  for (Commander* c : CommanderTable)
    if (c != nullptr && c->getId() == 0)
      first = c;
  ASSERT_NE(first, nullptr);
  // Gives the commander a known stock, whatever the scenario granted. The accepted strike takes it
  // from 2 to 1, and the refused one beyond the map must leave it at 1.
  first->smallStrikes = 2;
  int32_t row = 0, column = 0;
  cellOf(player->moverRoster[5], row, column);
  WorldStateChunk strike;
  ASSERT_EQ(strike.buildArtillery(0, 0, row, column, 5), 0);
  applyWorld({packed(strike)});
  EXPECT_EQ(first->smallStrikes, 1);
  ASSERT_EQ(strike.buildArtillery(0, 0, 1023, 1023, 5), 0);
  applyWorld({packed(strike)});
  EXPECT_EQ(first->smallStrikes, 1);
  EXPECT_EQ(dropped(gmWorldState, GameDrop::World), 1u);
}

TEST_F(MultiPlayerWorld, AClientCountsTheKillForThePilotAndPassesScriptMessages) {
  auto* pilot = dynamic_cast<VornRider*>(unit->getPilot());
  ASSERT_NE(pilot, nullptr);
  // Roster place 0 is the fixture's unit, so the record built below for pilot 0 with index 3 must
  // raise this counter by one.
  const int32_t kills = pilot->kills[3][1];
  WorldStateChunk kill;
  ASSERT_EQ(kill.buildPilotKillStat(0, player->numMovers, 3), 0);
  WorldStateChunk script;
  ASSERT_EQ(script.buildMissionScriptMessage(4, -17), 0);
  applyWorld({packed(kill), packed(script)});
  EXPECT_EQ(pilot->kills[3][1], kills + 1);
  // The script message leaves nothing in the world that this test reads, so its acceptance shows
  // only in the World and Range counts staying at 0.
  EXPECT_EQ(player->dispatcher().wordDrops(gmWorldState, GameDrop::World), 0u);
  EXPECT_EQ(player->dispatcher().wordDrops(gmWorldState, GameDrop::Range), 0u);
}

TEST_F(MultiPlayerWorld, AClientLightsOnlyBurnableObjectsItHas) {
  const std::vector<GameObject*> burnables = objectsWhere(burnable);
  // The sample battle's buildings, trees and forest edges can all burn.
  ASSERT_FALSE(burnables.empty());
  WorldStateChunk fire;
  ASSERT_EQ(fire.buildTerrainFire(static_cast<uint32_t>(burnables.front()->partId), 20), 0);
  applyWorld({packed(fire)});
  EXPECT_EQ(dropped(gmWorldState, GameDrop::World), 0u);
  // The part id is worked out for block 255, vertex 399, where the sample battle has no object.
  // Building the record succeeds, and the client refuses it when it finds nothing to light.
  ASSERT_EQ(
      fire.buildTerrainFire(worldStateFirePartBase + 255 * worldStateFireBlockSize + 399 * 8, 20),
      0);
  applyWorld({packed(fire)});
  EXPECT_EQ(dropped(gmWorldState, GameDrop::World), 1u);
}

TEST_F(MultiPlayerWorld, OnlyTheServerOfAStartedGameQueuesTheBattlefieldsRecords) {
  int32_t row = 0, column = 0;
  cellOf(unit, row, column);
  _WeaponShotInfo shot;
  shot.init(nullptr, 0, 4.0f, 1, 0.0f);
  // Makes the same five hook calls in each phase, so the server and started flags are the only
  // things that differ between the phases.
  auto produce = [&] {
    worldHooks.addWeaponHitChunk(unit, &shot);
    worldHooks.addMineChunk(row, column, 0, 2, 0);
    worldHooks.addArtilleryChunk(0, 1, unit->getPosition(), 6);
    worldHooks.addLightOnFireChunk(unit, 5); // a unit cannot burn: never sent
    pilotHooks.addPilotKillStat(unit, 2);
  };
  produce(); // a client
  EXPECT_EQ(player->numWeaponHits + player->numWorldStates, 0);
  // Server and started are tried one at a time: the first call had a started client, this one has
  // a server not yet started. Neither may queue anything.
  player->server = true;
  player->scenarioStarted = false;
  produce(); // a server before the start
  EXPECT_EQ(player->numWeaponHits + player->numWorldStates, 0);
  player->scenarioStarted = true;
  produce();
  // Of the five calls, the hit goes into its own queue, while the mine, the strike and the kill
  // make three world states. The fire record for a unit adds nothing.
  EXPECT_EQ(player->numWeaponHits, 1);
  EXPECT_EQ(player->numWorldStates, 3);
  EXPECT_EQ(player->worldStateTally[wsMine], 1);
  EXPECT_EQ(player->worldStateTally[wsArtillery], 1);
  EXPECT_EQ(player->worldStateTally[wsKillStat], 1);

  // The end of the scenario empties both queues before the result goes out.
  missionHooks.sendEndScenario(1);
  EXPECT_EQ(player->numWeaponHits + player->numWorldStates, 0);
}

} // namespace
