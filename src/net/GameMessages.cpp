// Placeholder: every codec refuses and encodes nothing, the table lists no sender, and the
// world-state record builds and unpacks nothing, until their owner writes them.

#include "net/GameMessages.h"

#include "net/GameMessageTable.h"
#include "net/MultiPlayerCodes.h"
#include "net/WorldStateChunk.h"

const char* gameDropName(GameDrop) { return "?"; }

std::string escapePeerText(std::string_view text) { return std::string(text); }

uint32_t ChatMessage::encode(uint8_t*, uint32_t) const { return 0; }
GameDrop ChatMessage::decode(const uint8_t*, uint32_t) { return GameDrop::Length; }

template <uint16_t Type> uint32_t CheckInLayout<Type>::encode(uint8_t*, uint32_t) const {
  return 0;
}
template <uint16_t Type> GameDrop CheckInLayout<Type>::decode(const uint8_t*, uint32_t) {
  return GameDrop::Length;
}
template struct CheckInLayout<gmPlayerCheckIn>;
template struct CheckInLayout<gmReadyForBattle>;

uint32_t PlayerSetupMessage::encode(uint8_t*, uint32_t) const { return 0; }
GameDrop PlayerSetupMessage::decode(const uint8_t*, uint32_t) { return GameDrop::Length; }

uint32_t CheckInReceiptMessage::encode(uint8_t*, uint32_t) const { return 0; }
GameDrop CheckInReceiptMessage::decode(const uint8_t*, uint32_t) { return GameDrop::Length; }

template <uint16_t Type> uint32_t HeaderOnlyMessage<Type>::encode(uint8_t*, uint32_t) const {
  return 0;
}
template <uint16_t Type> GameDrop HeaderOnlyMessage<Type>::decode(const uint8_t*, uint32_t) {
  return GameDrop::Length;
}
template struct HeaderOnlyMessage<gmStartPlanning>;
template struct HeaderOnlyMessage<gmPrepareScenario>;
template struct HeaderOnlyMessage<gmPlayerReady>;

uint32_t StartScenarioMessage::encode(uint8_t*, uint32_t) const { return 0; }
GameDrop StartScenarioMessage::decode(const uint8_t*, uint32_t) { return GameDrop::Length; }

uint32_t EndScenarioMessage::encode(uint8_t*, uint32_t) const { return 0; }
GameDrop EndScenarioMessage::decode(const uint8_t*, uint32_t) { return GameDrop::Length; }

uint32_t DeployForceMessage::encode(uint8_t*, uint32_t) const { return 0; }
GameDrop DeployForceMessage::decode(const uint8_t*, uint32_t) { return GameDrop::Length; }

uint32_t RemoveForceMessage::encode(uint8_t*, uint32_t) const { return 0; }
GameDrop RemoveForceMessage::decode(const uint8_t*, uint32_t) { return GameDrop::Length; }

uint32_t ClientKeepAliveMessage::encode(uint8_t*, uint32_t) const { return 0; }
GameDrop ClientKeepAliveMessage::decode(const uint8_t*, uint32_t) { return GameDrop::Length; }

uint32_t FileInquiryMessage::encode(uint8_t*, uint32_t) const { return 0; }
GameDrop FileInquiryMessage::decode(const uint8_t*, uint32_t) { return GameDrop::Length; }

uint32_t FileReportMessage::encode(uint8_t*, uint32_t) const { return 0; }
GameDrop FileReportMessage::decode(const uint8_t*, uint32_t) { return GameDrop::Length; }

template <uint16_t Type> uint32_t NamedLayout<Type>::encode(uint8_t*, uint32_t) const { return 0; }
template <uint16_t Type> GameDrop NamedLayout<Type>::decode(const uint8_t*, uint32_t) {
  return GameDrop::Length;
}
template struct NamedLayout<gmLoadMission>;
template struct NamedLayout<gmStart>;

uint32_t JoinTeamMessage::encode(uint8_t*, uint32_t) const { return 0; }
GameDrop JoinTeamMessage::decode(const uint8_t*, uint32_t) { return GameDrop::Length; }

uint32_t SwitchScreenMessage::encode(uint8_t*, uint32_t) const { return 0; }
GameDrop SwitchScreenMessage::decode(const uint8_t*, uint32_t) { return GameDrop::Length; }

uint32_t ResourcePointsMessage::encode(uint8_t*, uint32_t) const { return 0; }
GameDrop ResourcePointsMessage::decode(const uint8_t*, uint32_t) { return GameDrop::Length; }

uint32_t TechBaseMessage::encode(uint8_t*, uint32_t) const { return 0; }
GameDrop TechBaseMessage::decode(const uint8_t*, uint32_t) { return GameDrop::Length; }

const GameMessageRule& gameMessageRule(uint16_t) {
  static const GameMessageRule nobody;
  return nobody;
}

const char* worldStateRefusalName(WorldStateRefusal) { return "?"; }

void WorldStateChunk::init() { *this = WorldStateChunk(); }
int32_t WorldStateChunk::buildMine(int32_t, int32_t, int32_t, int32_t, int32_t) {
  init();
  return mpBadWorldState;
}
int32_t WorldStateChunk::buildTerrainFire(uint32_t, int32_t) {
  init();
  return mpBadWorldState;
}
int32_t WorldStateChunk::buildArtillery(int32_t, int32_t, int32_t, int32_t, int32_t) {
  init();
  return mpBadWorldState;
}
int32_t WorldStateChunk::buildMissionScriptMessage(int32_t, int32_t) {
  init();
  return mpBadWorldState;
}
int32_t WorldStateChunk::buildPilotKillStat(int32_t, int32_t, int32_t) {
  init();
  return mpBadWorldState;
}
void WorldStateChunk::pack() { word = 0; }
WorldStateRefusal WorldStateChunk::unpack(uint32_t) {
  init();
  return WorldStateRefusal::Kind;
}
bool WorldStateChunk::equalTo(const WorldStateChunk&) const { return false; }
