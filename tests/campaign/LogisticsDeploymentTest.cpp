// Deployment checks and the multiplayer share of slots, the component rows, and the hooks
// mission play reaches the controller by.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LogisticsFixture.h"
#include "campaign/GameHookTables.h"
#include "campaign/Logistics.h"
#include "campaign/LogisticsError.h"
#include "campaign/LogisticsHeap.h"
#include "campaign/LogisticsScreenHooks.h"
#include "mission/Mission.h"
#include "mission/MissionHooks.h"

namespace {

TEST(LogisticsSlots, MultiplayerShares) {
  struct Case {
    int32_t me, teammates;
    int32_t first, count; // the slots set
  };
  const Case cases[] = {
      {0, 1, 0, 12}, {0, 2, 0, 6}, {1, 2, 6, 6}, {2, 3, 8, 4}, {0, 0, 0, 0}, // no team: no slots
      {3, 3, 0, 0},  // a player past the team: none
      {-1, 2, 0, 0}, // not in the team
      {5, 13, 0, 0}, // more players than slots
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.me) + " of " + std::to_string(c.teammates));
    Logistics log;
    for (DropSlot& slot : log.dropSlots)
      slot.enabled = 1;
    log.SetupSlotsForMultiplayer(c.me, c.teammates);
    for (int32_t s = 0; s < dropSlotCount; ++s)
      EXPECT_EQ(log.dropSlots[s].enabled, s >= c.first && s < c.first + c.count ? 1 : 0) << s;
  }
}

class Deployment : public ::testing::Test {
protected:
  void SetUp() override {
    hooks.save();
    ASSERT_EQ(log.init(), 0) << logisticsErrorText();
  }
  void TearDown() override {
    for (LogVornList* list : {log.ownedVorns, log.readyVorns})
      for (LogVorn* u = list->head; u != nullptr;) {
        LogVorn* next = u->next;
        delete u;
        u = next;
      }
    log.ownedVorns->head = log.readyVorns->head = nullptr;
    for (LogVehicleList* list : {log.ownedVehicles, log.readyVehicles})
      for (LogVehicle* v = list->head; v != nullptr;) {
        LogVehicle* next = v->next;
        delete v;
        v = next;
      }
    log.ownedVehicles->head = log.readyVehicles->head = nullptr;
    log.destroy();
    hooks.restore();
  }

  template <typename T, typename List>
  T* add(List* list, uint32_t chassis, int32_t required, int32_t deployed) {
    T* r = new T;
    r->chassis = chassis;
    r->required = required;
    r->deployed = deployed;
    r->next = list->head;
    list->head = r;
    ++list->count;
    return r;
  }

  logtest::DataFolder data;
  Logistics log;
  testsupport::GameHookTables hooks;
};

TEST_F(Deployment, RequiredUnitsMustBeDeployed) {
  EXPECT_EQ(log.requiredAssigned(), 1);
  // A required unit kept back is satisfied by a deployed Ready Area unit of its chassis.
  add<LogVorn>(log.ownedVorns, 7, 1, 0);
  EXPECT_EQ(log.requiredAssigned(), 0);
  LogVorn* stand = add<LogVorn>(log.readyVorns, 7, 0, 0);
  EXPECT_EQ(log.requiredAssigned(), 0); // in the Ready Area but not dropped
  stand->deployed = 1;
  EXPECT_EQ(log.requiredAssigned(), 1);
  LogVorn* ready = add<LogVorn>(log.readyVorns, 9, 1, 0);
  EXPECT_EQ(log.requiredAssigned(), 0);
  ready->deployed = 1;
  EXPECT_EQ(log.requiredAssigned(), 1);

  // A required vehicle kept back needs one of its type in the Ready Area, dropped or not.
  add<LogVehicle>(log.ownedVehicles, 3, 1, 0);
  EXPECT_EQ(log.requiredAssigned(), 0);
  LogVehicle* v = add<LogVehicle>(log.readyVehicles, 3, 0, 0);
  EXPECT_EQ(log.requiredAssigned(), 1);
  v->required = 1;
  EXPECT_EQ(log.requiredAssigned(), 0);
  v->deployed = 1;
  EXPECT_EQ(log.requiredAssigned(), 1);

  ready->deployed = 0;
  missionHooks.multiplayer = [] { return true; };
  EXPECT_EQ(log.requiredAssigned(), 1);
  missionHooks.multiplayer = nullptr;
}

