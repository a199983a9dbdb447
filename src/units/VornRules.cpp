/*
 * Holds the walking machines' rules as global values that the rest of the program reads directly.
 * A static object fills them with the built-in values during start-up, and loadVornGameSystem
 * later overwrites them block by block from the game-system file. The hit-location and transfer
 * tables are validated before they are copied in, because the damage code relies on rows that add
 * up to 100 and on transfer chains that end. The load is not a single transaction: a block
 * accepted before a later failure stays in force.
 */
#include "units/VornRules.h"

#include <algorithm>
#include <cstring>

#include "core/VarEzaFile.h"
#include "world/WorldState.h"

const char* const vornLocationNames[vornArmorLocations] = {
    "Head",    "CenterTorso", "LeftTorso",       "RightTorso",    "LeftArm",       "RightArm",
    "LeftLeg", "RightLeg",    "RearCenterTorso", "RearLeftTorso", "RearRightTorso"};
const int32_t NumLocationCriticalSpaces[vornBodyLocations] = {6, 12, 12, 12, 12, 12, 6, 6};

namespace {

// The built-in hit-location table (the game-system file may replace it).
constexpr int8_t builtInHitLocations[vornHitSections][vornHitAspects][vornArmorLocations] = {
    {{30, 20, 25, 25, 0, 0, 0, 0, 0, 0, 0},
     {30, 0, 0, 0, 0, 0, 0, 0, 20, 25, 25},
     {20, 15, 25, 0, 0, 0, 0, 0, 15, 25, 0},
     {20, 15, 0, 25, 0, 0, 0, 0, 15, 0, 25}},
    {{0, 20, 20, 20, 20, 20, 0, 0, 0, 0, 0},
     {0, 0, 0, 0, 20, 20, 0, 0, 20, 20, 20},
     {0, 0, 25, 0, 50, 0, 0, 0, 0, 25, 0},
     {0, 0, 0, 25, 0, 50, 0, 0, 0, 0, 25}},
    {{0, 10, 0, 0, 0, 0, 45, 45, 0, 0, 0},
     {0, 0, 0, 0, 0, 0, 45, 45, 10, 0, 0},
     {0, 0, 0, 0, 0, 0, 100, 0, 0, 0, 0},
     {0, 0, 0, 0, 0, 0, 0, 100, 0, 0, 0}}};

// Every row of percentages lies in 0..100 and sums to 100, so a roll always finds a location.
bool hitLocationsValid(const int8_t* table) {
  // The table is walked flat as 3 x 4 rows of 11 entries, so the argument must point at the first
  // entry of a full table.
  for (int32_t row = 0; row < vornHitSections * vornHitAspects; ++row) {
    int32_t sum = 0;
    for (int32_t column = 0; column < vornArmorLocations; ++column) {
      const int8_t value = table[row * vornArmorLocations + column];
      // The sum alone is not enough: a row of 100, 10 and -10 also adds up to 100.
      if (value < 0 || value > 100)
        return false;
      sum += value;
    }
    if (sum != 100)
      return false;
  }
  return true;
}

// Entries name a body location or -1, and following them from any location ends at -1:
// damage passed on from a destroyed location never comes back to it.
bool transfersValid(const int8_t* table) {
  // A chain without a loop visits at most eight locations, so it must reach -1 by step 7; still
  // finding a next location at step 8 proves a loop. In the built-in table the left arm goes 4, 2,
  // 1 and then -1, ending at the fourth lookup.
  for (int32_t start = 0; start < vornBodyLocations; ++start) {
    int32_t location = start;
    for (int32_t step = 0; step <= vornBodyLocations; ++step) {
      const int32_t next = table[location];
      if (next == -1)
        break;
      // The range is checked before next becomes an index, so a bad entry cannot send the
      // following lookup outside the table.
      if (next < 0 || next >= vornBodyLocations || step == vornBodyLocations)
        return false;
      location = next;
    }
  }
  return true;
}

} // namespace

void readOptional(VarEzaFile* file, const char* key, int32_t& value) {
  // Reading into a local keeps the caller's value intact whatever a failed read does to its
  // output. Any nonzero code is treated like a missing key, so the caller learns nothing of the
  // cause.
  int32_t read = 0;
  if (file->readIdLong(key, read) == 0)
    value = read;
}

