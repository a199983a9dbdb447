/*
 * Each test hashes a single unit before and after one kind of damage, so a failure points at the
 * kind the hash missed or wrongly counted. The parameter picks the damage in change(), while
 * hash() passes the same one-unit list and the same second argument each time, which leaves the
 * unit's own state as the difference between two readings. Damage must move the hash of a standing
 * unit and leave that of a wreck alone.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ai/BattleJudge.h"
#include "units/VornDamageFixture.h"

namespace unittest {
namespace {

enum class Change { armour, structure, componentDamage, componentDisabled };

// Machines of one multiplayer game compare this hash at checkpoints: a standing unit's damage
// must show in it, a wreck's must not (each machine wears a wreck down on its own timing).
class ReplicatedHashTest : public VornDamageTest, public ::testing::WithParamInterface<Change> {
protected:
  uint64_t hash() { return replicatedHash(std::vector<GameObject*>{unit}, 0); }
  void change() {
    switch (GetParam()) {
    case Change::armour:
      unit->armorLocations[vornCenterTorso].armor -= 3.0f;
      break;
    case Change::structure:
      unit->bodyLocations[vornLeftArm].curInternalStructure -= 1.0f;
      break;
    case Change::componentDamage:
      unit->inventory[laserItem].damage += 1;
      break;
    case Change::componentDisabled:
      unit->inventory[engineItem].disabled = 1;
      break;
    }
  }
};

TEST_P(ReplicatedHashTest, AStandingUnitsDamageShows) {
  const uint64_t before = hash();
  change();
  EXPECT_NE(hash(), before);
}

TEST_P(ReplicatedHashTest, AWrecksDamageDoesNotShowButItsDestructionDoes) {
  const uint64_t standing = hash();
  unit->setStatus(2);
  // Taken after the status change, because destruction itself moves the hash; this value is the
  // baseline for the later damage.
  const uint64_t wreck = hash();
  EXPECT_NE(wreck, standing);
  change();
  EXPECT_EQ(hash(), wreck);
}

TEST_P(ReplicatedHashTest, AMachineWithoutItsCentreTorsoIsAWreckDestroyedOrDisabled) {
  const uint64_t standing = hash();
  unit->bodyLocations[vornCenterTorso].curInternalStructure = 0.0f;
  unit->bodyLocations[vornCenterTorso].damageState = vornLocationDestroyed;
  const uint64_t disabled = hash();
  EXPECT_NE(disabled, standing);
  change();
  EXPECT_EQ(hash(), disabled);
  // The lost torso already made the unit hash as a wreck, so status 2 on top of it adds nothing.
  unit->setStatus(2);
  EXPECT_EQ(hash(), disabled);
}

INSTANTIATE_TEST_SUITE_P(Parts, ReplicatedHashTest,
                         ::testing::Values(Change::armour, Change::structure,
                                           Change::componentDamage, Change::componentDisabled));

} // namespace
} // namespace unittest
