/*
 * Loads the shared mission rules in two separate calls, each with its own Reader over the given
 * file. readGameSystemGeneral collects the whole "General" block in a local struct and copies it
 * to the caller's rules and the globals only after the last key is accepted, so a refusal halfway
 * changes neither. readGameSystemHazards takes mines, smoke and fire in that order and stops at
 * the first refusal. For each hazard it opens the block, probes the required keys, then hands the
 * same file to that hazard's own loader.
 */
#include "mission/GameSystemFile.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "core/VarEzaFile.h"
#include "mission/ScenarioFileRead.h"
#include "units/BattleVorn.h"
#include "world/Fire.h"
#include "world/Mines.h"
#include "world/SmokeManager.h"
#include "world/WorldState.h"

int32_t visualRangeTable[visualRangeTableSize] = {};
uint8_t forceAlways = 0;
uint8_t drawRevealedTacMap = 0;
int32_t tonnageDivisor = 0;
// Holds "BonusPointsPerTon" exactly as read; no division is done on it here.
int32_t resourcesPerTonDivided = 0;

namespace {

// Sight reaches the visual range across a map diagonal.
constexpr float visualRadiusPerRange = 1.4142f;

// Everything "General" sets, gathered before any global changes.
struct General {
  GameSystemRules rules;
  float weaponRange[3] = {};
  // The same 75 is the fallback passed in readGeneral, so change both together.
  float defaultAttackRange = 75.0f;
  int32_t table[visualRangeTableSize] = {};
  uint8_t alwaysDraw = 0, revealTacMap = 0, footPrints = 1;
  int32_t tonnageDivisor = 0, pointsPerTon = 0;
};

// Opens the block and reads its ranges in one short-circuit chain: the first key refused ends it,
// and the keys after it are not looked at.
bool readRanges(scenario_file::Reader& in, General& general) {
  if (!in.block("General", " Could not find General Block in GameSys ") ||
      !in.real("MaxVisualRange", general.rules.maxVisualRange,
               " Could not find MaxVisualRange in GameSys ") ||
      !in.real("FireVisualRange", general.rules.fireVisualRange,
               " Could not find FireVisualRange in GameSys ") ||
      !in.real("MaxWeaponRange", general.rules.maxWeaponRange,
               " Could not find MaxWeaponRange in GameSys "))
    return false;
  // The array is read from the file directly, so its status has to be turned into a refusal by
  // hand; 0 means all three values arrived.
  if (const int32_t result = in.file.readIdFloatArray("WeaponRange", general.weaponRange, 3);
      result != 0)
    return in.refuse(static_cast<uint32_t>(result), " Could not find WeaponRange in GameSys ");
  // One infinite or NaN entry refuses the whole block. The status given is 0 because the read
  // itself succeeded.
  return std::all_of(std::begin(general.weaponRange), std::end(general.weaponRange),
                     [](float range) { return std::isfinite(range); }) ||
         in.refuse(0, " Not a finite number: ", "WeaponRange [General]");
}

// readRanges has to come first, because it opens the block in which the keys below are looked up.
bool readGeneral(scenario_file::Reader& in, General& general) {
  if (!readRanges(in, general) ||
      !in.optionalReal("DefaultAttackRange", general.defaultAttackRange, 75.0f) ||
      !in.real("BaseSensorRange", general.rules.baseSensorRange,
               " Could not find BaseSensorRange in GameSys "))
    return false;
  if (const int32_t result =
          in.file.readIdLongArray("VisualRangeTable", general.table, visualRangeTableSize);
      result != 0)
    return in.refuse(static_cast<uint32_t>(result), " Could not find Visual Range Table ");
  if (!in.unsignedChar("AlwaysRevealed", general.rules.alwaysRevealed,
                       " Could not find AlwaysRevealed in GameSys "))
    return false;
  // The results of these four are not tested: an absent key takes the last argument and loading
  // goes on. Footprints are the one switch that is on by default.
  in.optionalUnsignedChar("GodMode", general.rules.godMode, 0);
  in.optionalUnsignedChar("AlwaysDraw", general.alwaysDraw, 0);
  in.optionalUnsignedChar("RevealTacMap", general.revealTacMap, 0);
  in.optionalUnsignedChar("FootPrints", general.footPrints, 1);
  if (!in.signedLong("BonusTonnageDivisor", general.tonnageDivisor,
                     " No Tonnage divisor in GameSys "))
    return false;
  // A divisor of 0 is kept: the bonus objective then pays nothing.
  return in.signedLong("BonusPointsPerTon", general.pointsPerTon,
                       " No Bonus points per Ton in GameSys ");
}

// Each key the loaders read, checked first so that a missing one is named by its own text.
struct RequiredKey {
  // Any letter other than 'f' is read as a long.
  char type; // 'f' real, 'l' long
  const char* name;
  const char* missing;
};

// The values read are thrown away; only whether each key can be read matters, since the hazard's
// loader is given the file afterwards. Without this pass a missing key would show up only as the
// loader's status under the general "Bad ... Block" text.
bool checkKeys(scenario_file::Reader& in, const RequiredKey* keys, size_t count) {
  for (size_t k = 0; k < count; ++k) {
    float real = 0.0f;
    int32_t whole = 0;
    const bool present = keys[k].type == 'f' ? in.real(keys[k].name, real, keys[k].missing)
                                             : in.signedLong(keys[k].name, whole, keys[k].missing);
    if (!present)
      return false;
  }
  return true;
}

bool readMine(scenario_file::Reader& in) {
  static const RequiredKey keys[] = {
      {'f', "BaseDamage", " Could not find Damage variable in Mine Block in GameSys "},
      {'f', "SplashDamage", " Could not find Splash Damage variable in Mine Block in GameSys "},
      {'f', "SplashRange", " Could not find Splash Range variable in Mine Block in GameSys "},
      {'l', "Explosion", " Could not find Explosion variable in Mine Block in GameSys "},
      {'f', "MineWaitTime", " Could not find mine Wait time in Mine Block "},
  };
  if (!in.block("Mine", " Could not find Mine Block in GameSys ") ||
      !checkKeys(in, keys, std::size(keys)))
    return false;
  // The keys are known to be readable by now, so a status other than 0 is reported against the
  // block as a whole.
  const int32_t result = loadMineGameSystem(&in.file);
  return result == 0 || in.refuse(static_cast<uint32_t>(result), " Bad Mine Block in GameSys ");
}

bool readSmoke(scenario_file::Reader& in) {
  static const RequiredKey keys[] = {
      {'l', "MaxSmokeSpheres", " Could not find total Smoke Count in GameSys "},
      {'l', "TotalSmokeShapeSize", " Could not find total Smoke Shape Size in GameSys "},
  };
  if (!in.block("Smoke", " Could not find Smoke Block in GameSys ") ||
      !checkKeys(in, keys, std::size(keys)))
    return false;
  // The loader refuses negative sizes.
  const int32_t result = loadSmokeGameSystem(&in.file);
  return result == 0 || in.refuse(static_cast<uint32_t>(result), " Bad Smoke Block in GameSys ");
}

bool readFire(scenario_file::Reader& in) {
  static const RequiredKey keys[] = {
      {'l', "MaxFiresBurning", " COuld not find max fires burning in gameSys "},
      {'f', "MaxFireBurnTime", " COuld not find max fire burn time in gameSys "},
  };
  if (!in.block("Fire", " Could not find Fire Block in GameSys ") ||
      !checkKeys(in, keys, std::size(keys)))
    return false;
  // The loader refuses a fire table larger than the fires can index.
  const int32_t result = loadFireGameSystem(&in.file);
  return result == 0 || in.refuse(static_cast<uint32_t>(result), " Bad Fire Block in GameSys ");
}

} // namespace

