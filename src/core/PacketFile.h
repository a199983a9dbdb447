#pragma once
// An indexed container of numbered packets behind a table of offsets. Each packet is stored
// raw, LZW-compressed or empty. Readers move to a packet and read it whole, or open it as a
// child file of its own, so packet files nest. Writers reserve the table for a known number of
// packets and append the packets in ascending order; close() completes the table.
//
// Layout (32-bit little-endian words):
//   0          0xFEEDFACE, or the checksum of bytes 4..end when written with one
//   4          offset of the first packet = 8 + 4 * n
//   8          n table words: bits 0-28 the packet's offset, bits 29-31 its storage type
//   8 + 4 * n  packet data
// A packet's stored size runs to the next packet's offset (the last one to the end of the
// file). A type 2 packet holds its unpacked size as a word in front of the LZW stream.

#include <cstdint>

#include "core/File.h"
#include "core/LzPacketBuffer.h"

// Word 0 is neither the magic nor the checksum; word 1 is below 8, not a multiple of 4 or
// beyond the end; the table's offsets fall, leave the file or point into the header; an LZW
// packet is too short for its size word or its sizes are over packetSizeLimit; seekPacket
// with an index outside the table.
inline constexpr int32_t packetFileBadHeader = static_cast<int32_t>(0xBADF0004u);
// seekPacket on a packet of a storage type other than 0, 2 or 7.
inline constexpr int32_t packetFileBadType = static_cast<int32_t>(0xBADF000Bu);
// No memory for the packet table.
inline constexpr int32_t packetFileNoTable = static_cast<int32_t>(0xBADF000Cu);

inline constexpr uint32_t packetFileMagic = 0xFEEDFACEu;

// Largest unpacked size and LZW stream length of a compressed packet. A size word read from a
// file above it is refused before any memory is asked for.
inline constexpr uint32_t packetSizeLimit = LZPacketBufferMaximumSize;

// Storage types of the table words.
inline constexpr int32_t packetRaw = 0;
inline constexpr int32_t packetRawLegacy = 1; // read as raw by readPacket, refused by seekPacket
inline constexpr int32_t packetLzw = 2;
inline constexpr int32_t packetEmpty = 7; // as a writePacket type: LZW when that is smaller

// Sum of `length` bytes as unsigned values, in 32 bits (wrapping). The file's checksum is this
// sum over bytes 4 to the end.
uint32_t packetChecksum(const uint8_t* bytes, uint32_t length, uint32_t sum = 0);

class PacketFile : public File {
public:
  PacketFile() = default;
  ~PacketFile();
  PacketFile(const PacketFile&) = delete;
  PacketFile& operator=(const PacketFile&) = delete;

  // Open as File does, then read and check the header. A file shorter than 12 bytes has no
  // packets; a bad header returns its code and leaves the object closed.
  int32_t open(File* parent, int32_t length, int32_t children) override;
  int32_t open(const char* name, FileMode mode = fileModeRead, int32_t children = 50) override;
  int32_t create(const char* name) override;
  void close() override;
  int32_t getFileClass() override { return 2; }

  // Creates `name` through a temporary file that replaces it only when close() has completed
  // the table (and checksum), so a failed write never loses the previous file.
  int32_t createAtomic(const char* name);
  void abandon() override;

  int32_t getNumPackets() const { return numPackets; }
  int32_t getCurrentPacket() const { return currentPacket; }
  // Unpacked size of the current packet: the room readPacket needs.
  int32_t getPacketSize() const { return packetUnpackedSize; }
  int32_t getStorageType() const { return packetType; }

  // Offset of packet `index` from the table, its type into `type`; -1 outside the table.
  int32_t readPacketOffset(int32_t index, int32_t* type = nullptr) const;

  // Makes packet `index` current and moves the position to it. A packet of type 1 or of an
  // unknown type becomes current but is refused with packetFileBadType; any other failure
  // leaves no packet current.
  int32_t seekPacket(int32_t index);
  // Reads packet `index` (-1: the current one) whole, unpacked, into `buffer`, which must
  // hold getPacketSize() bytes. Returns the bytes placed, 0 on any failure.
  int32_t readPacket(int32_t index, uint8_t* buffer);

  // Writes the header and a table of `count` empty packets at the start of the file. Only on
  // a file without packets; returns 0 when done, else a code and nothing changes.
  int32_t reserve(int32_t count, bool useChecksum = false);
  // Appends packet `index` (above every packet already written). `type` 0 raw, 2 LZW, 7 LZW
  // when that is smaller; 1 and 3 to 6 are recorded as given with the data raw. Returns the
  // packet's bytes written after any size word (the stream's length for LZW), 0 when nothing
  // was written.
  int32_t writePacket(int32_t index, const uint8_t* data, int32_t size, int32_t type);

protected:
  int32_t unpackCurrentPacket(uint8_t* buffer, int32_t length) override;

private:
  int32_t readHeader();
  void clearPackets();
  void completeTable();
  uint32_t tableWord(int32_t index) const;
  bool setTableWord(int32_t index, uint32_t word);
  bool computeChecksum(uint32_t* sum);
  bool readAt(int32_t offset, void* buffer, int32_t count);
  bool writeAt(int32_t offset, const void* buffer, int32_t count);

  int32_t numPackets = 0;
  int32_t currentPacket = -1;
  int32_t packetStoredSize = 0;
  int32_t packetOffset = 0;
  int32_t packetType = 0;
  int32_t packetUnpackedSize = 0;
  uint32_t* packetTable = nullptr;
  int32_t checksumFlag = 0; // write a checksum in place of the magic
  // The open file was accepted by its checksum: close renews it after any change.
  bool renewChecksum = false;
  // Lowest index writePacket accepts: one above the highest packet holding data.
  int32_t nextWritable = 0;
};
