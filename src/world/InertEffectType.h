#pragma once
// The base of the types of effects another object owns or that only play out (debris, jet
// flames, lights): their objects touch nothing and nothing destroys them, so a collision or a
// destruction does nothing and the type keeps nothing to free.

#include <cstdint>

#include "world/ObjectType.h"

class InertEffectType : public ObjectType {
public:
  int32_t handleCollision(GameObject*, GameObject*) override { return 0; }
  int32_t handleDestruction(GameObject*, GameObject*) override { return 0; }
  void destroy() override {}
};
