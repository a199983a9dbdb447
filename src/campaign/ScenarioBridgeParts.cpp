// The scenario's own pilots and parts in the bridge: the player placeholders go, the rest are
// numbered densely in their old order, and every pilot a kept part or bus needs stays.

#include <string>

#include "campaign/LogisticsError.h"
#include "campaign/ScenarioBridgeCopy.h"
#include "campaign/ScenarioBridgeSteps.h"
#include "core/VarEzaFile.h"
#include "mission/ScenarioFile.h"

namespace bridge {

namespace {

using K = KeyType;

// Joins a prefix and a plain decimal number into a block or key name: "Part" and 12 give "Part12".
std::string numbered(const char* prefix, int32_t n) { return prefix + std::to_string(n); }

// The player's placeholders, and the units the mission lends the player (they are written
// with the player's forces, at their own places, so they must not stand there twice).
bool playerPart(VarEzaFile& in) {
  // A missing key is no error: the part then goes on to the lent test below.
  int32_t player = 0;
  if (in.readIdBoolean("PlayerPart", player) == 0 && player != 0)
    return true;
  // Like the read above, this test looks at the block the reader stands on, so the caller seeks
  // the part's block first.
  return isLentPart(in);
}

// Bus passengers ride without a part of their own: their pilots are kept for the bus.
int32_t markPassengers(Copier& c, std::vector<int32_t>& used) {
  int32_t buses = 0;
  // No seek follows, so reading "Buses" counts on this call leaving the reader on the bus block.
  if (!c.present("BusBlock"))
    return 0;
  if (const int32_t result = c.readLong("Buses", buses, " Could not read buses in bus block");
      result != 0)
    return result;
  // Buses and passengers are numbered from 0, while parts and warriors are numbered from 1.
  for (int32_t b = 0; b < buses; ++b) {
    if (const int32_t result = c.seek(numbered("Bus", b), " Could not find bus block ");
        result != 0)
      return result;
    // The first missing key ends a bus's list. With Passenger0 and Passenger2 but no Passenger1,
    // only the first is marked.
    for (int32_t p = 0; p < maxBusPassengers; ++p) {
      int32_t pilot = 0;
      if (c.in.readIdLong(numbered("Passenger", p).c_str(), pilot) != 0)
        break;
      // The table has one slot more than there are warriors, so the valid numbers are 1 to its
      // size less 1. A 0 is refused here, although a part may give 0 as its pilot.
      if (pilot < 1 || static_cast<size_t>(pilot) >= used.size())
        return logisticsFail(bridgeBadMission, " Illegal passenger in bus block");
      // This is a mark and not a count, so a pilot named by several buses or parts still gets a
      // single new number.
      used[static_cast<size_t>(pilot)] = 1;
    }
  }
  return 0;
}

} // namespace

// Looks the old number up in the table; the range is tested before the table is indexed. With
// parts holding -1, 1, -1, 2, old part 3 becomes 2, while old part 2 fails with the given text and
// "2". On failure the output is left as it was.
int32_t Renumbering::part(int32_t old, int32_t& renumbered, const char* text) const {
  if (old < 1 || static_cast<size_t>(old) >= parts.size() || parts[static_cast<size_t>(old)] < 1)
    return logisticsFail(bridgeBadMission, text, std::to_string(old).c_str());
  renumbered = parts[static_cast<size_t>(old)];
  return 0;
}

// Works as the part lookup does, but a dropped pilot holds 0 here; testing for less than 1 covers
// that and slot 0.
int32_t Renumbering::pilot(int32_t old, int32_t& renumbered, const char* text) const {
  if (old < 1 || static_cast<size_t>(old) >= pilots.size() || pilots[static_cast<size_t>(old)] < 1)
    return logisticsFail(bridgeBadMission, text, std::to_string(old).c_str());
  renumbered = pilots[static_cast<size_t>(old)];
  return 0;
}

// Numbers the kept parts while reading them and marks their pilots on the way; pilots get numbers
// only once all marks are set. The counters go on from the values they hold, so the maps must come
// in fresh. If part 2 of 4 is the player's, the parts table ends as -1, 1, -1, 2, 3.
int32_t buildRenumbering(Copier& c, Renumbering& maps) {
  uint32_t numWarriors = 0, numParts = 0;
  int32_t result = 0;
  // Each count is read from the block sought just before it, so the order of this chain matters.
  // It stops at the first failure and returns that code.
  if ((result = c.seek("Warriors", " Could not find Warriors Block ")) != 0 ||
      (result = c.readULong("NumWarriors", numWarriors,
                            " Could not find NumWarriors in Warriors Block ")) != 0 ||
      (result = c.seek("Parts", " Could not find Parts Block ")) != 0 ||
      (result = c.readULong("NumParts", numParts, " Could not find NumParts in Parts Block ")) != 0)
    return result;
  // The tables are sized by the mission's own counts; counts no scenario can hold are refused
  // before anything is made for them.
  if (numWarriors > static_cast<uint32_t>(maxScenarioWarriors) ||
      numParts > static_cast<uint32_t>(maxScenarioParts))
    return logisticsFail(bridgeBadMission, " Too Many Parts or Warriors in scenario file ");

  // One extra slot lets the file's numbers, which start at 1, index the table directly.
  std::vector<int32_t> used(numWarriors + 1, 0);
  maps.parts.assign(numParts + 1, -1);
  for (int32_t p = 1; p <= static_cast<int32_t>(numParts); ++p) {
    if ((result = c.seek(numbered("Part", p), " Could not find PartNumber Block ")) != 0)
      return result;
    // Player parts are skipped before their pilot is read, so a pilot named only by them is
    // dropped.
    if (playerPart(c.in))
      continue;
    uint32_t pilot = 0;
    if ((result = c.readULong("Pilot", pilot, " Could not find Pilot in PartNumber Block ")) != 0)
      return result;
    // Zero passes this test and marks slot 0, which the numbering loop below never visits.
    if (pilot > numWarriors)
      return logisticsFail(bridgeBadMission, " Illegal Pilot in PartNumber Block ",
                           std::to_string(pilot).c_str());
    used[pilot] = 1;
    maps.parts[static_cast<size_t>(p)] = ++maps.partsWritten;
  }
  // Has to come before the numbering below, or pilots who only ride a bus would be dropped.
  if ((result = markPassengers(c, used)) != 0)
    return result;
  maps.pilots.assign(numWarriors + 1, 0);
  // Going upwards keeps the old order and leaves no gaps: with warriors 1 and 3 of 3 marked, the
  // table becomes 0, 1, 0, 2.
  for (uint32_t w = 1; w <= numWarriors; ++w)
    if (used[w] != 0)
      maps.pilots[w] = ++maps.pilotsWritten;
  return 0;
}

int32_t copyScenarioWarriors(Copier& c, const Renumbering& maps) {
  for (size_t w = 1; w < maps.pilots.size(); ++w) {
    if (maps.pilots[w] < 1)
      continue;
    int32_t result = 0;
    // The source block is found by its old number and the bridge block opened under the new one.
    // New numbers rise with the old, so the blocks come out as Warrior1, Warrior2 and so on.
    if ((result = c.seek(numbered("Warrior", static_cast<int32_t>(w)),
                         " Could not find Warrior Number Block ")) != 0 ||
        (result = c.begin(numbered("Warrior", maps.pilots[w]))) != 0 ||
        (result = c.copy({"Profile", K::String, 99})) != 0 ||
        (result = c.copy({"Brain", K::String, 127})) != 0 ||
        (result = c.copy({"NotMineYet", K::Boolean, 0, false})) != 0)
      return result;
  }
  return 0;
}

int32_t copyScenarioParts(Copier& c, const Renumbering& maps) {
  // The keys are split into three tables because Pilot and CommanderId, which stand between them,
  // need changing and cannot simply be copied.
  static const KeyCopy leading[] = {{"ObjectNumber", K::ULong},
                                    {"ControlType", K::ULong},
                                    {"ControlDataType", K::ULong},
                                    {"ObjectProfile", K::String, 9}};
  static const KeyCopy trailing[] = {{"PositionX", K::Float},
                                     {"PositionY", K::Float},
                                     {"PositionZ", K::Float},
                                     {"Rotation", K::Float},
                                     {"TeamId", K::Char}};
  static const KeyCopy closing[] = {{"Gesture", K::ULong},  {"PaintScheme", K::Long, 0, false},
                                    {"Velocity", K::Float}, {"Active", K::Long},
                                    {"Exists", K::Long},    {"MyIcon", K::Char}};
  for (size_t p = 1; p < maps.parts.size(); ++p) {
    if (maps.parts[p] < 1)
      continue;
    int32_t result = 0;
    if ((result = c.seek(numbered("Part", static_cast<int32_t>(p)),
                         " Could not find PartNumber Block ")) != 0 ||
        (result = c.begin(numbered("Part", maps.parts[p]))) != 0)
      return result;
    for (const KeyCopy& key : leading)
      if ((result = c.copy(key)) != 0)
        return result;
    uint32_t pilot = 0;
    // Zero stays zero. Any other pilot of a kept part was range-checked and marked when the maps
    // were built, so the lookup is in range and gives at least 1. That holds only for maps built
    // from this same mission.
    if ((result = c.readULong("Pilot", pilot, " Could not find Pilot in PartNumber Block ")) != 0 ||
        (result = c.writeULong("Pilot",
                               pilot == 0 ? 0u : static_cast<uint32_t>(maps.pilots[pilot]))) != 0)
      return result;
    for (const KeyCopy& key : trailing)
      if ((result = c.copy(key)) != 0)
        return result;
    // Older files give the commander as a long.
    int8_t commander = 0;
    int32_t wide = 0;
    // The long is tried only when the char read fails; the error is raised when both fail.
    if (c.in.readIdChar("CommanderId", commander) != 0) {
      if (c.in.readIdLong("CommanderId", wide) != 0)
        return c.missingKey("CommanderId");
      // Clamps to -1 to 127 before narrowing, so 300 becomes 127 and -7 becomes -1. A bare cast
      // would turn 200 into -56.
      commander = static_cast<int8_t>(wide < -1 ? -1 : wide > 127 ? 127 : wide);
    }
    if ((result = c.writeChar("CommanderId", commander)) != 0)
      return result;
    for (const KeyCopy& key : closing)
      if ((result = c.copy(key)) != 0)
        return result;
    // Both spellings are read; the bridge writes the one the scenario reader reads.
    int32_t captureable = 0;
    // The second spelling is tried only if the first cannot be read. With neither, the key is not
    // written at all.
    if (c.in.readIdBoolean("Captureable", captureable) == 0 ||
        c.in.readIdBoolean("Capturable", captureable) == 0)
      if ((result = c.writeBoolean("Captureable", captureable != 0)) != 0)
        return result;
  }
  return 0;
}

} // namespace bridge
