// The scenario file's objectives ("Objectives", "Objective%d") and the commanders' strike
// counts and groups ("Commander:%d", "Commander%dGroup:%d").

#include <cstdint>
#include <vector>

#include "core/VarEzaFile.h"
#include "mission/ScenarioFileRead.h"

namespace scenario_file {

namespace {

// Objective blocks count from 0, so three objectives are Objective0 to Objective2. Points and
// Radius may be absent and become 0, but a Radius that is infinite or NaN refuses the file.
bool readObjective(Reader& in, int32_t number, ScenarioObjectiveBlock& objective) {
  if (!in.numberedBlock(numbered("Objective%d", number), " Could not find ObjectiveNumber Block ",
                        number) ||
      !in.text("Name", objective.name, 79, " Could not find Name in Objective Block ") ||
      !in.unsignedLong("Type", objective.type, " Could not find Type in Objective Block ") ||
      !in.real("TimeLeft", objective.timeLeft, " Could not find TimeLeft in Objective Block ") ||
      !in.unsignedLong("Status", objective.status, " Could not find Status in Objective Block"))
    return false;
  in.optionalLong("Points", objective.points, 0);
  return in.optionalReal("Radius", objective.radius, 0.0f);
}

// A multiplayer scenario splits its objectives between the two sides, in that order.
bool readObjectiveSplit(Reader& in, ScenarioFile& out, uint32_t count) {
  if (!in.unsignedLong("NumAurelPactObjectives", out.numAurelPactObjectives,
                       " Could not find NumAurelPactObjectives in Objective Block ") ||
      !in.unsignedLong("NumKeshObjectives", out.numKeshObjectives,
                       " Could not find NumKeshObjectives in Objective Block "))
    return false;
  // Summed wide: two huge counts must not wrap round to the right total.
  const uint64_t total = uint64_t{out.numAurelPactObjectives} + out.numKeshObjectives;
  // For example 4294967295 and 2 make 4294967297 here, which no 32-bit count matches, where a
  // 32-bit sum would be 1.
  if (total != count)
    return in.refuse(static_cast<uint32_t>(total), " Incorrect # of objectives ");
  return true;
}

// Answers nothing because nothing here is required: without the block, present stays false and the
// counts keep their zeros.
void readStrikes(Reader& in, int32_t commander, ScenarioCommanderStrikes& strikes) {
  if (!in.optionalBlock(numbered("Commander:%d", commander)))
    return;
  strikes.present = true;
  in.optionalLong("NumSmallStrikes", strikes.smallStrikes, 0);
  in.optionalLong("NumLargeStrikes", strikes.largeStrikes, 0);
  in.optionalLong("NumSensorStrikes", strikes.sensorStrikes, 0);
  in.optionalLong("NumCameraDrones", strikes.cameraDrones, 0);
}

// A part gets one part id from its group slot, so it may stand in one slot of one group only.
bool readGroup(Reader& in, ScenarioGroupBlock& group, std::vector<uint8_t>& grouped,
               const ScenarioFile& out) {
  // Group numbers count from 0, so the number equal to maxCommanderGroups is the first one
  // refused.
  if (group.group >= maxCommanderGroups)
    return in.refuseNumber(group.group, " Too Many Groups in Scenario File ");
  if (const int32_t result = in.file.readIdLongArray("Mates", group.mates, scenarioGroupSlots);
      result != 0)
    return in.refuse(static_cast<uint32_t>(result),
                     " could not find Mates in Group in Scenario File ");
  // A zero marks an empty slot. Other mates are part numbers from 1: with 5 parts, 5 passes and 6
  // is refused. The range test has to come before grouped is indexed.
  for (int32_t mate : group.mates) {
    if (mate == 0)
      continue;
    if (mate < 0 || static_cast<size_t>(mate) > out.parts.size())
      return in.refuseNumber(mate, " Illegal part number in Mates of Group in Scenario File ");
    // Catches a repeat within one Mates list as well as one across groups or commanders, since
    // they share the same marks.
    if (grouped[static_cast<size_t>(mate)] != 0)
      return in.refuseNumber(mate, " Part in two groups in Scenario File ");
    grouped[static_cast<size_t>(mate)] = 1;
  }
  return true;
}

} // namespace

bool readObjectives(Reader& in, ScenarioFile& out) {
  uint32_t count = 0;
  if (!in.block("Objectives", " Could not find Objective Block "))
    return false;
  // The keys of Objectives have to be read before the loop below, because readObjective moves the
  // file on to other blocks.
  in.optionalLong("TimeLeft", out.timeLimit, -1);
  if (!in.unsignedLong("NumObjectives", count, " Could not find numObjectives in Objective Block "))
    return false;
  // Bounded before the resize, so a huge count allocates nothing; 9 passes and 10 is refused.
  if (count > static_cast<uint32_t>(maxScenarioObjectives))
    return in.refuse(count, " Too Many Objectives ");
  if (in.multiplayer && !readObjectiveSplit(in, out, count))
    return false;
  out.objectives.resize(count);
  for (uint32_t i = 0; i < count; ++i)
    if (!readObjective(in, static_cast<int32_t>(i), out.objectives[i]))
      return false;
  return true;
}

bool readGroups(Reader& in, ScenarioFile& out) {
  // One mark for each part number, with entry 0 unused because part numbers start at 1.
  std::vector<uint8_t> grouped(out.parts.size() + 1, 0);
  const int32_t commanders = scenarioCommanders(in.multiplayer, out.alliedTeam);
  for (int32_t c = 0; c < commanders; ++c) {
    readStrikes(in, c, out.commanderStrikes[c]);
    // The first missing number ends a commander's groups: with groups 0, 1 and 3 in the file, 3 is
    // not read.
    for (int32_t g = 0; in.optionalBlock(numbered("Commander%dGroup:%d", c, g)); ++g) {
      ScenarioGroupBlock group;
      group.commander = c;
      group.group = g;
      if (!readGroup(in, group, grouped, out))
        return false;
      out.groups.push_back(group);
    }
  }
  return true;
}

} // namespace scenario_file
