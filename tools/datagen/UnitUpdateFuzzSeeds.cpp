// Seeds for the codecs of the server's unit and turret updates, weapon fire and critical hits:
// one well-formed message of each type, laid out field by field as it travels, after the fuzz
// target's selector byte (type - 25).

#include <string>
#include <vector>

#include "DataFolder.h"
#include "Generators.h"
#include "platform/ByteOrder.h"

namespace {

using Bytes = std::vector<uint8_t>;

void put32(Bytes& out, uint32_t value) {
  uint8_t bytes[4];
  writeLE32(bytes, value);
  out.insert(out.end(), bytes, bytes + 4);
}

// The selector, the header word (guaranteed types with zeroed send counts), then the payload.
Bytes seed(uint16_t type, bool guaranteed, const Bytes& payload) {
  Bytes out{static_cast<uint8_t>(type - 25), static_cast<uint8_t>(type),
            static_cast<uint8_t>(guaranteed ? 0x10 : 0)};
  if (guaranteed)
    out.insert(out.end(), 6, 0);
  out.insert(out.end(), payload.begin(), payload.end());
  return out;
}

} // namespace

void writeUnitUpdateFuzzSeeds(const std::string& seeds) {
  std::vector<Bytes> all;
  // 25: sequence 7, two units' move words then their status words.
  Bytes units{7, 0};
  for (uint32_t word : {0x00401003u, 0x00802005u, 0x00000012u, 0x00000104u})
    put32(units, word);
  all.push_back(seed(25, false, units));
  // 26: sequence 7, three turrets aiming at unit 1, none, unit 0.
  all.push_back(seed(26, false, {7, 0, 1, 255, 0}));
  // 27: first index 0, two units, counts 1 and 2, three fire words.
  Bytes fire{0, 2, 1, 2};
  fire.resize(2 + 24, 0);
  for (uint32_t word : {0x00004000u, 0x00004084u, 0x00C0A803u})
    put32(fire, word);
  all.push_back(seed(27, true, fire));
  // 28: two entries (turret 0 with 3 records, turret 5 with 1).
  Bytes turretFire{2, 3, 5 * 4 + 1};
  for (uint32_t word : {0x100u, 0x200u, 0x300u, 0x00C0A803u})
    put32(turretFire, word);
  all.push_back(seed(28, true, turretFire));
  // 29: first index 0, two units; unit 1 has two critical hits and a radio line.
  Bytes hits{0, 2};
  hits.resize(2 + 48, 0);
  hits[2 + 1] = 2;
  hits[2 + 24 + 1] = 1;
  for (uint8_t byte : {0x13, 0x42, 9})
    hits.push_back(byte);
  all.push_back(seed(29, true, hits));

  const std::string folder = seeds + "/UnitUpdateCodec";
  makeFolder(folder);
  for (size_t i = 0; i < all.size(); ++i)
    writeWholeFile(folder + "/seed" + std::to_string(i), all[i]);
}
