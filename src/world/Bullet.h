#pragma once
// The visible shot of a ballistic or missile weapon: flies from the firing unit's muzzle to
// its target (or a point on the ground) at its type's speed, trailing smoke and light, and on
// arrival delivers the hits the firing unit computed, an impact effect, a crater and, on an
// armed mine, the mine's blast. Owner and target are watched: a unit that leaves mid-flight
// leaves null behind, and a lost target takes no hit.

#include <cstdint>

#include "world/BigGameObject.h"
#include "world/ObjectType.h"
#include "world/ObjectWatchers.h"
#include "world/WeaponChunks.h"

class ArmAppearance;

// Bullet::init: an appearance type that is not an arm type, no memory for the appearance.
inline constexpr int32_t bulletNoAppearanceMemory = static_cast<int32_t>(0xDCDC000Fu);
inline constexpr int32_t bulletWrongAppearance = static_cast<int32_t>(0xDCDC0010u);

// The closest distance a new bullet starts from (squared world units).
inline constexpr float bulletFarAway = 100000000.0f;
// Crater type of a shot into the ground.
inline constexpr int32_t bulletCraterType = 6;

class BulletType : public ObjectType {
public:
  // Reads "BulletData" (when present) and "ObjectType", and loads the effect and smoke
  // types ahead. 0 or the first error.
  int32_t init(File* package, uint32_t size) override;
  void destroy() override {}
  BaseObject* createInstance() override;
  int32_t handleCollision(GameObject*, GameObject*) override { return 0; }
  int32_t handleDestruction(GameObject*, GameObject*) override { return 0; }

  int32_t readBlocks(VarEzaFile* file);

  int32_t soundEffectId = -1;
  int32_t hitEffectId = -1;
  int32_t missEffectId = -1;
  float velocity = 0.0f; // world units a second
  float closeDistance = 0.0f;
  int32_t smokeObjectId = -1;
  int32_t lightObjectId = -1;
};

class Bullet : public BigGameObject {
public:
  static constexpr int32_t maxShots = 5;

  Bullet() { objectClass = BulletClass; }
  ~Bullet() override;

  int32_t init(ObjectType* type) override;
  int32_t init() override { return 0; }
  void destroy() override;
  uint32_t kill() override { return 0; }
  // 1 while flying; 0 on the frame it arrives (the list then removes it).
  int32_t update() override;
  void render() override;
  int32_t isVisible();
  Appearance* getAppearancePtr() { return nullptr; }

  // Aims at a point (no target object): shots at the ground and misses.
  void connect(GameObject* owner, const vector_3d& point, int32_t hotSpot);
  void setTargetPosition(const vector_3d& point);
  void setOwner(BaseObject* object);
  void setTarget(BaseObject* object);
  GameObject* getOwner() const;
  GameObject* getTarget() const;
  // Stores a shot to deliver on arrival: 0 when the bullet already holds maxShots.
  int32_t addShot(const _WeaponShotInfo& shot);
  // Whether the bullet is hidden (not drawn, no impact effect, no crater).
  bool hidden() const { return interfaceFlag != 0; }

private:
  // Delivers the shots and leaves the impact effect, crater and mine blast.
  void arrive(BulletType* own, GameObject* aimedAt);

public:
  int32_t started = 1;
  BaseObjectWatcher owner;
  int32_t muzzleHotSpot = 0;
  BaseObjectWatcher target;
  // A target was set: when the watcher has lost it, the bullet arrives without hitting.
  int32_t targetSet = 0;
  int32_t impactHotSpot = 0;
  vector_3d* targetPosition = nullptr;
  float closestDistance = 0.0f;
  ArmAppearance* appearance = nullptr;
  int32_t shotCount = 0;
  _WeaponShotInfo shots[maxShots];
  GameObject* smoke = nullptr;
  vector_3d flightPosition;
  GameObject* light = nullptr;
  int32_t frame = -150;
};
