#pragma once
// The 16-bit word at the start of every session-layer message, and the message types.
//
//   bits 0-9   message type (1 to 45: session types 1 to 12, game types 13 to 45)
//   bit 11     group form: sent once to a group; cleared in every copy kept for one player
//   bit 12     guaranteed: bytes 2-7 hold one send count per player number, the payload
//              starts at byte 8, and the message is acknowledged and delivered in order
//   bits 10, 13-15 always 0
//
// Every field after the word is little-endian and read or written one by one.

#include <cstdint>

#include "platform/ByteOrder.h"

inline constexpr uint16_t kzTypeMask = 0x03FF;
inline constexpr uint16_t kzGroupForm = 0x0800;
inline constexpr uint16_t kzGuaranteed = 0x1000;
inline constexpr uint16_t kzReservedBits = 0xE400;
inline constexpr uint32_t kzGuaranteedHeaderSize = 8;
inline constexpr uint32_t kzMessageCapacity = 512;
inline constexpr int kzMaximumPlayers = 6;

enum KzMessageType : uint16_t {
  kzAcknowledgements = 1,
  kzPlayerIds = 2,
  kzGroupMembers = 3,
  kzStartGame = 5,
  kzNewServer = 6,
  kzFileBegin = 7,
  kzFileChunk = 8,
  kzPlayerRemoved = 9,
  kzPingOrder = 10,
  kzSystemInformation = 11,
  kzLatencyReport = 12,
  kzFirstGameType = 13,
  kzLastType = 45,
  // The developer network test's numbered messages.
  kzNetworkTestType = 100,
};

// An acknowledgement batch: the count, then entries of one byte per player number.
inline constexpr int kzAckBatchEntries = 40;
inline constexpr uint32_t kzAckEntrySize = 6;
inline constexpr uint32_t kzAckBatchSize = 3 + kzAckEntrySize * kzAckBatchEntries;

inline uint16_t kzHeader(const uint8_t* message) { return readLE16(message); }
inline uint16_t kzType(const uint8_t* message) { return readLE16(message) & kzTypeMask; }
inline void kzSetHeader(uint8_t* message, uint16_t header) { writeLE16(message, header); }

// Zeroes the six send counts of a guaranteed message.
struct MessageTagger {
  static void Clear(uint8_t* message) {
    for (uint32_t i = 2; i < kzGuaranteedHeaderSize; ++i) {
      message[i] = 0;
    }
  }
};