void readOptional(VarEzaFile* file, const char* key, float& value) {
  float read = 0.0f;
  if (file->readIdFloat(key, read) == 0)
    value = read;
}

// The rules in force; each starts at its built-in value (resetVornGameSystem) and the
// game-system file may replace it.
float VornClassWeights[5];
int32_t DefaultVornJumpCost;
int32_t DefaultVornCrashAvoidSelf;
int32_t DefaultVornCrashAvoidPath;
int32_t DefaultVornCrashBlockSelf;
int32_t DefaultVornCrashBlockPath;
float DefaultVornCrashYieldTime;
int32_t VornPilotCheckConditions[2];
int32_t VornPilotCheckTerrainEffect[64];
int32_t AttackerMoveModifier[9];
int8_t VornHitLocationTable[vornHitSections][vornHitAspects][vornArmorLocations];
int32_t TargetMoveModifierTable[5][2];
int8_t CriticalHitTable[4];
int8_t VornTransferHitTable[vornBodyLocations];
float vornCollisionThreshold;
float objectCollisionThreshold;
float tonnageCollisionThreshold;
float treeDeflection;
float vornPivotAngle;
float vornPivotThrottle;

void resetVornGameSystem() {
  // Entries 1 to 3 are the upper tonnage limits of light, medium and heavy; vornClassForTonnage
  // does not use entries 0 and 4.
  const float weights[5] = {0.0f, 35.0f, 55.0f, 75.0f, 100.0f};
  std::copy(std::begin(weights), std::end(weights), VornClassWeights);
  DefaultVornJumpCost = 5000;
  DefaultVornCrashAvoidSelf = DefaultVornCrashAvoidPath = 1;
  DefaultVornCrashBlockSelf = DefaultVornCrashBlockPath = 1;
  DefaultVornCrashYieldTime = 2.0f;
  VornPilotCheckConditions[0] = VornPilotCheckConditions[1] = 25;
  std::fill(std::begin(VornPilotCheckTerrainEffect), std::end(VornPilotCheckTerrainEffect), 0);
  const int32_t modifiers[9] = {0, 0, 10, 20, 10, 5, 30, 0, 0};
  std::copy(std::begin(modifiers), std::end(modifiers), AttackerMoveModifier);
  std::memcpy(VornHitLocationTable, builtInHitLocations, sizeof VornHitLocationTable);
  // Speed limits must rise from row to row, because a lookup takes the first row that reaches the
  // speed. The 999 row is the catch-all at the end.
  const int32_t moveModifiers[5][2] = {{6, 0}, {12, 1}, {18, 2}, {27, 3}, {999, 4}};
  std::memcpy(TargetMoveModifierTable, moveModifiers, sizeof TargetMoveModifierTable);
  // Cumulative percentages: 58 of 100 rolls give no critical hit, 25 give one, 14 give two and 3
  // give three.
  const int8_t critical[4] = {58, 83, 97, 100};
  std::copy(std::begin(critical), std::end(critical), CriticalHitTable);
  // Indexed by body location: arms and legs pass damage to the torso of their side, side torsos
  // and head to the centre torso, and the centre torso passes it nowhere.
  const int8_t transfers[vornBodyLocations] = {1, -1, 1, 1, 2, 3, 2, 3};
  std::copy(std::begin(transfers), std::end(transfers), VornTransferHitTable);
  VornSalvageChance = 100;
  vornCollisionThreshold = objectCollisionThreshold = 0.0f;
  tonnageCollisionThreshold = treeDeflection = 0.0f;
  vornPivotAngle = vornPivotThrottle = 0.0f;
}

namespace {

// The built-in rules are in force from the start.
const struct BuiltInVornRules {
  BuiltInVornRules() { resetVornGameSystem(); }
} builtInVornRules;

} // namespace