bool readGameSystemGeneral(VarEzaFile& file, GameSystemRules& rules) {
  scenario_file::Reader in(file, false);
  General general;
  if (!readGeneral(in, general))
    return false;
  // Nothing can be refused from here on, so the rules and the globals change together.
  rules = general.rules;
  MaxVisualRange = general.rules.maxVisualRange;
  // A range of 300, for example, gives a radius of 300 * 1.4142 = 424.26.
  MaxVisualRadius = general.rules.maxVisualRange * visualRadiusPerRange;
  FireVisualRange = general.rules.fireVisualRange;
  std::copy(std::begin(general.weaponRange), std::end(general.weaponRange), WeaponRange);
  DefaultAttackRange = general.defaultAttackRange;
  std::copy(std::begin(general.table), std::end(general.table), visualRangeTable);
  forceAlways = general.alwaysDraw;
  drawRevealedTacMap = general.revealTacMap;
  footPrints = general.footPrints;
  tonnageDivisor = general.tonnageDivisor;
  resourcesPerTonDivided = general.pointsPerTon;
  return true;
}

bool readGameSystemHazards(VarEzaFile& file) {
  scenario_file::Reader in(file, false);
  // The blocks are not gathered first as "General" is: if smoke is refused, the mine loader has
  // already run and the fire block is not read.
  return readMine(in) && readSmoke(in) && readFire(in);
}
