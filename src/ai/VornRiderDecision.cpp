// The pilot's decision step: one frame of thinking, each costly part on its own period.

#include "ai/VornRider.h"
#include "world/Mover.h"
#include "world/MoverRules.h"
#include "world/WorldState.h"

namespace {

// The brain runs on a fixed period (the game-system file does not set it).
inline constexpr float brainUpdateFrequency = 2.0f;

} // namespace

int32_t VornRider::mainDecisionTree() {
  const float now = scenarioTime;
  if (curTacOrder.code != noOrder && curTacOrder.status(this) == 1)
    clearCurTacOrder(1);
  if (onHomeTeam() != 0 && curTacOrder.code == noOrder && idleSince < 0.0f)
    idleSince = now;

  // The weapon status is only fresh where something will read it this frame.
  // A target that left the battlefield is not judged (getLastTarget drops it later).
  auto target = [this]() { return lastTargetWatch.get() != nullptr ? lastTarget : nullptr; };
  if (nextBrainRun <= now || nextCombatUpdate <= now || nextMovementUpdate <= now) {
    if (target() != nullptr)
      weaponsStatusResult = calcWeaponsStatus(target(), weaponStatus, nullptr);
    else if (curTacOrder.code == attackPointOrder)
      weaponsStatusResult = calcWeaponsStatus(nullptr, weaponStatus, &attackOrders.point);
  }
  if (nextBrainRun <= now) {
    runBrain();
    nextBrainRun += brainUpdateFrequency;
  }
  // A target the brain chose just now is judged at once.
  if (target() != nullptr && lastTargetTime == now)
    weaponsStatusResult = calcWeaponsStatus(target(), weaponStatus, nullptr);

  checkAlarms();
  if (takePendingOrder() != 0)
    idleSince = -1.0f;
  updateActions();
  return 0;
}

void VornRider::updateActions() {
  if (vehicle == nullptr)
    return;
  if (vehicle->isCaptured() != 0) {
    clearCurTacOrder(1);
    setLastTarget(nullptr, 0);
    return;
  }
  if (nextCombatUpdate <= scenarioTime)
    combatDecisionTree();
  movementDecisionTree();
}
