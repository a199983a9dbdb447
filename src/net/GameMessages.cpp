// The game messages' codecs. Each one writes or reads its fields one by one at their fixed
// offsets; the checks of the form and the length are shared below so that every type applies
// them the same way.

#include "net/GameMessages.h"

#include <algorithm>
#include <cstdio>

#include "net/GameMessageTable.h"
#include "net/KzMessageHeader.h"

namespace {

// The largest message any codec writes: what the session layer carries, or less when the
// caller's buffer is smaller.
uint32_t roomFor(uint32_t capacity) { return std::min(capacity, kzMessageCapacity); }

// Starts a message of `size` bytes: the header word and, for a guaranteed type, zeroed send
// counts. False when it does not fit.
bool beginMessage(uint8_t* out, uint32_t capacity, uint32_t size, uint16_t type) {
  if (out == nullptr || size > roomFor(capacity)) {
    return false;
  }
  const bool guaranteed = gameMessageRule(type).guaranteed;
  kzSetHeader(out, static_cast<uint16_t>(type | (guaranteed ? kzGuaranteed : 0)));
  if (guaranteed) {
    MessageTagger::Clear(out);
  }
  return true;
}

// The header of a received message: its type and the guaranteed bit its row asks for, no
// reserved bit, and no more than the session layer carries. Bit 11 may be either.
GameDrop checkForm(const uint8_t* in, uint32_t size, uint16_t type) {
  if (in == nullptr || size < 2 || size > kzMessageCapacity) {
    return GameDrop::Length;
  }
  const uint16_t header = kzHeader(in);
  if ((header & kzTypeMask) != type || (header & kzReservedBits) != 0) {
    return GameDrop::Form;
  }
  const bool guaranteed = (header & kzGuaranteed) != 0;
  if (guaranteed != gameMessageRule(type).guaranteed) {
    return GameDrop::Form;
  }
  if (guaranteed && size < kzGuaranteedHeaderSize) {
    return GameDrop::Length;
  }
  return GameDrop::None;
}

// The form and an exact length.
GameDrop checkFixed(const uint8_t* in, uint32_t size, uint16_t type, uint32_t length) {
  const GameDrop form = checkForm(in, size, type);
  if (form != GameDrop::None) {
    return form;
  }
  return size == length ? GameDrop::None : GameDrop::Length;
}

// The form, then a text from `at` to the end whose zero is the last byte. The text is read
// into `text` when accepted.
GameDrop checkText(const uint8_t* in, uint32_t size, uint16_t type, uint32_t at,
                   std::string& text) {
  const GameDrop form = checkForm(in, size, type);
  if (form != GameDrop::None) {
    return form;
  }
  if (size <= at) {
    return GameDrop::Length; // no room for even the zero
  }
  const uint8_t* begin = in + at;
  const uint8_t* end = in + size;
  const uint8_t* zero = std::find(begin, end, uint8_t{0});
  if (zero == end) {
    return GameDrop::Text;
  }
  if (zero != end - 1) {
    return GameDrop::Length; // bytes after the text's zero
  }
  text.assign(reinterpret_cast<const char*>(begin), static_cast<size_t>(zero - begin));
  return GameDrop::None;
}

// A text of this many bytes, zero included; 0 when the text holds a zero of its own (it would
// end early on the other side).
uint32_t textBytes(const std::string& text) {
  if (text.find('\0') != std::string::npos) {
    return 0;
  }
  return static_cast<uint32_t>(text.size()) + 1;
}

// Writes a text and its zero at `at`; the caller has checked the room.
void writeText(uint8_t* out, uint32_t at, const std::string& text) {
  std::copy(text.begin(), text.end(), out + at);
  out[at + text.size()] = 0;
}

// Starts a message whose last field is a text at `at`; returns the size, 0 when it does not
// fit or the text cannot travel.
uint32_t beginWithText(uint8_t* out, uint32_t capacity, uint16_t type, uint32_t at,
                       const std::string& text) {
  const uint32_t bytes = textBytes(text);
  if (bytes == 0 || text.size() >= kzMessageCapacity) {
    return 0;
  }
  const uint32_t size = at + bytes;
  if (!beginMessage(out, capacity, size, type)) {
    return 0;
  }
  writeText(out, at, text);
  return size;
}

} // namespace

