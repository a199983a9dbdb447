// The orders a client gives in a running battle: its player orders and strikes go to the
// server, which alone moves units and calls strikes; its lances go to everyone, since every
// machine keeps every player's lances. What each means for the world is the game's (the
// MultiPlayerGame entries); this layer only carries them.

#include "net/MultiPlayer.h"
#include "net/MultiPlayerCodes.h"
#include "net/MultiPlayerGame.h"
#include "net/MultiPlayerSend.h"
#include "net/OrderMessages.h"

GameDrop MultiPlayerGame::checkPlayerOrder(int32_t, const PlayerOrderMessage&) {
  return GameDrop::World;
}

GameDrop MultiPlayerGame::checkPlayerMoverGroup(int32_t, const PlayerMoverGroupMessage&) {
  return GameDrop::World;
}

GameDrop MultiPlayerGame::checkPlayerArtillery(int32_t, const PlayerArtilleryMessage&) {
  return GameDrop::World;
}

int32_t MultiPlayer::sendPlayerOrder(uint8_t flags, uint32_t word0, uint32_t word1) {
  const int32_t number = playerNumberOf(localId());
  if (sessionManager_ == nullptr || number < 0) {
    return mpNoSession;
  }
  PlayerOrderMessage message;
  message.commander = static_cast<uint8_t>(number);
  message.flags = flags;
  message.word0 = word0;
  message.word1 = word1;
  // The server's own request is handled here, as it would be on arrival.
  return sendEncoded(serverId, message, server ? LocalCopy::Yes : LocalCopy::No);
}

int32_t MultiPlayer::sendPlayerMoverGroup(int32_t lance, uint16_t memberBits,
                                          int32_t pointLocalIndex) {
  const int32_t number = playerNumberOf(localId());
  if (sessionManager_ == nullptr || number < 0) {
    return mpNoSession;
  }
  const uint32_t members = memberBits & 0xFFFu;
  if (lance < 0 || lance > 3 || members == 0 || pointLocalIndex < 0 || pointLocalIndex > 11 ||
      (members >> pointLocalIndex & 1u) == 0) {
    return mpBadOrder;
  }
  PlayerMoverGroupMessage message;
  message.commander = static_cast<uint8_t>(number);
  message.lance = static_cast<uint8_t>(lance);
  message.units = static_cast<uint16_t>(members << 4 | static_cast<uint32_t>(pointLocalIndex));
  // The lance was formed here before it was sent: no local copy.
  return sendEncoded(0, message, LocalCopy::No);
}

int32_t MultiPlayer::sendPlayerArtillery(float x, float y, uint32_t strike) {
  const int32_t number = playerNumberOf(localId());
  if (sessionManager_ == nullptr || number < 0) {
    return mpNoSession;
  }
  PlayerArtilleryMessage message;
  message.x = x;
  message.y = y;
  message.strike = strike;
  // The server's own request is handled here, as it would be on arrival.
  return sendEncoded(serverId, message, server ? LocalCopy::Yes : LocalCopy::No);
}

void MultiPlayer::handleAppPlayerOrder(uint32_t sender, const PlayerOrderMessage& message) {
  game_.playerOrder(playerNumberOf(sender), message);
}

void MultiPlayer::handleAppPlayerMoverGroup(uint32_t sender,
                                            const PlayerMoverGroupMessage& message) {
  game_.playerMoverGroup(playerNumberOf(sender), message);
}

void MultiPlayer::handleAppPlayerArtillery(uint32_t sender, const PlayerArtilleryMessage& message) {
  game_.playerArtillery(playerNumberOf(sender), message);
}
