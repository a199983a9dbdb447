// The piloting check that can make a walking machine fall: a percentile roll against the
// pilot's skill, made harder by lost legs, a damaged gyroscope and broken leg actuators.

#include "core/Random.h"
#include "units/BattleVorn.h"
#include "units/BattleVornDamageParts.h"
#include "units/VornDamageRules.h"
#include "world/MoverRules.h"
#include "world/WorldState.h"

namespace {

// The skill a machine without a pilot checks against.
constexpr int32_t unpilotedSkill = 50;

} // namespace

int32_t BattleVorn::pilotingCheck(uint32_t flags, float) {
  if (multiplayerClient())
    return 0;
  if (failedPilotingCheck != 0)
    return 0;
  int32_t roll = RandomNumber(100);
  if ((flags & 2u) != 0)
    roll += 20;
  roll += pilotingCheckPenalty();

  const bool jumpLanding = (flags & 1u) != 0;
  int32_t target = unpilotedSkill;
  if (pilot != nullptr)
    target = jumpLanding ? vornDamage::jumpingSkill(*pilot) + PilotJumpMod
                         : vornDamage::pilotingSkill(*pilot);
  const bool passed = roll < target;
  if (pilot != nullptr) {
    const int32_t skill = jumpLanding ? 1 : 0;
    vornDamage::addPracticePoints(*pilot, skill,
                                  SkillTry[skill] + (passed ? SkillSuccess[skill] : 0.0f));
  }
  if (!passed)
    failedPilotingCheck = 1;
  return passed ? 0 : 1;
}

int32_t BattleVorn::pilotingCheckPenalty() {
  int32_t penalty = 0;
  if (vornDamage::structure(bodyLocations[vornLeftLeg]) <= 0.0f ||
      vornDamage::structure(bodyLocations[vornRightLeg]) <= 0.0f)
    penalty += 100;
  // A machine without a gyroscope or leg actuators (no item) is not made harder to steady.
  const int32_t gyro = vornDamage::gyroscopeItem(*this);
  if (gyro != noItem && vornDamage::componentOf(*this, gyro) != nullptr) {
    const int32_t health = getInventoryDamage(gyro);
    if (health == 0)
      penalty += 100;
    else if (health < vornDamage::componentOf(*this, gyro)->hitPoints)
      penalty += 30;
  }
  for (int32_t leg = 0; leg < 2; ++leg) {
    const int32_t actuator = vornDamage::legActuatorItem(*this, leg);
    if (actuator != noItem && vornDamage::componentOf(*this, actuator) != nullptr &&
        getInventoryDamage(actuator) == 0)
      penalty += 10;
  }
  return penalty;
}

int32_t BattleVorn::handleFall() { return 0; }
