#pragma once
// What the server's roster units say now, as the server sends it each frame: one move word and
// one status word per unit of `player`'s roster, built by the multiplayer link.

#include <cstddef>
#include <cstdint>

#include "campaign/MultiPlayerLink.h"
#include "net/MultiPlayer.h"
#include "net/UnitUpdateMessages.h"

namespace testsupport {

inline MoverUpdateMessage serverMoverUpdate(MultiPlayer& player, uint16_t sequence) {
  MoverUpdateMessage message;
  message.sequence = sequence;
  message.count = player.numMovers;
  for (int32_t i = 0; i < player.numMovers; ++i) {
    Mover* unit = player.moverRoster[static_cast<size_t>(i)];
    message.moveWords[static_cast<size_t>(i)] = multiPlayerLink().buildMoveWord(unit);
    message.statusWords[static_cast<size_t>(i)] = multiPlayerLink().buildStatusWord(unit);
  }
  return message;
}

} // namespace testsupport
