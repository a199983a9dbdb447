// The object operations that read the game map or the units around an object. Without a
// running game map an object answers as one on open ground with nothing near it.

#include <cmath>

#include "world/GameObject.h"
#include "world/MoverRules.h"
#include "world/ObjectQueue.h"
#include "world/ScenarioMap.h"
#include "world/WorldState.h"

namespace {

// The nine sight bits of the tile last cleared; one table for the whole program, so a clear
// is always followed by its restore before the next clear.
int32_t savedLineOfSight[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};

_MapTile* tileUnder(GameObject* object) {
  if (GameMap == nullptr)
    return nullptr;
  int32_t tileRow, tileCol, cellRow, cellCol;
  GameMap->worldToMapPos(object->getPosition(), tileRow, tileCol, cellRow, cellCol);
  return GameMap->tileAt(tileRow, tileCol);
}

vector_3d eyePoint(GameObject* object) {
  return object->getPosition() + vector_3d(0.0f, 0.0f, 10.0f * worldUnitsPerMeter);
}

// Both ends are taken out of the way of their own ray while the map is asked.
template <typename Ask> int32_t betweenObjects(GameObject* self, GameObject* target, Ask ask) {
  if (GameMap == nullptr || target == nullptr)
    return 1;
  const vector_3d from = eyePoint(self), to = eyePoint(target);
  self->setUseMe(0);
  target->setUseMe(0);
  const int32_t answer = ask(from, to);
  self->setUseMe(1);
  target->setUseMe(1);
  return answer;
}

} // namespace

int32_t GameObject::lineOfSight(GameObject* target) {
  return betweenObjects(this, target, [](const vector_3d& from, const vector_3d& to) {
    return GameMap->lineOfSight(from, to);
  });
}

int32_t GameObject::lineOfSight(vector_3d point) {
  if (GameMap == nullptr)
    return 1;
  setUseMe(0);
  const int32_t answer = GameMap->lineOfSight(getPosition(), point);
  setUseMe(1);
  return answer;
}

int32_t GameObject::lineOfFire(GameObject* target) {
  return betweenObjects(this, target, [](const vector_3d& from, const vector_3d& to) {
    return GameMap->lineOfFire(from, to);
  });
}

vector_3d GameObject::relativePosition(float angle, float distance, uint32_t flags) {
  const vector_3d at = getPosition();
  const float reach = distance * worldUnitsPerMeter;
  const vector_3d target(at.x - reach * std::sin(angle), at.y - reach * std::cos(angle), 0.0f);
  vector_3d answer;
  if (GameMap == nullptr || !walkToPassable(at, target, flags, answer))
    return vector_3d(at.x, at.y, 0.0f);
  answer.z = GameMap->getTerrainElevation(answer);
  return answer;
}

GameObject* GameObject::getCaptureBlocker(int32_t side) {
  ObjectQueueNode* list = side == 1 ? keshVornList : aurelPactVornList;
  if (list == nullptr)
    return nullptr;
  for (BaseObject* at = list->head; at != nullptr; at = at->next) {
    const int32_t kind = at->objectClass;
    if (kind != BattleVornClass && kind != GroundVehicleClass && kind != ZozazudidClass &&
        kind != MoverClass)
      continue;
    auto* unit = static_cast<GameObject*>(at);
    if (side == 1 && unit->isMarine() != 0)
      continue;
    if (weaponCountOf(unit) <= 0)
      continue;
    if (!(distanceFrom(unit->getPosition()) < BlockCaptureRange))
      continue;
    if (unit->isDestroyed() == 0 && unit->isDisabled() == 0 && unit->getAwake() != 0)
      return unit;
  }
  return nullptr;
}

void GameObject::clearLineOfFire() {
  _MapTile* tile = tileUnder(this);
  if (tile == nullptr)
    return;
  for (int32_t cell = 0; cell < 9; ++cell) {
    savedLineOfSight[cell] = tile->getLOS(cell);
    tile->setLOS(cell, 1);
  }
}

void GameObject::restoreLineOfFire() {
  _MapTile* tile = tileUnder(this);
  if (tile == nullptr)
    return;
  for (int32_t cell = 0; cell < 9; ++cell)
    tile->setLOS(cell, savedLineOfSight[cell]);
}
