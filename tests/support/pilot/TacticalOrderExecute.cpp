// Stand-in for src/ai/TacticalOrderExecute.cpp: orders that never complete by themselves.

#include "ai/VornRider.h"

int32_t TacticalOrder::execute(VornRider*, int32_t& radioMessage) {
  radioMessage = -1;
  return 0;
}
int32_t TacticalOrder::status(VornRider*) { return 0; }
