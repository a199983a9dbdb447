// Placeholder: the start-up handshake, the server change and the lost players do nothing until
// their owner writes them.

#include "net/MultiPlayer.h"
#include "net/MultiPlayerCodes.h"

bool MultiPlayer::allPlayersCheckedIn() const { return false; }
void MultiPlayer::switchServers() {}
void MultiPlayer::setServer(uint32_t id) { serverId = id; }
void MultiPlayer::playerLeftGame(uint32_t) {}
void MultiPlayer::handleLocalPlayerRemoved() {}
void MultiPlayer::sessionLost() {}
void MultiPlayer::startDelayEnded() {}
void MultiPlayer::handleSysCreatePlayer(uint32_t) {}
void MultiPlayer::handleSysAddPlayerToGroup(uint32_t, uint32_t) {}
void MultiPlayer::lostConnectionDialogExit() {}

int32_t MultiPlayer::sendPlayerCheckIn() { return mpNoSession; }
int32_t MultiPlayer::sendPlayerSetup(uint32_t) { return mpNoSession; }
int32_t MultiPlayer::sendPlayerCheckInReceipt(int32_t) { return mpNoSession; }
int32_t MultiPlayer::sendStartPlanning() { return mpNoSession; }
int32_t MultiPlayer::sendStartScenario(const std::array<uint32_t, 6>&, const char*) {
  return mpNoSession;
}
int32_t MultiPlayer::sendEndScenario(uint32_t) { return mpNoSession; }
int32_t MultiPlayer::sendPrepareScenario() { return mpNoSession; }
int32_t MultiPlayer::sendReadyForBattle() { return mpNoSession; }

void MultiPlayer::handleAppPlayerCheckIn(uint32_t, const PlayerCheckInMessage&) {}
void MultiPlayer::handleAppPlayerCheckInReceipt(uint32_t, const CheckInReceiptMessage&) {}
void MultiPlayer::handleAppStartPlanning(uint32_t) {}
void MultiPlayer::handleAppStartScenario(uint32_t, const StartScenarioMessage&) {}
void MultiPlayer::handleAppEndScenario(uint32_t, const EndScenarioMessage&) {}
void MultiPlayer::handleAppPrepareScenario(uint32_t) {}
void MultiPlayer::handleAppReadyForBattle(uint32_t, const ReadyForBattleMessage&) {}
