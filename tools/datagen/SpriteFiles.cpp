#include "SpriteFiles.h"

#include <cstdio>

#include "DataFolder.h"
#include "Generators.h"
#include "core/PacketFile.h"

void writePacketFile(const std::string& path, int32_t count, const Packets& packets) {
  PacketFile file;
  int32_t result = file.create(path.c_str());
  if (result == 0)
    result = file.reserve(count);
  if (result != 0)
    generatorFailed("cannot create " + path, result);
  for (const auto& [index, bytes] : packets)
    if (file.writePacket(index, bytes.data(), static_cast<int32_t>(bytes.size()), packetRaw) <= 0)
      generatorFailed("cannot write a packet of " + path, index);
  file.close();
}

std::vector<uint8_t> packetFileBytes(const std::string& scratch, int32_t count,
                                     const Packets& packets) {
  writePacketFile(scratch, count, packets);
  std::vector<uint8_t> bytes = readWholeFile(scratch);
  std::remove(scratch.c_str());
  return bytes;
}

double facingOf(int32_t rotation, int32_t perCircle) {
  const double step = 360.0 / perCircle;
  return rotation == perCircle / 2 ? 180.0 : (rotation + 0.5) * step;
}
