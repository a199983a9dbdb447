/*
 * Reads the shared battle rules from an open game-system file into global settings, one block
 * after another, and then loads the component list. The first step that fails ends the load with a
 * message and a non-zero code, and whatever earlier steps stored stays in place. The component
 * list comes last because it is scaled by ranges taken from the General block.
 */
#include "ai/GameRules.h"

#include "app/SystemConfig.h"
#include "core/VarEzaFile.h"
#include "units/GroundVehicleRules.h"
#include "units/VornRules.h"
#include "units/ZozazudidRules.h"
#include "world/Fire.h"
#include "world/MasterComponent.h"
#include "world/Mines.h"
#include "world/MoverRules.h"
#include "world/SmokeManager.h"
#include "world/WorldState.h"

namespace {

// A code of 0 is turned into -1, so a caller that tests for 0 cannot take a failure for success.
int32_t fail(std::string& failure, const std::string& what, int32_t code) {
  failure = what;
  return code != 0 ? code : -1;
}

} // namespace

int32_t loadGameRules(VarEzaFile& gameSystem, float& maxWeaponRange, std::string& failure) {
  int32_t result = 0;
  float visualRange = 0.0f, weaponRange = 0.0f, sensorRange = 0.0f;
  if ((result = loadMoverGameSystem(&gameSystem)) != 0)
    return fail(failure, " could not load Mover System in GameSys ", result);
  if ((result = loadVornGameSystem(&gameSystem)) != 0)
    return fail(failure, " could not load Vorn System in GameSys ", result);
  if ((result = loadGroundVehicleGameSystem(&gameSystem)) != 0)
    return fail(failure, " could not load Ground Vehicle System in GameSys ", result);
  if ((result = loadZozazudidGameSystem(&gameSystem)) != 0)
    return fail(failure, " could not load Zozazudid System in GameSys ", result);
  // These three ranges are required. A weapon range of 0 is refused as well, because the visual
  // range is divided by it at the end.
  if (gameSystem.seekBlock("General") != 0 ||
      gameSystem.readIdFloat("MaxVisualRange", visualRange) != 0 ||
      gameSystem.readIdFloat("MaxWeaponRange", weaponRange) != 0 ||
      gameSystem.readIdFloat("BaseSensorRange", sensorRange) != 0 || weaponRange == 0.0f)
    return fail(failure, "the game-system file has no usable General block", -1);
  // The mission rule values the units read: sight reaches the visual range across a diagonal.
  MaxVisualRadius = visualRange * 1.4142f;
  // A visual range of 100 is kept here as 100, while the radius above becomes 141.42.
  MaxVisualRange = visualRange;
  // Without a fire reveal radius shots give nobody away.
  if (gameSystem.readIdFloat("FireVisualRange", FireVisualRange) != 0)
    FireVisualRange = 0.0f;
  // Optional, like its neighbours, and read while General is still the block sought. A failed read
  // zeroes all three entries, so a partly read array is not kept.
  if (gameSystem.readIdFloatArray("WeaponRange", WeaponRange, 3) != 0)
    WeaponRange[0] = WeaponRange[1] = WeaponRange[2] = 0.0f;
  if (gameSystem.readIdFloat("DefaultAttackRange", DefaultAttackRange) != 0)
    DefaultAttackRange = 75.0f;
  if ((result = loadMineGameSystem(&gameSystem)) != 0)
    return fail(failure, "the game-system file has no usable Mine block", result);
  if ((result = loadFireGameSystem(&gameSystem)) != 0)
    return fail(failure, "the game-system file has no usable Fire block", result);
  if ((result = loadSmokeGameSystem(&gameSystem)) != 0)
    return fail(failure, "the game-system file has no usable Smoke block", result);
  // Set only after the blocks have loaded; an earlier failure leaves the caller's variable
  // untouched.
  maxWeaponRange = weaponRange;
  if ((result = initMasterComponentListEXCEL((objectPath + "compbas.csv").c_str(), 255,
                                             visualRange / weaponRange, sensorRange)) != 0)
    return fail(failure, " Could not load compBas.csv ", result);
  return 0;
}
