#pragma once
// A terrain object: a rock, a crate or some other decoration standing on a terrain vertex,
// drawn from an animated sprite. Hits add damage up to its type's cap and set it burning, but
// never destroy it; a type whose cap is 0 makes its objects destroyed from the start. Like the
// other map structures it is placed by its one update at the scenario start and afterwards only
// drawn.

#include <cstdint>

#include "world/BigGameObject.h"
#include "world/ObjectType.h"

class Camera;
class VFXAppearance;
class VarEzaFile;

// Set-up errors of the trees and terrain objects: no appearance type, no memory for the
// sprite, an appearance that is not an animated sprite.
inline constexpr int32_t sceneryNoAppearanceType = static_cast<int32_t>(0xDCDC0007u);
inline constexpr int32_t sceneryNoAppearanceMemory = static_cast<int32_t>(0xDCDC0008u);
inline constexpr int32_t sceneryWrongAppearance = static_cast<int32_t>(0xDCDC0009u);

// The damage a terrain object takes from a unit, explosion or fire that runs into it, and the
// seconds of fire a hit adds to a burning one or lights on one that is not.
inline constexpr float terrainObjectCollisionDamage = 10.0f;
inline constexpr float terrainObjectBurningHitSeconds = 2.0f;
inline constexpr float terrainObjectHitFireSeconds = 10.0f;

class TerrainObjectType : public ObjectType {
public:
  // Reads "TerrainObjectData" then "ObjectType": 0 or the reader's code.
  int32_t init(File* package, uint32_t size) override;
  int32_t readBlocks(VarEzaFile* file);
  void destroy() override {}
  BaseObject* createInstance() override;
  // A unit, explosion or fire touching the object hits it (where this machine decides hits).
  // Always 1.
  int32_t handleCollision(GameObject* object, GameObject* other) override;
  int32_t handleDestruction(GameObject*, GameObject*) override { return 0; }

  uint32_t DmgLevel = 0;
  int32_t BasePixelOffsetX = 0;
  int32_t BasePixelOffsetY = 0;
  int32_t CollisionOffsetX = 0;
  int32_t CollisionOffsetY = 0;
  int32_t SetImpassable = 0;
  int32_t XImpasse = 0;
  int32_t YImpasse = 0;
  float ExplosionRadius = 0.0f;
  float ExplosionDamage = 0.0f;
  // The measured extent radius was too large for the collision grid and has been reported.
  bool extentWarned = false;
};

class TerrainObject : public BigGameObject {
public:
  TerrainObject() { objectClass = TerrainObjectClass; }
  ~TerrainObject() override;

  int32_t init(ObjectType* type) override;
  int32_t init() override { return 0; }
  void destroy() override;
  uint32_t kill() override { return 0; }
  int32_t update() override;
  void render() override;
  Appearance* getAppearance() override;
  int32_t handleEvent(ObjectEvent* event) override;
  void getBlockAndVertexNumber(int32_t& block, int32_t& vertex) override;
  void setTerrainPosition(vector_2d& offsets, vector_2d& vertexAndBlock) override;
  int32_t handleWeaponHit(_WeaponShotInfo* shot, int32_t send) override;
  void killFireObject() override { fireObject = nullptr; }
  void lightOnFire(float seconds) override;
  // The damage is kept as a whole number.
  void setDamage(float value) override;
  float getDamageLevel() override;
  int32_t getScreenOffsetX() const override { return pixelOffsetX; }
  int32_t getScreenOffsetY() const override { return pixelOffsetY; }

  // Whether the object is on the camera's screen (projects its vertex into the screen
  // position).
  int32_t isVisible(Camera* camera);
  TerrainObjectType* terrainObjectType() const { return static_cast<TerrainObjectType*>(type); }

  int32_t unplaced = 1;
  VFXAppearance* appearance = nullptr;
  int32_t pixelOffsetX = 0;
  int32_t pixelOffsetY = 0;
  int32_t vertexNumber = 0;
  int32_t blockNumber = 0;
  int32_t vertexColumn = 0;
  int32_t vertexRow = 0;
  int32_t burning = 0;
  GameObject* fireObject = nullptr; // the fire clears it through killFireObject
  // The vertex lay outside the game map when the object was placed (reported once).
  bool placedOffMap = false;

private:
  void place();
};

// Makes the animated sprite of a tree or terrain object for its type's "Appearance": 0 or one
// of the set-up errors above.
int32_t makeScenerySprite(ObjectType* type, AppearanceOwner* owner, VFXAppearance*& sprite);
