#include "world/StaticCollision.h"

StaticCollisionHook staticCollisionHook = nullptr;

int32_t detectStaticCollision(GameObject* object, GameObject* staticObject) {
  return staticCollisionHook != nullptr ? staticCollisionHook(object, staticObject) : 0;
}
