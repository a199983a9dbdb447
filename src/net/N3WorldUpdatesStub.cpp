// Placeholder until the world family's handlers exist (owner: n3world; git rm this file).

#include "net/GameDispatcher.h"
#include "net/MultiPlayer.h"

bool GameDispatcher::dispatchWorldUpdates(uint32_t sender, uint16_t type, const uint8_t* data,
                                          uint32_t size) {
  return dispatchUnbuilt(sender, type, data, size);
}

int32_t MultiPlayer::sendWeaponHitUpdate() { return 0; }
int32_t MultiPlayer::sendWorldStateUpdate() { return 0; }
void MultiPlayer::updateClients() {}
