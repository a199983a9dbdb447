// Walls, bridges and forest edges: placement, hits and breaking.

#include "world/MiscTerrainObject.h"

#include "render/Terrain.h"
#include "world/Fire.h"
#include "world/ObjectEvent.h"
#include "world/PathSearch.h"
#include "world/ScenarioMap.h"
#include "world/StructureObjectTypes.h"
#include "world/StructureVertex.h"
#include "world/WeaponChunks.h"
#include "world/WorldState.h"

namespace {

// Where the object stands relative to its vertex (screen-like offset).
constexpr float placeDx = 0.0f;
constexpr float placeDy = 60.0f;
// Overlay tile deltas of a break, the terrain tiles of a forest edge whose break adds the
// smaller delta, and the map overlay types of a broken forest edge and wall.
constexpr int32_t brokenBridgeTileDelta = 15;
constexpr int32_t brokenWallTileDelta = 19;
constexpr int32_t nearForestTileDelta = 4;
constexpr int32_t farForestTileDelta = 8;
constexpr int32_t nearForestFirstTile = 3338;
constexpr int32_t nearForestLastTile = 3341;
constexpr int32_t clearedForestOverlay = 63;
constexpr int32_t brokenWallOverlay = 61;
// Forest edges on these terrain types keep their passable bits when cleared.
constexpr int32_t unpassableForestFloor[2] = {41, 42};
constexpr int32_t lightWallBreakSound = 72;

// Objects alive and the first placement error among them: the error lasts as long as the
// objects that raised it, so a later terrain without faults starts clean.
int32_t liveObjects = 0;
int32_t placementError = 0;

int32_t brokenBridgeOverlay(int32_t overlay) {
  switch (overlay) {
  case 37:
  case 39:
  case 55:
  case 57:
    return overlay + 1;
  default:
    return overlay;
  }
}

bool keepsPassable(const _MapTile& tile) {
  const int32_t floor = tile.getTileType();
  return floor == unpassableForestFloor[0] || floor == unpassableForestFloor[1];
}

int32_t countPassable(const _MapTile& tile) {
  int32_t open = 0;
  for (int32_t cell = 0; cell < 9; ++cell)
    open += tile.getPassable(cell);
  return open;
}

void addBurnTime(GameObject* object, float seconds) {
  if (Fire* fire = asFire(object))
    fire->addTimeLeftToBurn(seconds);
}

void forgetOwner(GameObject* object) {
  if (Fire* fire = asFire(object))
    fire->owner = nullptr;
}

} // namespace

int32_t MiscTerrainObject::cellArray[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};

void setTileCells(_MapTile& tile, int32_t passable, int32_t clear) {
  for (int32_t cell = 0; cell < 9; ++cell) {
    if (passable != -1)
      tile.setPassable(cell, passable);
    tile.setLOS(cell, clear);
  }
}

int32_t miscTerrainPlacementError() { return placementError; }

MiscTerrainObject::MiscTerrainObject() {
  objectClass = MiscTerrainObjectClass;
  ++liveObjects;
}

MiscTerrainObject::~MiscTerrainObject() {
  // The fire outlives the edge it burned on: it must not report back to it.
  forgetOwner(fireObject);
  if (--liveObjects == 0)
    placementError = 0;
}

int32_t MiscTerrainObject::init(ObjectType* newType) {
  GameObject::init(newType);
  objectClass = MiscTerrainObjectClass;
  unplaced = 1;
  collisionFlag = 0;
  damage = 0.0f;
  alignment = 0;
  return 0;
}

float MiscTerrainObject::breakLevel() const {
  return type != nullptr ? static_cast<MiscTerrainObjectType*>(type)->breakLevel(kind) : 0.0f;
}

void MiscTerrainObject::startBroken() {
  broken = 1;
  mapChanged = 1;
  damage = breakLevel() + 1.0f;
}

_MapTile* MiscTerrainObject::mapTile(int32_t* row, int32_t* column) const {
  if (GameMap == nullptr)
    return nullptr;
  int32_t tileRow = 0, tileCol = 0, cellRow = 0, cellCol = 0;
  GameMap->worldToMapPos(position, tileRow, tileCol, cellRow, cellCol);
  if (row != nullptr)
    *row = tileRow;
  if (column != nullptr)
    *column = tileCol;
  return GameMap->tileAt(tileRow, tileCol);
}

int32_t MiscTerrainObject::update() {
  if (unplaced != 0)
    place();
  return 1;
}

void MiscTerrainObject::place() {
  unplaced = 0;
  mapChanged = 0;
  collisionFlag = 1;
  position = placeOnVertex(blockNumber, vertexNumber, placeDx, placeDy).position;
  int32_t row = 0, column = 0;
  _MapTile* tile = mapTile(&row, &column);
  if (tile == nullptr || type == nullptr)
    return;
  const auto* kindType = static_cast<MiscTerrainObjectType*>(type);
  const int32_t open = countPassable(*tile);
  if (kind == bridgeKind && open < 9) {
    status = 2;
    damage = static_cast<float>(kindType->BridgeDmgLevel);
  } else if (kind == forestEdgeKind && open == 9) {
    status = 2;
    damage = static_cast<float>(kindType->ForestDmgLevel);
  } else if ((kind == wallKind || kind == mediumWallKind || kind == lightWallKind) && open == 9) {
    status = 2;
    damage = static_cast<float>(kindType->WallDmgLevel);
  }
  // A bridge that can still break must be able to close its area then: found now, the fault
  // refuses the terrain at the start instead of stopping the battle later.
  if (kind == bridgeKind && broken == 0 && GlobalMoveMap != nullptr &&
      GlobalMoveMap->calcArea(row, column) < 0 && placementError == 0)
    placementError = miscTerrainBridgeWithoutArea;
}

