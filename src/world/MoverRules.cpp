#include "world/MoverRules.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/Failure.h"
#include "core/VarEzaFile.h"

int32_t LongRangeMovementEnabled[3];
int32_t SimpleMovePathRange;
float DelayedOrderTime;
float MoveTimeOut;
float MoveYieldTime;
int32_t GroupMoveTrailLen[2];
float GroupOrderGoalOffset;
float MoveMarginOfError[2];
int32_t OverlayWeightIndex[overlayTypeCount];
int32_t OverlayWeightTable[overlayCostCount];
int32_t NumRangeRatings;
float RangeRatingIncrement;
float MinRangeIncrement;
float MinRangeModIncrement;
float MaxWeaponRangeMod;
float BlockCaptureRange;
float RefitTime;
float RefitRange;
float RefitAmount;
float RefitCostArray[3][2];
float WeaponFireModifiers[weaponFireModifierCount];
float RankVersusChassisCombatModifier[4][5];
float FireArc[3];
int32_t AimedFireAbort;
int32_t AimedFireHitTable[3];
float DisableAttackModifier;
float DisableGunneryModifier;
float SalvageAttackModifier;
float MaxStationaryTime;
int32_t hitLevel[2];
float PilotingCheckFactor;
int32_t ClusterSizeSRM;
int32_t ClusterSizeLRM;
int32_t AntiMissileSystemStats[2][2];
float DefaultAttackRadius;
float WarriorRankScale[4];
int8_t ProfessionalismOffsetTable[10];
int8_t DecorumOffsetTable[10];
int8_t AmmoConservationModifiers[4];
float PilotCheckHalfRate;
int32_t PilotCheckModifierTable[2];
float DamageRateFrequency;
int8_t AttitudeEffect[36];
float MovementUpdateFrequency;
float CombatUpdateFrequency;
float CommandUpdateFrequency;
float ContactUpdateFrequency;
float PilotCheckUpdateFrequency;
float FireOddsTable[5];
int32_t IncreaseCap;
float MaxPilotSkill;
float MinPilotSkill;
int32_t PilotJumpMod;
int32_t SensorAutomaticSuccess;
int8_t SensorSkillMoveRange[4];
float SensorSkillMoveFactor[8];
float SensorModifier[8];
float SensorBaseChance;
float SensorSkillFactor;
float SensorBlockingObjectModifier;
float SensorShutDownVornModifier;
float SensorRangeModifier[4][2];
float SensorSizeModifier[3][2];
float SensorBlockingTerrain[2];
float SkillTry[4];
float SkillSuccess[4];
float WeaponHit;
float KillSkill[6];
float SensorSkill;

namespace {

constexpr float builtInFireModifiers[weaponFireModifierCount] = {
    0,  -10, -20, -98, -85, -88, 50, //
    0,  -5,  -15, -25,               // rank 0 against weight classes 1-4
    5,  0,   -5,  -15,               // rank 1
    10, 5,   0,   -5,                // rank 2
    15, 10,  5,   0,                 // rank 3
    0,  0,   0,   0,   0,   0,   0};

// Reads of one block. Arrays are taken only with exactly the count asked: the settings reader
// accepts an array line that declares fewer values than its buffer holds.
class Rules {
public:
  explicit Rules(VarEzaFile* settings) : file(settings) {}

  int32_t block(const char* name) { return file->seekBlock(name); }
  int32_t whole(const char* key, int32_t& out) { return file->readIdLong(key, out); }
  int32_t real(const char* key, float& out) { return file->readIdFloat(key, out); }
  int32_t small(const char* key, int8_t& out) { return file->readIdChar(key, out); }

