#pragma once
// The numeric rules common to every unit and its pilot, read from the game-system file at
// each scenario start: pathfinding, range ratings, refit and capture, weapon fire, damage,
// components, pilots, sensors and skills. Each key sets one global that the units, pilots and
// sensors read directly.

#include <cstdint>

class VarEzaFile;

inline constexpr int32_t overlayTypeCount = 75;
inline constexpr int32_t overlayWeightClasses = 5;
inline constexpr int32_t overlayCostCount = overlayWeightClasses * overlayTypeCount * 9;

// Pathfinding.
extern int32_t LongRangeMovementEnabled[3];
extern int32_t SimpleMovePathRange;
extern float DelayedOrderTime;
extern float MoveTimeOut;
extern float MoveYieldTime;
extern int32_t GroupMoveTrailLen[2];
extern float GroupOrderGoalOffset;
extern float MoveMarginOfError[2];
extern int32_t OverlayWeightIndex[overlayTypeCount];
extern int32_t OverlayWeightTable[overlayCostCount];
// Range ratings.
extern int32_t NumRangeRatings;
extern float RangeRatingIncrement;
extern float MinRangeIncrement;
extern float MinRangeModIncrement;
extern float MaxWeaponRangeMod;
// Refit and capture.
extern float BlockCaptureRange;
extern float RefitTime;
extern float RefitRange;
extern float RefitAmount;
// Rows armor, internal structure, ammunition; columns refit vehicle, refit bay.
extern float RefitCostArray[3][2];
// Weapon fire.
inline constexpr int32_t weaponFireModifierCount = 30;
extern float WeaponFireModifiers[weaponFireModifierCount];
extern float RankVersusChassisCombatModifier[4][5];
extern float FireArc[3];
extern int32_t AimedFireAbort;
extern int32_t AimedFireHitTable[3];
extern float DisableAttackModifier;
extern float DisableGunneryModifier;
extern float SalvageAttackModifier;
extern float MaxStationaryTime;
// Damage.
extern int32_t hitLevel[2];
extern float PilotingCheckFactor;
// Components.
extern int32_t ClusterSizeSRM;
extern int32_t ClusterSizeLRM;
// Row 0 the first side's anti-missile system, row 1 the second side's: dice of missiles
// stopped, rounds used per point of the ammunition die.
extern int32_t AntiMissileSystemStats[2][2];
// Pilots.
extern float DefaultAttackRadius;
extern float WarriorRankScale[4];
extern int8_t ProfessionalismOffsetTable[10];
extern int8_t DecorumOffsetTable[10];
extern int8_t AmmoConservationModifiers[4];
extern float PilotCheckHalfRate;
extern int32_t PilotCheckModifierTable[2];
extern float DamageRateFrequency;
extern int8_t AttitudeEffect[36];
extern float MovementUpdateFrequency;
extern float CombatUpdateFrequency;
extern float CommandUpdateFrequency;
extern float ContactUpdateFrequency;
extern float PilotCheckUpdateFrequency;
extern float FireOddsTable[5];
extern int32_t IncreaseCap;
extern float MaxPilotSkill;
extern float MinPilotSkill;
extern int32_t PilotJumpMod;
// Sensors.
extern int32_t SensorAutomaticSuccess;
extern int8_t SensorSkillMoveRange[4];
extern float SensorSkillMoveFactor[8];
extern float SensorModifier[8];
extern float SensorBaseChance;
extern float SensorSkillFactor;
extern float SensorBlockingObjectModifier;
extern float SensorShutDownVornModifier;
extern float SensorRangeModifier[4][2];
extern float SensorSizeModifier[3][2];
extern float SensorBlockingTerrain[2];
// Skills.
extern float SkillTry[4];
extern float SkillSuccess[4];
extern float WeaponHit;
extern float KillSkill[6];
extern float SensorSkill;

// Reads the nine blocks in order. 0, or the reader's code of the first missing block or key
// that stops the load (the values read before it are kept). A missing "Mover:General" block
// or key, pilot skill key or "Skills" block ends the program with its text.
int32_t loadMoverGameSystem(VarEzaFile* file, float unused = 0.0f);
// The built-in values of the keys that have one.
void resetMoverRules();
