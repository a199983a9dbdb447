// Arbitrary bytes as the multiplayer info file and as prefs.cfg. A refusal is a code naming a
// key; a crash, an out-of-bounds read, or an accepted file whose values the game cannot use
// (player count, home team, check-in id, names over 79 characters, intervals that are not
// finite or outside 0-5) is the finding.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "core/VarEzaFile.h"
#include "net/MultiPlayerCodes.h"
#include "net/MultiPlayerSettings.h"
#include "support/FuzzFindings.h"

namespace {

std::string inputPath() {
  std::filesystem::path folder = std::filesystem::temp_directory_path();
  return (folder / ("ironvale-mpinfo-" + std::to_string(getpid()) + ".ovt")).string();
}

bool usable(float value) { return std::isfinite(value) && value >= 0.0f && value <= 5.0f; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = inputPath();
  if (!writeFuzzFile(path, data, size)) {
    return 0;
  }
  for (const bool fast : {false, true}) {
    const UpdateIntervals read = readUpdateIntervals(path.c_str(), fast);
    if (!usable(read.mover) || !usable(read.turret) || !usable(read.worldState)) {
      std::abort();
    }
  }
  for (int variant = 0; variant < 4; ++variant) {
    const bool lobby = (variant & 1) != 0;
    const bool packet = (variant & 2) != 0;
    VarEzaFile file;
    if (file.open(path.c_str()) != 0 || file.seekBlock("Multiplayer") != 0) {
      return 0;
    }
    MultiplayerInfo info;
    std::string missing;
    const int32_t result = readMultiplayerInfo(file, lobby, packet, info, missing);
    if (result != 0) {
      if ((result != mpInfoKeyMissing && result != mpBadInfoValue) || missing.empty()) {
        std::abort();
      }
      continue;
    }
    if (!missing.empty() || info.homeTeam < 0 || info.homeTeam > 1 || info.checkInId < -1 ||
        info.checkInId > 5 || (packet && info.checkInIdGiven) ||
        (!lobby && (info.numPlayers < 1 || info.numPlayers > 6)) || info.sessionName.size() > 79 ||
        info.playerName.size() > 79 ||
        (info.server != 0 && (!usable(info.moverFrequency) || !usable(info.worldStateFrequency)))) {
      std::abort();
    }
  }
  return 0;
}