  int32_t wholes(const char* key, int32_t* out, int32_t n) {
    return exact(key, out, n, &VarEzaFile::readIdLongArray);
  }
  int32_t reals(const char* key, float* out, int32_t n) {
    return exact(key, out, n, &VarEzaFile::readIdFloatArray);
  }
  int32_t smalls(const char* key, int8_t* out, int32_t n) {
    return exact(key, out, n, &VarEzaFile::readIdCharArray);
  }

private:
  template <typename T>
  int32_t exact(const char* key, T* out, int32_t n,
                int32_t (VarEzaFile::*read)(const char*, T*, int32_t)) {
    std::vector<T> values(static_cast<size_t>(n));
    int32_t result = (file->*read)(key, values.data(), n);
    if (result != 0)
      return result;
    // One place less must be too few: otherwise the line declared fewer values.
    if (n > 1 && (file->*read)(key, values.data(), n - 1) == 0)
      return ovtShortArray;
    result = (file->*read)(key, values.data(), n);
    if (result == 0)
      std::copy(values.begin(), values.end(), out);
    return result;
  }

  VarEzaFile* file;
};

#define STOP_ON(call)                                                                              \
  do {                                                                                             \
    const int32_t code_ = (call);                                                                  \
    if (code_ != 0)                                                                                \
      return code_;                                                                                \
  } while (false)

int32_t loadPathfinding(Rules& rules) {
  STOP_ON(rules.block("Pathfinding"));
  int32_t enabled[3] = {};
  STOP_ON(rules.wholes("LongRangeMovementEnabled", enabled, 3));
  for (int32_t i = 0; i < 3; ++i)
    LongRangeMovementEnabled[i] = enabled[i] == 1 ? 1 : 0;
  STOP_ON(rules.whole("SimplePathTileRange", SimpleMovePathRange));
  STOP_ON(rules.real("DelayedOrderTime", DelayedOrderTime));
  if (rules.real("MoveTimeOut", MoveTimeOut) != 0)
    MoveTimeOut = 30.0f;
  if (rules.real("MoveYieldTime", MoveYieldTime) != 0)
    MoveYieldTime = 1.5f;
  if (rules.wholes("GroupMoveTrailLength", GroupMoveTrailLen, 2) != 0) {
    GroupMoveTrailLen[0] = 0;
    GroupMoveTrailLen[1] = 1;
  }
  STOP_ON(rules.real("GroupOrderGoalOffset", GroupOrderGoalOffset));
  STOP_ON(rules.reals("MoveMarginOfError", MoveMarginOfError, 2));
  for (int32_t t = 0; t < overlayTypeCount; ++t)
    OverlayWeightIndex[t] = 9 * t;
  return rules.wholes("OverlayCellCosts", OverlayWeightTable, overlayCostCount);
}

int32_t loadOptimumRange(Rules& rules) {
  STOP_ON(rules.block("OptimumRange"));
  STOP_ON(rules.whole("NumRangeRatings", NumRangeRatings));
  STOP_ON(rules.real("RangeRatingIncrement", RangeRatingIncrement));
  STOP_ON(rules.real("MinRangeIncrement", MinRangeIncrement));
  STOP_ON(rules.real("MinRangeModIncrement", MinRangeModIncrement));
  return rules.real("MaxWeaponRangeMod", MaxWeaponRangeMod);
}

void requireGeneral(Rules& rules, const char* key, float& out) {
  if (rules.real(key, out) != 0) {
    const std::string text =
        std::string("Couldn't find ") + key + " in Mover:General block in gamesys.ovt";
    Assert(0, 0, text.c_str());
  }
}

void loadGeneral(Rules& rules) {
  if (rules.block("Mover:General") != 0)
    Assert(0, 0, "Couldn't find Mover:General block in gamesys.ovt");
  requireGeneral(rules, "BlockCaptureRange", BlockCaptureRange);
  requireGeneral(rules, "RefitTime", RefitTime);
  requireGeneral(rules, "RefitRange", RefitRange);
  requireGeneral(rules, "RefitAmount", RefitAmount);
  requireGeneral(rules, "RefitVehicleArmorCost", RefitCostArray[0][0]);
  requireGeneral(rules, "RefitVehicleInternalCost", RefitCostArray[1][0]);
  requireGeneral(rules, "RefitVehiclePointsToAmmo", RefitCostArray[2][0]);
  requireGeneral(rules, "RefitBayArmorCost", RefitCostArray[0][1]);
  requireGeneral(rules, "RefitBayInternalCost", RefitCostArray[1][1]);
  requireGeneral(rules, "RefitBayAmmoCost", RefitCostArray[2][1]);
}

int32_t loadFireWeapon(Rules& rules) {
  STOP_ON(rules.block("Mover:FireWeapon"));
  float modifiers[weaponFireModifierCount];
  if (rules.reals("WeaponFireModifiers", modifiers, weaponFireModifierCount) == 0) {
    std::copy(modifiers, modifiers + weaponFireModifierCount, WeaponFireModifiers);
    for (int32_t rank = 0; rank < 4; ++rank)
      for (int32_t weight = 0; weight < 4; ++weight)
        RankVersusChassisCombatModifier[rank][weight + 1] = modifiers[7 + rank * 4 + weight];
  }
  float arcs[3];
  STOP_ON(rules.reals("FireArc", arcs, 3));
  // The file gives whole arcs in degrees; the rule keeps half-arcs.
  for (int32_t i = 0; i < 3; ++i)
    FireArc[i] = arcs[i] * 0.5f;
  STOP_ON(rules.whole("AimedFireAbort", AimedFireAbort));
  STOP_ON(rules.wholes("AimedFireHitTable", AimedFireHitTable, 3));
  STOP_ON(rules.real("DisableAttackModifier", DisableAttackModifier));
  STOP_ON(rules.real("DisableGunneryModifier", DisableGunneryModifier));
  STOP_ON(rules.real("SalvageAttackModifier", SalvageAttackModifier));
  return rules.real("MaxStationaryTime", MaxStationaryTime);
}

int32_t loadDamage(Rules& rules) {
  STOP_ON(rules.block("Mover:Damage"));
  STOP_ON(rules.wholes("HitLevel", hitLevel, 2));
  return rules.real("PilotingCheckFactor", PilotingCheckFactor);
}

int32_t loadComponents(Rules& rules) {
  STOP_ON(rules.block("Components"));
  // Both keys must be there, but the cluster sizes are fixed whatever they say.
  STOP_ON(rules.whole("ClusterSizeSRM", ClusterSizeSRM));
  STOP_ON(rules.whole("ClusterSizeLRM", ClusterSizeLRM));
  ClusterSizeSRM = 2;
  ClusterSizeLRM = 5;
  STOP_ON(rules.wholes("AurelPactAntiMissile", AntiMissileSystemStats[0], 2));
  return rules.wholes("KeshAntiMissile", AntiMissileSystemStats[1], 2);
}

void requireSkill(Rules& rules, int32_t code, const char* text) {
  if (code != 0)
    Fatal(static_cast<uint32_t>(code), text);
  (void)rules;
}

int32_t loadWarrior(Rules& rules) {
  STOP_ON(rules.block("Warrior"));
  if (rules.real("DefaultAttackRadius", DefaultAttackRadius) != 0)
    DefaultAttackRadius = 275.0f;
  STOP_ON(rules.reals("WarriorRankScale", WarriorRankScale, 4));
  STOP_ON(rules.smalls("ProfessionalismTable", ProfessionalismOffsetTable, 10));
  STOP_ON(rules.smalls("DecorumTable", DecorumOffsetTable, 10));
  STOP_ON(rules.smalls("AmmoTable", AmmoConservationModifiers, 4));
  STOP_ON(rules.real("PilotCheckHalfRate", PilotCheckHalfRate));
  STOP_ON(rules.wholes("PilotCheckModifiers", PilotCheckModifierTable, 2));
  STOP_ON(rules.real("DamageRateFrequency", DamageRateFrequency));
  STOP_ON(rules.smalls("AttitudeEffect", AttitudeEffect, 36));
  STOP_ON(rules.real("MovementUpdateFrequency", MovementUpdateFrequency));
  STOP_ON(rules.real("CombatUpdateFrequency", CombatUpdateFrequency));
  STOP_ON(rules.real("CommandUpdateFrequency", CommandUpdateFrequency));
  STOP_ON(rules.real("ContactUpdateFrequency", ContactUpdateFrequency));
  STOP_ON(rules.real("PilotCheckUpdateFrequency", PilotCheckUpdateFrequency));
  STOP_ON(rules.reals("FireOddsTable", FireOddsTable, 5));
  requireSkill(rules, rules.whole("SkillIncreaseCap", IncreaseCap),
               " Couldn't find SkillCap variable in Warrior block of gamesys.ovt ");
  requireSkill(rules, rules.real("SkillMax", MaxPilotSkill),
               " Couldn't find SkillMax variable in Warrior block of gamesys.ovt ");
  requireSkill(rules, rules.real("SkillMin", MinPilotSkill),
               " Couldn't find SkillMin variable in Warrior block of gamesys.ovt ");
  requireSkill(rules, rules.whole("JumpSkillMod", PilotJumpMod),
               " Couldn't find JumpSkillMod variable in Warrior block of gamesys.ovt ");
  return 0;
}

int32_t loadSensors(Rules& rules) {
  STOP_ON(rules.block("Sensors"));
  int8_t automatic = 0;
  STOP_ON(rules.small("AutomaticSuccess", automatic));
  SensorAutomaticSuccess = automatic == 1 ? 1 : 0;
  STOP_ON(rules.smalls("SensorSkillMoveRange", SensorSkillMoveRange, 4));
  STOP_ON(rules.reals("SensorSkillMoveFactor", SensorSkillMoveFactor, 8));
  STOP_ON(rules.reals("SensorModifiers", SensorModifier, 8));
  STOP_ON(rules.real("BaseSensorRollTarget", SensorBaseChance));
  STOP_ON(rules.real("SensorSkillFactor", SensorSkillFactor));
  STOP_ON(rules.real("BlockingObjectModifier", SensorBlockingObjectModifier));
  STOP_ON(rules.real("ShutdownVorn", SensorShutDownVornModifier));
  STOP_ON(rules.reals("SensorRangeModifier", &SensorRangeModifier[0][0], 8));
  STOP_ON(rules.reals("SizeModifier", &SensorSizeModifier[0][0], 6));
  int32_t discarded[9];
  STOP_ON(rules.wholes("SensorMasterIDs", discarded, 9));
  return rules.reals("BlockingTerrainModifiers", SensorBlockingTerrain, 2);
}

int32_t loadSkills(Rules& rules) {
  const int32_t found = rules.block("Skills");
  if (found != 0) {
    Fatal(static_cast<uint32_t>(found), "Couldn't find skill block in gamesys.ovt");
    return found;
  }
  STOP_ON(rules.reals("Skill Attempt", SkillTry, 4));
  STOP_ON(rules.reals("Skill Success", SkillSuccess, 4));
  STOP_ON(rules.real("WeaponHit", WeaponHit));
  STOP_ON(rules.reals("KillSkillValues", KillSkill, 6));
  return rules.real("Sensor Contact Skill", SensorSkill);
}

} // namespace

