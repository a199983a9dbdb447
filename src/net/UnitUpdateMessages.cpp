// The codecs of the unit and turret updates, their weapon fire and the critical hits. Each
// writes or reads its fields at their fixed offsets, little-endian; a count that the length
// implies is checked against the counts the message carries.

#include "net/UnitUpdateMessages.h"

#include <algorithm>

#include "net/GameMessageTable.h"
#include "net/KzMessageHeader.h"
#include "platform/ByteOrder.h"

namespace {

// Starts a message of `size` bytes: the header word and, for a guaranteed type, zeroed send
// counts. False when it does not fit the caller's buffer or the session layer's 512 bytes.
bool beginMessage(uint8_t* out, uint32_t capacity, uint32_t size, uint16_t type) {
  // Both limits are tested before the first byte is written, so a refused encode leaves the
  // caller's buffer untouched.
  if (out == nullptr || size > std::min(capacity, kzMessageCapacity)) {
    return false;
  }
  const bool guaranteed = gameMessageRule(type).guaranteed;
  kzSetHeader(out, static_cast<uint16_t>(type | (guaranteed ? kzGuaranteed : 0)));
  if (guaranteed) {
    MessageTagger::Clear(out);
  }
  return true;
}

// The header of a received message: its type, no reserved bit, the guaranteed bit its row
// asks for, and at least `least` bytes but no more than the session layer carries.
GameDrop checkForm(const uint8_t* in, uint32_t size, uint16_t type, uint32_t least) {
  // A null pointer answers Length too. Two bytes are needed before the header word can be read.
  if (in == nullptr || size < 2 || size > kzMessageCapacity) {
    return GameDrop::Length;
  }
  const uint16_t header = kzHeader(in);
  if ((header & kzTypeMask) != type || (header & kzReservedBits) != 0) {
    return GameDrop::Form;
  }
  if (((header & kzGuaranteed) != 0) != gameMessageRule(type).guaranteed) {
    return GameDrop::Form;
  }
  // The minimum is tested last, so a short message of the wrong type answers Form. After None a
  // decoder can subtract its head size without the unsigned result wrapping.
  return size < least ? GameDrop::Length : GameDrop::None;
}

void writeWords(uint8_t* out, const uint32_t* words, int32_t n) {
  for (int32_t i = 0; i < n; ++i) {
    writeLE32(out + 4 * i, words[i]);
  }
}

void readWords(const uint8_t* in, uint32_t* words, int32_t n) {
  for (int32_t i = 0; i < n; ++i) {
    words[i] = readLE32(in + 4 * i);
  }
}

// The largest total is 24 counts of 255, or 6120, far from overflowing.
template <size_t N> int32_t sum(const std::array<uint8_t, N>& counts) {
  int32_t total = 0;
  for (const uint8_t c : counts) {
    total += c;
  }
  return total;
}

} // namespace

// 25: 2 sequence, 4 move words, then status words.
uint32_t MoverUpdateMessage::encode(uint8_t* out, uint32_t capacity) const {
  if (count < 0 || count > uuMaxUnits) {
    return 0;
  }
  const uint32_t size = uuMoverUpdateHead + 8 * static_cast<uint32_t>(count);
  if (!beginMessage(out, capacity, size, type)) {
    return 0;
  }
  writeLE16(out + 2, sequence);
  writeWords(out + 4, moveWords.data(), count);
  writeWords(out + 4 + 4 * count, statusWords.data(), count);
  return size;
}

GameDrop MoverUpdateMessage::decode(const uint8_t* in, uint32_t size) {
  const GameDrop form = checkForm(in, size, type, uuMoverUpdateHead);
  if (form != GameDrop::None) {
    return form;
  }
  const uint32_t body = size - uuMoverUpdateHead;
  // Each unit takes two 4-byte words, so a body that is no multiple of 8 cannot be split. A size
  // of 28 leaves 24, hence 3 units, and a bare head is a valid update of none.
  if (body % 8 != 0 || body / 8 > static_cast<uint32_t>(uuMaxUnits)) {
    return GameDrop::Length;
  }
  // Fields change only after every check has passed, so a refused message leaves the last update
  // in place. Array entries from count onward keep older values.
  sequence = readLE16(in + 2);
  count = static_cast<int32_t>(body / 8);
  readWords(in + 4, moveWords.data(), count);
  readWords(in + 4 + 4 * count, statusWords.data(), count);
  return GameDrop::None;
}

