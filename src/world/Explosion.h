#pragma once
// A short-lived effect: an animated sprite with a sound, an optional light flash and area
// damage. It lives as long as its animation; in the first frame that ends more than half a
// second after it started it sets its collision flag for that frame only, so the collision
// pass hands it every object within its extent radius (handleCollision) and the map objects
// of the nine map blocks around it (handleStaticCollision).

#include <cstdint>

#include "world/BigGameObject.h"
#include "world/ObjectType.h"

class VFXAppearance;

// Explosion::init: no appearance type, no memory for the appearance, an appearance type that
// is not an animated-sprite type.
inline constexpr int32_t explosionNoAppearanceType = static_cast<int32_t>(0xDCDC0003u);
inline constexpr int32_t explosionNoAppearanceMemory = static_cast<int32_t>(0xDCDC0004u);
inline constexpr int32_t explosionWrongAppearance = static_cast<int32_t>(0xDCDC0005u);

// Seconds an explosion waits before it deals its damage, and the size of one hit on a unit.
inline constexpr float explosionDamageDelay = 0.5f;
inline constexpr float explosionHitSize = 5.0f;

class ExplosionType : public ObjectType {
public:
  // Reads "ExplosionData" then "ObjectType": 0 or the reader's code.
  int32_t init(File* package, uint32_t size) override;
  void destroy() override {}
  BaseObject* createInstance() override;
  // Damages an object the explosion touches (only where this machine decides hits).
  int32_t handleCollision(GameObject* explosion, GameObject* other) override;
  int32_t handleDestruction(GameObject*, GameObject*) override { return 0; }

  // The blocks of an opened settings reader.
  int32_t readBlocks(VarEzaFile* file);

  uint32_t DmgLevel = 0;
  int32_t SoundEffectId = -1;
  int32_t LightObjectId = -1;
  int32_t ExplosionRadius = 0;
};

class Explosion : public BigGameObject {
public:
  Explosion() { objectClass = ExplosionClass; }
  ~Explosion() override;

  int32_t init(ObjectType* type) override;
  int32_t init() override;
  void destroy() override;
  uint32_t kill() override { return 0; }
  int32_t update() override;
  void render() override;
  int32_t handleStaticCollision() override;
  int32_t onScreen() override;
  float getExtentRadius() override { return explosionRadius; }
  void setExtentRadius(float radius) override { explosionRadius = radius; }
  Appearance* getAppearance() override;
  Appearance* getAppearancePtr();

  VFXAppearance* appearance = nullptr;
  int32_t firstUpdate = 1;
  float age = 0.0f;
  int32_t damageDone = 0;
  GameObject* light = nullptr;
  // Whether the last update found it in the camera window.
  int32_t visibleNow = 0;
};

// The little extent (world units) of a turret's or gate's type, which the blast must reach
// past; those type classes fill it in. Without it every turret and gate counts 20.
using LittleExtentReader = float (*)(GameObject* object);
extern LittleExtentReader littleExtentOf;
inline constexpr float defaultLittleExtent = 20.0f;

// Makes an explosion of a type at a point and appends it to the default object list; with a
// radius other than 0 it is sized and charged with it. Null for type id -1 or when the type
// yields no object.
GameObject* CreateExplosion(int32_t typeId, const vector_3d& position, float damage, float radius);
