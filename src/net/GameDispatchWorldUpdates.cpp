// The server's weapon hits (30) and world state (31) on a client: the codec checks the form
// and that the count agrees with the length; every word is then checked by its handler, which
// drops and counts a bad word and applies the rest.

#include "net/GameDispatcherRun.h"
#include "net/MultiPlayer.h"
#include "net/WorldUpdateMessages.h"

bool GameDispatcher::dispatchWorldUpdates(uint32_t sender, uint16_t type, const uint8_t* data,
                                          uint32_t size) {
  MultiPlayer& mp = owner_;
  const auto wholeMessage = [](const auto&) { return GameDrop::None; };
  if (type == gmWeaponHits) {
    return run<WeaponHitsMessage>(
        sender, data, size, wholeMessage,
        [&](const WeaponHitsMessage& m) { mp.handleAppWeaponHitUpdate(sender, m); });
  }
  return run<WorldStateMessage>(sender, data, size, wholeMessage, [&](const WorldStateMessage& m) {
    mp.handleAppWorldStateUpdate(sender, m);
  });
}
