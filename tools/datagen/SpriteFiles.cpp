/*
 * Moves packet files between disk and memory, and turns rotation numbers into facings in degrees.
 * Both the nested bytes and the merge end in writePacketFile, which creates its target and fills
 * it from a list. A merge therefore reads both files whole first, combines them by index and then
 * writes the target out again. The files on disk are the only state carried from one call to the
 * next.
 */
#include "SpriteFiles.h"

#include <algorithm>
#include <cstdio>

#include "DataFolder.h"
#include "Generators.h"
#include "core/PacketFile.h"
#include "model/SampleTypes.h"

void writePacketFile(const std::string& path, int32_t count, const Packets& packets, int32_t kind) {
  PacketFile file;
  int32_t result = file.create(path.c_str());
  if (result == 0)
    result = file.reserve(count);
  if (result != 0)
    generatorFailed("cannot create " + path, result);
  for (const auto& [index, bytes] : packets)
    if (file.writePacket(index, bytes.data(), static_cast<int32_t>(bytes.size()), kind) <= 0)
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
  // With 16 rotations the step is 22.5 degrees: rotation 0 gives 11.25 and rotation 7 gives
  // 168.75, but rotation 8 gives 180, not 191.25.
  return rotation == perCircle / 2 ? 180.0 : (rotation + 0.5) * step;
}

double sceneryFacing(int32_t rotation, int32_t rotations) {
  return rotations == 1 ? 45.0 : facingOf(rotation, rotations);
}

std::vector<std::vector<uint8_t>> readPacketFile(const std::string& path) {
  std::vector<std::vector<uint8_t>> packets;
  PacketFile file;
  if (file.open(path.c_str()) != 0)
    return packets;
  // A negative count would turn into a huge size in the cast, so it is raised to 0 first.
  packets.resize(static_cast<size_t>(std::max(file.getNumPackets(), 0)));
  for (int32_t i = 0; i < file.getNumPackets(); ++i) {
    if (file.seekPacket(i) != 0 || file.getPacketSize() <= 0)
      continue;
    std::vector<uint8_t>& bytes = packets[static_cast<size_t>(i)];
    bytes.resize(static_cast<size_t>(file.getPacketSize()));
    if (file.readPacket(i, bytes.data()) != file.getPacketSize())
      generatorFailed("cannot read a packet of " + path, i);
  }
  file.close();
  return packets;
}

void mergePacketFile(const std::string& from, const std::string& into) {
  const std::vector<std::vector<uint8_t>> added = readPacketFile(from);
  std::vector<std::vector<uint8_t>> packets = readPacketFile(into);
  if (packets.size() < added.size())
    packets.resize(added.size());
  for (size_t i = 0; i < added.size(); ++i)
    if (!added[i].empty()) {
      // Both files may fill the same packet if the bytes are equal, so merging one file twice is
      // accepted.
      if (!packets[i].empty() && packets[i] != added[i])
        generatorFailed("two writers fill packet " + std::to_string(i) + " of " + into,
                        static_cast<int32_t>(i));
      packets[i] = added[i];
    }
  Packets list;
  // Empty packets stay out of the list, but the count still covers them: with 0 and 2 filled out
  // of 3, two entries go out under a count of 3.
  for (size_t i = 0; i < packets.size(); ++i)
    if (!packets[i].empty())
      list.emplace_back(static_cast<int32_t>(i), packets[i]);
  writePacketFile(into, static_cast<int32_t>(packets.size()), list);
}

void clearShapeFiles(const std::string& folder) {
  for (const char* suffix : {"90", ""})
    std::remove((folder + "/data/sprites/" + sampleShapeFile + suffix + ".pak").c_str());
}
