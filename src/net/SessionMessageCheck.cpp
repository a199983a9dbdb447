/*
 * Decides from a message's bytes alone whether its fields may be read, and names the reason when
 * they may not. CheckSessionMessage works from the outside in: total size, header word, type,
 * guaranteed bit, then the length and field ranges of that one type. Each step makes the next
 * one's reads stay within the message, so the order matters. Game messages leave after the header
 * tests, and the session's own types go on to the switch. Nothing is kept between calls.
 */
#include "net/SessionMessageCheck.h"

#include <cstddef>

#include "net/KzMessageHeader.h"

const char* kzDropName(KzDrop reason) {
  // The names stand in the order of the KzDrop enumerators, so a new reason needs its name at the
  // same position. Count and anything beyond it give "?".
  static const char* const names[] = {
      "header",          "type",           "length",           "field",      "not from host",
      "not from server", "unknown group",  "unknown player",   "not own id", "no number",
      "batch full",      "too large",      "unknown transfer", "file name",  "file size",
      "file write",      "system message",
  };
  auto index = static_cast<size_t>(reason);
  return index < sizeof names / sizeof names[0] ? names[index] : "?";
}

namespace {

// Returns false so that a test can end in "condition || fail(...)". The reason is written only on
// failure.
bool fail(KzDrop& reason, KzDrop why) {
  reason = why;
  return false;
}

bool mustBeGuaranteed(uint16_t type) {
  return type != kzAcknowledgements && type < kzFirstGameType;
}

} // namespace

bool CheckSessionMessage(const uint8_t* data, uint32_t size, KzDrop& reason) {
  if (size > kzMessageCapacity) {
    return fail(reason, KzDrop::TooLarge);
  }
  // The header word takes two bytes, so this must come before kzHeader.
  if (size < 2) {
    return fail(reason, KzDrop::Length);
  }
  const uint16_t header = kzHeader(data);
  const uint16_t type = header & kzTypeMask;
  if ((header & kzReservedBits) != 0) {
    return fail(reason, KzDrop::Header);
  }
  if (type == 0 || type == 4 || (type > kzLastType && type != kzNetworkTestType)) {
    return fail(reason, KzDrop::Type);
  }
  const bool guaranteed = (header & kzGuaranteed) != 0;
  if (guaranteed && size < kzGuaranteedHeaderSize) {
    return fail(reason, KzDrop::Length);
  }
  if (type >= kzFirstGameType) {
    return true; // the game checks its own messages
  }
  // For session types the bit must match in both directions: acknowledgements must not carry it,
  // and the rest must.
  if (guaranteed != mustBeGuaranteed(type)) {
    return fail(reason, KzDrop::Header);
  }
  auto exactly = [&](uint32_t length) { return size == length || fail(reason, KzDrop::Length); };
  switch (type) {
  case kzAcknowledgements:
    if (size < 3) {
      return fail(reason, KzDrop::Length);
    }
    if (data[2] > kzAckBatchEntries) {
      return fail(reason, KzDrop::Field);
    }
    return exactly(3 + kzAckEntrySize * data[2]);
  case kzPlayerIds:
    if (!exactly(33)) {
      return false;
    }
    return data[32] < kzMaximumPlayers || fail(reason, KzDrop::Field);
  case kzGroupMembers:
    if (!exactly(36)) {
      return false;
    }
    return readLE32(data + 8) != 0 || fail(reason, KzDrop::Field);
  case kzStartGame:
    return exactly(8);
  case kzNewServer:
  case kzPlayerRemoved:
    if (!exactly(12)) {
      return false;
    }
    return readLE32(data + 8) != 0 || fail(reason, KzDrop::Field);
  case kzFileBegin: {
    // Size, transfer id, then "name\folder" ending at its one zero byte.
    if (size < 15) {
      return fail(reason, KzDrop::Length);
    }
    // A zero before the last byte is refused, and the last byte must be zero. At the minimum of
    // 15, byte 13 holds the one character and byte 14 ends it.
    for (uint32_t i = 13; i + 1 < size; ++i) {
      if (data[i] == 0) {
        return fail(reason, KzDrop::Length);
      }
    }
    return data[size - 1] == 0 || fail(reason, KzDrop::Length);
  }
  case kzFileChunk:
    return (size >= 10 && size <= 109) || fail(reason, KzDrop::Length);
  case kzPingOrder:
    if (size < 9) {
      return fail(reason, KzDrop::Length);
    }
    if (data[8] > kzMaximumPlayers) {
      return fail(reason, KzDrop::Field);
    }
    // The exact length is settled before the loop, which keeps data[9 + i] inside the message.
    // Repeated numbers pass here, and completePingOrder skips them.
    if (!exactly(9u + data[8])) {
      return false;
    }
    for (uint32_t i = 0; i < data[8]; ++i) {
      if (data[9 + i] >= kzMaximumPlayers) {
        return fail(reason, KzDrop::Field);
      }
    }
    return true;
  case kzSystemInformation:
  case kzLatencyReport:
    return exactly(12);
  default:
    return fail(reason, KzDrop::Type);
  }
}
