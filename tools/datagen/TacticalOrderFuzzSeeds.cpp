// Seeds of the order-word target: a map side (in tens of tiles), a network-game byte and
// pairs of order words, as the fuzz target reads them.

#include <cstdint>
#include <string>
#include <vector>

#include "DataFolder.h"
#include "Generators.h"

namespace {

uint32_t word0(uint32_t code, uint32_t origin, uint32_t unitOrder, uint32_t mask, uint32_t point) {
  return code | origin << 5 | unitOrder << 7 | mask << 8 | point << 20 | 1u << 24 | 3u << 28;
}

uint32_t cellWord(uint32_t flags, uint32_t row, uint32_t col) {
  return flags | col << 9 | row << 19;
}

std::vector<uint8_t> seed(uint8_t tens, uint8_t network,
                          const std::vector<std::pair<uint32_t, uint32_t>>& words) {
  std::vector<uint8_t> out{tens, network};
  for (const auto& [first, second] : words)
    for (uint32_t word : {first, second})
      for (int32_t shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<uint8_t>(word >> shift));
  return out;
}

} // namespace

void writeTacticalOrderFuzzSeeds(const std::string& seeds) {
  const std::string target = seeds + "/TacticalOrder";
  makeFolder(target);
  // A move, a guard without a target, an attack on a point and a stop.
  writeWholeFile(target + "/orders.bin", seed(0, 0,
                                              {{word0(2, 0, 1, 0x7, 2), cellWord(0x1FC, 12, 20)},
                                               {word0(31, 1, 0, 0, 15), cellWord(0x020, 29, 29)},
                                               {word0(17, 2, 0, 0, 15), cellWord(0x005, 3, 7)},
                                               {word0(11, 0, 1, 0xFFF, 11), 0}}));
  // Targets of every kind in a network game with a roster of 8.
  writeWholeFile(target + "/targets.bin",
                 seed(2, 17,
                      {{word0(16, 0, 0, 0, 15), 0u << 9 | 5u << 11},
                       {word0(21, 1, 0, 0, 15), 1u << 9 | 3u << 11 | 17u << 14 | 2u << 23},
                       {word0(3, 0, 0, 0, 15), 2u << 9 | 7u << 11 | 3u << 19},
                       {word0(22, 0, 0, 0, 15), 3u << 9}}));
  // Codes, origins and point movers out of range, cells off the map, every bit set.
  writeWholeFile(target + "/bad.bin", seed(1, 3,
                                           {{word0(27, 0, 0, 0, 15), 0},
                                            {word0(2, 3, 0, 0, 15), 0},
                                            {word0(2, 0, 0, 0, 13), 0},
                                            {word0(4, 0, 0, 0, 15), cellWord(0, 40, 2)},
                                            {0xFFFFFFFFu, 0xFFFFFFFFu}}));
}
