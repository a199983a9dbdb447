// Reading pilot profiles into roster records, and taking over a pilot's results after a
// mission. Every refusal is a coded failure with nothing linked or changed.
#include <cstring>
#include <string>

#include "app/SystemConfig.h"
#include "campaign/LogWarrior.h"
#include "campaign/Logistics.h"
#include "campaign/LogisticsError.h"
#include "campaign/LogisticsScreenHooks.h"
#include "campaign/PurchaseOfferFiles.h"
#include "core/PacketFile.h"
#include "core/VarEzaFile.h"

namespace {

// Text buffers are declared one larger than this, so a text of 255 characters still has room for
// its terminator. The same limit bounds the copy made from the buffer.
constexpr int32_t textLimit = 255;
// The order is that of WarriorSkill, so skillKeys[i] names the value stored at index i of every
// four-skill array. The same four keys are used in each of the skill blocks.
constexpr const char* skillKeys[4] = {"Piloting", "Jumping", "Sensors", "Gunnery"};

// Pilot ids come from the controller; without one (tools, tests) from a counter of this file,
// so ids stay unique within the process either way.
int32_t localNextPilotId = 1;

// Hands out the current value and leaves the next one behind: with the counter at 7 the pilot gets
// 7 and the counter becomes 8.
int32_t takePilotId() {
  if (globalLogPtr != nullptr)
    return globalLogPtr->nextPilotId++;
  return localNextPilotId++;
}

int32_t bad(const char* text) { return logisticsFail(logisticsBadFile, text); }

// Reads a required text of the block last sought. `out` is written only after the key was found,
// so a missing key leaves it as it was. Texts read before a later failure stay in the pilot;
// addWarrior's failure path releases them.
int32_t readText(VarEzaFile* file, const char* key, char*& out, const char* missing,
                 const char* noMemory) {
  char buffer[textLimit + 1] = {};
  if (file->readIdString(key, buffer, sizeof buffer) != 0)
    return bad(missing);
  out = logCopyText(buffer, textLimit);
  if (out == nullptr)
    return logisticsFail(logisticsNoMemory, noMemory);
  return 0;
}

// A missing flag counts as 0 and is no failure, and a nonzero value becomes exactly 1. The key is
// looked up in the current block, so callers read their flags before seeking another one.
int32_t readFlag(VarEzaFile* file, const char* key) {
  int32_t value = 0;
  if (file->readIdBoolean(key, value) != 0)
    return 0;
  return value != 0 ? 1 : 0;
}

// The blocks a result packet also carries: traits, skills, original and starting skills,
// skill points. Read into `pilot` (a scratch copy when replacing).
int32_t readSkillBlocks(VarEzaFile* file, LogWarrior& pilot) {
  // Each seek changes the block the following reads look in, so the reads of a block must stay
  // between its own seek and the next.
  if (file->seekBlock("PersonalityTraits") != 0)
    return bad(" Could not find PersonalityTraits Block ");
  if (file->readIdChar("Professionalism", pilot.professionalism) != 0)
    return bad(" Could not find professionalism in PersonalityTraits Block ");
  if (file->readIdChar("Decorum", pilot.decorum) != 0)
    return bad(" Could not find decorum in PersonalityTraits Block ");
  if (file->readIdChar("Aggressiveness", pilot.aggressiveness) != 0)
    return bad(" Could not find aggressiveness in PersonalityTraits Block ");
  if (file->readIdChar("Courage", pilot.courage) != 0)
    return bad(" Could not find courage in PersonalityTraits Block ");

  if (file->seekBlock("Skills") != 0)
    return bad(" Could not find Skills Block ");
  // Same index order as skillKeys, so the message names the key that failed.
  static const char* const skillMissing[4] = {
      " Could not find Piloting in Skills Block ", " Could not find Jumping in Skills Block ",
      " Could not find Sensors in Skills Block ", " Could not find Gunnery in Skills Block "};
  for (int32_t i = 0; i < 4; ++i) {
    if (file->readIdChar(skillKeys[i], pilot.skills[i]) != 0)
      return bad(skillMissing[i]);
  }

  // Optional blocks: each skill defaults to the current one, points to 0.
  std::memcpy(pilot.originalSkills, pilot.skills, sizeof pilot.skills);
  std::memcpy(pilot.startingSkills, pilot.skills, sizeof pilot.skills);
  // Cleared here so the result depends on the profile alone, whatever the record held before.
  for (float& points : pilot.skillPoints)
    points = 0.0f;
  // A failed read clears its value, so each key is read aside and kept only when found.
  if (file->seekBlock("OriginalSkills") == 0) {
    // Keys are optional one by one. With skills 3, 2, 4, 5 and a block that holds only Gunnery 4,
    // the original skills become 3, 2, 4, 4.
    for (int32_t i = 0; i < 4; ++i) {
      int8_t value = 0;
      if (file->readIdChar(skillKeys[i], value) == 0)
        pilot.originalSkills[i] = value;
    }
  }
  if (file->seekBlock("StartingSkills") == 0) {
    for (int32_t i = 0; i < 4; ++i) {
      int8_t value = 0;
      if (file->readIdChar(skillKeys[i], value) == 0)
        pilot.startingSkills[i] = value;
    }
  }
  if (file->seekBlock("SkillPoints") == 0) {
    for (int32_t i = 0; i < 4; ++i) {
      float value = 0.0f;
      if (file->readIdFloat(skillKeys[i], value) == 0)
        pilot.skillPoints[i] = value;
    }
  }
  return 0;
}

// "Status"/"Wounds": wounds kept within 0-6 so health and the wound table stay in range; a
// pilot with no health left is dead and counts as sold.
int32_t readWounds(VarEzaFile* file, LogWarrior& pilot) {
  // Must run after the flags were read: a dead pilot's sold flag is forced to 1 here, and reading
  // "Sold" later would overwrite it.
  if (file->seekBlock("Status") != 0)
    return bad(" Could not find Status Block ");
  int8_t wounds = 0;
  if (file->readIdChar("Wounds", wounds) != 0)
    return bad(" Could not find Wounds in Skills Block ");
  // Wounds of 4 leave health 2. Wounds of 9 are cut to 6, which leaves health 0 and makes the
  // pilot dead. Wounds of -1 become 0, which leaves the full 6.
  float value = wounds;
  if (value < 0.0f)
    value = 0.0f;
  if (value > warriorFullHealth)
    value = warriorFullHealth;
  pilot.wounds = value;
  pilot.health = warriorFullHealth - value;
  // Status is written only in this branch; a pilot with health left keeps the status the record
  // already had.
  if (pilot.health <= 0.0f) {
    pilot.status = warriorDeadStatus;
    pilot.sold = 1;
    pilot.health = 0.0f;
  }
  return 0;
}

// Fills the pilot's identity from "General". The texts, NameIndex and paintScheme are required,
// while DescIndex and the flags may be missing. It stops at the first failure with the pilot
// partly filled, which is why the caller must release it.
int32_t readGeneral(VarEzaFile* file, LogWarrior& pilot) {
  if (file->seekBlock("General") != 0)
    return bad(" Could not find General Block ");
  int32_t result = 0;
  if ((result = readText(file, "Name", pilot.name, " Could not find Name in General Block ",
                         "Not enough memory for LogWarrior name")) != 0)
    return result;
  if (file->readIdLong("NameIndex", pilot.nameIndex) != 0)
    return bad(" Could not find NameIndex in Pilot General Block ");
  if ((result = readText(file, "Callsign", pilot.callsign,
                         " Could not find Callsign in Pilot General Block ",
                         "Not enough memory for LogWarrior callsign")) != 0)
    return result;
  if ((result = readText(file, "Picture", pilot.pictureFile,
                         " Could not find Picture in Pilot General Block ",
                         "Not enough memory for LogWarrior photoFile")) != 0)
    return result;
  if ((result = readText(file, "pilotVideo", pilot.videoFile,
                         " Could not find Pilotvideo in Pilot General Block ",
                         "Not enough memory for LogWarrior videoFile")) != 0)
    return result;
  if ((result = readText(file, "pilotAudio", pilot.audioFile,
                         " Could not find Pilotaudio in Pilot General Block ",
                         "Not enough memory for LogWarrior audioFile")) != 0)
    return result;
  if ((result =
           readText(file, "Brain", pilot.brainFile, " Could not find Brain in Pilot General Block ",
                    "Not enough memory for LogWarrior brainFile")) != 0)
    return result;
  // Read aside because a failed read clears its variable; reading straight into the pilot would
  // lose the -1 that means no index was given.
  int32_t descIndex = -1;
  if (file->readIdLong("DescIndex", descIndex) == 0)
    pilot.descIndex = descIndex;
  // Called even when the index is still -1, and a nonzero result refuses the whole profile.
  if ((result = pilot.loadDescription(pilot.descIndex)) != 0)
    return result;
  if (file->readIdLong("paintScheme", pilot.paintScheme) != 0)
    return bad(" Could not find paintScheme in General Block ");
  pilot.assigned = readFlag(file, "Assigned");
  pilot.sold = readFlag(file, "Sold");
  pilot.notMineYet = readFlag(file, "NotMineYet");
  pilot.ejected = readFlag(file, "Ejected");
  return 0;
}

// The block as a whole is optional and leaves the affinities at 0 when absent, but once it is
// there all four keys are required.
int32_t readAffinities(VarEzaFile* file, LogWarrior& pilot) {
  if (file->seekBlock("Affinities") != 0)
    return 0;
  if (file->readIdChar("VornClass", pilot.vornClassAffinity) != 0)
    return bad(" Could not find VornClass in Affinities Block ");
  if (file->readIdChar("VornType", pilot.vornTypeAffinity) != 0)
    return bad(" Could not find VornType in Affinities Block ");
  if (file->readIdChar("WeaponClass", pilot.weaponClassAffinity) != 0)
    return bad(" Could not find WeaponClass in Affinities Block ");
  if (file->readIdUCharArray("WeaponTypes", pilot.weaponTypes, 2) != 0)
    return bad(" Could not find WeaponTypes in Affinities Block ");
  return 0;
}

// The base name of a file path: no folder, no extension, at most 15 characters.
void keepBaseName(const char* fileName, char (&out)[warriorProfileNameSize]) {
  // The folder goes before the extension, so a dot in a folder name cannot be taken for the
  // extension: "a.b/ace" gives "ace", where the other order would give "a".
  std::string base = fileName;
  const size_t slash = base.find_last_of("/\\");
  if (slash != std::string::npos)
    base.erase(0, slash + 1);
  const size_t dot = base.find_last_of('.');
  if (dot != std::string::npos)
    base.erase(dot);
  // strncpy writes no terminator when the source fills the space, so the last byte is set
  // separately. A base name of 20 characters keeps its first 15.
  std::strncpy(out, base.c_str(), sizeof out - 1);
  out[sizeof out - 1] = '\0';
}

int32_t openPacketProfile(PacketFile* file, int32_t packet, VarEzaFile& profile) {
  // The packet must be sought before its size is asked for, since getPacketSize takes no index and
  // speaks of the current one.
  if (file == nullptr || file->seekPacket(packet) != 0)
    return logisticsFail(logisticsNoFile, " Unable to find warrior file ");
  if (file->getPacketSize() <= 0 || profile.open(file, file->getPacketSize()) != 0)
    return logisticsFail(logisticsBadFile, " Unable to open warrior file ");
  return 0;
}

} // namespace

