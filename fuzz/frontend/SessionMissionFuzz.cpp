// Arbitrary bytes as a multiplayer mission packet in the save folder, read as the session
// screen reads it. Findings: any crash, sanitizer report or Fatal; a packet taken whose map
// name could reach outside the terrain folder, or whose lines are longer than shown.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "campaign/PlainName.h"
#include "core/Failure.h"
#include "frontend/SessionMission.h"

namespace {

int abortingSink(uint32_t, const char* line) {
  std::fprintf(stderr, "Fatal reached: %s\n", line);
  std::abort();
}

const std::string& packetPath() {
  static const std::string path = [] {
    setFailureSink(abortingSink);
    const auto folder = std::filesystem::temp_directory_path() /
                        ("ironvale-sessionmission-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    return (folder / "fuzz.mpk").string();
  }();
  return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& path = packetPath();
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr)
    return 0;
  const bool whole = size == 0 || std::fwrite(data, 1, size, out) == size;
  if (std::fclose(out) != 0 || !whole)
    return 0;
  SessionMission mission;
  if (readSessionMission(path, mission) != 0)
    return 0;
  if (!isPlainBaseName(mission.mapFileName.c_str()))
    std::abort();
  for (const std::string& line : mission.description)
    if (line.size() > sessionMissionTextLimit)
      std::abort();
  if (mission.team1Points < 0 || mission.team2Points < 0)
    std::abort();
  return 0;
}
