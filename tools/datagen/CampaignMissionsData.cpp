// The campaign's launch data: the operation and mission numbers of the campaign's missions
// ("OpInfo" of the master mission file, which names the automatic saves), the pilot profiles
// of the sample vehicles' crews (a vehicle's pilot in a bridge is its crew's profile), the
// walking machine and pilot the second mission lends, and the fuzz seeds of the bridge.

#include <cstdint>
#include <string>
#include <vector>

#include "DataFolder.h"
#include "Generators.h"
#include "OvtText.h"

namespace {

// Operation and mission of the campaign's scenarios sample1, sample2, sample3.
constexpr int32_t operations[3][2] = {{1, 1}, {1, 2}, {2, 1}};

struct Crew {
  const char* file;
  const char* name;
  const char* callsign;
  int32_t skill;
};

const Crew crews[] = {
    {"scout1", "Ada Wren", "Skipper", 55},
    {"tank1", "Bram Holt", "Anvil", 62},
    {"refit1", "Cora Lisk", "Spanner", 50},
    // The pilot the second mission lends with its walking machine.
    {"loanpilot", "Tam Oduya", "Latch", 60},
};

std::vector<uint8_t> crewText(const Crew& crew, int32_t index) {
  static const char* const skills[4] = {"Piloting", "Jumping", "Sensors", "Gunnery"};
  OvtText ovt;
  ovt.block("General");
  ovt.string("Name", crew.name);
  ovt.whole("NameIndex", 20 + index);
  ovt.string("Callsign", crew.callsign);
  ovt.string("Picture", "pilot_crew.gif");
  ovt.string("pilotVideo", "face_Kite");
  ovt.string("pilotAudio", "voice_Kite");
  ovt.string("Brain", "wingman");
  ovt.whole("DescIndex", -1);
  ovt.whole("paintScheme", 0);
  ovt.flag("Assigned", false);
  ovt.flag("NotMineYet", false);
  ovt.block("PersonalityTraits");
  ovt.small("Professionalism", 50);
  ovt.small("Decorum", 50);
  ovt.small("Aggressiveness", 40);
  ovt.small("Courage", 50);
  for (const char* block : {"Skills", "OriginalSkills", "LatestSkills"}) {
    ovt.block(block);
    for (const char* skill : skills)
      ovt.small(skill, crew.skill);
  }
  ovt.block("SkillPoints");
  for (const char* skill : skills)
    ovt.real(skill, 0.0);
  ovt.block("Status");
  ovt.small("Wounds", 0);
  return ovt.finish();
}

std::string textOf(const std::vector<uint8_t>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

// The master mission file is the direct-mode campaign file: its "OpInfo" goes before the end.
void addOperationInfo(const std::string& path) {
  std::string text = textOf(readWholeFile(path));
  std::string block = "[OpInfo]\r\n";
  for (int32_t s = 0; s < 3; ++s) {
    block +=
        "l Scenario" + std::to_string(s) + "Operation=" + std::to_string(operations[s][0]) + "\r\n";
    block +=
        "l Scenario" + std::to_string(s) + "Mission=" + std::to_string(operations[s][1]) + "\r\n";
  }
  const size_t end = text.rfind("OVTend");
  if (text.empty() || text.find("[OpInfo]") != std::string::npos)
    return;
  text.insert(end == std::string::npos ? text.size() : end, block);
  writeWholeFile(path, std::vector<uint8_t>(text.begin(), text.end()));
}

} // namespace

void writeCampaignMissions(const std::string& folder) {
  makeFolder(folder + "/data/missions/warriors");
  int32_t index = 0;
  for (const Crew& crew : crews)
    writeWholeFile(folder + "/data/missions/warriors/" + crew.file + ".ovt",
                   crewText(crew, index++));
  addOperationInfo(folder + "/data/missions/Tarvessa1.ovt");
  // The machine the second mission lends: a walking machine's name must not contain a "v",
  // which marks a lent vehicle; its profile says it is not the player's yet, so a lost mission
  // keeps it.
  const std::string profiles = folder + "/data/missions/profiles/";
  std::string loaner = textOf(readWholeFile(profiles + "lv1a.ovt"));
  const std::string mine = "b NotMineYet=FALSE";
  if (const size_t at = loaner.find(mine); at != std::string::npos)
    loaner.replace(at, mine.size(), "b NotMineYet=TRUE");
  writeWholeFile(profiles + "loaner.ovt", std::vector<uint8_t>(loaner.begin(), loaner.end()));
}

void writeCampaignBridgeFuzzSeeds(const std::string& seeds) {
  const std::string target = seeds + "/Bridge";
  makeFolder(target);
  for (int32_t n = 1; n <= 3; ++n) {
    const std::string text = sampleMissionText(n);
    writeWholeFile(target + "/sample" + std::to_string(n) + ".ovt",
                   std::vector<uint8_t>(text.begin(), text.end()));
  }
  // A carrier naming a player's part: the launch must stop.
  std::string carrier = sampleMissionText(1);
  if (const size_t at = carrier.find("l Carrier="); at != std::string::npos)
    carrier.replace(at, 10, "l Carrier=99");
  writeWholeFile(target + "/bad-carrier.ovt", std::vector<uint8_t>(carrier.begin(), carrier.end()));
}
