// Seeds of the record unpackers: a roster, an attacker's weapons, and record words of every
// target kind, as the fuzz target reads them.

#include <cstdint>
#include <string>
#include <vector>

#include "DataFolder.h"
#include "Generators.h"

namespace {

void putWord(std::vector<uint8_t>& out, uint32_t word) {
  for (int32_t shift = 0; shift < 32; shift += 8)
    out.push_back(static_cast<uint8_t>(word >> shift));
}

std::vector<uint8_t> seed(uint8_t rosterCount, uint32_t emptySlots, uint8_t weapons,
                          uint32_t missiles, const std::vector<uint32_t>& words) {
  std::vector<uint8_t> out;
  out.push_back(rosterCount);
  putWord(out, emptySlots);
  out.push_back(weapons);
  putWord(out, missiles);
  for (uint32_t word : words)
    putWord(out, word);
  return out;
}

} // namespace

void writeRecordFuzzSeeds(const std::string& seeds) {
  const std::string target = seeds + "/RecordUnpack";
  makeFolder(target);
  // A fire at unit 5 with weapon 3, a hit on unit 1, a status word aiming at unit 1.
  writeWholeFile(target + "/units.bin",
                 seed(8, 0, 6, 0, {0x0000C58Cu, 0x012E1028u, (1u << 8) | (1u << 5) | 2u}));
  // Missile fire at a static object, a hit on a train car, jump and cell status words.
  writeWholeFile(target + "/missiles.bin",
                 seed(2, 0x2u, 4, 0x8u,
                      {(((3u << 9 | 17u) << 3 | 2u) << 4 | 5u) << 8 | 1u << 7 | 3u << 2 | 1u,
                       ((12u << 8 | 7u) << 10 | 40u) << 2 | 2u, (700u << 18) | (5u << 8) | 8u,
                       (300u << 18) | (9u << 8) | (4u << 5)}));
  writeWholeFile(target + "/words.bin", seed(32, 0xF0F0F0F0u, 32, 0xFFFFu,
                                             {0xFFFFFFFFu, 0x00000000u, 0x80000003u, 0x7FFFFFFFu}));
}
