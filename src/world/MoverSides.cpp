#include "world/MoverSides.h"

#include "world/GameObject.h"
#include "world/WorldState.h"

namespace moverSides {

int32_t groupId(MoverGroup*) { return -1; }

Mover* groupPoint(MoverGroup*) { return nullptr; }

int32_t sideCode(Team* team) {
  if (team == nullptr)
    return 0;
  return worldHooks.teamAlignment != nullptr ? worldHooks.teamAlignment(team) : 1;
}

_SystemTracker* addECM(Team*, GameObject*, int32_t) { return nullptr; }

_SystemTracker* addJammer(Team*, GameObject*, int32_t) { return nullptr; }

void removeECM(Team*, _SystemTracker*) {}

void removeJammer(Team*, _SystemTracker*) {}

int32_t teamLineOfSight(Team*, const vector_3d&) { return 1; }

void sensorSetTeam(SensorSystem*, Team*, float) {}

void sensorReapplyRange(SensorSystem*) {}

void sensorDisable(SensorSystem*) {}

void sensorFree(SensorSystem*) {}

void objectMapUpdate(Mover*) {}

int32_t mapLineOfFire(const vector_3d&, const vector_3d&) { return 1; }

void mapLineOfSensor(const vector_3d&, const vector_3d&, int32_t& blockKind, int32_t& blocker) {
  blockKind = 0;
  blocker = 0;
}

bool mapTileOf(const vector_3d&, int32_t& row, int32_t& column) {
  row = 0;
  column = 0;
  return false;
}

bool mapCellOf(const vector_3d&, int32_t& row, int32_t& column) {
  row = 0;
  column = 0;
  return true;
}

bool mapCellOnMap(int32_t row, int32_t column) {
  return row >= 0 && column >= 0 && row < 720 && column < 720;
}

vector_3d mapCellCentre(int32_t, int32_t) { return vector_3d(); }

vector_3d relativeWalk(GameObject*, const vector_3d& target, uint32_t) {
  return vector_3d(target.x, target.y, 0.0f);
}

} // namespace moverSides