// 26: 2 sequence, 4 a target byte per turret.
uint32_t TurretUpdateMessage::encode(uint8_t* out, uint32_t capacity) const {
  if (count < 0 || count > uuMaxTurrets) {
    return 0;
  }
  const uint32_t size = 4 + static_cast<uint32_t>(count);
  if (!beginMessage(out, capacity, size, type)) {
    return 0;
  }
  writeLE16(out + 2, sequence);
  std::copy_n(targets.begin(), count, out + 4);
  return size;
}

GameDrop TurretUpdateMessage::decode(const uint8_t* in, uint32_t size) {
  const GameDrop form = checkForm(in, size, type, 4);
  if (form != GameDrop::None) {
    return form;
  }
  // One byte per turret makes any remainder a whole count, so only the upper limit needs a test:
  // at most 64 targets, 68 bytes in all.
  if (size - 4 > static_cast<uint32_t>(uuMaxTurrets)) {
    return GameDrop::Length;
  }
  sequence = readLE16(in + 2);
  count = static_cast<int32_t>(size - 4);
  std::copy_n(in + 4, count, targets.begin());
  return GameDrop::None;
}

// 27: 8 first index, 9 unit count, 10-33 counts, 34 words.
uint32_t MoverWeaponFireMessage::encode(uint8_t* out, uint32_t capacity) const {
  // The words carry no unit number. The receiver assigns them by walking the counts, so a sum that
  // differs from numWords would shift records to the wrong unit.
  if (numWords < 0 || numWords > uuMaxMoverFireWords || sum(counts) != numWords) {
    return 0;
  }
  const uint32_t size = uuMoverFireHead + 4 * static_cast<uint32_t>(numWords);
  if (!beginMessage(out, capacity, size, type)) {
    return 0;
  }
  out[8] = firstIndex;
  out[9] = unitCount;
  std::copy(counts.begin(), counts.end(), out + 10);
  writeWords(out + uuMoverFireHead, words.data(), numWords);
  return size;
}

GameDrop MoverWeaponFireMessage::decode(const uint8_t* in, uint32_t size) {
  const GameDrop form = checkForm(in, size, type, uuMoverFireHead);
  if (form != GameDrop::None) {
    return form;
  }
  const uint32_t body = size - uuMoverFireHead;
  // The limit of 119 words is settled here, before readWords fills the fixed array.
  if (body % 4 != 0 || body / 4 > static_cast<uint32_t>(uuMaxMoverFireWords)) {
    return GameDrop::Length;
  }
  firstIndex = in[8];
  unitCount = in[9];
  std::copy_n(in + 10, uuMaxUnits, counts.begin());
  numWords = static_cast<int32_t>(body / 4);
  // Counts of 2, 0 and 1 demand three words, a message of 46 bytes. By now the index and count
  // fields are already overwritten, so the struct is to be used only when None is returned.
  if (sum(counts) != numWords) {
    return GameDrop::Length;
  }
  readWords(in + uuMoverFireHead, words.data(), numWords);
  return GameDrop::None;
}

