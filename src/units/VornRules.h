#pragma once
// The walking machines' rules of the game-system file: weight classes, movement and crash
// avoidance defaults, the hit-location and critical-hit tables, the damage transfer between
// body locations and the collision thresholds. Written only by loadVornGameSystem at the
// scenario start; a missing optional key keeps the built-in value.

#include <cstdint>

class VarEzaFile;

inline constexpr int32_t vornBodyLocations = 8;
inline constexpr int32_t vornArmorLocations = 11;
inline constexpr int32_t vornHitSections = 3;
inline constexpr int32_t vornHitAspects = 4;

enum VornBodyLocation : int32_t {
  vornHead = 0,
  vornCenterTorso = 1,
  vornLeftTorso = 2,
  vornRightTorso = 3,
  vornLeftArm = 4,
  vornRightArm = 5,
  vornLeftLeg = 6,
  vornRightLeg = 7,
  vornRearCenterTorso = 8,
  vornRearLeftTorso = 9,
  vornRearRightTorso = 10,
};

// Key names of the body and armor locations, in location order (profile and type files).
extern const char* const vornLocationNames[vornArmorLocations];
// Critical spaces of each body location.
extern const int32_t NumLocationCriticalSpaces[vornBodyLocations];

// A load refused because a table would make the damage model misbehave: a hit-location row
// that does not sum to 100 (or has entries outside 0..100), or a transfer table entry outside
// -1..7 or that leads back into itself.
inline constexpr int32_t vornBadGameSystemTable = static_cast<int32_t>(0xFFFA0010u);

extern float VornClassWeights[5];
extern int32_t DefaultVornJumpCost;
extern int32_t DefaultVornCrashAvoidSelf;
extern int32_t DefaultVornCrashAvoidPath;
extern int32_t DefaultVornCrashBlockSelf;
extern int32_t DefaultVornCrashBlockPath;
extern float DefaultVornCrashYieldTime;
extern int32_t VornPilotCheckConditions[2];
extern int32_t VornPilotCheckTerrainEffect[64];
extern int32_t AttackerMoveModifier[9];
// Percent chance of each armor location, by hit section (0 high, 1 middle, 2 low) and aspect
// (0 front, 1 rear, 2 left, 3 right).
extern int8_t VornHitLocationTable[vornHitSections][vornHitAspects][vornArmorLocations];
// Pairs (speed limit, modifier).
extern int32_t TargetMoveModifierTable[5][2];
extern int8_t CriticalHitTable[4];
extern int8_t VornTransferHitTable[vornBodyLocations];
// VornSalvageChance lives with the world's state (the mover reads it).
extern float vornCollisionThreshold;
extern float objectCollisionThreshold;
extern float tonnageCollisionThreshold;
extern float treeDeflection;
extern float vornPivotAngle;
extern float vornPivotThrottle;
// The damage a walking machine takes stepping into infantry (the infantry rules set it).
extern float elmDamageOnImpact;

// Every table back to its built-in values.
void resetVornGameSystem();
// Reads the five "Vorn:" blocks. 0, the reader's code of the first missing required block or
// key, or vornBadGameSystemTable (the tables then keep their previous values).
int32_t loadVornGameSystem(VarEzaFile* file);

// Reads an optional key: the value changes only when the key is there.
void readOptional(VarEzaFile* file, const char* key, int32_t& value);
void readOptional(VarEzaFile* file, const char* key, float& value);

// The weight class of a walking machine of this many tons: 1 light, 2 medium, 3 heavy,
// 4 assault, by the limits of VornClassWeights.
int32_t vornClassForTonnage(float tonnage);
