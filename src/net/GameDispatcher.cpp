// Placeholder: the dispatcher ignores every message (counted), the session screen's and
// deployment's handlers and senders do nothing, until their owner writes them.

#include "net/GameDispatcher.h"

#include "net/KzDPMessage.h"
#include "net/MultiPlayer.h"
#include "net/MultiPlayerCodes.h"

GameDispatcher::GameDispatcher(MultiPlayer& owner) : owner_(owner) {}

bool GameDispatcher::dispatch(uint32_t, const uint8_t* data, uint32_t size) {
  count(size >= 2 ? kzType(data) : 0, GameDrop::Ignored);
  return false;
}

uint64_t GameDispatcher::drops(uint16_t type, GameDrop reason) const {
  const size_t row = type <= kzLastType ? type : 0;
  const auto column = static_cast<size_t>(reason);
  return column < drops_[row].size() ? drops_[row][column] : 0;
}

uint64_t GameDispatcher::totalDrops() const {
  uint64_t total = 0;
  for (const auto& row : drops_) {
    for (uint64_t n : row) {
      total += n;
    }
  }
  return total;
}

uint64_t GameDispatcher::handled(uint16_t type) const {
  return type <= kzLastType ? handled_[type] : 0;
}

void GameDispatcher::clearCounts() {
  drops_ = {};
  handled_ = {};
}

void GameDispatcher::count(uint16_t type, GameDrop reason) {
  const size_t row = type <= kzLastType ? type : 0;
  const auto column = static_cast<size_t>(reason);
  if (column < drops_[row].size()) {
    ++drops_[row][column];
  }
}

bool receivedBaseName(std::string_view, std::string& base) {
  base.clear();
  return false;
}

int32_t MultiPlayer::sendChat(uint32_t, const char*) { return mpNoSession; }
int32_t MultiPlayer::sendFileInquiry(const char*) { return mpNoSession; }
int32_t MultiPlayer::sendDeployForce(const DeployForceMessage&) { return mpNoSession; }
int32_t MultiPlayer::sendRemoveForce(const RemoveForceMessage&) { return mpNoSession; }
int32_t MultiPlayer::sendLoadMission(const char*) { return mpNoSession; }
int32_t MultiPlayer::sendStart(const char*) { return mpNoSession; }
int32_t MultiPlayer::sendJoinTeam(uint32_t, int32_t, int32_t) { return mpNoSession; }
int32_t MultiPlayer::sendSwitchScreen(int32_t) { return mpNoSession; }
int32_t MultiPlayer::sendResourcePoints(int32_t, int32_t) { return mpNoSession; }
int32_t MultiPlayer::sendTechBase(int32_t, int32_t) { return mpNoSession; }
int32_t MultiPlayer::sendPlayerReady() { return mpNoSession; }
int32_t MultiPlayer::sendToHost(const uint8_t*, uint32_t, bool) { return -1; }

void MultiPlayer::handleAppChat(uint32_t, const ChatMessage&) {}
void MultiPlayer::handleAppDeployForce(uint32_t, const DeployForceMessage&) {}
void MultiPlayer::handleAppRemoveForce(uint32_t, const RemoveForceMessage&) {}
void MultiPlayer::handleAppPlayerUpdate(uint32_t) {}
void MultiPlayer::handleAppFileInquiry(uint32_t, const FileInquiryMessage&) {}
void MultiPlayer::handleAppFileReport(uint32_t, const FileReportMessage&) {}
void MultiPlayer::handleAppLoadMission(uint32_t, const LoadMissionMessage&) {}
void MultiPlayer::handleAppStart(uint32_t, const StartMessage&) {}
void MultiPlayer::handleAppJoinTeam(uint32_t, const JoinTeamMessage&) {}
void MultiPlayer::handleAppSwitchScreen(uint32_t, const SwitchScreenMessage&) {}
void MultiPlayer::handleAppRPUpdate(uint32_t, const ResourcePointsMessage&) {}
void MultiPlayer::handleAppTechbaseChange(uint32_t, const TechBaseMessage&) {}
void MultiPlayer::handleAppPlayerReady(uint32_t) {}

void MultiPlayer::setChatHandler(ChatHandler handler) { chatHandler_ = std::move(handler); }
void MultiPlayer::restoreChatHandler() { chatHandler_ = nullptr; }

void MultiPlayer::handleApplicationMessage(const KzDPMessage& message) {
  dispatcher_.dispatch(message.sender, message.data, message.size);
}
void MultiPlayer::handleSystemMessage(const KzDPMessage&) {}

void MultiPlayer::applicationCallback(KzDPMessage* message, uintptr_t self) {
  if (message != nullptr && self != 0) {
    reinterpret_cast<MultiPlayer*>(self)->handleApplicationMessage(*message);
  }
}

void MultiPlayer::systemCallback(KzDPMessage* message, uintptr_t self) {
  if (message != nullptr && self != 0) {
    reinterpret_cast<MultiPlayer*>(self)->handleSystemMessage(*message);
  }
}
