#pragma once
// Reading the walking machines' written part files back, for the contact sheets: one type's
// nested part file and a packet's bytes (the pictures are chosen through SheetLookups).

#include <cstdint>
#include <string>
#include <vector>

#include "core/PacketFile.h"

// The bytes of packet `index`; empty when it is missing or empty.
std::vector<uint8_t> packetBytes(PacketFile& file, int32_t index);

// Packet `partFile` of a part file, opened as the nested packet file it holds.
struct WalkerPartFile {
  PacketFile file;
  PacketFile nested;
  void open(const std::string& path, int32_t partFile);
};
