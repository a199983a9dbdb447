// The smoke blocks of arbitrary bytes: the input is the game-system text (its "Smoke" block)
// behind its 16-bit little-endian length, then the scenario text (its "Smoke Manager" block).
// When both read, the manager lays out its heaps and hands out and takes back rings of puffs
// and memory for emitters and shapes until its budget and heaps say no.

#include <vector>

#include "WorldFuzz.h"
#include "world/Smoke.h"
#include "world/SmokeManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  world_fuzz::TwoParts parts;
  if (!world_fuzz::splitInput(data, size, parts))
    return 0;
  const std::string system = world_fuzz::putFile("smokesys.ovt", parts.first, parts.firstSize);
  const std::string scenario = world_fuzz::putFile("smokescn.ovt", parts.second, parts.secondSize);
  totalSmokeSpheres = 0;
  totalSmokeShapeSize = 0;
  try {
    VarEzaFile systemFile;
    VarEzaFile scenarioFile;
    if (systemFile.open(system.c_str()) == 0 && loadSmokeGameSystem(&systemFile) == 0 &&
        scenarioFile.open(scenario.c_str()) == 0 && startSmokeManager(&scenarioFile) == 0) {
      std::vector<std::pair<SmokeSphere*, int32_t>> rings;
      for (int32_t asked : {1, 7, 64, totalSmokeSpheres / 2, totalSmokeSpheres}) {
        int32_t count = asked;
        if (SmokeSphere* ring = smokeManager->getSpheres(count))
          rings.emplace_back(ring, count);
      }
      std::vector<void*> blocks;
      for (int32_t n = 0; n < 64; ++n)
        if (void* block = smokeManager->takeSmokeMemory(sizeof(Smoke)))
          blocks.push_back(block);
      uint8_t* shape = smokeManager->takeShapeMemory(static_cast<uint32_t>(totalSmokeShapeSize));
      smokeManager->freeShapeMemory(shape);
      for (void* block : blocks)
        smokeManager->freeSmokeMemory(block);
      for (auto& [ring, count] : rings)
        smokeManager->freeSpheres(ring, count);
    }
  } catch (const world_fuzz::Raised&) {
  }
  endSmokeManager();
  return 0;
}
