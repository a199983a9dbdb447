// Arbitrary bytes as a multiplayer mission file made into the launch file: a refusal is a
// code, and an accepted file ends as every launch file does.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "CampaignFuzzInput.h"
#include "campaign/LaunchFile.h"

namespace {

// The deployment stays constant, so the outcome varies only with the mission bytes and the side;
// its profile callback writes nothing and returns 0.
LaunchInput fixedDeployment() {
  LaunchInput input;
  input.players = {{1, false}, {2, true}, {3, true}};
  input.homeTable[0] = {1, 101, true, 1, "warr0001", nullptr};
  input.homeTable[5] = {2, 201, true, 1, "", nullptr};
  input.enemyTable[3] = {1, 301, false, 2, "keshA", nullptr};
  input.enemyTable[7] = {1, 302, false, 3, "keshB", nullptr};
  input.writeProfile = [](const LaunchUnit&, const char*) { return 0; };
  return input;
}

// A file that cannot be opened gives an empty string, which the caller's ending check then treats
// as a failure.
std::string wholeFile(const std::string& path) {
  std::string text;
  if (std::FILE* in = std::fopen(path.c_str(), "rb")) {
    char buffer[4096];
    for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, in)) > 0;)
      text.append(buffer, got);
    std::fclose(in);
  }
  return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string mission = writeFuzzInput("launchmission", ".ovt", data, size);
  if (mission.empty())
    return 0;
  // The name extends the mission's path, which holds the process id, so parallel fuzz processes do
  // not share it.
  const std::string launch = mission + ".launch.ovt";
  static const LaunchInput input = fixedDeployment();
  for (bool kesh : {false, true}) {
    // A copy for each side keeps the shared static input unchanged.
    LaunchInput side = input;
    side.localIsKesh = kesh;
    if (writeLaunchFile(side, mission.c_str(), launch.c_str()) == 0) {
      const std::string text = wholeFile(launch);
      const std::string end = "\nOVTend\n\n\n";
      // The ending is 10 characters; the size test comes first because a shorter text would wrap
      // the subtraction and make compare throw.
      if (text.size() < end.size() || text.compare(text.size() - end.size(), end.size(), end) != 0)
        std::abort();
    }
    // Removed after each side, so the second pass cannot be checked against the first one's
    // output.
    std::remove(launch.c_str());
  }
  std::remove(mission.c_str());
  return 0;
}
