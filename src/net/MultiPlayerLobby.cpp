// The session screen's and the force deployment's messages: chat (13), deploy and remove force
// (32, 33), the client keep-alive (34), the file check (37, 38) and the session screen's
// messages 39 to 45. Their handlers run only after the dispatcher's checks and hand the game
// the checked values; the senders encode one message and send it to all players.

#include <cstdio>
#include <utility>

#include "net/KzMessageHeader.h"
#include "net/MultiPlayer.h"
#include "net/MultiPlayerCodes.h"
#include "net/MultiPlayerGame.h"
#include "net/MultiPlayerSend.h"
#include "net/SessionManager.h"
#include "platform/PathResolver.h"

namespace {

// The save folder's mission packets.
constexpr const char* packetExtension = ".mpk";

// The first 32-bit word of a packet: its check value, 0 when it cannot be opened or is shorter.
// The save path is spelled the game's way (backslashes, any case): resolved like every data
// path, or a machine holding the packet would report it missing.
uint32_t packetCheckValue(const std::string& path) {
  std::FILE* file = std::fopen(resolvePath(path).c_str(), "rb");
  if (file == nullptr) {
    return 0;
  }
  uint8_t word[4] = {};
  const size_t got = std::fread(word, 1, sizeof word, file);
  std::fclose(file);
  return got == sizeof word ? readLE32(word) : 0;
}

} // namespace

// ---- Senders.

template <class Message>
int32_t MultiPlayer::sendGameMessage(uint32_t to, const Message& message, bool alsoHere) {
  if (sessionManager_ == nullptr || sessionManager_->currentSession() == nullptr) {
    return mpNoSession;
  }
  return sendEncoded(to, message, alsoHere ? LocalCopy::Yes : LocalCopy::No);
}

int32_t MultiPlayer::sendChat(uint32_t group, const char* text) {
  ChatMessage message;
  message.toAll = group == 0 ? 1 : 0;
  message.text = text != nullptr ? text : "";
  // The writer sees the line in its own chat window too.
  return sendGameMessage(group, message, true);
}

int32_t MultiPlayer::sendFileInquiry(const char* name) {
  FileInquiryMessage message;
  if (!receivedBaseName(name != nullptr ? name : "", message.name)) {
    return mpBadFileName;
  }
  return sendGameMessage(allPlayersGroup, message, false);
}

int32_t MultiPlayer::sendDeployForce(const DeployForceMessage& message) {
  return sendGameMessage(0, message, false);
}

int32_t MultiPlayer::sendRemoveForce(const RemoveForceMessage& message) {
  return sendGameMessage(0, message, false);
}

int32_t MultiPlayer::sendLoadMission(const char* name) {
  // Clients get the packet's base name, never the host's path: they open it in their own save
  // folder.
  LoadMissionMessage message;
  if (!receivedBaseName(name != nullptr ? name : "", message.name)) {
    return mpBadFileName;
  }
  return sendGameMessage(0, message, false);
}

int32_t MultiPlayer::sendStart(const char* packet) {
  StartMessage message;
  if (!receivedBaseName(packet != nullptr ? packet : "", message.name)) {
    return mpBadFileName;
  }
  return sendGameMessage(0, message, false);
}

int32_t MultiPlayer::sendJoinTeam(uint32_t playerId, int32_t team, int32_t slot) {
  JoinTeamMessage message;
  message.playerId = playerId;
  message.team = static_cast<uint8_t>(team);
  message.slot = static_cast<uint8_t>(slot);
  return sendGameMessage(0, message, false);
}

int32_t MultiPlayer::sendSwitchScreen(int32_t value) {
  SwitchScreenMessage message;
  message.value = value;
  return sendGameMessage(0, message, false);
}

int32_t MultiPlayer::sendResourcePoints(int32_t team, int32_t points) {
  ResourcePointsMessage message;
  message.team = team;
  message.points = points;
  return sendGameMessage(0, message, false);
}

int32_t MultiPlayer::sendTechBase(int32_t team, int32_t value) {
  TechBaseMessage message;
  message.team = team;
  message.value = value;
  return sendGameMessage(0, message, false);
}

int32_t MultiPlayer::sendPlayerReady() { return sendGameMessage(0, PlayerReadyMessage{}, false); }