// The other profile overloads end here. The pilot is built completely outside the list and linked
// only when every block was accepted, so a failure has no list state to undo.
int32_t LogWarriorList::addWarrior(VarEzaFile* profile, int32_t sorted, const char* fileName,
                                   LogWarrior** out) {
  // Cleared before anything can fail, so the caller never sees a stale pointer after a refusal.
  if (out != nullptr)
    *out = nullptr;
  if (profile == nullptr)
    return logisticsFail(logisticsNoFile, " could not open scenario file ");
  auto* pilot = new LogWarrior;
  if (pilot == nullptr)
    return logisticsFail(logisticsNoMemory, "Not enough memory for LogWarrior");
  int32_t result = readGeneral(profile, *pilot);
  if (result == 0)
    result = readSkillBlocks(profile, *pilot);
  if (result == 0) {
    // The rank is computed from the skills, so it has to follow readSkillBlocks.
    pilot->calcRank();
    result = readAffinities(profile, *pilot);
  }
  if (result == 0)
    result = readWounds(profile, *pilot);
  if (result != 0) {
    pilot->release();
    delete pilot;
    return result;
  }
  pilot->unused0 = 0;
  pilot->unused1 = -1;
  pilot->unused2 = -1;
  pilot->unusedByte = 0;
  // A packet has no file name of its own, so its pilot keeps an empty profileFileName.
  if (fileName != nullptr)
    keepBaseName(fileName, pilot->profileFileName);
  // The id is taken only once the pilot is accepted, so a refused profile uses none.
  pilot->pilotId = takePilotId();
  addWarrior(pilot, sorted);
  // The hook is null when no screens are attached. It runs last, when the pilot has its id and its
  // place in the list.
  if (logisticsScreenHooks.makePilotRow != nullptr)
    logisticsScreenHooks.makePilotRow(pilot);
  if (out != nullptr)
    *out = pilot;
  return 0;
}

