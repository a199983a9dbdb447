#pragma once
// A tree on a terrain vertex, drawn from an animated sprite with six states: standing (0),
// falling (1), fallen (2), burnt (3), falling burnt (4) and fallen burnt (5). A unit or an
// explosion that touches it knocks it over, away from itself, once; a hit burns it and sets it
// alight; it draws a shadow that changes once it is no longer standing. Placed by its one
// update at the scenario start; its fall plays in the render pass, once a frame.

#include <cstdint>

#include "core/Vector3d.h"
#include "world/BigGameObject.h"
#include "world/ObjectType.h"

class Camera;
class VFXAppearance;
class VarEzaFile;

// Tree type loading: no memory for a shadow, or a shadow file that holds no shape table.
inline constexpr int32_t treeShadowNoMemory = static_cast<int32_t>(0xDCDC0B01u);
inline constexpr int32_t treeShadowNotShapes = static_cast<int32_t>(0xDCDC0B02u);

// The sprite states of a tree.
inline constexpr int32_t treeStanding = 0;
inline constexpr int32_t treeFalling = 1;
inline constexpr int32_t treeFallen = 2;
inline constexpr int32_t treeBurnt = 3;
inline constexpr int32_t treeBurntFalling = 4;
inline constexpr int32_t treeBurntFallen = 5;

// The sound bite of a falling tree; what lighting a tree hits it for; the seconds a hit adds to
// a burning tree's fire.
inline constexpr int32_t treeFallSound = 14;
inline constexpr float treeLightingDamage = 25.0f;
inline constexpr float treeBurningHitSeconds = 2.0f;

class TreeType : public ObjectType {
public:
  ~TreeType() override { TreeType::destroy(); }
  // Reads "TreeData" (with its two shadow shapes) then "ObjectType": 0, the reader's code, a
  // shadow file's open error, treeShadowNoMemory or treeShadowNotShapes.
  int32_t init(File* package, uint32_t size) override;
  int32_t readBlocks(VarEzaFile* file);
  // Frees the two shadows.
  void destroy() override;
  BaseObject* createInstance() override;
  // A unit or explosion touching a standing tree knocks it over. Always 1.
  int32_t handleCollision(GameObject* tree, GameObject* other) override;
  int32_t handleDestruction(GameObject*, GameObject*) override { return 0; }

  uint32_t DmgLevel = 0;
  float ExplosionRadius = 0.0f;
  float ExplosionDamage = 0.0f;
  // Whole shape files on the object type cache heap; null when the type has none.
  uint8_t* normalShadow = nullptr;
  uint32_t normalShadowLength = 0;
  uint8_t* destroyedShadow = nullptr;
  uint32_t destroyedShadowLength = 0;
  bool extentWarned = false;

private:
  int32_t readShadow(const char* name, uint8_t*& shadow, uint32_t& length);
};

class Tree : public BigGameObject {
public:
  Tree() { objectClass = TreeClass; }
  ~Tree() override;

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
  frame_of_ref getFrame() override { return frame; }
  void setFrame(const frame_of_ref& value) override { frame = value; }
  int32_t isRevealed() override;
  int32_t getScreenOffsetX() const override { return pixelOffsetX; }
  int32_t getScreenOffsetY() const override { return pixelOffsetY; }

  // Whether the tree, or its standing shadow, is on the camera's screen.
  int32_t isVisible(Camera* camera);
  // Starts the fall away from `other` (once: nothing while falling or fallen).
  void fallFrom(GameObject* other);
  // The sprite's state, -1 without a sprite.
  int32_t spriteState() const;
  TreeType* treeType() const { return static_cast<TreeType*>(type); }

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
  int32_t falling = 0;
  int32_t fallen = 0;
  int32_t burnt = 0;
  frame_of_ref frame;
  bool placedOffMap = false;

private:
  void place();
  void setState(int32_t state);
  void drawShadow();
};
