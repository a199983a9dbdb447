// The session layer's two callbacks and where each message goes: the session messages the game
// acts on (new server, local player removed, the server choice), the game's messages through
// the dispatcher, and the system messages about players and the session.

#include <cstdint>

#include "net/KzDPMessage.h"
#include "net/KzMessageHeader.h"
#include "net/MultiPlayer.h"
#include "net/SessionManager.h"
#include "platform/ByteOrder.h"
#include "platform/NetSession.h"

void MultiPlayer::handleApplicationMessage(const KzDPMessage& message) {
  if (message.data == nullptr || message.size < 2) {
    return;
  }
  const uint16_t type = kzType(message.data);
  if (type >= kzFirstGameType) {
    // A machine that just joined learns the server from the session's player table, which the
    // session layer applies before any game message of that server; the player setup (16)
    // that names the rest comes from that server and must pass its sender check.
    if (serverId == 0 && sessionManager_ != nullptr) {
      serverId = sessionManager_->serverId();
    }
    dispatcher_.dispatch(message.sender, message.data, message.size);
    return;
  }
  // The session layer has checked these before handing them up.
  switch (type) {
  case kzNewServer:
    if (message.size >= kzGuaranteedHeaderSize + 4) {
      setServer(readLE32(message.data + kzGuaranteedHeaderSize));
    }
    break;
  case kzPlayerRemoved:
    handleLocalPlayerRemoved();
    break;
  case kzLatencyReport:
    if (sessionManager_ != nullptr && sessionManager_->ReadyToChooseServer() != 0) {
      switchServers();
    }
    break;
  default:
    break;
  }
}

void MultiPlayer::handleSystemMessage(const KzDPMessage& message) {
  if (message.data == nullptr || message.size < 4) {
    return;
  }
  // A 32-bit type, then its fields (platform/NetSession.h).
  const uint8_t* data = message.data;
  const uint32_t size = message.size;
  switch (readLE32(data)) {
  case netSysCreatePlayerOrGroup:
    if (size >= 12 && readLE32(data + 4) == netKindPlayer) {
      handleSysCreatePlayer(readLE32(data + 8));
    }
    break;
  case netSysDestroyPlayerOrGroup:
    if (size >= 12 && readLE32(data + 4) == netKindPlayer) {
      playerLeftGame(readLE32(data + 8));
    }
    break;
  case netSysAddPlayerToGroup:
    if (size >= 12) {
      handleSysAddPlayerToGroup(readLE32(data + 4), readLE32(data + 8));
    }
    break;
  case netSysSessionLost:
    sessionLost();
    break;
  default:
    // Groups made or gone, members removed, session flags, the host change: nothing to do.
    break;
  }
}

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