const char* gameDropName(GameDrop reason) {
  switch (reason) {
  case GameDrop::None:
    return "accepted";
  case GameDrop::Form:
    return "wrong form";
  case GameDrop::Length:
    return "wrong length";
  case GameDrop::Text:
    return "text without its zero";
  case GameDrop::Ignored:
    return "ignored type";
  case GameDrop::UnknownSender:
    return "unknown sender";
  case GameDrop::NotFromServer:
    return "not from the server";
  case GameDrop::NotFromHost:
    return "not from the host";
  case GameDrop::NotServer:
    return "handled only on the server";
  case GameDrop::NotOwnSlot:
    return "not the sender's own slot";
  case GameDrop::UnknownGroup:
    return "unknown group";
  case GameDrop::NoScenario:
    return "no scenario";
  case GameDrop::Range:
    return "field out of range";
  case GameDrop::World:
    return "not in the local world";
  case GameDrop::Late:
    return "late update";
  case GameDrop::FileName:
    return "not a plain file name";
  case GameDrop::Count:
    break;
  }
  return "unknown reason";
}

std::string escapePeerText(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (char c : text) {
    const auto byte = static_cast<uint8_t>(c);
    if (byte < 32 || byte == 127) {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      shown += escaped;
    } else {
      shown += c;
    }
  }
  return shown;
}

// 13: 8 to all, 9 text.
uint32_t ChatMessage::encode(uint8_t* out, uint32_t capacity) const {
  const uint32_t size = beginWithText(out, capacity, type, 9, text);
  if (size != 0) {
    out[8] = toAll;
  }
  return size;
}

GameDrop ChatMessage::decode(const uint8_t* in, uint32_t size) {
  const GameDrop drop = checkText(in, size, type, 9, text);
  if (drop == GameDrop::None) {
    toAll = in[8];
  }
  return drop;
}

// 15, 36: 8 check-in id, 9 home team.
template <uint16_t Type>
uint32_t CheckInLayout<Type>::encode(uint8_t* out, uint32_t capacity) const {
  if (!beginMessage(out, capacity, 10, type)) {
    return 0;
  }
  out[8] = checkInId;
  out[9] = homeTeam;
  return 10;
}

template <uint16_t Type> GameDrop CheckInLayout<Type>::decode(const uint8_t* in, uint32_t size) {
  const GameDrop drop = checkFixed(in, size, type, 10);
  if (drop == GameDrop::None) {
    checkInId = in[8];
    homeTeam = in[9];
  }
  return drop;
}

template struct CheckInLayout<gmPlayerCheckIn>;
template struct CheckInLayout<gmReadyForBattle>;

// 16: 8 all players, 12 Kesh, 16 AurelPact.
uint32_t PlayerSetupMessage::encode(uint8_t* out, uint32_t capacity) const {
  if (!beginMessage(out, capacity, 20, type)) {
    return 0;
  }
  writeLE32(out + 8, allPlayersGroup);
  writeLE32(out + 12, keshGroup);
  writeLE32(out + 16, aurelPactGroup);
  return 20;
}

GameDrop PlayerSetupMessage::decode(const uint8_t* in, uint32_t size) {
  const GameDrop drop = checkFixed(in, size, type, 20);
  if (drop == GameDrop::None) {
    allPlayersGroup = readLE32(in + 8);
    keshGroup = readLE32(in + 12);
    aurelPactGroup = readLE32(in + 16);
  }
  return drop;
}

// 17: 8 slot.
uint32_t CheckInReceiptMessage::encode(uint8_t* out, uint32_t capacity) const {
  if (!beginMessage(out, capacity, 12, type)) {
    return 0;
  }
  writeLE32(out + 8, static_cast<uint32_t>(slot));
  return 12;
}

GameDrop CheckInReceiptMessage::decode(const uint8_t* in, uint32_t size) {
  const GameDrop drop = checkFixed(in, size, type, 12);
  if (drop == GameDrop::None) {
    slot = static_cast<int32_t>(readLE32(in + 8));
  }
  return drop;
}

// 19, 35, 45: the header alone.
template <uint16_t Type>
uint32_t HeaderOnlyMessage<Type>::encode(uint8_t* out, uint32_t capacity) const {
  return beginMessage(out, capacity, gmPayload, type) ? gmPayload : 0;
}

template <uint16_t Type>
GameDrop HeaderOnlyMessage<Type>::decode(const uint8_t* in, uint32_t size) {
  return checkFixed(in, size, type, gmPayload);
}

