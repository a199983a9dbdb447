#pragma once
// Breakable ground: a bridge, a forest edge or a wall of three strengths standing on one tile
// of the game map. It has no sprite (the terrain's overlay tile draws it); when it breaks it
// changes the overlay tile, the map tile's overlay type and the passable and clear bits of the
// tile's nine cells, and a broken bridge closes its area of the global map. Every object of
// the kind shares one type, which holds the breaking level of each kind and the forest edges'
// shapes.

#include <cstdint>

#include "world/GameObject.h"
#include "world/ObjectType.h"

struct _MapTile;

// Kinds, as the map's ".bdg" records set them.
inline constexpr int32_t bridgeKind = 5;
inline constexpr int32_t forestEdgeKind = 6;
inline constexpr int32_t wallKind = 7;
inline constexpr int32_t mediumWallKind = 8;
inline constexpr int32_t lightWallKind = 9;

inline bool isMiscTerrainKind(int32_t kind) { return kind >= bridgeKind && kind <= lightWallKind; }

// The type heap cannot hold the forest edges' shapes.
inline constexpr int32_t miscTerrainNoShapeMemory = static_cast<int32_t>(0xDCDC0E01u);
// The forest edges' shape file is empty.
inline constexpr int32_t miscTerrainEmptyShapes = static_cast<int32_t>(0xDCDC0E02u);
// A bridge stands on a tile without an area of the global map: its break could not close it.
inline constexpr int32_t miscTerrainBridgeWithoutArea = static_cast<int32_t>(0xDCDC0E03u);

class MiscTerrainObjectType : public ObjectType {
public:
  MiscTerrainObjectType();
  ~MiscTerrainObjectType() override { destroy(); }

  // Reads "BridgeData", the forest edges' shape file and then "ObjectType": 0, the reader's
  // code for a missing key, the shape file's open error, miscTerrainEmptyShapes or
  // miscTerrainNoShapeMemory.
  int32_t init(File* package, uint32_t size) override;
  void destroy() override;
  BaseObject* createInstance() override;
  // A light wall run into by a walking machine or a ground vehicle takes a 250 hit. Always 1.
  int32_t handleCollision(GameObject* object, GameObject* other) override;
  int32_t handleDestruction(GameObject*, GameObject*) override { return 0; }

  // The damage that breaks a kind; 0 for a kind outside 5-9.
  float breakLevel(int32_t kind) const;

  uint32_t WallDmgLevel = 0;
  uint32_t MediumWallDmgLevel = 0;
  uint32_t LightWallDmgLevel = 0;
  uint32_t BridgeDmgLevel = 0;
  uint32_t ForestDmgLevel = 0;
  int32_t WallFireFX = -1;
  int32_t BridgeFireFX = -1;
  int32_t ForestFireFX = -1;
  int32_t BlownEffectId = -1;
  int32_t NormalEffectId = -1;
  int32_t DamageEffectId = -1;
  // The forest edges' shape table, whole, in the type heap: per edge shape a full-scale frame
  // and a half-scale frame.
  uint8_t* forestEdgeShapes = nullptr;
  uint32_t forestEdgeShapesLength = 0;

private:
  int32_t readShapes(const char* name);
};

class MiscTerrainObject : public GameObject {
public:
  MiscTerrainObject();
  ~MiscTerrainObject() override;

  int32_t init(ObjectType* type) override;
  int32_t init() override { return 0; }
  void destroy() override {}
  uint32_t kill() override { return 0; }
  // Places the object on its first call. Always 1.
  int32_t update() override;
  void render() override;
  Appearance* getAppearance() override { return nullptr; }
  int32_t handleEvent(ObjectEvent* event) override;
  void getBlockAndVertexNumber(int32_t& block, int32_t& vertex) override;
  vector_2d getScreenPos(int32_t) override;
  int32_t handleWeaponHit(_WeaponShotInfo* shot, int32_t send) override;
  void killFireObject() override { fireObject = nullptr; }
  float getDamage() override { return damage; }
  // Stores the damage; at the kind's level the object breaks (once).
  void setDamage(float value) override;
  int32_t isBuilding() override { return 1; }
  int32_t isRevealed() override;
  void clearLineOfFire() override;
  void restoreLineOfFire() override;
  void lightOnFire(float seconds) override;
  // The damage bar at a screen position.
  void drawBars(const vector_2d& at);

  // A ".bdg" record marked destroyed: broken from the start without changing the map again.
  void startBroken();
  // The damage that breaks this object's kind (0 for no kind).
  float breakLevel() const;
  // The map tile the object stands on, or null.
  _MapTile* mapTile(int32_t* row = nullptr, int32_t* column = nullptr) const;

  int32_t unplaced = 1;
  int32_t vertexNumber = 0;
  int32_t blockNumber = 0;
  int32_t mapChanged = 0;
  float damage = 0.0f;
  int32_t kind = -1;
  GameObject* fireObject = nullptr; // not owned: the fire forgets itself through killFireObject
  int32_t broken = 0;

  // The clear bits of the tile a line-of-fire test opened; the tests come in pairs, so one
  // area serves every object.
  static int32_t cellArray[9];

private:
  void place();
  void applyBreak();
  // The passable and clear bits of the broken kind on the tile's nine cells.
  void applyBrokenCells(_MapTile& tile) const;
  void attachFire();
};

// Writes the passable (unless -1) and clear bits of a tile's nine cells.
void setTileCells(_MapTile& tile, int32_t passable, int32_t clear);
