// The operations that read the game map or the units around an object. They answer as an
// object on open ground with nothing near it until the game map and the movers exist; those
// layers replace these answers.

#include "world/GameObject.h"
#include "world/WorldState.h"

int32_t GameObject::lineOfSight(GameObject*) { return 1; }

int32_t GameObject::lineOfSight(vector_3d) { return 1; }

int32_t GameObject::lineOfFire(GameObject*) { return 1; }

vector_3d GameObject::relativePosition(float, float, uint32_t) {
  return vector_3d(position.x, position.y, 0.0f);
}

GameObject* GameObject::getCaptureBlocker(int32_t) { return nullptr; }

void GameObject::clearLineOfFire() {}

void GameObject::restoreLineOfFire() {}