template struct HeaderOnlyMessage<gmStartPlanning>;
template struct HeaderOnlyMessage<gmPrepareScenario>;
template struct HeaderOnlyMessage<gmPlayerReady>;

// 20: 8 six check-in ids, 32 a flag byte per roster unit, 56 text.
namespace {
constexpr uint32_t startFlagsAt = 8 + 4 * 6;
constexpr uint32_t startTextAt = startFlagsAt + StartScenarioMessage::rosterSlots;
} // namespace

uint32_t StartScenarioMessage::encode(uint8_t* out, uint32_t capacity) const {
  const uint32_t size = beginWithText(out, capacity, type, startTextAt, text);
  if (size == 0) {
    return 0;
  }
  for (size_t i = 0; i < checkInTable.size(); ++i) {
    writeLE32(out + 8 + 4 * i, checkInTable[i]);
  }
  std::copy(unitFlags.begin(), unitFlags.end(), out + startFlagsAt);
  return size;
}

GameDrop StartScenarioMessage::decode(const uint8_t* in, uint32_t size) {
  const GameDrop drop = checkText(in, size, type, startTextAt, text);
  if (drop == GameDrop::None) {
    for (size_t i = 0; i < checkInTable.size(); ++i) {
      checkInTable[i] = readLE32(in + 8 + 4 * i);
    }
    std::copy(in + startFlagsAt, in + startTextAt, unitFlags.begin());
  }
  return drop;
}

// 21: 8 result.
uint32_t EndScenarioMessage::encode(uint8_t* out, uint32_t capacity) const {
  if (!beginMessage(out, capacity, 12, type)) {
    return 0;
  }
  writeLE32(out + 8, result);
  return 12;
}

GameDrop EndScenarioMessage::decode(const uint8_t* in, uint32_t size) {
  const GameDrop drop = checkFixed(in, size, type, 12);
  if (drop == GameDrop::None) {
    result = readLE32(in + 8);
  }
  return drop;
}

// 32: 8 flags, 9 name index, 10 pilot, 11 reserved, 12 count c, 13 c component ids.
uint32_t DeployForceMessage::encode(uint8_t* out, uint32_t capacity) const {
  if (components.size() > maxComponents) {
    return 0;
  }
  const auto size = static_cast<uint32_t>(13 + 2 * components.size());
  if (!beginMessage(out, capacity, size, type)) {
    return 0;
  }
  out[8] = flags;
  out[9] = nameIndex;
  out[10] = pilotNameIndex;
  out[11] = reserved;
  out[12] = static_cast<uint8_t>(components.size());
  for (size_t i = 0; i < components.size(); ++i) {
    writeLE16(out + 13 + 2 * i, components[i]);
  }
  return size;
}

GameDrop DeployForceMessage::decode(const uint8_t* in, uint32_t size) {
  const GameDrop form = checkForm(in, size, type);
  if (form != GameDrop::None) {
    return form;
  }
  if (size < 13 || size != 13 + 2 * static_cast<uint32_t>(in[12])) {
    return GameDrop::Length; // the count byte and the length must agree
  }
  flags = in[8];
  nameIndex = in[9];
  pilotNameIndex = in[10];
  reserved = in[11];
  components.resize(in[12]);
  for (size_t i = 0; i < components.size(); ++i) {
    components[i] = readLE16(in + 13 + 2 * i);
  }
  return GameDrop::None;
}

// 33: 8 slot, 9 zone.
uint32_t RemoveForceMessage::encode(uint8_t* out, uint32_t capacity) const {
  if (!beginMessage(out, capacity, 10, type)) {
    return 0;
  }
  out[8] = slot;
  out[9] = zone;
  return 10;
}

GameDrop RemoveForceMessage::decode(const uint8_t* in, uint32_t size) {
  const GameDrop drop = checkFixed(in, size, type, 10);
  if (drop == GameDrop::None) {
    slot = in[8];
    zone = in[9];
  }
  return drop;
}

// 34: unguaranteed; 2-5 not read, but kept.
uint32_t ClientKeepAliveMessage::encode(uint8_t* out, uint32_t capacity) const {
  if (!beginMessage(out, capacity, 6, type)) {
    return 0;
  }
  writeLE32(out + 2, unread);
  return 6;
}

GameDrop ClientKeepAliveMessage::decode(const uint8_t* in, uint32_t size) {
  const GameDrop drop = checkFixed(in, size, type, 6);
  if (drop == GameDrop::None) {
    unread = readLE32(in + 2);
  }
  return drop;
}

