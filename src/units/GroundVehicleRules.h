#pragma once
// The ground vehicles' rules of the game-system file: the attacker-move modifiers, the weights
// of the critical effects, the collision thresholds, the crash-avoidance defaults every new
// vehicle type starts from, the sweeper's pause and the walk and hill speeds. Written only by
// loadGroundVehicleGameSystem at the scenario start.

#include <cstdint>

class VarEzaFile;

// Critical effects a vehicle hit can roll (one percentage weight each).
inline constexpr int32_t groundVehicleCriticalEffects = 11;

extern int32_t GroundVehicleAttackerMoveModifier[4];
extern int32_t GroundVehicleCriticalHitTable[groundVehicleCriticalEffects];
extern float gvCollisionThreshold;
extern float gvObjectCollisionThreshold;
extern float gvTonnageCollisionThreshold;
extern float gvTreeDeflection;
extern int32_t DefaultGroundVehicleCrashAvoidSelf;
extern int32_t DefaultGroundVehicleCrashAvoidPath;
extern int32_t DefaultGroundVehicleCrashBlockSelf;
extern int32_t DefaultGroundVehicleCrashBlockPath;
extern float DefaultGroundVehicleCrashYieldTime;
// Seconds a sweeper slows down for each mine it clears.
extern float gvSweepTime;
extern float gvWalkSpeed;
extern float gvHillSpeedFactor;

// Every rule back to its built-in value.
void resetGroundVehicleGameSystem();
// Reads the four "GroundVehicle:" blocks (FireWeapon, Damage, Collision, Movement, in that
// order). 0, or the reader's code of the first missing block or required key; the crash
// defaults are optional and keep their values when absent.
int32_t loadGroundVehicleGameSystem(VarEzaFile* file);
