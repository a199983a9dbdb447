// The scenario's strike counts per commander: block "Commander:%d" with "NumSmallStrikes",
// "NumLargeStrikes", "NumSensorStrikes" and "NumCameraDrones".

#include <cstdio>

#include "core/VarEzaFile.h"
#include "world/Artillery.h"
#include "world/Commander.h"

void readCommanderStrikes(VarEzaFile* scenario) {
  if (scenario == nullptr)
    return;
  for (int32_t id = 0; id < NumCommanders && id < maxCommanders; ++id) {
    Commander* commander = CommanderTable[id];
    char block[32];
    std::snprintf(block, sizeof block, "Commander:%d", id);
    if (commander == nullptr || scenario->seekBlock(block) != 0)
      continue;
    // A missing key sets its count to 0.
    int32_t counts[4] = {0, 0, 0, 0};
    const char* const keys[4] = {"NumSmallStrikes", "NumLargeStrikes", "NumSensorStrikes",
                                 "NumCameraDrones"};
    for (int32_t kind = 0; kind < 4; ++kind)
      if (scenario->readIdLong(keys[kind], counts[kind]) != 0)
        counts[kind] = 0;
    commander->setNumSmallStrikes(counts[0]);
    commander->setNumLargeStrikes(counts[1]);
    commander->setNumSensorStrikes(counts[2]);
    commander->setNumCameraDrones(counts[3]);
  }
}
