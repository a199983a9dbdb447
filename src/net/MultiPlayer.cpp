// Placeholder: the multiplayer object keeps its state but makes no session, reads no settings
// and fills no roster or queue until its owner writes it.

#include "net/MultiPlayer.h"

#include "net/MultiPlayerCodes.h"
#include "net/MultiPlayerSettings.h"
#include "net/SessionManager.h"

MultiPlayer* MPlayer = nullptr;
int32_t LastConnectionType = 0;

MultiPlayer::MultiPlayer(MultiPlayerGame& game) : game_(game), dispatcher_(*this) {}

MultiPlayer::~MultiPlayer() = default;

void MultiPlayer::init() {}
int32_t MultiPlayer::init(int32_t, int32_t, int32_t) { return mpNoSession; }
int32_t MultiPlayer::attach(SessionManager& manager) {
  sessionManager_ = &manager;
  return 0;
}
int32_t MultiPlayer::init(VarEzaFile&) { return mpInfoKeyMissing; }
void MultiPlayer::initStartupParameters() {}
void MultiPlayer::resetForNewGame() {}
void MultiPlayer::destroy() {}
int32_t MultiPlayer::connectIPX() { return -1; }
int32_t MultiPlayer::connectInternet(const char*) { return -1; }
int32_t MultiPlayer::createSession(const char*, const char*, int32_t) { return -1; }
int32_t MultiPlayer::joinSession(const char*, const char*) { return -1; }
int32_t MultiPlayer::setupLobbyGame() { return kzUnavailable; }
void MultiPlayer::leaveSession() {}
void MultiPlayer::processReceiveList() {}
int32_t MultiPlayer::numPlayers() const { return numLANPlayers; }
int32_t MultiPlayer::playersInSession() const { return 0; }
bool MultiPlayer::playersOnHomeTeam(std::vector<KzDPPlayer*>& list) {
  list.clear();
  return false;
}
bool MultiPlayer::playersOnEnemyTeam(std::vector<KzDPPlayer*>& list) {
  list.clear();
  return false;
}
bool MultiPlayer::isMyTeammate(uint32_t) { return false; }
void MultiPlayer::initUpdateFrequencies() {}

void MultiPlayer::handleAppPlayerSetup(uint32_t, const PlayerSetupMessage&) {}

int32_t MultiPlayer::addToLocalMovers(Mover*) { return mpTooManyLocalMovers; }
int32_t MultiPlayer::addToMoverRoster(Mover*) { return mpTooManyMovers; }
int32_t MultiPlayer::addToPlayerMoverRoster(int32_t, Mover*) { return mpNoSuchPlayer; }
int32_t MultiPlayer::addToTurretRoster(GameObject*) { return mpTooManyTurrets; }
int32_t MultiPlayer::addWorldStateChunk(WorldStateChunk&) { return mpBadWorldState; }
int32_t MultiPlayer::addMissionScriptMessageChunk(int32_t, int32_t) { return mpBadWorldState; }
int32_t MultiPlayer::addArtilleryChunk(int32_t, int32_t, int32_t, int32_t, int32_t) {
  return mpBadWorldState;
}
int32_t MultiPlayer::addMineChunk(int32_t, int32_t, int32_t, int32_t, int32_t) {
  return mpBadWorldState;
}
int32_t MultiPlayer::addLightOnFireChunk(uint32_t, int32_t) { return mpBadWorldState; }
int32_t MultiPlayer::addPilotKillStat(Mover*, int32_t) { return mpBadWorldState; }
int32_t MultiPlayer::grabWorldStateChunks(uint32_t*) { return 0; }
int32_t MultiPlayer::addWeaponHitChunk(uint32_t) { return mpQueueFull; }
int32_t MultiPlayer::grabWeaponHitChunks(uint32_t*, int32_t) { return 0; }
int32_t MultiPlayer::rosterIndexOf(const Mover*) const { return -1; }

int32_t MultiPlayer::playerNumberOf(uint32_t) const { return -1; }
bool MultiPlayer::groupListed(uint32_t) const { return false; }
uint32_t MultiPlayer::localId() const { return 0; }

int32_t MultiPlayer::send(uint32_t, const uint8_t*, uint32_t, bool) { return mpNoSession; }
void MultiPlayer::deliverLocally(const uint8_t*, uint32_t) {}

UpdateIntervals defaultUpdateIntervals(bool) { return {}; }
UpdateIntervals readUpdateIntervals(const char*, bool) { return {}; }
int32_t readMultiplayerInfo(VarEzaFile&, bool, bool, MultiplayerInfo&, std::string& missing) {
  missing.clear();
  return mpInfoKeyMissing;
}
