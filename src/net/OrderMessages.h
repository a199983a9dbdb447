#pragma once
// The orders a client sends in a running battle: a player order to the server (22), a lance it
// formed to everyone (23) and a support strike to everyone (24, carried out by the server).
// The packed words inside (the order's two words, the strike's word) travel unchanged: only
// the game side unpacks and checks them against its world. Codecs as in GameMessages.h: encode
// returns the size or 0, decode checks form and length only and answers GameDrop::None.

#include <cstdint>

#include "net/GameMessages.h"

// 22: the sender's commander byte, the flags (bit 0 sort by distance, bit n + 1 lance n of the
// sender for n 0-3) and the order's two words.
struct PlayerOrderMessage {
  static constexpr uint16_t type = gmPlayerOrder;
  static constexpr uint32_t size = 18;
  static constexpr uint8_t sortFlag = 1;
  // Bits 5-7 name no lance.
  static constexpr uint8_t unknownFlags = 0xE0;
  uint8_t commander = 0;
  uint8_t flags = 0;
  uint32_t word0 = 0;
  uint32_t word1 = 0;
  bool sorted() const { return (flags & sortFlag) != 0; }
  bool lanceFlagged(int32_t lance) const {
    return lance >= 0 && lance < 4 && (flags >> (lance + 1) & 1u) != 0;
  }
  uint32_t encode(uint8_t* out, uint32_t capacity) const;
  GameDrop decode(const uint8_t* in, uint32_t size);
};

// 23: a lance of the sender's: its id and a 16-bit word whose bits 0-3 are the point unit's
// local index and bits 4-15 one bit per member's local index (0-11).
struct PlayerMoverGroupMessage {
  static constexpr uint16_t type = gmPlayerMoverGroup;
  static constexpr uint32_t size = 12;
  uint8_t commander = 0;
  uint8_t lance = 0;
  uint16_t units = 0;
  int32_t pointIndex() const { return units & 0xF; }
  uint32_t memberBits() const { return static_cast<uint32_t>(units) >> 4; }
  bool hasMember(int32_t local) const {
    return local >= 0 && local < 12 && (memberBits() >> local & 1u) != 0;
  }
  uint32_t encode(uint8_t* out, uint32_t capacity) const;
  GameDrop decode(const uint8_t* in, uint32_t size);
};

// 24: the strike's target point (world units, 32-bit floats) and its packed strike word.
struct PlayerArtilleryMessage {
  static constexpr uint16_t type = gmPlayerArtillery;
  static constexpr uint32_t size = 20;
  float x = 0.0f;
  float y = 0.0f;
  uint32_t strike = 0;
  uint32_t encode(uint8_t* out, uint32_t capacity) const;
  GameDrop decode(const uint8_t* in, uint32_t size);
};

// A sender's answer to an order no receiver would accept (a lance outside 0-3, no member, a
// point that is not a member): nothing is sent.
inline constexpr int32_t mpBadOrder = static_cast<int32_t>(0xD2D20040u);