int32_t MiscTerrainObject::handleEvent(ObjectEvent* event) {
  return handleStructureEvent(this, event);
}

void MiscTerrainObject::getBlockAndVertexNumber(int32_t& block, int32_t& vertex) {
  block = blockNumber;
  vertex = vertexNumber;
}

int32_t MiscTerrainObject::handleWeaponHit(_WeaponShotInfo* shot, int32_t send) {
  if (shot == nullptr)
    return 0;
  if (send != 0 && worldHooks.addWeaponHitChunk != nullptr)
    worldHooks.addWeaponHitChunk(this, shot);
  if (broken != 0 || !isMiscTerrainKind(kind) || type == nullptr)
    return 0;
  const float updated = damage + shot->damage;
  if (updated >= breakLevel()) {
    if (type->ExplosionObject != -1)
      type->createExplosion(position, 0.0f, 0.0f);
    status = 2;
    if (kind == lightWallKind)
      playDigitalSample(lightWallBreakSound, 1, this, 0, 0);
  }
  if (kind == forestEdgeKind) {
    if (fireObject == nullptr)
      attachFire();
    addBurnTime(fireObject, 1.0f);
  }
  setDamage(updated);
  return 0;
}

void MiscTerrainObject::attachFire() {
  const int32_t fireType = static_cast<MiscTerrainObjectType*>(type)->ForestFireFX;
  GameObject* made = createFireOn(this, fireType);
  if (asFire(made) != nullptr) {
    fireObject = made;
    return;
  }
  // Not a fire: nothing lists it and nothing could burn it out, so it goes at once.
  delete made;
}

void MiscTerrainObject::setDamage(float value) {
  if (value != damage)
    damage = value;
  if (!isMiscTerrainKind(kind) || type == nullptr || breakLevel() > damage || mapChanged != 0)
    return;
  applyBreak();
}

void MiscTerrainObject::applyBreak() {
  Terrain::forceRedraw = 1;
  mapChanged = 1;
  broken = 1;
  status = 2;
  int32_t row = 0, column = 0;
  _MapTile* tile = mapTile(&row, &column);
  switch (kind) {
  case bridgeKind:
    if (land != nullptr)
      land->setOverlayTile(blockNumber, vertexNumber, brokenBridgeTileDelta);
    if (tile != nullptr) {
      tile->setOverlay(brokenBridgeOverlay(tile->getOverlay()));
      // A bridge without an area was refused at placement; there is nothing to close.
      const int32_t area = GlobalMoveMap != nullptr ? GlobalMoveMap->calcArea(row, column) : -1;
      if (area >= 0)
        GlobalMoveMap->closeArea(area);
    }
    break;
  case forestEdgeKind:
    if (land != nullptr) {
      const int32_t now = land->getOverlayTile(blockNumber, vertexNumber);
      land->setOverlayTile(blockNumber, vertexNumber,
                           now >= nearForestFirstTile && now <= nearForestLastTile
                               ? nearForestTileDelta
                               : farForestTileDelta);
    }
    if (tile != nullptr)
      tile->setOverlay(clearedForestOverlay);
    break;
  default:
    if (land != nullptr)
      land->setOverlayTile(blockNumber, vertexNumber, brokenWallTileDelta);
    if (tile != nullptr)
      tile->setOverlay(brokenWallOverlay);
    break;
  }
  // A burning wall keeps its cells until the render pass re-applies them without the fire.
  if (tile != nullptr && !(kind >= wallKind && fireObject != nullptr))
    applyBrokenCells(*tile);
}

void MiscTerrainObject::applyBrokenCells(_MapTile& tile) const {
  switch (kind) {
  case bridgeKind:
    setTileCells(tile, 0, 1);
    break;
  case forestEdgeKind:
    setTileCells(tile, keepsPassable(tile) ? -1 : 1, 1);
    break;
  case wallKind:
  case mediumWallKind:
  case lightWallKind:
    setTileCells(tile, 1, 1);
    break;
  default:
    break;
  }
}

void MiscTerrainObject::lightOnFire(float seconds) {
  if (!multiplayerClient()) {
    _WeaponShotInfo shot;
    shot.init(nullptr, -1, 1.0f, 0, 0.0f);
    handleWeaponHit(&shot, multiplayerGame() ? 1 : 0);
  }
  addBurnTime(fireObject, seconds);
}

void MiscTerrainObject::clearLineOfFire() {
  _MapTile* tile = mapTile();
  if (tile == nullptr)
    return;
  for (int32_t cell = 0; cell < 9; ++cell) {
    cellArray[cell] = tile->getLOS(cell);
    tile->setLOS(cell, 1);
  }
}

void MiscTerrainObject::restoreLineOfFire() {
  _MapTile* tile = mapTile();
  if (tile == nullptr)
    return;
  for (int32_t cell = 0; cell < 9; ++cell)
    tile->setLOS(cell, cellArray[cell]);
}

void setMiscTerrainRecord(GameObject* object, int32_t block, int32_t vertex, int32_t kind,
                          int32_t destroyed) {
  auto* piece = dynamic_cast<MiscTerrainObject*>(object);
  if (piece == nullptr)
    return;
  piece->blockNumber = block;
  piece->vertexNumber = vertex;
  piece->kind = kind;
  if (destroyed != 0 && isMiscTerrainKind(kind))
    piece->startBroken();
}
