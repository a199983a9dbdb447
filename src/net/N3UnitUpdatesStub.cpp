// Placeholder until the units family's handlers exist (owner: n3units; git rm this file).

#include "net/GameDispatcher.h"
#include "net/MultiPlayer.h"

bool GameDispatcher::dispatchUnitUpdates(uint32_t sender, uint16_t type, const uint8_t* data,
                                         uint32_t size) {
  return dispatchUnbuilt(sender, type, data, size);
}

int32_t MultiPlayer::sendMoverUpdate() { return 0; }
int32_t MultiPlayer::sendTurretUpdate() { return 0; }
int32_t MultiPlayer::sendMoverWeaponFireUpdate() { return 0; }
int32_t MultiPlayer::sendTurretWeaponFireUpdate() { return 0; }
int32_t MultiPlayer::sendMoverCriticalHitUpdate() { return 0; }
