// Codecs of the weapon-hit and world-state messages, and the word checks of weapon hits.

#include "net/WorldUpdateMessages.h"

#include "net/GameMessageTable.h"
#include "net/KzMessageHeader.h"
#include "platform/ByteOrder.h"

namespace {

// Ten bits carry up to 255.75; a hit never does more than 255.
constexpr uint32_t maxDamageQuarters = 1020;
constexpr uint32_t locationTarget = 3;
constexpr uint32_t unitTarget = 0;

} // namespace

template <uint16_t Type, uint32_t WordsAt>
uint32_t RecordWordsMessage<Type, WordsAt>::encode(uint8_t* out, uint32_t capacity) const {
  if (out == nullptr || count == 0 || count > wmMaxRecords) {
    return 0;
  }
  const uint32_t size = wordsAt + 4u * count;
  if (size > capacity || size > kzMessageCapacity) {
    return 0;
  }
  kzSetHeader(out, static_cast<uint16_t>(type | kzGuaranteed));
  MessageTagger::Clear(out);
  // Clears everything between the header and the first word, including the count byte, so the
  // count must be stored after this loop. For world state this also leaves the reserved byte 9
  // zero.
  for (uint32_t i = gmPayload; i < wordsAt; ++i) {
    out[i] = 0;
  }
  out[gmPayload] = count;
  for (uint32_t i = 0; i < count; ++i) {
    writeLE32(out + wordsAt + 4 * i, words[i]);
  }
  return size;
}

template <uint16_t Type, uint32_t WordsAt>
GameDrop RecordWordsMessage<Type, WordsAt>::decode(const uint8_t* in, uint32_t size) {
  if (in == nullptr || size < wordsAt || size > kzMessageCapacity) {
    return GameDrop::Length;
  }
  const uint16_t header = kzHeader(in);
  if ((header & kzTypeMask) != type || (header & kzReservedBits) != 0 ||
      (header & kzGuaranteed) == 0) {
    return GameDrop::Form;
  }
  const uint32_t carried = in[gmPayload];
  // The length must match the count exactly: three world-state words make 10 + 4 x 3 = 22 bytes.
  // Every refusal comes before the first store, so a refused message leaves count and words as
  // they were.
  if (carried == 0 || carried > wmMaxRecords || size != wordsAt + 4 * carried) {
    return GameDrop::Length;
  }
  count = static_cast<uint8_t>(carried);
  for (uint32_t i = 0; i < carried; ++i) {
    words[i] = readLE32(in + wordsAt + 4 * i);
  }
  return GameDrop::None;
}

// The template bodies are visible only in this source file, so a further message type needs its
// own instantiation here to link.
template struct RecordWordsMessage<gmWeaponHits, 9>;
template struct RecordWordsMessage<gmWorldState, 10>;

GameDrop checkWeaponHitWord(uint32_t word, int32_t rosterCount) {
  if (weaponHitQuarters(word) > maxDamageQuarters || weaponHitTargetType(word) == locationTarget) {
    return GameDrop::Range;
  }
  if (weaponHitTargetType(word) == unitTarget) {
    // The 4-bit field holds location + 2, so stored 1 to 13 pass as -1 to 11, while 0, 14 and 15
    // are refused. Other target types skip the index and location checks.
    const int32_t location = weaponHitLocation(word);
    if (static_cast<int32_t>(weaponHitUnitIndex(word)) >= rosterCount || location < -1 ||
        location > 11) {
      return GameDrop::Range;
    }
  }
  return GameDrop::None;
}

int32_t killStatRadioMessage(int32_t vehicleClass) {
  if (vehicleClass >= 1 && vehicleClass <= 4) {
    return 19;
  }
  if (vehicleClass == 5) {
    return 18;
  }
  return vehicleClass == 6 ? 17 : 0;
}
