// Seeds of the movement-word target: a map side (in tens of tiles) and movement words, as the
// fuzz target reads them.

#include <cstdint>
#include <string>
#include <vector>

#include "DataFolder.h"
#include "Generators.h"

namespace {

// Entry 0 at (row, col), the entry count, run, and the three directions.
uint32_t moveWord(uint32_t row, uint32_t col, uint32_t count, uint32_t run, uint32_t d0,
                  uint32_t d1, uint32_t d2) {
  return row << 22 | col << 12 | (count - 1) << 10 | run << 9 | d0 << 6 | d1 << 3 | d2;
}

std::vector<uint8_t> seed(uint8_t tens, const std::vector<uint32_t>& words) {
  std::vector<uint8_t> out{tens};
  for (uint32_t word : words)
    for (int32_t shift = 0; shift < 32; shift += 8)
      out.push_back(static_cast<uint8_t>(word >> shift));
  return out;
}

} // namespace

void writeMoveWordFuzzSeeds(const std::string& seeds) {
  const std::string target = seeds + "/MoveWord";
  makeFolder(target);
  // A unit standing, one walking across tile edges, one running to the far corner of a full map.
  writeWholeFile(target + "/walk.bin",
                 seed(0, {moveWord(10, 10, 1, 0, 0, 0, 0), moveWord(2, 3, 4, 0, 5, 1, 3),
                          moveWord(14, 2, 3, 1, 6, 7, 0)}));
  writeWholeFile(target + "/corner.bin",
                 seed(23, {moveWord(719, 719, 4, 1, 7, 0, 6), moveWord(719, 719, 4, 1, 1, 2, 3),
                           moveWord(0, 0, 2, 0, 7, 0, 0)}));
  // Words off a small map and every bit set.
  writeWholeFile(target + "/off.bin", seed(1, {moveWord(29, 29, 2, 0, 3, 0, 0),
                                               moveWord(60, 1, 1, 0, 0, 0, 0), 0xFFFFFFFFu, 0u}));

  // The ground vehicle's target: the vehicle's cell (row, column bytes) on its 90-cell map, then
  // words it receives.
  const std::string vehicle = seeds + "/GroundVehicleMoveWord";
  makeFolder(vehicle);
  const auto cellThen = [](uint8_t row, uint8_t col, const std::vector<uint32_t>& words) {
    std::vector<uint8_t> out = seed(row, words);
    out.insert(out.begin() + 1, col);
    return out;
  };
  // Driving east past the vehicle, the vehicle standing on the second entry.
  writeWholeFile(
      vehicle + "/drive.bin",
      cellThen(40, 41, {moveWord(40, 40, 4, 0, 2, 2, 3), moveWord(40, 41, 3, 1, 2, 3, 0)}));
  // Entries along the map's edges, one leaving it, one starting off it.
  writeWholeFile(vehicle + "/edge.bin",
                 cellThen(0, 0,
                          {moveWord(0, 0, 4, 0, 2, 4, 6), moveWord(0, 5, 2, 0, 0, 0, 0),
                           moveWord(89, 89, 2, 0, 3, 0, 0), moveWord(95, 3, 1, 0, 0, 0, 0)}));
}