TEST_F(Deployment, ComponentRowsCountStockedEntriesAndRefuseAGap) {
  std::vector<_LogInventoryItem*> items;
  for (int32_t count : {2, 0, 1, -1}) {
    _LogInventoryItem* item = new _LogInventoryItem;
    item->count = count;
    item->next = log.inventory->firstItem;
    log.inventory->firstItem = item;
    items.push_back(item);
  }
  log.inventory->numItems = 4;
  EXPECT_EQ(log.reIndexInventory(), 2);
  // An entry count the chain does not hold (either way) is an old saved game.
  for (int32_t claimed : {5, 3}) {
    log.inventory->numItems = claimed;
    EXPECT_EQ(log.reIndexInventory(), logisticsBadFile);
    EXPECT_NE(std::string(logisticsErrorText()).find("old savegame"), std::string::npos);
  }
  log.inventory->firstItem = nullptr;
  log.inventory->numItems = 0;
  EXPECT_EQ(log.reIndexInventory(), 0);
  for (_LogInventoryItem* item : items)
    delete item;
}

// The hook tables and the running mission, put back after each test however it ends.
class CampaignHooks : public ::testing::Test {
protected:
  void SetUp() override {
    hooks.save();
    savedMission = mission;
  }
  void TearDown() override {
    mission = savedMission;
    hooks.restore();
  }

  testsupport::GameHookTables hooks;
  Mission* savedMission = nullptr;
};

TEST_F(CampaignHooks, ActOnlyWhileAControllerExists) {
  installCampaignHooks();
  // Starting the controller stays with the screens: without them the game would wait in
  // logistics for ever.
  EXPECT_EQ(missionHooks.createLogistics, nullptr);
  ASSERT_NE(missionHooks.logisticsExists, nullptr);
  EXPECT_FALSE(missionHooks.logisticsExists());
  EXPECT_EQ(missionHooks.logisticsHeap(), nullptr);
  missionHooks.setMissionIndex(4);
  missionHooks.getCurrentMission();
  missionHooks.destroyLogistics();
  EXPECT_EQ(missionHooks.prepareScenario("m1", "bridge"), 0);
  missionHooks.loadCampaign("start1.pkk", 0);

  logtest::DataFolder data;
  Mission play;
  play.scenarioNames = {"m1"};
  play.scenarioId = 0;
  mission = &play;
  Logistics* log = new Logistics;
  ASSERT_EQ(log->init(), 0) << logisticsErrorText();
  EXPECT_TRUE(missionHooks.logisticsExists());
  EXPECT_EQ(missionHooks.logisticsHeap(), logisticsHeap());
  missionHooks.setMissionIndex(4);
  EXPECT_EQ(log->currentMissionIndex, 4);
  missionHooks.getCurrentMission();
  EXPECT_EQ(log->numDropZones, 3);
  EXPECT_EQ(missionHooks.maxDeployTonnage(), 300);
  // A start file that does not load leaves the player at the main menu with the reason.
  static std::vector<std::string> shown;
  shown.clear();
  logisticsScreenHooks.messageBox = [](const char* text) { shown.push_back(text); };
  missionHooks.showMainMenu = [] { shown.push_back("main menu"); };
  missionHooks.loadCampaign("start9.pkk", 0);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_FALSE(shown[0].empty());
  EXPECT_EQ(shown[1], "main menu");
  logisticsScreenHooks.messageBox = nullptr;
  missionHooks.showMainMenu = nullptr;
  missionHooks.destroyLogistics();
  EXPECT_FALSE(missionHooks.logisticsExists());
  EXPECT_EQ(logisticsHeap(), nullptr);
  removeCampaignHooks();
  EXPECT_EQ(missionHooks.getCurrentMission, nullptr);
}

} // namespace
