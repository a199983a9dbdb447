#pragma once
// Two walking machines on an open test terrain for the weapon-fire tests: a small component
// list (a beam, an autocannon with shells, a missile rack, a streak rack, a long rack), both
// sides seeing the whole map, and units whose body state, hit location and received hits are
// the test's to set and read (the damage model is tested on its own).

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/ByteFlag.h"
#include "units/BattleVorn.h"
#include "world/FakePilot.h"
#include "world/MasterComponent.h"
#include "world/Team.h"
#include "world/TestMover.h"
#include "world/WeaponChunks.h"

namespace unittest {

inline constexpr int32_t beamId = 20;
inline constexpr int32_t cannonId = 22;
inline constexpr int32_t rackId = 24;
inline constexpr int32_t streakId = 25;
inline constexpr int32_t longRackId = 26;
inline constexpr int32_t shellsId = 30;
inline constexpr int32_t rocketsId = 32;

// A walking machine whose damage side is a recorder.
class FireVorn : public BattleVorn {
public:
  int32_t getBodyState() override { return bodyState; }
  int32_t calcHitLocation(GameObject*, int32_t, int32_t, int32_t) override { return location; }
  int32_t handleWeaponHit(_WeaponShotInfo* shot, int32_t network) override {
    hits.push_back(*shot);
    networkFlags.push_back(network);
    return 0;
  }
  int32_t fireAntiMissileSystem(int32_t missiles, int32_t& used) override {
    if (stopsMissiles < 0)
      return BattleVorn::fireAntiMissileSystem(missiles, used);
    used = missiles > 0 ? 1 : 0;
    return std::max(missiles - stopsMissiles, 0);
  }
  int32_t reduceAntiMissileAmmo(int32_t amount) override {
    antiMissileSpent += amount;
    return amount;
  }

  int32_t bodyState = 1;
  int32_t location = 1;
  // -1: the mover's own system; else the missiles it stops.
  int32_t stopsMissiles = -1;
  int32_t antiMissileSpent = 0;
  std::vector<_WeaponShotInfo> hits;
  std::vector<int32_t> networkFlags;
};

class VornFireTest : public worldtest::MoverTest {
protected:
  void SetUp() override;
  void TearDown() override;

  // A machine at the point (world units) on a side (1 or -1) with the weapons and bins.
  FireVorn* machine(const vector_3d& at, int32_t side, const std::vector<int32_t>& weapons,
                    const std::vector<std::pair<int32_t, int32_t>>& bins = {});
  // The same for a machine of a recording kind the test made (the fixture deletes it).
  void arm(FireVorn* unit, const vector_3d& at, int32_t side, const std::vector<int32_t>& weapons,
           const std::vector<std::pair<int32_t, int32_t>>& bins);
  MasterComponent& row(int32_t id, int32_t form);
  void weapon(int32_t id, int32_t form, float damage, float recycle, int32_t ammoId,
              uint8_t ammoKind, uint8_t missiles, uint8_t streak, uint8_t effect);
  // The game scale for the test (world units per metre).
  static void setGameScale(float unitsPerMeter);

  Team sideA;
  Team sideB;
  ByteFlag seenA;
  ByteFlag seenB;
  std::vector<std::string> logged;
  float savedFrameLength = 0.0f;
  float savedScale = 1.0f;
  std::vector<BattleVorn*> machines;
};

} // namespace unittest
