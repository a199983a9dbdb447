// Power changes and disabling of a unit; the kinds' updates finish the transitions.

#include "core/Random.h"
#include "world/Mover.h"
#include "world/MoverSides.h"
#include "world/Pilot.h"
#include "world/WorldState.h"

namespace {

// Alarm 6: the own unit was incapacitated.
inline constexpr int32_t incapacitatedAlarm = 6;

} // namespace

// Answers the disabled code if there is one, otherwise the status before the call. The request is
// raised only on a real change, so repeated calls do nothing.
int32_t Mover::shutDown() {
  if (const int32_t disabled = isDisabled())
    return disabled;
  const int32_t previous = status;
  if (status != moverPoweredDown && status != moverPoweringDown) {
    status = moverPoweringDown;
    shutDownRequest = 1;
  }
  return previous;
}

// The mirror of shutDown: a unit already normal or powering up keeps its status and raises no
// request.
int32_t Mover::startUp() {
  if (const int32_t disabled = isDisabled())
    return disabled;
  const int32_t previous = status;
  if (status != moverPoweringUp && status != moverNormal) {
    status = moverPoweringUp;
    startUpRequest = 1;
  }
  return previous;
}

// Works once per unit: a second call leaves at the first test, so the pilot's alarm and the
// salvage outcome are not repeated.
int32_t Mover::disable(uint32_t cause) {
  if (isDisabled())
    return 0;
  if (pilot != nullptr)
    pilot->handleAlarm(incapacitatedAlarm, cause);
  status = moverDisabled;
  disableFlag = 1;
  if (homeTeam != nullptr && alignment == moverSides::sideCode(homeTeam)) {
    friendlyDestroyed = 1;
  } else if (multiplayerGame() || objectClass != BattleVornClass) {
    enemyDestroyed = 1;
  } else {
    // -999 marks a roll not made yet; a roll made earlier is kept.
    if (salvageRoll == -999)
      salvageRoll = RollDice(VornSalvageChance) ? 1 : 0;
    const bool spared = cause == 2 || cause == 3;
    const bool blowUp = CantBlowSalvage == 0 && salvageRoll == 0;
    // A failed roll destroys every location unless CantBlowSalvage is set. Causes 2 and 3 skip the
    // removal hook here, and are the ones that add salvage when the unit stays whole.
    if (blowUp) {
      for (int32_t i = 0; i < numBodyLocations; ++i)
        destroyBodyLocation(i);
      status = moverDestroyed;
      if (!spared && worldHooks.removeSalvage != nullptr)
        worldHooks.removeSalvage(this, 1);
    } else if (spared && worldHooks.addSalvage != nullptr) {
      worldHooks.addSalvage(this);
    }
    enemyDestroyed = 1;
  }
  if (sensor != nullptr)
    moverSides::sensorDisable(sensor);
  return 0;
}
