#pragma once
// A pilot in a walking machine of the weapon-fire tests, facing other machines: the pilot
// records what it says and which orders it ends, the machine lets the test set each weapon's
// hit chance and ammunition level and records what it fires (the shots themselves are real).

#include <cstdint>
#include <vector>

#include "ai/VornRider.h"
#include "units/VornFireFixture.h"
#include "world/ObjectType.h"

namespace combattest {

class TestRider : public VornRider {
public:
  // The pilot's gunnery does not matter where the test sets the chances.
  float getSkill(int32_t) override { return 50.0f; }
  int32_t onHomeTeam() override { return homeTeam; }
  int32_t radioMessage(int32_t type, int32_t relay) override {
    messages.push_back(type);
    relays.push_back(relay);
    return 0;
  }
  void clearCurTacOrder(int32_t resume) override {
    clears.push_back(resume);
    curTacOrder.code = noOrder;
  }
  int32_t checkAlarms() override { return ++alarmChecks; }

  int32_t homeTeam = 0;
  std::vector<int32_t> messages;
  std::vector<int32_t> relays;
  std::vector<int32_t> clears;
  int32_t alarmChecks = 0;
};

inline constexpr float realChance = -100000.0f;

struct Shot {
  GameObject* target;
  float time;
  int32_t weapon;
  int32_t attackType;
  int32_t aim;
  bool atPoint;
};

class ChanceVorn : public unittest::FireVorn {
public:
  float calcAttackChance(GameObject* target, int32_t aimed, float time, int32_t weapon,
                         float modifier, int32_t* band, vector_3d* point) override {
    const int32_t i = weapon - firstWeaponIndex();
    if (i >= 0 && i < 8 && chances[i] != realChance)
      return chances[i];
    return FireVorn::calcAttackChance(target, aimed, time, weapon, modifier, band, point);
  }
  float getWeaponAmmoLevel(int32_t weapon) override {
    return ammoLevel >= 0.0f ? ammoLevel : FireVorn::getWeaponAmmoLevel(weapon);
  }
  int32_t canFireWeapons() override { return canFire; }
  // A target loses its attackers only while it still has a type.
  ObjectType* getObjectType() override { return &kind; }
  int32_t fireWeapon(GameObject* target, float time, int32_t weapon, int32_t type, int32_t aim,
                     vector_3d* point) override {
    shots.push_back({target, time, weapon, type, aim, point != nullptr});
    return FireVorn::fireWeapon(target, time, weapon, type, aim, point);
  }

  float chances[8] = {realChance, realChance, realChance, realChance,
                      realChance, realChance, realChance, realChance};
  float ammoLevel = -1.0f;
  int32_t canFire = 1;
  ObjectType kind;
  std::vector<Shot> shots;
};

class PilotTest : public unittest::VornFireTest {
protected:
  void SetUp() override;
  void TearDown() override;

  // A machine as the weapon-fire tests make it, of the recording kind.
  ChanceVorn* armed(const vector_3d& at, int32_t side, const std::vector<int32_t>& weapons,
                    const std::vector<std::pair<int32_t, int32_t>>& bins = {});
  // The pilot takes the machine (side 1) and is driven on this machine.
  void seat(ChanceVorn* unit);
  // Metres east of the origin, in world units.
  static vector_3d east(float meters);

  TestRider rider;
  std::vector<ChanceVorn*> armedMachines;
};

} // namespace combattest
