// Arbitrary bytes reach every game message codec but the updates', each checked as
// CodecRoundTrip.h says.
//
// Input: a selector byte (the type is 13 + selector mod 33), then the message.

#include <cstddef>
#include <cstdint>

#include "CodecRoundTrip.h"
#include "net/GameMessages.h"
#include "net/KzMessageHeader.h"
#include "net/OrderMessages.h"

namespace {

// Each case instantiates decodeAndEncode for one message class, so that unrelated classes share
// the plain Codec pointer type. A label and its class must belong together: checkCodecRoundTrip
// looks up the delivery rule by the type number, not by the class.
Codec codecOf(uint16_t type) {
  switch (type) {
  case gmChat:
    return decodeAndEncode<ChatMessage>;
  case gmPlayerCheckIn:
    return decodeAndEncode<PlayerCheckInMessage>;
  case gmPlayerSetup:
    return decodeAndEncode<PlayerSetupMessage>;
  case gmPlayerCheckInReceipt:
    return decodeAndEncode<CheckInReceiptMessage>;
  case gmStartPlanning:
    return decodeAndEncode<StartPlanningMessage>;
  case gmStartScenario:
    return decodeAndEncode<StartScenarioMessage>;
  case gmEndScenario:
    return decodeAndEncode<EndScenarioMessage>;
  case gmPlayerOrder:
    return decodeAndEncode<PlayerOrderMessage>;
  case gmPlayerMoverGroup:
    return decodeAndEncode<PlayerMoverGroupMessage>;
  case gmPlayerArtillery:
    return decodeAndEncode<PlayerArtilleryMessage>;
  case gmDeployForce:
    return decodeAndEncode<DeployForceMessage>;
  case gmRemoveForce:
    return decodeAndEncode<RemoveForceMessage>;
  case gmClientKeepAlive:
    return decodeAndEncode<ClientKeepAliveMessage>;
  case gmPrepareScenario:
    return decodeAndEncode<PrepareScenarioMessage>;
  case gmReadyForBattle:
    return decodeAndEncode<ReadyForBattleMessage>;
  case gmFileInquiry:
    return decodeAndEncode<FileInquiryMessage>;
  case gmFileReport:
    return decodeAndEncode<FileReportMessage>;
  case gmLoadMission:
    return decodeAndEncode<LoadMissionMessage>;
  case gmStart:
    return decodeAndEncode<StartMessage>;
  case gmJoinTeam:
    return decodeAndEncode<JoinTeamMessage>;
  case gmSwitchScreen:
    return decodeAndEncode<SwitchScreenMessage>;
  case gmResourcePoints:
    return decodeAndEncode<ResourcePointsMessage>;
  case gmTechBase:
    return decodeAndEncode<TechBaseMessage>;
  case gmPlayerReady:
    return decodeAndEncode<PlayerReadyMessage>;
  default:
    return nullptr; // 14, 18 and the updates (25-31) have no codec here
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The lower bound protects the read of data[0] and the size - 1 taken later, which would wrap at
  // zero. The upper bound leaves one selector byte plus a message that fills the encode buffer. A
  // lone selector passes and tests an empty message.
  if (size < 1 || size > kzMessageCapacity + 1) {
    return 0;
  }
  // The selector wraps over the range from gmChat to gmPlayerReady: 40 gives 40 mod 33 = 7, hence
  // type 20. The header inside the message is left as it came.
  const auto type = static_cast<uint16_t>(gmChat + data[0] % (gmPlayerReady - gmChat + 1));
  const Codec codec = codecOf(type);
  // Selectors such as 1 (type 14) or 12 (type 25) end here without a check.
  if (codec != nullptr) {
    checkCodecRoundTrip(type, codec, data, size);
  }
  return 0;
}
