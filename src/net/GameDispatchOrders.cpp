// The orders family (22-24): a client's player order and strike to the server, its lance to
// everyone. Past the row's checks each must name the sender's own commander and fields its
// handler can read; then the local world checks what it names (the game's check entries) before
// anything changes. A refusal drops the whole message and counts it.

#include <cmath>

#include "net/GameDispatcher.h"
#include "net/GameDispatcherRun.h"
#include "net/MultiPlayer.h"
#include "net/MultiPlayerGame.h"
#include "net/OrderMessages.h"

bool GameDispatcher::dispatchOrders(uint32_t sender, uint16_t type, const uint8_t* data,
                                    uint32_t size) {
  MultiPlayer& mp = owner_;
  MultiPlayerGame& game = mp.game();
  const int32_t number = mp.playerNumberOf(sender);
  switch (type) {
  case gmPlayerOrder:
    return run<PlayerOrderMessage>(
        sender, data, size,
        [&](const PlayerOrderMessage& m) {
          if (m.commander != number) {
            return GameDrop::NotOwnSlot;
          }
          if ((m.flags & PlayerOrderMessage::unknownFlags) != 0) {
            return GameDrop::Range;
          }
          return game.checkPlayerOrder(number, m);
        },
        [&](const PlayerOrderMessage& m) { mp.handleAppPlayerOrder(sender, m); });
  case gmPlayerMoverGroup:
    return run<PlayerMoverGroupMessage>(
        sender, data, size,
        [&](const PlayerMoverGroupMessage& m) {
          if (m.commander != number) {
            return GameDrop::NotOwnSlot;
          }
          // A lance of the four a player forms, with members, led by one of them.
          if (m.lance > 3 || m.memberBits() == 0 || !m.hasMember(m.pointIndex())) {
            return GameDrop::Range;
          }
          return game.checkPlayerMoverGroup(number, m);
        },
        [&](const PlayerMoverGroupMessage& m) { mp.handleAppPlayerMoverGroup(sender, m); });
  case gmPlayerArtillery:
    return run<PlayerArtilleryMessage>(
        sender, data, size,
        [&](const PlayerArtilleryMessage& m) {
          if (!std::isfinite(m.x) || !std::isfinite(m.y)) {
            return GameDrop::Range;
          }
          return game.checkPlayerArtillery(number, m);
        },
        [&](const PlayerArtilleryMessage& m) { mp.handleAppPlayerArtillery(sender, m); });
  default:
    break;
  }
  return dispatchUnbuilt(sender, type, data, size);
}
