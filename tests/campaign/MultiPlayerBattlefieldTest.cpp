// The sample multiplayer battle's battlefield over a real session: a building the server's fire
// spreads to reaches the client as a world-state word that lights the client's building, and
// the guns beside the start areas fire on the first units in reach, so their turret updates and
// weapon-fire records reach the client. Both machines share one world here, so the client's
// view of a record is what its handler does to that world.

#include <gtest/gtest.h>

#include <vector>

#include "campaign/GameHookTables.h"
#include "campaign/MultiPlayerLink.h"
#include "core/Random.h"
#include "mission/MissionHooks.h"
#include "mission/Scenario.h"
#include "net/MultiPlayerPeers.h"
#include "net/WorldStateChunk.h"
#include "support/SampleData.h"
#include "support/TestFiles.h"
#include "world/BaseObject.h"
#include "world/Building.h"
#include "world/Fire.h"
#include "world/ObjectQueue.h"
#include "world/WorldState.h"

namespace {

class MultiPlayerBattlefieldTest : public ::testing::Test {
protected:
  void SetUp() override {
    hooks_.save();
    installMultiplayerHooks();
    multiPlayerLink().clearCommanderPlayers();
    peers.sharedGame = &multiPlayerLink();
    ASSERT_TRUE(peers.start(2));
    peers.formGroups();
    ASSERT_TRUE(peers.host().server);
    MPlayer = &peers.host();

    ASSERT_EQ(testsupport::writeSampleData(folder.path), 0);
    ScenarioOptions options;
    options.folder = folder.path.string();
    options.fixedFrameLength = 1.0f / 15.0f;
    options.seed = 5;
    ASSERT_EQ(scenario.init("mpbattle", nullptr, options), 0);
    started = true;
    // The client numbers the same units and guns in the same order.
    MultiPlayer& host = peers.host();
    client().moverRoster = host.moverRoster;
    client().numMovers = host.numMovers;
    client().playerMovers = host.playerMovers;
    client().turretRoster = host.turretRoster;
    client().numTurrets = host.numTurrets;
    host.scenarioStarted = true;
    client().scenarioStarted = true;
  }

  void TearDown() override {
    if (started)
      scenario.destroy();
    MPlayer = nullptr;
    multiPlayerLink().clearCommanderPlayers();
    hooks_.restore();
  }

  MultiPlayer& client() { return *peers.players[1]; }

  // The standing buildings of the map whose type burns with a fire of its own.
  static std::vector<Building*> burnableBuildings() {
    std::vector<Building*> found;
    for (ObjectQueueNode* list = objectList->first(); list != nullptr; list = list->next)
      for (BaseObject* object = list->head; object != nullptr; object = object->next)
        if (auto* building = dynamic_cast<Building*>(object);
            building != nullptr && building->objectClass == BuildingClass &&
            building->isDestroyed() == 0 && building->buildingType() != nullptr &&
            building->buildingType()->BlownEffectId != -1)
          found.push_back(building);
    return found;
  }

  testsupport::TempFolder folder;
  MultiPlayerPeers peers;
  Scenario scenario;
  bool started = false;

private:
  testsupport::GameHookTables hooks_;
};

TEST_F(MultiPlayerBattlefieldTest, AFireSpreadOnTheServerLightsTheClientsBuilding) {
  const std::vector<Building*> buildings = burnableBuildings();
  ASSERT_GE(buildings.size(), 2u) << "the sample battle needs buildings that can burn";
  Building* building = buildings.front();
  ASSERT_EQ(building->fireObject, nullptr);
  // Another building burns on the server (lit here, without a word to anyone).
  Building* burning = buildings.back();
  burning->lightOnFire(5.0f);
  Fire* fire = asFire(burning->fireObject);
  ASSERT_NE(fire, nullptr);
  auto* fires = dynamic_cast<FireType*>(fire->getObjectType());
  ASSERT_NE(fires, nullptr);
  ASSERT_EQ(peers.host().numWorldStates, 0);

  // Its fire touches the first building until the spread roll lights it.
  MultiPlayer& host = peers.host();
  seedRandom(77);
  for (int32_t touch = 0; touch < 500 && host.numWorldStates == 0; ++touch)
    EXPECT_EQ(fires->handleCollision(fire, building), 0);
  ASSERT_EQ(host.numWorldStates, 1);
  EXPECT_EQ(host.worldStateTally[wsFire], 1);
  WorldStateChunk sent;
  ASSERT_EQ(sent.unpack(host.worldStates[0]), WorldStateRefusal::None);
  EXPECT_EQ(sent.kind, wsFire);
  EXPECT_EQ(sent.objectPartId, static_cast<uint32_t>(building->partId));
  EXPECT_EQ(sent.valueA, static_cast<int32_t>(10.0f / building->buildingType()->TimeToBurnDamage));
  ASSERT_NE(building->fireObject, nullptr);
  EXPECT_EQ(building->burning, 1);

  // The client's world has not seen the spread: only the word can light its building.
  building->burning = 0;
  const uint64_t before = client().dispatcher().handled(gmWorldState);
  const uint64_t clientFires = client().worldStateFires;
  const uint64_t hostFires = host.worldStateFires;
  missionHooks.updateClients();
  EXPECT_EQ(host.numWorldStates, 0);
  EXPECT_EQ(host.worldStateFires, hostFires + 1);
  peers.run(300);
  EXPECT_EQ(client().dispatcher().handled(gmWorldState), before + 1);
  EXPECT_EQ(client().worldStateFires, clientFires + 1);
  EXPECT_EQ(client().dispatcher().wordDrops(gmWorldState, GameDrop::World), 0u);
  EXPECT_EQ(client().dispatcher().wordDrops(gmWorldState, GameDrop::Range), 0u);
  EXPECT_EQ(building->burning, 1);
}

TEST_F(MultiPlayerBattlefieldTest, TheGunsFireAndTheirUpdatesReachTheClient) {
  MultiPlayer& host = peers.host();
  ASSERT_GE(host.numTurrets, 2) << "the sample battle needs guns";
  // Ten seconds of battle, each frame's updates delivered before the next.
  for (int32_t frame = 0; frame < 150; ++frame) {
    scenario.run();
    peers.run(70);
  }
  EXPECT_GT(client().dispatcher().handled(gmTurretUpdate), 0u);
  EXPECT_GT(client().dispatcher().handled(gmTurretWeaponFire), 0u);
  EXPECT_EQ(client().dispatcher().wordDrops(gmTurretWeaponFire, GameDrop::World), 0u);
  EXPECT_EQ(client().dispatcher().wordDrops(gmTurretWeaponFire, GameDrop::Range), 0u);
}

} // namespace