// 37: 8 name.
uint32_t FileInquiryMessage::encode(uint8_t* out, uint32_t capacity) const {
  return beginWithText(out, capacity, type, 8, name);
}

GameDrop FileInquiryMessage::decode(const uint8_t* in, uint32_t size) {
  return checkText(in, size, type, 8, name);
}

// 38: 8 check value, 12 name.
uint32_t FileReportMessage::encode(uint8_t* out, uint32_t capacity) const {
  const uint32_t size = beginWithText(out, capacity, type, 12, name);
  if (size != 0) {
    writeLE32(out + 8, checkValue);
  }
  return size;
}

GameDrop FileReportMessage::decode(const uint8_t* in, uint32_t size) {
  const GameDrop drop = checkText(in, size, type, 12, name);
  if (drop == GameDrop::None) {
    checkValue = readLE32(in + 8);
  }
  return drop;
}

// 39, 40: 8 reserved, 12 name.
template <uint16_t Type> uint32_t NamedLayout<Type>::encode(uint8_t* out, uint32_t capacity) const {
  const uint32_t size = beginWithText(out, capacity, type, 12, name);
  if (size != 0) {
    writeLE32(out + 8, reserved);
  }
  return size;
}

template <uint16_t Type> GameDrop NamedLayout<Type>::decode(const uint8_t* in, uint32_t size) {
  const GameDrop drop = checkText(in, size, type, 12, name);
  if (drop == GameDrop::None) {
    reserved = readLE32(in + 8);
  }
  return drop;
}

template struct NamedLayout<gmLoadMission>;
template struct NamedLayout<gmStart>;

// 41: 8 player id, 12 team, 13 slot.
uint32_t JoinTeamMessage::encode(uint8_t* out, uint32_t capacity) const {
  if (!beginMessage(out, capacity, 14, type)) {
    return 0;
  }
  writeLE32(out + 8, playerId);
  out[12] = team;
  out[13] = slot;
  return 14;
}

GameDrop JoinTeamMessage::decode(const uint8_t* in, uint32_t size) {
  const GameDrop drop = checkFixed(in, size, type, 14);
  if (drop == GameDrop::None) {
    playerId = readLE32(in + 8);
    team = in[12];
    slot = in[13];
  }
  return drop;
}

// 42: 8 value, 12 reserved.
uint32_t SwitchScreenMessage::encode(uint8_t* out, uint32_t capacity) const {
  if (!beginMessage(out, capacity, 16, type)) {
    return 0;
  }
  writeLE32(out + 8, static_cast<uint32_t>(value));
  writeLE32(out + 12, reserved);
  return 16;
}

GameDrop SwitchScreenMessage::decode(const uint8_t* in, uint32_t size) {
  const GameDrop drop = checkFixed(in, size, type, 16);
  if (drop == GameDrop::None) {
    value = static_cast<int32_t>(readLE32(in + 8));
    reserved = readLE32(in + 12);
  }
  return drop;
}

// 43: 8 points, 12 team.
uint32_t ResourcePointsMessage::encode(uint8_t* out, uint32_t capacity) const {
  if (!beginMessage(out, capacity, 16, type)) {
    return 0;
  }
  writeLE32(out + 8, static_cast<uint32_t>(points));
  writeLE32(out + 12, static_cast<uint32_t>(team));
  return 16;
}

GameDrop ResourcePointsMessage::decode(const uint8_t* in, uint32_t size) {
  const GameDrop drop = checkFixed(in, size, type, 16);
  if (drop == GameDrop::None) {
    points = static_cast<int32_t>(readLE32(in + 8));
    team = static_cast<int32_t>(readLE32(in + 12));
  }
  return drop;
}

// 44: 8 team, 12 value.
uint32_t TechBaseMessage::encode(uint8_t* out, uint32_t capacity) const {
  if (!beginMessage(out, capacity, 16, type)) {
    return 0;
  }
  writeLE32(out + 8, static_cast<uint32_t>(team));
  writeLE32(out + 12, static_cast<uint32_t>(value));
  return 16;
}

GameDrop TechBaseMessage::decode(const uint8_t* in, uint32_t size) {
  const GameDrop drop = checkFixed(in, size, type, 16);
  if (drop == GameDrop::None) {
    team = static_cast<int32_t>(readLE32(in + 8));
    value = static_cast<int32_t>(readLE32(in + 12));
  }
  return drop;
}
