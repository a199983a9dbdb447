/*
 * Reads packets back from a packet file, as plain bytes or as a packet file nested inside it.
 */
#include "WalkerPartFiles.h"

#include <cmath>

#include "DataFolder.h"
#include "model/WalkerArt.h"

std::vector<uint8_t> packetBytes(PacketFile& file, int32_t index) {
  std::vector<uint8_t> bytes;
  if (file.seekPacket(index) == 0 && file.getPacketSize() > 0) {
    bytes.resize(static_cast<size_t>(file.getPacketSize()));
    if (file.readPacket(index, bytes.data()) != file.getPacketSize())
      bytes.clear();
  }
  return bytes;
}

void WalkerPartFile::open(const std::string& path, int32_t partFile) {
  // The seek must come before the nested open: getPacketSize() then gives this packet's size as
  // the nested file's extent.
  if (file.open(path.c_str()) != 0 || file.seekPacket(partFile) != 0 ||
      nested.open(&file, file.getPacketSize(), 50) != 0)
    generatorFailed("cannot open " + path + " for a contact sheet", partFile);
}
