/*
 * Builds the scene the combat tests share: a pilot, armed machines and fixed tuning values. SetUp
 * runs the weapon-fire base first and then overrides the globals; a test makes machines with armed
 * and joins one to the pilot with seat. TearDown cuts those links before the base cleans up.
 */
#include "CombatFixture.h"

#include "world/MoverRules.h"
#include "world/WorldState.h"

namespace combattest {
namespace {

const int8_t ammoConservation[4] = {50, -5, 20, -10};
float savedFireArc = 0.0f;
float savedCombatFrequency = 0.0f;

} // namespace

void PilotTest::SetUp() {
  VornFireTest::SetUp();
  // Open ground under the machines, for the movement decision the step ends with.
  startOpenMap();
  savedFireArc = FireArc[0];
  savedCombatFrequency = CombatUpdateFrequency;
  FireArc[0] = 180.0f;
  CombatUpdateFrequency = 0.25f;
  std::copy(ammoConservation, ammoConservation + 4, AmmoConservationModifiers);
  rider.aggressiveness = 50;
  rider.alignment = 1;
  rider.resetAttackOrders();
  // No timer is due unless the test says so.
  rider.nextBrainRun = rider.nextCombatUpdate = rider.nextMovementUpdate = 1000.0f;
}

void PilotTest::TearDown() {
  // The pilot is a member of the fixture, so no machine may keep a pointer to it once the test
  // object is gone.
  for (ChanceVorn* unit : armedMachines)
    unit->pilot = nullptr;
  FireArc[0] = savedFireArc;
  CombatUpdateFrequency = savedCombatFrequency;
  VornFireTest::TearDown();
}

vector_3d PilotTest::east(float meters) {
  return vector_3d(meters * worldUnitsPerMeter, 0.0f, 0.0f);
}

ChanceVorn* PilotTest::armed(const vector_3d& at, int32_t side, const std::vector<int32_t>& weapons,
                             const std::vector<std::pair<int32_t, int32_t>>& bins) {
  auto* unit = new ChanceVorn;
  arm(unit, at, side, weapons, bins);
  armedMachines.push_back(unit);
  return unit;
}

void PilotTest::seat(ChanceVorn* unit) {
  rider.vehicle = unit;
  unit->pilot = &rider;
  unit->setLocalMoverIndex(0);
}

} // namespace combattest
