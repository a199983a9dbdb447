#pragma once
// The server's unit and turret updates (types 25 to 29): where every unit moves and how it
// stands, what every turret aims at, the weapon fire of units and turrets, and the units'
// critical hits and radio lines. The codecs follow GameMessages.h: one struct per message,
// encode returns the size (0 when it does not fit `capacity` or the 512 bytes the session
// layer carries), decode checks the form and the length only and answers GameDrop::None when
// the struct holds the message. The records are fixed arrays with their counts (the update
// group runs every fraction of a second on the server).
//
// Counts that the length implies are checked by decode (a disagreement is Length); whether
// the counts fit the local rosters, and every record's content, is the dispatcher's.

#include <array>
#include <cstdint>

#include "net/GameMessages.h"

// The most units and turrets the rosters hold (also in MultiPlayer.h; kept here so that the
// codecs stand alone).
inline constexpr int32_t uuMaxUnits = 24;
inline constexpr int32_t uuMaxTurrets = 64;
// A unit update carries one move and one status word per unit.
inline constexpr uint32_t uuMoverUpdateHead = 4;
// Unit weapon fire: the two index bytes and 24 reserved count bytes before the words.
inline constexpr uint32_t uuMoverFireHead = 34;
// The most fire words one unit weapon-fire message carries (34 + 4 x 119 stays under 512).
inline constexpr int32_t uuMaxMoverFireWords = 119;
// Turret weapon fire: the turret count byte before the entries.
inline constexpr uint32_t uuTurretFireHead = 9;
// A turret entry carries 1 to 3 records (its low two bits); more take further entries.
inline constexpr int32_t uuMaxRecordsPerTurretEntry = 3;
// The entry count is one byte; the words a turret weapon-fire message under 512 bytes can carry
// beside at least one entry.
inline constexpr int32_t uuMaxTurretFireEntries = 255;
inline constexpr int32_t uuMaxTurretFireWords = (512 - 9 - 1) / 4;
// Critical hits: the index bytes, 24 critical-hit counts and 24 radio counts before the bytes.
inline constexpr uint32_t uuCriticalHitHead = 58;
inline constexpr int32_t uuMaxCriticalHitsPerUnit = 128;
inline constexpr int32_t uuMaxRadioPerUnit = 7;
inline constexpr int32_t uuMaxCriticalHitBytes = 512 - 58;
// A turret's target byte for none; receivers read every value at or above the roster count as
// none.
inline constexpr uint8_t uuNoTarget = 255;

// 25: unit update (unguaranteed): the sequence number, then every roster unit's move word and
// after them every unit's status word.
struct MoverUpdateMessage {
  static constexpr uint16_t type = gmMoverUpdate;
  uint16_t sequence = 0;
  int32_t count = 0; // implied by the length: (size - 4) / 8
  std::array<uint32_t, uuMaxUnits> moveWords{};
  std::array<uint32_t, uuMaxUnits> statusWords{};
  uint32_t encode(uint8_t* out, uint32_t capacity) const;
  GameDrop decode(const uint8_t* in, uint32_t size);
};

// 26: turret update (unguaranteed): the sequence number and one byte per roster turret, the
// roster index of its target unit or uuNoTarget.
struct TurretUpdateMessage {
  static constexpr uint16_t type = gmTurretUpdate;
  uint16_t sequence = 0;
  int32_t count = 0; // implied by the length: size - 4
  std::array<uint8_t, uuMaxTurrets> targets{};
  uint32_t encode(uint8_t* out, uint32_t capacity) const;
  GameDrop decode(const uint8_t* in, uint32_t size);
};

// 27: unit weapon fire: the first roster index (always 0), the roster count, a record count per
// unit, then the records unit after unit.
struct MoverWeaponFireMessage {
  static constexpr uint16_t type = gmMoverWeaponFire;
  uint8_t firstIndex = 0;
  uint8_t unitCount = 0;
  std::array<uint8_t, uuMaxUnits> counts{}; // all 24 travel; decode sums them
  int32_t numWords = 0;                     // implied by the length, equal to the counts' sum
  std::array<uint32_t, uuMaxMoverFireWords> words{};
  uint32_t encode(uint8_t* out, uint32_t capacity) const;
  GameDrop decode(const uint8_t* in, uint32_t size);
};

// 28: turret weapon fire: a number of entries, each turret-roster index x 4 + its record count
// (1 to 3), then the records entry after entry.
struct TurretWeaponFireMessage {
  static constexpr uint16_t type = gmTurretWeaponFire;
  int32_t numEntries = 0;
  std::array<uint8_t, uuMaxTurretFireEntries> entries{};
  int32_t numWords = 0; // implied by the length, equal to the entries' counts summed
  std::array<uint32_t, uuMaxTurretFireWords> words{};
  static int32_t entryTurret(uint8_t entry) { return entry >> 2; }
  static int32_t entryCount(uint8_t entry) { return entry & 3; }
  uint32_t encode(uint8_t* out, uint32_t capacity) const;
  GameDrop decode(const uint8_t* in, uint32_t size);
};

// 29: critical hits and radio lines: the first roster index (always 0), the roster count, per
// unit its number of critical-hit bytes and of radio bytes, then per unit its critical-hit
// bytes followed by its radio bytes.
struct MoverCriticalHitMessage {
  static constexpr uint16_t type = gmMoverCriticalHits;
  uint8_t firstIndex = 0;
  uint8_t unitCount = 0;
  std::array<uint8_t, uuMaxUnits> criticalHitCounts{};
  std::array<uint8_t, uuMaxUnits> radioCounts{};
  int32_t numBytes = 0; // implied by the length, equal to all counts summed
  std::array<uint8_t, uuMaxCriticalHitBytes> bytes{};
  uint32_t encode(uint8_t* out, uint32_t capacity) const;
  GameDrop decode(const uint8_t* in, uint32_t size);
};
