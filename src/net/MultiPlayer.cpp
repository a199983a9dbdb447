// The multiplayer object's life and plumbing: construction, the session manager it works over
// (its own, the application's or a test's), sending with optional local delivery, and what the
// dispatcher asks of it about players and groups.

#include "net/MultiPlayer.h"

#include <cstring>

#include "net/GameNetSettings.h"
#include "net/KzMessageHeader.h"
#include "net/MultiPlayerCodes.h"
#include "net/MultiPlayerGame.h"
#include "net/SessionManager.h"

MultiPlayer* MPlayer = nullptr;
int32_t LastConnectionType = 0;

namespace {

// The application's identity on the network.
constexpr NetApplicationId gameApplication = {0x49, 0x72, 0x6F, 0x6E, 0x76, 0x61, 0x6C, 0x65,
                                              0x4D, 0x50, 0x6C, 0x61, 0x79, 0x65, 0x72, 0x01};

void ignoreReceivedFile(const char*, uintptr_t) {}

} // namespace

MultiPlayer::MultiPlayer(MultiPlayerGame& game) : game_(game), dispatcher_(*this) {}

MultiPlayer::~MultiPlayer() { destroy(); }

void MultiPlayer::init() {
  if (sessionManager_ != nullptr) {
    sessionManager_->SetApplicationCallback(nullptr, 0);
    sessionManager_->SetSystemCallback(nullptr, 0);
  }
  if (ownsSessionManager_) {
    delete sessionManager_;
  }
  sessionManager_ = nullptr;
  ownsSessionManager_ = false;
  buffer_.clear();
  badSessionCounter = 0;
  sessionLostPending = false;
  chatHandler_ = nullptr;
  initStartupParameters();
  lobbyGame = false;
}

int32_t MultiPlayer::init(int32_t, int32_t, int32_t) {
  if (sessionManager_ != nullptr) {
    return 0; // already working over a manager
  }
  SessionManager* manager = SessionManager::GetGlobalPointer(reinterpret_cast<uintptr_t>(this));
  bool owned = false;
  if (manager == nullptr) {
    manager = new SessionManager(gameApplication, gameNetSettings());
    owned = true;
  }
  // The transfer home stays the session layer's received-files folder: received files never
  // land among the program's own.
  const int32_t result = attach(*manager);
  ownsSessionManager_ = owned;
  return result;
}

int32_t MultiPlayer::attach(SessionManager& manager) {
  sessionManager_ = &manager;
  ownsSessionManager_ = false;
  manager.SetApplicationCallback(&MultiPlayer::applicationCallback,
                                 reinterpret_cast<uintptr_t>(this));
  manager.SetSystemCallback(&MultiPlayer::systemCallback, reinterpret_cast<uintptr_t>(this));
  manager.SetFileReceivedCallback(&ignoreReceivedFile, 0);
  buffer_.assign(mpMessageBufferSize, 0);
  return 0;
}

void MultiPlayer::destroy() {
  if (sessionManager_ != nullptr) {
    sessionManager_->SetApplicationCallback(nullptr, 0);
    sessionManager_->SetSystemCallback(nullptr, 0);
    sessionManager_->SetFileReceivedCallback(nullptr, 0);
    if (ownsSessionManager_) {
      delete sessionManager_;
    } else {
      SessionManager::ReleaseGlobalPointer(reinterpret_cast<uintptr_t>(this));
    }
  }
  sessionManager_ = nullptr;
  ownsSessionManager_ = false;
  buffer_.clear();
  buffer_.shrink_to_fit();
}

int32_t MultiPlayer::send(uint32_t to, const uint8_t* message, uint32_t size, bool guaranteed) {
  if (sessionManager_ == nullptr || buffer_.size() < kzMessageCapacity) {
    return mpNoSession;
  }
  if (message == nullptr || size < 2 || size > kzMessageCapacity) {
    return mpMessageTooLarge;
  }
  // The session layer writes the send counts into what it is given: a copy, so the caller's
  // message and the local copy keep theirs.
  std::memcpy(buffer_.data(), message, size);
  int32_t result = 0;
  if (!guaranteed) {
    if (to != localId()) {
      result = sessionManager_->SendMessageA(to, buffer_.data(), size);
    }
  } else if (to == 0 || sessionManager_->GetGroup(to) != nullptr) {
    result = sessionManager_->SendMessageToGroupGuaranteed(to, buffer_.data(), size);
  } else if (to != localId()) {
    result = sessionManager_->SendMessageToPlayerGuaranteed(to, buffer_.data(), size, 1);
  }
  if (localDelivery) {
    deliverLocally(message, size);
  }
  return result;
}

void MultiPlayer::deliverLocally(const uint8_t* message, uint32_t size) {
  dispatcher_.dispatch(localId(), message, size);
}

int32_t MultiPlayer::playerNumberOf(uint32_t id) const {
  if (sessionManager_ == nullptr || id == 0) {
    return -1;
  }
  const KzDPPlayer* player = sessionManager_->GetPlayer(id);
  if (player == nullptr || !player->active || player->playerNumber < 0 ||
      player->playerNumber > 5) {
    return -1;
  }
  return player->playerNumber;
}

bool MultiPlayer::groupListed(uint32_t id) const {
  return sessionManager_ != nullptr && id != 0 && sessionManager_->GetGroup(id) != nullptr;
}

uint32_t MultiPlayer::localId() const {
  return sessionManager_ != nullptr ? sessionManager_->localId() : 0;
}