int32_t MultiPlayer::sendToHost(const uint8_t* message, uint32_t size, bool guaranteed) {
  if (sessionManager_ == nullptr) {
    return -1;
  }
  if (host) {
    return -2;
  }
  if (message == nullptr || size < 2 || size > kzMessageCapacity) {
    return mpMessageTooLarge;
  }
  // The session layer writes the send counts into what it is given.
  std::vector<uint8_t> copy(message, message + size);
  return guaranteed ? sessionManager_->SendMessageToPlayerGuaranteed(hostId, copy.data(), size, 1)
                    : sessionManager_->SendMessageA(hostId, copy.data(), size);
}

// ---- Handlers (the dispatcher has checked sender and ranges).

void MultiPlayer::handleAppChat(uint32_t sender, const ChatMessage& message) {
  // Whoever shows the line gets it with its control characters escaped.
  ChatMessage shown = message;
  shown.text = escapePeerText(message.text);
  if (chatHandler_) {
    chatHandler_(sender, shown);
    return;
  }
  const KzDPPlayer* player =
      sessionManager_ != nullptr ? sessionManager_->GetPlayer(sender) : nullptr;
  const std::string name = player != nullptr ? escapePeerText(player->shortName) : "";
  game_.consoleLine((name + ": " + shown.text).c_str());
}

void MultiPlayer::handleAppDeployForce(uint32_t sender, const DeployForceMessage& message) {
  if (game_.logisticsExists()) {
    game_.deployForce(sender, message);
  }
}

void MultiPlayer::handleAppRemoveForce(uint32_t sender, const RemoveForceMessage& message) {
  if (game_.logisticsExists()) {
    game_.removeForce(sender, message);
  }
}

// Nothing sends the keep-alive; the dispatcher counts it on the server.
void MultiPlayer::handleAppPlayerUpdate(uint32_t) {}

void MultiPlayer::handleAppFileInquiry(uint32_t sender, const FileInquiryMessage& message) {
  FileReportMessage report;
  if (!receivedBaseName(message.name, report.name)) {
    return;
  }
  // Only the save folder's packet of that base name is opened, and only its first word read.
  report.checkValue = packetCheckValue(game_.savePath() + report.name + packetExtension);
  sendGameMessage(sender, report, false);
}

void MultiPlayer::handleAppFileReport(uint32_t sender, const FileReportMessage& message) {
  if (game_.logisticsExists()) {
    game_.fileReport(sender, message.checkValue != 0);
  }
}

void MultiPlayer::handleAppLoadMission(uint32_t, const LoadMissionMessage& message) {
  std::string base;
  if (receivedBaseName(message.name, base)) {
    game_.loadMission(base.c_str());
  }
}

void MultiPlayer::handleAppStart(uint32_t, const StartMessage& message) {
  std::string base;
  if (!receivedBaseName(message.name, base)) {
    return;
  }
  if (sessionManager_ != nullptr) {
    sessionManager_->SendLatencyInfo();
  }
  game_.startFromSessionScreen(base.c_str());
}

void MultiPlayer::handleAppJoinTeam(uint32_t, const JoinTeamMessage& message) {
  game_.assignPlayer(message.playerId, message.team, message.slot);
}

void MultiPlayer::handleAppSwitchScreen(uint32_t, const SwitchScreenMessage& message) {
  if (message.value == 1) {
    game_.showSessionScreen();
  }
}

void MultiPlayer::handleAppRPUpdate(uint32_t, const ResourcePointsMessage& message) {
  game_.setTeamResourcePoints(message.team, message.points);
}

void MultiPlayer::handleAppTechbaseChange(uint32_t, const TechBaseMessage& message) {
  game_.setTeamTechBase(message.team, message.value);
}

void MultiPlayer::handleAppPlayerReady(uint32_t sender) {
  const int32_t number = playerNumberOf(sender);
  if (number < 0) {
    return;
  }
  readyFlags[static_cast<size_t>(number)] = 1;
  game_.someoneCheckedIn(number);
}

void MultiPlayer::setChatHandler(ChatHandler handler) { chatHandler_ = std::move(handler); }
void MultiPlayer::restoreChatHandler() { chatHandler_ = nullptr; }
