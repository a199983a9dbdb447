// Arbitrary bytes as a scenario file, read as a single-player and as a multiplayer scenario,
// and as a game-system file. A refusal through Fatal/Assert is the expected answer to bad data
// (the sink throws and the throw is caught); a crash, a leak, or a file accepted with a number
// outside the table it indexes is the finding.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/Failure.h"
#include "core/VarEzaFile.h"
#include "mission/GameSystemFile.h"
#include "mission/ScenarioFile.h"

namespace {

struct Refused {
  uint32_t code;
};

int throwingSink(uint32_t code, const char*) { throw Refused{code}; }

const std::string& inputPath() {
  static const std::string path =
      "/tmp/ironvale-scenario-fuzz-" + std::to_string(::getpid()) + ".ovt";
  return path;
}

bool isPart(const ScenarioFile& out, int32_t number) {
  return number >= 1 && static_cast<size_t>(number) <= out.parts.size();
}

// What the start relies on of an accepted file.
void checkAccepted(const ScenarioFile& out, bool multiplayer) {
  const int32_t commanders = scenarioCommanders(multiplayer, out.alliedTeam);
  if (out.parts.size() > static_cast<size_t>(maxScenarioParts) ||
      out.warriors.size() > static_cast<size_t>(maxScenarioWarriors) ||
      out.objectives.size() > static_cast<size_t>(maxScenarioObjectives) || out.captureChance > 4)
    std::abort();
  for (const ScenarioPartBlock& part : out.parts)
    if (part.pilotIndex > out.warriors.size() || part.teamId < 0 || part.teamId > 2 ||
        (part.teamId == 2 && out.alliedTeam == 0) || part.commanderId < -1 ||
        part.commanderId >= commanders)
      std::abort();
  for (const ScenarioTrain& train : out.trains)
    for (int32_t car : train.cars)
      if (!isPart(out, car))
        std::abort();
  for (const ScenarioCarrier& carrier : out.carriers) {
    if (!isPart(out, carrier.carrier) ||
        carrier.zozazudids.size() > static_cast<size_t>(maxCarrierZozazudids))
      std::abort();
    for (int32_t part : carrier.zozazudids)
      if (!isPart(out, part))
        std::abort();
  }
  for (const ScenarioBus& bus : out.buses) {
    if (!isPart(out, bus.bus) || bus.passengers.size() > static_cast<size_t>(maxBusPassengers))
      std::abort();
    for (int32_t warrior : bus.passengers)
      if (warrior < 1 || static_cast<size_t>(warrior) > out.warriors.size())
        std::abort();
  }
  for (const ScenarioGroupBlock& group : out.groups)
    if (group.commander < 0 || group.commander >= commanders || group.group < 0 ||
        group.group >= maxCommanderGroups)
      std::abort();
  if (multiplayer &&
      uint64_t{out.numAurelPactObjectives} + out.numKeshObjectives != out.objectives.size())
    std::abort();
}

void readAs(bool multiplayer) {
  VarEzaFile file;
  if (file.open(inputPath().c_str()) != 0)
    return;
  try {
    ScenarioFile out;
    readScenarioFile(file, multiplayer, out);
    checkAccepted(out, multiplayer);
  } catch (const Refused&) {
  }
}

void readAsGameSystem() {
  VarEzaFile file;
  if (file.open(inputPath().c_str()) != 0)
    return;
  try {
    GameSystemRules rules;
    if (readGameSystemGeneral(file, rules))
      readGameSystemHazards(file);
  } catch (const Refused&) {
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool installed = (setFailureSink(throwingSink), true);
  (void)installed;
  std::FILE* out = std::fopen(inputPath().c_str(), "wb");
  if (out == nullptr)
    return 0;
  const bool whole = size == 0 || std::fwrite(data, 1, size, out) == size;
  if (std::fclose(out) == 0 && whole) {
    readAs(false);
    readAs(true);
    readAsGameSystem();
  }
  std::remove(inputPath().c_str());
  return 0;
}