int32_t LogWarriorList::addWarrior(const char* profileName, int32_t sorted, LogWarrior** out) {
  if (out != nullptr)
    *out = nullptr;
  // The name goes straight into a path, so it is checked before the path is built.
  if (!isPlainBaseName(profileName))
    return logisticsFail(logisticsBadFile, " could not open scenario file ", profileName);
  const std::string path = warriorPath + profileName + ".ovt";
  VarEzaFile profile;
  if (profile.open(path.c_str()) != 0)
    return logisticsFail(logisticsNoFile, " could not open scenario file ", profileName);
  return addWarrior(&profile, sorted, path.c_str(), out);
}

int32_t LogWarriorList::addWarrior(PacketFile* file, int32_t packet, int32_t sorted,
                                   LogWarrior** out) {
  if (out != nullptr)
    *out = nullptr;
  VarEzaFile profile;
  const int32_t result = openPacketProfile(file, packet, profile);
  if (result != 0)
    return result;
  return addWarrior(&profile, sorted, nullptr, out);
}

// Finds the pilot by callsign and overwrites only what a mission can change. Name, texts,
// affinities, profile file name, list position and inventory row stay, so pointers to the record
// remain valid.
int32_t LogWarriorList::replaceWarrior(PacketFile* file, int32_t packet) {
  VarEzaFile profile;
  int32_t result = openPacketProfile(file, packet, profile);
  if (result != 0)
    return result;
  if (profile.seekBlock("General") != 0)
    return bad(" Bad Saved pilot file ");
  char callsign[textLimit + 1] = {};
  if (profile.readIdString("Callsign", callsign, sizeof callsign) != 0)
    return bad(" Could not find CallSign in General Block ");
  // The first exact match wins, case included. A pilot without a callsign is compared as an empty
  // text, because strcmp cannot take null.
  LogWarrior* pilot = head;
  while (pilot != nullptr &&
         std::strcmp(pilot->callsign != nullptr ? pilot->callsign : "", callsign) != 0)
    pilot = pilot->next;
  if (pilot == nullptr)
    return 5;

  // Everything is read into a scratch record so a damaged packet leaves the pilot as it was.
  LogWarrior scratch;
  // Rank and status start from the pilot's own values because the steps below may leave them
  // alone: the rank when no threshold applies, the status when the pilot is alive.
  scratch.rank = pilot->rank;
  scratch.status = pilot->status;
  // The flags are read while "General" is still the current block; readSkillBlocks moves on to
  // others.
  scratch.assigned = readFlag(&profile, "Assigned");
  scratch.sold = readFlag(&profile, "Sold");
  scratch.notMineYet = readFlag(&profile, "NotMineYet");
  scratch.ejected = readFlag(&profile, "Ejected");
  if ((result = readSkillBlocks(&profile, scratch)) != 0)
    return result;
  scratch.calcRank();
  if ((result = readWounds(&profile, scratch)) != 0)
    return result;

  // Nothing from here on can fail, so the pilot is never left half updated. It gets a fresh id,
  // and an id remembered from before no longer names it.
  pilot->pilotId = takePilotId();
  pilot->assigned = scratch.assigned;
  pilot->sold = scratch.sold;
  pilot->notMineYet = scratch.notMineYet;
  pilot->ejected = scratch.ejected;
  pilot->professionalism = scratch.professionalism;
  pilot->decorum = scratch.decorum;
  pilot->aggressiveness = scratch.aggressiveness;
  pilot->courage = scratch.courage;
  std::memcpy(pilot->skills, scratch.skills, sizeof pilot->skills);
  std::memcpy(pilot->originalSkills, scratch.originalSkills, sizeof pilot->originalSkills);
  std::memcpy(pilot->startingSkills, scratch.startingSkills, sizeof pilot->startingSkills);
  std::memcpy(pilot->skillPoints, scratch.skillPoints, sizeof pilot->skillPoints);
  pilot->rank = scratch.rank;
  // Not read from the packet: a pilot whose results are taken over is no longer deployed.
  pilot->deployed = 0;
  pilot->wounds = scratch.wounds;
  pilot->health = scratch.health;
  pilot->status = scratch.status;
  return 0;
}
