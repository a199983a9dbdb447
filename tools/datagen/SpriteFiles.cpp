#include "SpriteFiles.h"

#include <algorithm>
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

bool readPacketFile(const std::string& path, Packets& packets, int32_t& count) {
  PacketFile file;
  if (file.open(path.c_str()) != 0)
    return false;
  count = file.getNumPackets();
  for (int32_t index = 0; index < count; ++index) {
    if (file.seekPacket(index) != 0 || file.getPacketSize() <= 0)
      continue;
    std::vector<uint8_t> bytes(static_cast<size_t>(file.getPacketSize()));
    if (file.readPacket(index, bytes.data()) != file.getPacketSize())
      generatorFailed("cannot read a packet of " + path, index);
    packets.emplace_back(index, std::move(bytes));
  }
  file.close();
  return true;
}

void addToPacketFile(const std::string& path, int32_t count, const Packets& packets) {
  Packets merged;
  int32_t kept = 0;
  if (readPacketFile(path, merged, kept))
    count = std::max(count, kept);
  for (const auto& packet : packets) {
    std::erase_if(merged, [&](const auto& old) { return old.first == packet.first; });
    merged.push_back(packet);
  }
  std::sort(merged.begin(), merged.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  writePacketFile(path, count, merged);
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
