// Arbitrary bytes as gamesys.ovt's logistics blocks: the values taken only whole, and never
// weightings that sum to nothing.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "CampaignFuzzInput.h"
#include "campaign/Logistics.h"
#include "campaign/LogisticsFiles.h"
#include "core/VarEzaFile.h"
#include "world/MoverRules.h"

// Both outputs are filled with marker values before the read, so a refusal that wrote to them
// shows as a changed marker.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = writeFuzzInput("gamesysblocks", ".ovt", data, size);
  if (path.empty())
    return 0;
  {
    VarEzaFile file;
    if (file.open(path.c_str()) == 0) {
      float weightings[4] = {-1.0f, -1.0f, -1.0f, -1.0f};
      // This is a global that outlives the run, so the marker is set again for each input.
      MaxPilotSkill = -12345.0f;
      const int32_t result = readGameSystemValues(file, weightings);
      if (result != 0 && (MaxPilotSkill != -12345.0f || weightings[0] != -1.0f))
        std::abort();
      // One infinite or NaN weighting makes the sum non-finite, so one test covers all four; 1,
      // -1, 0, 0 sums to 0 and aborts.
      const float sum = weightings[0] + weightings[1] + weightings[2] + weightings[3];
      if (result == 0 && (!std::isfinite(sum) || sum == 0.0f))
        std::abort();
    }
  }
  std::remove(path.c_str());
  return 0;
}
