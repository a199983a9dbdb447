// Placeholder until the orders family's handlers exist (owner: n3orders; git rm this file).

#include "net/GameDispatcher.h"
#include "net/MultiPlayer.h"

bool GameDispatcher::dispatchOrders(uint32_t sender, uint16_t type, const uint8_t* data,
                                    uint32_t size) {
  return dispatchUnbuilt(sender, type, data, size);
}
