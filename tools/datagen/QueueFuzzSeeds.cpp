// Seeds of a unit's receive queues: a roster, the unit's weapons, then bursts of weapon-fire
// words, critical-hit bytes and radio types with grabs and replays, as the fuzz target reads
// them.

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

std::vector<uint8_t> header(uint8_t rosterCount, uint32_t emptySlots, uint8_t weapons,
                            uint8_t local) {
  std::vector<uint8_t> out{rosterCount};
  putWord(out, emptySlots);
  out.push_back(weapons);
  out.push_back(local);
  return out;
}

void putWords(std::vector<uint8_t>& out, const std::vector<uint32_t>& words) {
  out.push_back(0);
  out.push_back(static_cast<uint8_t>(words.size()));
  for (uint32_t word : words)
    putWord(out, word);
}

} // namespace

void writeQueueFuzzSeeds(const std::string& seeds) {
  const std::string target = seeds + "/MoverQueues";
  makeFolder(target);
  // Fire at unit 5 with weapon 3 (and at an empty slot), replayed.
  std::vector<uint8_t> fire = header(8, 1u << 6, 6, 0);
  putWords(fire, {0x0000C58Cu, 0x0000C68Cu, 0xFFFFFFFFu});
  fire.insert(fire.end(), {4, 0});
  writeWholeFile(target + "/fire.bin", fire);
  // A full queue: 130 words in two bursts, then grabs of 119 and the rest.
  std::vector<uint8_t> full = header(8, 0, 6, 1);
  putWords(full, std::vector<uint32_t>(100, 0x0000C58Cu));
  putWords(full, std::vector<uint32_t>(30, 0x0000C58Cu));
  full.insert(full.end(), {3, 119, 3, 119, 4, 0});
  writeWholeFile(target + "/full.bin", full);
  // Critical hits and radio types for the local player's unit, eight of them.
  std::vector<uint8_t> radio = header(2, 0, 4, 1);
  radio.insert(radio.end(), {1, 3, 0x15, 0xF2, 0x00, 2, 8, 1, 2, 3, 4, 5, 6, 7, 8, 4, 0});
  writeWholeFile(target + "/radio.bin", radio);
}
