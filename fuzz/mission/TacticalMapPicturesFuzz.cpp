// Arbitrary overview picture bytes and revealed-map picture bytes through the map view's start
// (initMapView) and setRevealedBitmap, over a visibility map of 60 x 60 cells whose rows are
// padded to 64, as the terrain keeps them. Input: the TGA's length (4 bytes, little-endian),
// the TGA bytes, then the GIF bytes. A refused picture is reported and returns; any crash,
// sanitizer finding or write outside the map's cells is the fault.

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/SystemConfig.h"
#include "core/ByteFlag.h"
#include "core/Failure.h"
#include "mission/TacticalMap.h"
#include "render/Terrain.h"
#include "world/WorldState.h"

namespace {

constexpr int32_t side = 60;
constexpr int32_t paddedSide = 64;
constexpr uint8_t padding = 0x5A;

const std::string& folder() {
  // Never destroyed: the exit handler that removes the folder still needs its name.
  static const std::string& path = *new std::string([] {
    std::string made = "/tmp/ironvale-tacmap-fuzz-" + std::to_string(::getpid());
    std::filesystem::create_directories(made);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(folder(), ignored);
    });
    return made + "/";
  }());
  return path;
}

// Refused pictures are reported; the report returns so the start can go on to its answer.
int reportingSink(uint32_t, const char*) { return 0; }

bool writeFile(const std::string& path, const uint8_t* data, size_t size) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr)
    return false;
  const bool whole = size == 0 || std::fwrite(data, 1, size, out) == size;
  return std::fclose(out) == 0 && whole;
}

char terrainNameText[] = "fuzz";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  setFailureSink(reportingSink);
  if (size < 4)
    return 0;
  const uint32_t tgaLength = uint32_t(data[0]) | uint32_t(data[1]) << 8 | uint32_t(data[2]) << 16 |
                             uint32_t(data[3]) << 24;
  const size_t tgaSize = std::min<size_t>(tgaLength, size - 4);
  if (!writeFile(folder() + "fuzz.tga", data + 4, tgaSize) ||
      !writeFile(folder() + "reveal.gif", data + 4 + tgaSize, size - 4 - tgaSize))
    return 0;

  terrainPath = folder();
  Terrain::terrainName = terrainNameText;
  Terrain::verticesBlockSide = 20;
  Terrain::blocksMapSide = side / 20;
  Terrain::metersPerVertex = 128.0f;
  Terrain::OneOvermetersPerVertex = 1.0f / 128.0f;
  homeTeam = nullptr;
  static ByteFlag visibility;
  if (visibility.cells() == nullptr && visibility.init(side, paddedSide, 0) != 0)
    return 0;
  visibility.resetAll(0);
  // The padding columns must come out as they went in.
  for (int32_t row = 0; row < side; ++row)
    std::memset(visibility.cells() + size_t(row) * paddedSide + side, padding, paddedSide - side);
  Terrain::terrainVisibleBits = &visibility;

  {
    TacticalMap map;
    if (map.initMapView() == 0) {
      if (map.pictureWidth <= 0 || map.pictureHeight <= 0)
        std::abort();
      map.setRevealedBitmap("reveal");
    }
    map.destroyMapView();
  }
  for (int32_t row = 0; row < side; ++row)
    for (int32_t column = side; column < paddedSide; ++column)
      if (visibility.cells()[size_t(row) * paddedSide + size_t(column)] != padding)
        std::abort();
  Terrain::terrainVisibleBits = nullptr;
  Terrain::terrainName = nullptr;
  return 0;
}