// 28: 8 entry count, 9 entries, then words.
uint32_t TurretWeaponFireMessage::encode(uint8_t* out, uint32_t capacity) const {
  if (numEntries < 0 || numEntries > uuMaxTurretFireEntries || numWords < 0 ||
      numWords > uuMaxTurretFireWords) {
    return 0;
  }
  int32_t carried = 0;
  // An entry packs turret and record count in one byte: 22 is turret 5 with 2 records.
  for (int32_t i = 0; i < numEntries; ++i) {
    carried += entryCount(entries[static_cast<size_t>(i)]);
  }
  if (carried != numWords) {
    return 0;
  }
  // Both arrays at their limits would need 9 + 255 + 500 = 764 bytes, so the separate limits are
  // not enough and beginMessage refuses what does not fit. The words follow the entries without
  // padding: two entries put the first word at byte 11.
  const uint32_t size =
      uuTurretFireHead + static_cast<uint32_t>(numEntries) + 4 * static_cast<uint32_t>(numWords);
  if (!beginMessage(out, capacity, size, type)) {
    return 0;
  }
  out[8] = static_cast<uint8_t>(numEntries);
  std::copy_n(entries.begin(), numEntries, out + uuTurretFireHead);
  writeWords(out + uuTurretFireHead + numEntries, words.data(), numWords);
  return size;
}

GameDrop TurretWeaponFireMessage::decode(const uint8_t* in, uint32_t size) {
  const GameDrop form = checkForm(in, size, type, uuTurretFireHead);
  if (form != GameDrop::None) {
    return form;
  }
  numEntries = in[8];
  const uint32_t head = uuTurretFireHead + static_cast<uint32_t>(numEntries);
  // The size is compared with the head first, because the unsigned subtraction would wrap on a
  // shorter message. It also ensures that the entries copied below lie inside the message.
  if (size < head || (size - head) % 4 != 0) {
    return GameDrop::Length;
  }
  numWords = static_cast<int32_t>((size - head) / 4);
  std::copy_n(in + uuTurretFireHead, numEntries, entries.begin());
  int32_t carried = 0;
  for (int32_t i = 0; i < numEntries; ++i) {
    carried += entryCount(entries[static_cast<size_t>(i)]);
  }
  // Entries for 2 and 3 records need five words: 9 + 2 + 20 = 31 bytes. The test must precede
  // readWords, since numWords comes from the received length and words is a fixed array.
  if (carried != numWords || numWords > uuMaxTurretFireWords) {
    return GameDrop::Length;
  }
  readWords(in + head, words.data(), numWords);
  return GameDrop::None;
}

// 29: 8 first index, 9 unit count, 10-33 critical-hit counts, 34-57 radio counts, 58 bytes.
uint32_t MoverCriticalHitMessage::encode(uint8_t* out, uint32_t capacity) const {
  // Both sets of counts share one byte area, so their joint sum must equal numBytes. Five hit
  // bytes and two radio bytes give 58 + 7 = 65 bytes in all.
  if (numBytes < 0 || numBytes > uuMaxCriticalHitBytes ||
      sum(criticalHitCounts) + sum(radioCounts) != numBytes) {
    return 0;
  }
  const uint32_t size = uuCriticalHitHead + static_cast<uint32_t>(numBytes);
  if (!beginMessage(out, capacity, size, type)) {
    return 0;
  }
  out[8] = firstIndex;
  out[9] = unitCount;
  std::copy(criticalHitCounts.begin(), criticalHitCounts.end(), out + 10);
  std::copy(radioCounts.begin(), radioCounts.end(), out + 34);
  std::copy_n(bytes.begin(), numBytes, out + uuCriticalHitHead);
  return size;
}

GameDrop MoverCriticalHitMessage::decode(const uint8_t* in, uint32_t size) {
  const GameDrop form = checkForm(in, size, type, uuCriticalHitHead);
  if (form != GameDrop::None) {
    return form;
  }
  firstIndex = in[8];
  unitCount = in[9];
  std::copy_n(in + 10, uuMaxUnits, criticalHitCounts.begin());
  std::copy_n(in + 34, uuMaxUnits, radioCounts.begin());
  // No upper limit is tested here, because checkForm has capped the size: 512 less the head of 58
  // leaves 454, just what the bytes array holds.
  numBytes = static_cast<int32_t>(size - uuCriticalHitHead);
  if (sum(criticalHitCounts) + sum(radioCounts) != numBytes) {
    return GameDrop::Length;
  }
  std::copy_n(in + uuCriticalHitHead, numBytes, bytes.begin());
  return GameDrop::None;
}