void resetMoverRules() {
  MoveTimeOut = 30.0f;
  MoveYieldTime = 1.5f;
  GroupMoveTrailLen[0] = 0;
  GroupMoveTrailLen[1] = 1;
  DefaultAttackRadius = 275.0f;
  ClusterSizeSRM = 2;
  ClusterSizeLRM = 5;
  std::copy(builtInFireModifiers, builtInFireModifiers + weaponFireModifierCount,
            WeaponFireModifiers);
  for (int32_t rank = 0; rank < 4; ++rank) {
    RankVersusChassisCombatModifier[rank][0] = 0.0f;
    for (int32_t weight = 0; weight < 4; ++weight)
      RankVersusChassisCombatModifier[rank][weight + 1] =
          builtInFireModifiers[7 + rank * 4 + weight];
  }
}

namespace {

// The built-in values stand from the program's start.
const bool builtInsSet = (resetMoverRules(), true);

} // namespace

int32_t loadMoverGameSystem(VarEzaFile* file, float) {
  (void)builtInsSet;
  Rules rules(file);
  STOP_ON(loadPathfinding(rules));
  STOP_ON(loadOptimumRange(rules));
  loadGeneral(rules);
  STOP_ON(loadFireWeapon(rules));
  STOP_ON(loadDamage(rules));
  STOP_ON(loadComponents(rules));
  STOP_ON(loadWarrior(rules));
  STOP_ON(loadSensors(rules));
  return loadSkills(rules);
}
