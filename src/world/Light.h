#pragma once
// A light: an animated glow sprite that goes with an explosion, a fire, a bullet or a jump-jet
// flame. Its owner makes it from the light type id of its own type, places it before each
// update, runs its update and drawing and deletes it; the light is in no object list. A
// one-shot light ends once its animation has played through; others glow for as long as
// their owner lives.

#include <cstdint>

#include "world/BigGameObject.h"
#include "world/InertEffectType.h"
#include "world/ObjectType.h"

class VFXAppearance;

// Set-up errors of a light.
inline constexpr int32_t lightNoAppearanceType = static_cast<int32_t>(0xDCDC0003);
inline constexpr int32_t lightNoAppearanceMemory = static_cast<int32_t>(0xDCDC0004);
inline constexpr int32_t lightBadAppearanceClass = static_cast<int32_t>(0xDCDC0005);

// Lights draw in front of what they light.
inline constexpr int32_t lightDepth = -500;

class LightType : public InertEffectType {
public:
  // Reads "LightData" (both keys required) then "ObjectType": 0 or the reader's code.
  int32_t init(File* package, uint32_t size) override;
  int32_t readBlocks(VarEzaFile* file);
  BaseObject* createInstance() override;

  int32_t OneShotFlag = 0;
  float AltitudeOffset = 0.0f;
};

class Light : public BigGameObject {
public:
  Light() { objectClass = LightClass; }
  ~Light() override;

  int32_t init(ObjectType* type) override;
  int32_t init() override;
  void destroy() override;
  uint32_t kill() override { return 0; }
  // Always 1: the owner decides when the light goes.
  int32_t update() override;
  void render() override;
  int32_t onScreen() override;
  float getExtentRadius() override { return 0.0f; }
  Appearance* getAppearancePtr();

  VFXAppearance* appearance = nullptr;
  int32_t firstUpdate = 1;
  int32_t finished = 0;
  // Whether the last update found the light on screen.
  int32_t visibleNow = 0;
};

// The light an owner's type names: a fresh, unlisted light placed at `at`, or null for id -1,
// for a type that makes no object, and for a type that is not a light (an owner naming
// itself or another owner class would otherwise make lights without end, and such an object
// would not behave as one).
GameObject* createOwnedLight(int32_t typeId, const vector_3d& at);
