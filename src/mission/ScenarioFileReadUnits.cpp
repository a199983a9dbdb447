// The scenario file's pilots ("Warriors", "Warrior%d") and parts ("Parts", "Part%d"). Every
// number the start indexes a table with is checked here: a part's pilot, team and commander.

#include "core/Failure.h"
#include "core/VarEzaFile.h"
#include "mission/ScenarioFileRead.h"

namespace scenario_file {

namespace {

// Profile and Brain are required, so the first one missing ends the read with false and leaves the
// record partly filled. The caller then gives up on the whole list.
bool readWarrior(Reader& in, int32_t number, ScenarioWarrior& warrior) {
  if (!in.numberedBlock(numbered("Warrior%d", number), " Could not find Warrior Number Block ",
                        number) ||
      !in.text("Profile", warrior.profile, 99,
               " Could not find Warrior Profile in Warrior Number Block ") ||
      !in.text("Brain", warrior.brain, 127,
               " Could not find Warrior Brain in Warrior Number Block "))
    return false;
  // The result is not looked at: a file without this entry still loads, with 0 given as the
  // fallback.
  in.optionalBoolean("NotMineYet", warrior.notMineYet, 0);
  return true;
}

// "TeamId" gives the side; an allied part needs the allied team.
bool readTeam(Reader& in, const ScenarioFile& out, ScenarioPartBlock& part) {
  // The id lands in the part before it is judged, so a refused part still holds the bad value.
  if (!in.signedChar("TeamId", part.teamId, " Could not find TeamId in PartNumber Block "))
    return false;
  // Teams 0 and 2 share side 1 and team 1 alone is side -1, so a part with TeamId 2 fights on the
  // side of team 0.
  switch (part.teamId) {
  case 0:
  case 2:
    part.side = 1;
    break;
  case 1:
    part.side = -1;
    break;
  default:
    Fatal(0, " Bad TeamId for Part ");
    return false;
  }
  // Relies on `out.alliedTeam` being set before the parts are read; the commander range below
  // depends on it too.
  if (part.teamId == 2 && out.alliedTeam == 0)
    return in.refuseNumber(part.teamId, " Allied TeamId without AlliedTeam for Part ");
  return true;
}

// "CommanderId" is written as a char, by older writers as a long; -1 is a part no commander
// leads.
bool readCommander(Reader& in, const ScenarioFile& out, ScenarioPartBlock& part) {
  // The char read needs a variable of its own width. Widening it afterwards keeps the sign, so a
  // stored -1 stays -1.
  int8_t small = 0;
  // Only when the char read fails is the long tried, and only the long's failure is reported.
  if (in.file.readIdChar("CommanderId", small) == 0)
    part.commanderId = small;
  else if (!in.signedLong("CommanderId", part.commanderId,
                          " Could not find CommanderId in PartNumber Block "))
    return false;
  // The upper bound moves with the game mode and the allied team. If it came to 3, ids -1 to 2
  // would pass and 3 would be refused.
  const int32_t commanders = scenarioCommanders(in.multiplayer, out.alliedTeam);
  if (part.commanderId < -1 || part.commanderId >= commanders)
    return in.refuseNumber(part.commanderId, " Bad CommanderId for Part ");
  return true;
}

// Needs the warriors already in `out`, because the pilot number is checked against their count.
bool readPart(Reader& in, int32_t number, const ScenarioFile& out, ScenarioPartBlock& part) {
  if (!in.block(numbered("Part%d", number), " Could not find PartNumber Block ") ||
      !in.unsignedLong("ObjectNumber", part.objectNumber,
                       " Could not find ObjectNumber in PartNumber Block ") ||
      !in.unsignedLong("ControlType", part.controlType,
                       " Could not find ControlType in PartNumber Block ") ||
      !in.unsignedLong("ControlDataType", part.controlDataType,
                       " Could not find ControlDataType in PartNumber Block ") ||
      !in.text("ObjectProfile", part.profileName, 9,
               " Could not find ObjectProfile in PartNumber Block ") ||
      !in.unsignedLong("Pilot", part.pilotIndex, " Could not find Pilot in PartNumber Block "))
    return false;
  // Pilot numbers count from 1 and 0 passes as a part without a pilot: with 12 warriors, 0 to 12
  // are accepted and 13 is refused. Being unsigned, the value needs no lower check.
  if (part.pilotIndex > out.warriors.size())
    return in.refuseNumber(static_cast<int32_t>(part.pilotIndex),
                           " Illegal Pilot in PartNumber Block ");
  if (!in.real("PositionX", part.position.x, " Could not find PositionX in PartNumber Block ") ||
      !in.real("PositionY", part.position.y, " Could not find PositionY in PartNumber Block ") ||
      !in.real("PositionZ", part.position.z, " Could not find PositionZ in PartNumber Block ") ||
      !in.real("Rotation", part.rotation, " Could not find Rotation in PartNumber Block ") ||
      !readTeam(in, out, part) || !readCommander(in, out, part) ||
      !in.unsignedLong("Gesture", part.gesture, " Could not find Gesture in PartNumber Block "))
    return false;
  // Optional, with -1 as the fallback, so its absence does not refuse the part.
  in.optionalLong("PaintScheme", part.paintScheme, -1);
  if (!in.real("Velocity", part.velocity, " Could not find Velocity in PartNumber Block ") ||
      !in.signedLong("Active", part.active, " Could not find Active Flag in PartNumber Block ") ||
      !in.signedLong("Exists", part.exists, " Could not find Exists Flag in PartNumber Block ") ||
      !in.signedChar("MyIcon", part.iconIndex, " Could not find MyIcon in PartNumber Block "))
    return false;
  in.optionalBoolean("Captureable", part.captureable, 0);
  return true;
}

} // namespace

// Has to run before `readParts`, which checks each part's pilot against the list filled here.
bool readWarriors(Reader& in, ScenarioFile& out) {
  uint32_t count = 0;
  if (!in.block("Warriors", " Could not find Warriors Block "))
    return false;
  // A value above 4 falls back to the same 2 used as the default rather than being clamped: 5
  // becomes 2, not 4.
  in.optionalUnsignedChar("CaptureChance", out.captureChance, 2);
  if (out.captureChance > 4)
    out.captureChance = 2;
  if (!in.unsignedLong("NumWarriors", count, " Could not find NumWarriors in Warriors Block "))
    return false;
  // Checked before the resize, so an absurd count never turns into a huge allocation.
  if (count > static_cast<uint32_t>(maxScenarioWarriors))
    return in.refuseNumber(static_cast<int32_t>(count), " Too Many Warriors ");
  out.warriors.resize(count);
  // Blocks are numbered from 1 but stored from 0: "Warrior1" fills `warriors[0]`.
  for (uint32_t w = 0; w < count; ++w)
    if (!readWarrior(in, static_cast<int32_t>(w) + 1, out.warriors[w]))
      return false;
  return true;
}

// A count of 0 is accepted and leaves the list empty.
bool readParts(Reader& in, ScenarioFile& out) {
  uint32_t count = 0;
  if (!in.block("Parts", " Could not find Parts Block ") ||
      !in.unsignedLong("NumParts", count, " Could not find NumParts in Parts Block "))
    return false;
  if (count > static_cast<uint32_t>(maxScenarioParts))
    return in.refuseNumber(static_cast<int32_t>(count), " Too Many Parts ");
  // Sized once up front, so the reference handed to `readPart` stays good while it also reads
  // `out`.
  out.parts.resize(count);
  for (uint32_t p = 0; p < count; ++p)
    if (!readPart(in, static_cast<int32_t>(p) + 1, out, out.parts[p]))
      return false;
  return true;
}

} // namespace scenario_file
