// The sample scenario file (data/missions/sample.ovt): what the sides read of it so far, the
// "Teams" block with an allied side and the contact pool's "PotentialContactManager" block.
// Mission play adds the rest of a scenario's blocks.

#include <cstdint>
#include <string>
#include <vector>

#include "DataFolder.h"
#include "Generators.h"

namespace {

std::string sampleScenarioText() {
  return "VAReza\r\n"
         "[Teams]\r\n"
         "l AlliedTeam=1\r\n"
         "[PotentialContactManager]\r\n"
         "l MaxPotentialContacts=500\r\n"
         "OVTend\r\n";
}

} // namespace

void writeScenarioData(const std::string& folder) {
  makeFolder(folder + "/data/missions");
  const std::string text = sampleScenarioText();
  writeWholeFile(folder + "/data/missions/sample.ovt",
                 std::vector<uint8_t>(text.begin(), text.end()));
}

void writeSidesFuzzSeeds(const std::string& seeds) {
  makeFolder(seeds + "/SidesBlocks");
  const auto seed = [&](const std::string& name, const std::string& text) {
    writeWholeFile(seeds + "/SidesBlocks/" + name, std::vector<uint8_t>(text.begin(), text.end()));
  };
  seed("sample", sampleScenarioText());
  seed("two", "VAReza\r\n[Teams]\r\nl AlliedTeam=0\r\n[PotentialContactManager]\r\n"
              "l MaxPotentialContacts=2\r\nOVTend\r\n");
  seed("too-many", "VAReza\r\n[PotentialContactManager]\r\nl MaxPotentialContacts=40000\r\n"
                   "OVTend\r\n");
}