int32_t loadVornGameSystem(VarEzaFile* file) {
  int32_t result = 0;
  // The medium limit, VornClassWeights[2], is not read from the file and keeps the value it
  // already has.
  if ((result = file->seekBlock("Vorn:Class")) != 0 ||
      (result = file->readIdFloat("MaxLightVorn", VornClassWeights[1])) != 0 ||
      (result = file->readIdFloat("MaxHeavyVorn", VornClassWeights[3])) != 0)
    return result;

  if ((result = file->seekBlock("Vorn:Movement")) != 0)
    return result;
  // A missing optional key keeps the value in force at that moment, which is the built-in one only
  // if no earlier load changed it. Call resetVornGameSystem first when loading a second file from
  // a clean start.
  readOptional(file, "JumpCost", DefaultVornJumpCost);
  readOptional(file, "CrashAvoidSelf", DefaultVornCrashAvoidSelf);
  readOptional(file, "CrashAvoidPath", DefaultVornCrashAvoidPath);
  readOptional(file, "CrashBlockSelf", DefaultVornCrashBlockSelf);
  readOptional(file, "CrashBlockPath", DefaultVornCrashBlockPath);
  readOptional(file, "CrashYieldTime", DefaultVornCrashYieldTime);
  if ((result = file->readIdLongArray("PilotCheckConditions", VornPilotCheckConditions, 2)) != 0 ||
      (result =
           file->readIdLongArray("PilotCheckTerrainEffect", VornPilotCheckTerrainEffect, 64)) != 0)
    return result;

  // The tables are read aside and take effect only once checked.
  int8_t hitLocations[vornHitSections][vornHitAspects][vornArmorLocations];
  int32_t moveModifiers[5][2];
  // AttackerMoveModifier is read straight into its global, while the other two tables wait in
  // locals until the hit locations pass their check.
  if ((result = file->seekBlock("Vorn:FireWeapon")) != 0 ||
      (result = file->readIdLongArray("AttackerMoveModifier", AttackerMoveModifier, 9)) != 0 ||
      (result = file->readIdCharArray("HitLocationTable", &hitLocations[0][0][0],
                                      sizeof hitLocations)) != 0 ||
      (result = file->readIdLongArray("TargetMoveModifierTable", &moveModifiers[0][0], 10)) != 0)
    return result;
  if (!hitLocationsValid(&hitLocations[0][0][0]))
    return vornBadGameSystemTable;
  // Both tables change together, so a refused hit-location table also leaves the previous speed
  // modifiers in place.
  std::memcpy(VornHitLocationTable, hitLocations, sizeof hitLocations);
  std::memcpy(TargetMoveModifierTable, moveModifiers, sizeof moveModifiers);

  int8_t critical[4];
  int8_t transfers[vornBodyLocations];
  int32_t salvage = 0;
  if ((result = file->seekBlock("Vorn:Damage")) != 0 ||
      (result = file->readIdCharArray("CriticalHitTable", critical, 4)) != 0 ||
      (result = file->readIdCharArray("VornTransferHitTable", transfers, vornBodyLocations)) != 0 ||
      (result = file->readIdLong("VornSalvageChance", salvage)) != 0)
    return result;
  // A looping transfer table would pass damage round without end. Refusing it here also keeps the
  // old critical table and salvage chance, but the fire tables copied above remain.
  if (!transfersValid(transfers))
    return vornBadGameSystemTable;
  std::copy(std::begin(critical), std::end(critical), CriticalHitTable);
  std::copy(std::begin(transfers), std::end(transfers), VornTransferHitTable);
  VornSalvageChance = salvage;

  // These values go directly into their globals and all six keys are required, so a missing one
  // ends the load with the earlier blocks already in force.
  if ((result = file->seekBlock("Vorn:Collision")) != 0 ||
      (result = file->readIdFloat("collisionThreshold", vornCollisionThreshold)) != 0 ||
      (result = file->readIdFloat("objectThreshold", objectCollisionThreshold)) != 0 ||
      (result = file->readIdFloat("tonnageThreshold", tonnageCollisionThreshold)) != 0 ||
      (result = file->readIdFloat("treeDeflection", treeDeflection)) != 0 ||
      (result = file->readIdFloat("pivotAngle", vornPivotAngle)) != 0 ||
      (result = file->readIdFloat("pivotThrottle", vornPivotThrottle)) != 0)
    return result;
  return 0;
}

// Each limit belongs to the class above it: with the built-in weights 34.9 tons is light, 35 is
// medium, 55 is heavy and 75 is assault.
int32_t vornClassForTonnage(float tonnage) {
  if (tonnage < VornClassWeights[1])
    return 1;
  if (tonnage < VornClassWeights[2])
    return 2;
  return tonnage < VornClassWeights[3] ? 3 : 4;
}
