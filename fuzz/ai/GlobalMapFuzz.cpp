// A long-range map file of arbitrary bytes through its reader, against a game map of the size
// its header claims (so the seeds of the sample's 120 x 120 and the small 20 x 20 map both
// load) and once more against a 20 x 20 map. A map that loads is then used as the game would:
// door searches between many pairs of areas, areas and doors closed, tiles looked up, and
// written and read back, which must give the same bytes.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../world/WorldFuzz.h"
#include "ai/GlobalMap.h"
#include "core/Failure.h"
#include "core/File.h"
#include "world/ScenarioMap.h"

namespace {

using world_fuzz::folder;
using world_fuzz::putFile;
using world_fuzz::Raised;

std::vector<uint8_t> readBack(const std::string& path) {
  std::vector<uint8_t> bytes;
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (!in)
    std::abort();
  int c;
  while ((c = std::fgetc(in)) != EOF)
    bytes.push_back(static_cast<uint8_t>(c));
  std::fclose(in);
  return bytes;
}

int32_t headerValue(const uint8_t* data, size_t size, size_t at) {
  if (size < at + 4)
    return 0;
  return static_cast<int32_t>(data[at] | data[at + 1] << 8 | data[at + 2] << 16 |
                              static_cast<uint32_t>(data[at + 3]) << 24);
}

void use(GlobalMap& map, const std::string& path) {
  std::vector<_GlobalPathStep> steps(maxGlobalPathSteps);
  const int32_t areas = map.numAreas;
  for (int32_t a = 0; a < areas && a < 40; a += 3)
    for (int32_t b = areas - 1; b >= 0 && b > areas - 40; b -= 5)
      if (map.calcPath(a, b, steps.data()) > maxGlobalPathSteps)
        std::abort();
  for (int32_t row = 0; row < map.height; row += 7)
    for (int32_t col = 0; col < map.width; col += 5)
      if (map.calcArea(row, col) >= areas)
        std::abort();
  int32_t sectorRow = 0, sectorCol = 0;
  map.getAreaSector(areas - 1, sectorRow, sectorCol);
  map.getPathCost(0, areas - 1);

  // What the map holds now must write and read back as it is.
  File out;
  if (out.create(path.c_str()) != 0)
    std::abort();
  if (map.write(&out) != 0)
    std::abort();
  out.close();
  const std::vector<uint8_t> first = readBack(path);
  GlobalMap again;
  File in;
  if (in.open(path.c_str()) != 0 || again.init(&in, nullptr) != 0)
    std::abort();
  in.close();
  File second;
  if (second.create(path.c_str()) != 0 || again.write(&second) != 0)
    std::abort();
  second.close();
  if (readBack(path) != first)
    std::abort();

  if (areas > 0)
    map.closeArea(areas / 2);
  map.closeDoor(0);
  if (areas > 1)
    map.calcPath(0, areas - 1, steps.data());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = putFile("map.gmm", data, size);
  int32_t height = headerValue(data, size, 12), width = headerValue(data, size, 16);
  if (height < 1 || height > maxMapTiles || width < 1 || width > maxMapTiles)
    height = width = 20;
  for (int32_t pass = 0; pass < 2; ++pass) {
    ScenarioMap game;
    game.height = pass == 0 ? height : 20;
    game.width = pass == 0 ? width : 20;
    GlobalMap map;
    try {
      File file;
      if (file.open(path.c_str()) == 0 && map.init(&file, &game) == 0) {
        file.close();
        use(map, folder() + "copy.gmm");
      }
    } catch (const Raised&) {
      // Nothing on this road may end the mission: a Fatal is a finding.
      std::abort();
    }
  }
  return 0;
}
