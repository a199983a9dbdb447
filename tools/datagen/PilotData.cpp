// Pilot profiles (data/missions/warriors/, the pilot folder of system.cfg): eight varied
// pilots for the skirmishes (half of them voiced: VoiceData.cpp writes their voice packs and
// faces), 48 more for the benchmark's battle, the vehicle crew of multiplayer launches, and fuzz
// seeds for the profile reader (whole profiles and ones with a required key missing).

#include <array>
#include <string>

#include "DataFolder.h"
#include "Generators.h"
#include "OvtText.h"

namespace {

struct PilotSample {
  const char* name;
  const char* callsign;
  std::array<int32_t, 4> traits; // professionalism, decorum, aggressiveness, courage
  std::array<int32_t, 4> skills; // piloting, jumping, sensors, gunnery
  int32_t wounds;
  bool voice;
  const char* voiceOf = nullptr; // whose voice pack and face the pilot uses (null: its own)
};

// Green to elite, cautious to reckless, two of them already hurt; half have a voice.
const PilotSample samples[8] = {
    {"Ada Grane", "Kite", {61, 42, 70, 55}, {88, 84, 80, 92}, 0, true},
    {"Bram Holt", "Anvil", {50, 50, 85, 70}, {72, 60, 65, 78}, 0, false},
    {"Cora Vell", "Wisp", {75, 60, 35, 45}, {65, 70, 82, 58}, 1, true},
    {"Dov Marek", "Tusk", {40, 30, 95, 90}, {55, 45, 40, 66}, 0, false},
    {"Esme Quill", "Lark", {80, 75, 50, 60}, {78, 76, 74, 80}, 0, true},
    {"Fen Archer", "Rook", {35, 45, 60, 30}, {48, 52, 50, 45}, 3, false},
    {"Gia Sorn", "Flint", {65, 55, 75, 85}, {90, 88, 86, 95}, 0, true},
    {"Hal Brevik", "Moss", {55, 65, 45, 50}, {60, 62, 58, 61}, 0, false},
};

const char* const skillNames[4] = {"Piloting", "Jumping", "Sensors", "Gunnery"};

// The whole profile text; `skip` names one required key (or block) to leave out.
std::vector<uint8_t> profileText(const PilotSample& p, const std::string& skip = "") {
  OvtText ovt;
  auto keep = [&](const std::string& key) { return key != skip; };
  if (keep("General"))
    ovt.block("General");
  if (keep("Name"))
    ovt.string("Name", p.name);
  if (keep("Callsign"))
    ovt.string("Callsign", p.callsign);
  ovt.string("Picture", std::string("pilot_") + p.callsign + ".gif");
  // Base names: the radio adds ".pak" to the voice and the movie letter and ".smk" to the face.
  if (p.voice) {
    const std::string speaker = p.voiceOf != nullptr ? p.voiceOf : p.callsign;
    ovt.string("pilotAudio", "voice_" + speaker);
    ovt.string("pilotVideo", "face_" + speaker);
  }
  ovt.whole("DescIndex", -1);
  ovt.flag("NotMineYet", false);
  if (keep("PersonalityTraits"))
    ovt.block("PersonalityTraits");
  const char* const traitNames[4] = {"Professionalism", "Decorum", "Aggressiveness", "Courage"};
  for (int32_t i = 0; i < 4; ++i)
    if (keep(traitNames[i]))
      ovt.small(traitNames[i], p.traits[static_cast<size_t>(i)]);
  if (keep("Skills"))
    ovt.block("Skills");
  for (int32_t i = 0; i < 4; ++i)
    if (keep(skillNames[i]))
      ovt.small(skillNames[i], p.skills[static_cast<size_t>(i)]);
  ovt.block("OriginalSkills");
  for (int32_t i = 0; i < 4; ++i)
    ovt.small(skillNames[i], p.skills[static_cast<size_t>(i)] - 5);
  ovt.block("SkillPoints");
  ovt.real("Gunnery", 0.0);
  if (keep("Status"))
    ovt.block("Status");
  if (keep("Wounds"))
    ovt.small("Wounds", p.wounds);
  return ovt.finish();
}

} // namespace

void writePilotProfiles(const std::string& folder) {
  const std::string warriors = folder + "/data/missions/warriors/";
  makeFolder(warriors);
  for (int32_t i = 0; i < 8; ++i)
    writeWholeFile(warriors + "pilot" + std::to_string(i + 1) + ".ovt", profileText(samples[i]));
  // The benchmark's pilots: the eight varied by a seeded roll.
  DataRandom random(0x9170u);
  for (int32_t i = 0; i < 48; ++i) {
    PilotSample p = samples[i % 8];
    const std::string name = "Bench Pilot " + std::to_string(i + 1);
    const std::string callsign = "B" + std::to_string(i + 1);
    p.name = name.c_str();
    p.callsign = callsign.c_str();
    p.voiceOf = samples[i % 8].callsign; // the voiced ones borrow their model's voice
    for (int32_t& skill : p.skills)
      skill = 45 + static_cast<int32_t>(random.below(51));
    p.wounds = 0;
    writeWholeFile(warriors + "benchpilot" + std::to_string(i + 1) + ".ovt", profileText(p));
  }
  // The crew a multiplayer launch gives every vehicle, by that upper-case name.
  const PilotSample crew{"Vehicle Crew", "Crew", {50, 50, 50, 50}, {60, 40, 60, 60}, 0, false};
  writeWholeFile(warriors + "PCREWB.ovt", profileText(crew));
}

void writePilotFuzzSeeds(const std::string& seeds) {
  const std::string folder = seeds + "/PilotProfile/";
  makeFolder(folder);
  writeWholeFile(folder + "voiced.ovt", profileText(samples[0]));
  writeWholeFile(folder + "voiceless.ovt", profileText(samples[1]));
  for (const char* key :
       {"General", "Name", "PersonalityTraits", "Courage", "Skills", "Gunnery", "Status", "Wounds"})
    writeWholeFile(folder + "no-" + std::string(key) + ".ovt", profileText(samples[2], key));
}
