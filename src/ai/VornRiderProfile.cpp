// The pilot profile reader: who the pilot is, its voice, traits, skills and wounds.

#include "ai/PilotTables.h"
#include "ai/Radio.h"
#include "ai/VornRider.h"
#include "core/Heaps.h"
#include "core/Random.h"
#include "core/VarEzaFile.h"

namespace {

// Fills a pilot from its profile, block by block. Required keys end the reading with the file's
// own code, while optional ones fall back to a default. Keys are looked up in the block sought
// last, so each seekBlock must stay ahead of its reads. An early end leaves the fields read so far
// in place, so a pilot whose init failed is only partly filled.
constexpr int32_t profileTextSize = 512;

// Returns from the function it stands in, so it fits only functions that answer an int32_t code.
// The do-while makes it a single statement, which keeps it usable after an if.
#define STOP_ON(call)                                                                              \
  do {                                                                                             \
    const int32_t result_ = (call);                                                                \
    if (result_ != 0)                                                                              \
      return result_;                                                                              \
  } while (0)

// A string key copied to the system heap: 0, or the file's code (text left as it was).
int32_t readText(VarEzaFile* file, const char* key, char*& text) {
  char buffer[profileTextSize] = {};
  const int32_t result = file->readIdString(key, buffer, profileTextSize);
  if (result != 0)
    return result;
  // The old text is freed only once the new one has been read, so a failed read keeps it. The
  // pointer must be null or come from the system heap.
  systemFree(text);
  text = systemCopyText(buffer);
  return 0;
}

// The optional skill blocks: each skill's own key, or the skill itself when the key or the
// whole block is missing.
void readSkillCopy(VarEzaFile* file, const char* block, const int8_t* skills, int8_t* out) {
  const bool hasBlock = file->seekBlock(block) == 0;
  for (int32_t i = 0; i < 4; ++i)
    if (!hasBlock || file->readIdChar(SkillsTable[i], out[i]) != 0)
      out[i] = skills[i];
}

} // namespace

int32_t VornRider::init(VarEzaFile* profile) {
  STOP_ON(profile->seekBlock("General"));
  STOP_ON(readText(profile, "Name", name));
  if (profile->readIdLong("DescIndex", descIndex) != 0)
    descIndex = -1;
  if (profile->readIdLong("NameIndex", nameIndex) != 0)
    nameIndex = -1;
  if (profile->readIdBoolean("NotMineYet", notMineYet) != 0)
    notMineYet = 0;
  // A failed read leaves the old text in place, so it is freed before the default is copied in.
  if (readText(profile, "Picture", picture) != 0) {
    systemFree(picture);
    picture = systemCopyText("pilotx.gif");
  }
  STOP_ON(readText(profile, "Callsign", callsign));
  if (profile->readIdUChar("OldPilot", oldPilot) != 0)
    oldPilot = 0;

  if (readText(profile, "pilotAudio", audioName) == 0) {
    if (readText(profile, "pilotVideo", videoName) != 0) {
      systemFree(videoName);
      videoName = systemCopyText("");
    }
    // A radio from an earlier init is deleted first, so reading a second profile does not leak it.
    // A profile without pilotAudio skips this block and keeps the radio as it is.
    delete radio;
    radio = new Radio;
    // A voice that cannot be opened leaves a voiceless pilot, which is no error.
    if (radio != nullptr && radio->init(audioName, radioBufferSize, videoName) != 0) {
      delete radio;
      radio = nullptr;
    }
    if (radio != nullptr)
      radio->setOwner(this);
  }
  if (profile->readIdLong("PaintScheme", paintScheme) != 0)
    paintScheme = -1;

  STOP_ON(profile->seekBlock("PersonalityTraits"));
  STOP_ON(profile->readIdChar("Professionalism", professionalism));
  STOP_ON(profile->readIdChar("Decorum", decorum));
  STOP_ON(profile->readIdChar("Aggressiveness", aggressiveness));
  STOP_ON(profile->readIdChar("Courage", courage));
  currentCourage = courage;

  STOP_ON(profile->seekBlock("Skills"));
  for (int32_t i = 0; i < 4; ++i) {
    STOP_ON(profile->readIdChar(SkillsTable[i], skills[i]));
    skillValues[i] = skills[i];
  }
  readSkillCopy(profile, "OriginalSkills", skills, originalSkills);
  readSkillCopy(profile, "LatestSkills", skills, latestSkills);
  const bool hasPoints = profile->seekBlock("SkillPoints") == 0;
  for (int32_t i = 0; i < 4; ++i)
    if (!hasPoints || profile->readIdFloat(SkillsTable[i], skillPoints[i]) != 0)
      skillPoints[i] = 0.0f;
  calcRank();

  STOP_ON(profile->seekBlock("Status"));
  // readIdChar needs an int8_t to write to, so the value passes through this local before it goes
  // to wounds.
  int8_t profileWounds = 0;
  STOP_ON(profile->readIdChar("Wounds", profileWounds));
  wounds = profileWounds;
  for (int32_t i = 0; i < 4; ++i) {
    skillTries[i][0] = skillTries[i][1] = 0;
    skillSuccesses[i][0] = skillSuccesses[i][1] = 0;
  }
  for (int32_t k = 0; k < 5; ++k)
    kills[k][0] = kills[k][1] = 0;

  const int32_t roll = RandomNumber(100);
  // A higher piloting skill makes ejecting more likely, but a roll of 95 or more always fails.
  // With skill 40, rolls up to 70 succeed; with skill 80 the sum is 110 and only the limit of 95
  // counts.
  willEject = roll <= skills[pilotingSkill] + 30 && roll < 95 ? 1 : 0;
  return 0;
}
