#pragma once
// A walking machine on its own for the damage tests: the objects heap, a small component list,
// a unit with all eight body locations and eleven armor locations filled from plain numbers,
// an inventory placed in critical spaces, a recording pilot and a type whose destruction
// handler counts its calls. Rolls come from a seeded generator.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/UserHeap.h"
#include "units/BattleVorn.h"
#include "units/VornDamageRules.h"
#include "world/FakePilot.h"
#include "world/MasterComponent.h"
#include "world/ObjectType.h"

namespace unittest {

// Component ids of the fixture's list.
enum FixtureComponent : int32_t {
  cockpitId = 1,
  engineId = 2,
  gyroscopeId = 3,
  armActuatorId = 4,
  legActuatorId = 5,
  ammoId = 6,
  caseId = 7,
  laserId = 8,
  sensorsId = 9,
  lifeSupportId = 10,
  fixtureComponentCount = 11,
};

class RecordingVornType : public ObjectType {
public:
  int32_t handleDestruction(GameObject* object, GameObject* other) override {
    destroyed.push_back(object);
    (void)other;
    return 1;
  }
  std::vector<GameObject*> destroyed;
};

class VornDamageTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // Armor and structure of every location (rear armor too), nothing in the spaces.
  void setLocation(int32_t body, float armor, float structure, uint8_t maxStructure);
  void setArmor(int32_t armorLocation, float armor);
  // Puts an inventory item in the next free critical space of its body location.
  void place(int32_t item, int32_t body, int32_t componentId);
  // The accounting identity of every hit so far.
  void expectBalancedAccount();
  void hit(int32_t hitLocation, float damage, int32_t cause = laserId,
           GameObject* attacker = nullptr, float entryAngle = 0.0f);

  float structure(int32_t body) const { return unit->bodyLocations[body].curInternalStructure; }
  float armor(int32_t location) const { return unit->armorLocations[location].armor; }
  uint8_t state(int32_t body) const { return unit->bodyLocations[body].damageState; }

  std::unique_ptr<UserHeap> heap;
  UserHeap* savedHeap = nullptr;
  MasterComponent* savedList = nullptr;
  int32_t savedCount = 0;
  std::vector<MasterComponent> components;
  RecordingVornType vornType;
  worldtest::FakePilot pilot;
  BattleVorn* unit = nullptr;
  // The loadout: inventory indices of the items SetUp places.
  static constexpr int32_t cockpitItem = 0, lifeSupportItem = 1, sensorsItem = 2, engineItem = 3,
                           gyroscopeItem = 4, leftArmActuator = 5, rightArmActuator = 6,
                           leftLegActuator = 7, rightLegActuator = 8, caseItem = 9, laserItem = 10,
                           torsoAmmoItem = 11, armAmmoItem = 12;
  int8_t savedCriticalTable[4] = {};
  int8_t savedTransferTable[8] = {};
};

} // namespace unittest
