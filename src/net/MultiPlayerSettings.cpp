// The multiplayer settings: the server's update intervals from prefs.cfg and the info file of
// the network start from the command line. A settings file written by hand may lack keys or
// hold anything; every value that does not make sense falls back to its default.

#include "net/MultiPlayerSettings.h"

#include <cmath>
#include <cstring>

#include "core/VarEzaFile.h"
#include "net/MultiPlayerCodes.h"

namespace {

constexpr float longestInterval = 5.0f;
constexpr int32_t nameLimit = 79;
constexpr int32_t maximumPlayers = 6;

bool usableInterval(float value) {
  return std::isfinite(value) && value >= 0.0f && value <= longestInterval;
}

float intervalOr(VarEzaFile& file, bool open, const char* key, float fallback) {
  float value = 0.0f;
  if (!open || file.readIdFloat(key, value) != 0 || !usableInterval(value)) {
    return fallback;
  }
  return value;
}

// A text key cut to the names' 79 characters; false when it is missing.
bool readName(VarEzaFile& file, const char* key, std::string& value) {
  char buffer[ovtLineLimit + 2] = {};
  if (file.readIdString(key, buffer, static_cast<int32_t>(sizeof buffer)) != 0) {
    return false;
  }
  value.assign(buffer, strnlen(buffer, static_cast<size_t>(nameLimit)));
  return true;
}

} // namespace

UpdateIntervals defaultUpdateIntervals(bool fastConnection) {
  if (fastConnection) {
    return {0.2f, 0.5f, 0.33f};
  }
  return {0.33f, 1.0f, 0.75f};
}

UpdateIntervals readUpdateIntervals(const char* prefsPath, bool fastConnection) {
  const UpdateIntervals fallback = defaultUpdateIntervals(fastConnection);
  VarEzaFile file;
  const bool open =
      prefsPath != nullptr && file.open(prefsPath) == 0 && file.seekBlock("Multiplayer") == 0;
  UpdateIntervals result;
  result.mover = intervalOr(file, open, "MoverUpdateFrequency", fallback.mover);
  result.turret = intervalOr(file, open, "TurretUpdateFrequency", fallback.turret);
  result.worldState = intervalOr(file, open, "WorldStateUpdateFrequency", fallback.worldState);
  return result;
}

int32_t readMultiplayerInfo(VarEzaFile& file, bool lobby, bool startupPacket, MultiplayerInfo& info,
                            std::string& missing) {
  info = MultiplayerInfo();
  missing.clear();
  auto absent = [&missing](const char* key) {
    missing = key;
    return mpInfoKeyMissing;
  };
  auto outside = [&missing](const char* key) {
    missing = key;
    return mpBadInfoValue;
  };
  if (file.readIdBoolean("Server", info.server) != 0) {
    return absent("Server");
  }
  if (!lobby) {
    if (file.readIdLong("NumPlayers", info.numPlayers) != 0) {
      return absent("NumPlayers");
    }
    if (info.numPlayers < 1 || info.numPlayers > maximumPlayers) {
      return outside("NumPlayers");
    }
  }
  int32_t checkInId = -1;
  info.checkInIdGiven = !startupPacket && file.readIdLong("CheckInId", checkInId) == 0;
  if (info.checkInIdGiven && (checkInId < -1 || checkInId >= maximumPlayers)) {
    return outside("CheckInId");
  }
  info.checkInId = info.checkInIdGiven ? checkInId : (info.server != 0 ? 0 : -1);
  if (file.readIdLong("HomeTeam", info.homeTeam) != 0) {
    return absent("HomeTeam");
  }
  if (info.homeTeam < 0 || info.homeTeam > 1) {
    return outside("HomeTeam");
  }
  if (info.server != 0) {
    if (file.readIdFloat("MoverUpdateFrequency", info.moverFrequency) != 0) {
      return absent("MoverUpdateFrequency");
    }
    if (file.readIdFloat("WorldStateUpdateFrequency", info.worldStateFrequency) != 0) {
      return absent("WorldStateUpdateFrequency");
    }
    // Replaced by prefs.cfg's once a session exists; until then a value that makes no sense
    // is the fast connection's default.
    const UpdateIntervals fallback = defaultUpdateIntervals(true);
    if (!usableInterval(info.moverFrequency)) {
      info.moverFrequency = fallback.mover;
    }
    if (!usableInterval(info.worldStateFrequency)) {
      info.worldStateFrequency = fallback.worldState;
    }
  }
  if (lobby) {
    return 0;
  }
  if (file.readIdULong("Protocol", info.protocol) != 0) {
    return absent("Protocol");
  }
  if (!readName(file, "SessionName", info.sessionName)) {
    return absent("SessionName");
  }
  if (!readName(file, "PlayerName", info.playerName)) {
    return absent("PlayerName");
  }
  return 0;
}
