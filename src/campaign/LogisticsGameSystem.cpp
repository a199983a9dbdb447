// The game-system values of the logistics phase (gamesys.ovt): read whole, then taken.

#include <cmath>
#include <cstdint>
#include <cstring>

#include "campaign/Logistics.h"
#include "campaign/LogisticsError.h"
#include "campaign/LogisticsFiles.h"
#include "core/VarEzaFile.h"
#include "world/MoverRules.h"

// Each value is first read into a local, and the globals and the caller's array are written only
// after the last read has succeeded.
int32_t readGameSystemValues(VarEzaFile& file, float (&skillWeightings)[4]) {
  float skillMax = 0.0f, skillMin = 0.0f;
  // These defaults stand when the file has no SkillWeightings key, and their sum of 4 passes the
  // check below.
  float weightings[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  float rankScale[4] = {60.0f, 75.0f, 85.0f, 999.0f};
  int32_t colors[6] = {};

  if (file.seekBlock("Warrior") != 0)
    return logisticsFail(logisticsBadFile, " Couldn't find Warrior block ");
  if (file.readIdFloat("SkillMax", skillMax) != 0)
    return logisticsFail(logisticsBadFile,
                         " Couldn't find SkillMax variable in Warrior block of gamesys.ovt ");
  if (file.readIdFloat("SkillMin", skillMin) != 0)
    return logisticsFail(logisticsBadFile,
                         " Couldn't find SkillMin variable in Warrior block of gamesys.ovt ");
  // The weightings are optional; when given, the pilots' skill average divides by their sum.
  const int32_t weighted = file.readIdFloatArray("SkillWeightings", weightings, 4);
  // A missing key is accepted here, while any other error, such as a key that is there but cannot
  // be read, refuses the file.
  if (weighted != 0 && weighted != ovtNoKey)
    return logisticsFail(
        logisticsBadFile,
        " Couldn't read SkillWeightings variable in Warrior block of gamesys.ovt ");
  const float sum = weightings[0] + weightings[1] + weightings[2] + weightings[3];
  // The sum serves as a divisor later, so zero is refused: weightings of 1, -1, 0, 0 fail although
  // each is a valid number. One infinite or NaN entry makes the whole sum non-finite, so testing
  // the sum covers all four.
  if (!std::isfinite(sum) || sum == 0.0f)
    return logisticsFail(logisticsBadFile, " SkillWeightings of gamesys.ovt sum to nothing ");
  if (file.readIdFloatArray("WarriorRankScale", rankScale, 4) != 0)
    return logisticsFail(
        logisticsBadFile,
        " Couldn't find WarriorRankScale variable in Warrior block of gamesys.ovt ");
  // This leaves the Warrior block, so the keys of that block must be read above this line.
  if (file.seekBlock("MultiPlayerColors") != 0)
    return logisticsFail(logisticsBadFile, " Could not find Multiplayer Colors block ");
  if (file.readIdLongArray("mPlayerColors", colors, 6) != 0)
    return logisticsFail(logisticsBadFile, " Could not find multiplayer colors data ");

  // Nothing from here on can fail. A new value that needs checking must be read and checked above,
  // or a refused file would leave the globals half changed.
  MaxPilotSkill = skillMax;
  MinPilotSkill = skillMin;
  std::memcpy(skillWeightings, weightings, sizeof weightings);
  std::memcpy(WarriorRankScale, rankScale, sizeof rankScale);
  std::memcpy(multiPlayerColors, colors, sizeof colors);
  return 0;
}
