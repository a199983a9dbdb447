/*
 * Keeps the ground vehicle rules in globals that other code reads directly. They get built-in
 * values during static initialisation, and loadGroundVehicleGameSystem then overwrites them from
 * the game-system file. Loading does not reset first, so an optional key missing from the file
 * keeps whatever value was in force.
 */
#include "units/GroundVehicleRules.h"

#include <algorithm>
#include <iterator>

#include "core/VarEzaFile.h"
#include "units/VornRules.h"

int32_t GroundVehicleAttackerMoveModifier[4];
int32_t GroundVehicleCriticalHitTable[groundVehicleCriticalEffects];
float gvCollisionThreshold;
float gvObjectCollisionThreshold;
float gvTonnageCollisionThreshold;
float gvTreeDeflection;
// GroundVehicleType::init copies these five defaults into the type, so a later change does not
// reach types that already exist. Load the rules before creating the types.
int32_t DefaultGroundVehicleCrashAvoidSelf;
int32_t DefaultGroundVehicleCrashAvoidPath;
int32_t DefaultGroundVehicleCrashBlockSelf;
int32_t DefaultGroundVehicleCrashBlockPath;
float DefaultGroundVehicleCrashYieldTime;
float gvSweepTime;
float gvWalkSpeed;
float gvHillSpeedFactor;

void resetGroundVehicleGameSystem() {
  std::fill(std::begin(GroundVehicleAttackerMoveModifier),
            std::end(GroundVehicleAttackerMoveModifier), 0);
  // The weights add up to 100: 63, six times 1, then 6, 8, 11 and 6. Keep that sum when changing
  // one, as they are percentages.
  const int32_t critical[groundVehicleCriticalEffects] = {63, 1, 1, 1, 1, 1, 1, 6, 8, 11, 6};
  std::copy(std::begin(critical), std::end(critical), GroundVehicleCriticalHitTable);
  gvCollisionThreshold = gvObjectCollisionThreshold = 0.0f;
  gvTonnageCollisionThreshold = gvTreeDeflection = 0.0f;
  DefaultGroundVehicleCrashAvoidSelf = DefaultGroundVehicleCrashAvoidPath = 1;
  DefaultGroundVehicleCrashBlockSelf = DefaultGroundVehicleCrashBlockPath = 1;
  DefaultGroundVehicleCrashYieldTime = 2.0f;
  gvSweepTime = gvWalkSpeed = gvHillSpeedFactor = 0.0f;
}

namespace {

// The built-in rules are in force from the start.
const struct BuiltInGroundVehicleRules {
  // The globals above are zeroed before any constructor runs and have no initialisers of their
  // own, so nothing in this file undoes the values set here.
  BuiltInGroundVehicleRules() { resetGroundVehicleGameSystem(); }
} builtInGroundVehicleRules;

} // namespace

// Values go straight into the globals as they are read. A failure in a later block therefore
// leaves the earlier blocks' new values in force beside the old remainder.
int32_t loadGroundVehicleGameSystem(VarEzaFile* file) {
  int32_t result = 0;
  if ((result = file->seekBlock("GroundVehicle:FireWeapon")) != 0 ||
      (result = file->readIdLongArray("AttackerMoveModifier", GroundVehicleAttackerMoveModifier,
                                      4)) != 0)
    return result;

  if ((result = file->seekBlock("GroundVehicle:Damage")) != 0 ||
      (result = file->readIdLongArray("CriticalHitTable", GroundVehicleCriticalHitTable,
                                      groundVehicleCriticalEffects)) != 0)
    return result;

  if ((result = file->seekBlock("GroundVehicle:Collision")) != 0 ||
      (result = file->readIdFloat("collisionThreshold", gvCollisionThreshold)) != 0 ||
      (result = file->readIdFloat("objectThreshold", gvObjectCollisionThreshold)) != 0 ||
      (result = file->readIdFloat("tonnageThreshold", gvTonnageCollisionThreshold)) != 0 ||
      (result = file->readIdFloat("treeDeflection", gvTreeDeflection)) != 0)
    return result;

  // The block itself is required even though its crash keys are not.
  if ((result = file->seekBlock("GroundVehicle:Movement")) != 0)
    return result;
  readOptional(file, "CrashAvoidSelf", DefaultGroundVehicleCrashAvoidSelf);
  readOptional(file, "CrashAvoidPath", DefaultGroundVehicleCrashAvoidPath);
  readOptional(file, "CrashBlockSelf", DefaultGroundVehicleCrashBlockSelf);
  readOptional(file, "CrashBlockPath", DefaultGroundVehicleCrashBlockPath);
  readOptional(file, "CrashYieldTime", DefaultGroundVehicleCrashYieldTime);
  // Unlike the crash keys, these three must be present, or the load ends with the reader's code.
  if ((result = file->readIdFloat("SweeperSlowTime", gvSweepTime)) != 0 ||
      (result = file->readIdFloat("WalkSpeed", gvWalkSpeed)) != 0 ||
      (result = file->readIdFloat("HillSpeedFactor", gvHillSpeedFactor)) != 0)
    return result;
  return 0;
}
