#pragma once
// The server's weapon hits (30) and world state (31): packed 32-bit records, at most 125 a
// message so that one message stays within the 512 bytes the session layer carries. The codecs
// follow GameMessages.h: encode returns the size (0 when it does not fit), decode checks the
// form and that the count agrees with the length; what each word means is checked by the
// handler, word by word.
//
// 30: 8 count w (1-125), 9 onward w weapon-hit words.
// 31: 8 count s (1-125), 9 reserved, 10 onward s world-state words.

#include <array>
#include <cstdint>

#include "net/GameMessages.h"

inline constexpr int32_t wmMaxRecords = 125;

template <uint16_t Type, uint32_t WordsAt> struct RecordWordsMessage {
  static constexpr uint16_t type = Type;
  static constexpr uint32_t wordsAt = WordsAt;
  uint8_t count = 0;
  std::array<uint32_t, wmMaxRecords> words{};
  uint32_t encode(uint8_t* out, uint32_t capacity) const;
  GameDrop decode(const uint8_t* in, uint32_t size);
};
using WeaponHitsMessage = RecordWordsMessage<gmWeaponHits, 9>;
using WorldStateMessage = RecordWordsMessage<gmWorldState, 10>;

// What a receiver checks of a weapon-hit word before it looks for the target: the damage
// field (quarters) at most 1020, a target type of 0 to 2 (no location target), and for a
// unit target an index below the roster count and a hit location of -1 to 11. Range or None.
GameDrop checkWeaponHitWord(uint32_t word, int32_t rosterCount);

// The field positions of a weapon-hit word that the checks read.
inline constexpr uint32_t weaponHitTargetType(uint32_t word) { return word & 3u; }
inline constexpr uint32_t weaponHitQuarters(uint32_t word) { return word >> 2 & 1023u; }
inline constexpr uint32_t weaponHitUnitIndex(uint32_t word) { return word >> 12 & 31u; }
inline constexpr int32_t weaponHitLocation(uint32_t word) {
  return static_cast<int32_t>(word >> 20 & 15u) - 2;
}

// The radio message a pilot says for a kill of a vehicle class (the server's own pilots'
// choice: 19 a walking machine of weight class 1-4, 18 a ground vehicle, 17 a zozazudid), 0
// for none.
int32_t killStatRadioMessage(int32_t vehicleClass);
