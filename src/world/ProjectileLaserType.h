#pragma once
// The type of a pulse weapon's glowing bolt: its speed, its pointed shape, the four colours of
// each side's set, its sound, its trail objects and the effects it makes on arrival.

#include <cstdint>

#include "world/ObjectType.h"

class ProjectileLaserType : public ObjectType {
public:
  int32_t init(File* package, uint32_t size) override;
  BaseObject* createInstance() override;
  int32_t handleCollision(GameObject*, GameObject*) override { return 0; }
  int32_t handleDestruction(GameObject*, GameObject*) override { return 0; }

  uint32_t SoundEffectId = 0;
  uint32_t ProjectileHitEffect = 0;
  uint32_t ProjectileMissEffect = 0;
  uint32_t SmokeObjectId = 0;
  uint32_t LightObjectId = 0;
  float Velocity = 0.0f;
  float CloseDistance = 0.0f;
  uint8_t fColor[4] = {0, 0, 0, 0};
  uint8_t eColor[4] = {0, 0, 0, 0};
  float ProjectileLength = 0.0f;
  float BulgeLength = 0.0f;
  float BulgeWidth = 0.0f;
};
