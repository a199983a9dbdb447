#include "units/UnitMoveParts.h"

#include "world/WorldState.h"

namespace unitMove {

bool targetPoint(Mover& unit, vector_3d& point) {
  Pilot* pilot = unit.pilot;
  if (pilot == nullptr)
    return false;
  if (pilot->curTacOrder.code == attackPointOrder) {
    point = pilot->curTacOrder.attackParams.targetPoint;
    return true;
  }
  if (GameObject* target = pilot->getLastTarget()) {
    point = target->getPosition();
    return true;
  }
  return false;
}

int32_t runFlag(Mover& unit) {
  if (multiplayerClient())
    return unit.moveChunk.run;
  return unit.pilot != nullptr ? unit.pilot->moveOrders.run : 0;
}

} // namespace unitMove
