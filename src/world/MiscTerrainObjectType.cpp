// The type of the walls, bridges and forest edges, and the calls other classes make into
// them.

#include <algorithm>

#include "core/File.h"
#include "core/FullPathFileName.h"
#include "core/UserHeap.h"
#include "core/VarEzaFile.h"
#include "render/RenderFolders.h"
#include "world/MiscTerrainObject.h"
#include "world/ObjectTypeManager.h"
#include "world/StructureObjectTypes.h"
#include "world/WeaponChunks.h"
#include "world/WorldState.h"

namespace {

// The damage a light wall takes from a walking machine or ground vehicle running into it.
constexpr float lightWallRamDamage = 250.0f;
// The master component id of the hit a forest edge takes when its fire burned out.
constexpr int32_t burnedOutMasterId = -3;
// Longest base name of the shape file (the name field holds it with its terminator).
constexpr int32_t shapeNameSize = 250;

int32_t readId(VarEzaFile& text, const char* key, int32_t& value) {
  uint32_t read = 0;
  const int32_t result = text.readIdULong(key, read);
  if (result == 0)
    value = static_cast<int32_t>(read);
  return result;
}

} // namespace

MiscTerrainObjectType::MiscTerrainObjectType() = default;

int32_t MiscTerrainObjectType::init(File* package, uint32_t size) {
  VarEzaFile text;
  int32_t result = text.open(package, static_cast<int32_t>(size), 50);
  if (result != 0)
    return result;
  char shapeName[shapeNameSize] = {};
  if ((result = text.seekBlock("BridgeData")) != 0 ||
      (result = text.readIdULong("WallDmgLevel", WallDmgLevel)) != 0)
    return result;
  if (text.readIdULong("MediumWallDmgLevel", MediumWallDmgLevel) != 0)
    MediumWallDmgLevel = WallDmgLevel / 2;
  // Missing, a light wall stands half as long as a medium one, as a medium one does to a wall.
  if (text.readIdULong("LightWallDmgLevel", LightWallDmgLevel) != 0)
    LightWallDmgLevel = MediumWallDmgLevel / 2;
  if ((result = text.readIdULong("BridgeDmgLevel", BridgeDmgLevel)) != 0 ||
      (result = text.readIdULong("ForestDmgLevel", ForestDmgLevel)) != 0 ||
      (result = readId(text, "WallFireFX", WallFireFX)) != 0 ||
      (result = readId(text, "BridgeFireFX", BridgeFireFX)) != 0 ||
      (result = readId(text, "ForestFireFX", ForestFireFX)) != 0 ||
      (result = readId(text, "BlownEffectId", BlownEffectId)) != 0 ||
      (result = readId(text, "NormalEffectId", NormalEffectId)) != 0 ||
      (result = readId(text, "DamageEffectId", DamageEffectId)) != 0 ||
      (result = text.readIdString("ForestEdges", shapeName, shapeNameSize)) != 0)
    return result;
  if ((result = readShapes(shapeName)) != 0)
    return result;
  return ObjectType::init(&text);
}

int32_t MiscTerrainObjectType::readShapes(const char* name) {
  FullPathFileName path;
  if (path.init(spriteFolder.c_str(), name, ".shp") != 0)
    return miscTerrainNoShapeMemory;
  File file;
  int32_t result = file.open(path);
  if (result != 0)
    return result;
  const int32_t length = file.getLength();
  if (length <= 0)
    return miscTerrainEmptyShapes;
  UserHeap* heap = ObjectTypeManager::objectTypeCache;
  if (heap == nullptr || !heap->isInitialised())
    return miscTerrainNoShapeMemory;
  forestEdgeShapes = static_cast<uint8_t*>(heap->malloc(static_cast<uint32_t>(length)));
  if (forestEdgeShapes == nullptr)
    return miscTerrainNoShapeMemory;
  forestEdgeShapesLength = static_cast<uint32_t>(length);
  if (file.read(forestEdgeShapes, length) != length)
    return miscTerrainEmptyShapes;
  file.close();
  return 0;
}

void MiscTerrainObjectType::destroy() {
  UserHeap* heap = ObjectTypeManager::objectTypeCache;
  if (forestEdgeShapes != nullptr && heap != nullptr && heap->owns(forestEdgeShapes))
    heap->free(forestEdgeShapes);
  forestEdgeShapes = nullptr;
  forestEdgeShapesLength = 0;
}

BaseObject* MiscTerrainObjectType::createInstance() { return makeInstance<MiscTerrainObject>(); }

float MiscTerrainObjectType::breakLevel(int32_t kind) const {
  switch (kind) {
  case bridgeKind:
    return static_cast<float>(BridgeDmgLevel);
  case forestEdgeKind:
    return static_cast<float>(ForestDmgLevel);
  case wallKind:
    return static_cast<float>(WallDmgLevel);
  case mediumWallKind:
    return static_cast<float>(MediumWallDmgLevel);
  case lightWallKind:
    return static_cast<float>(LightWallDmgLevel);
  default:
    return 0.0f;
  }
}

int32_t MiscTerrainObjectType::handleCollision(GameObject* object, GameObject* other) {
  if (object == nullptr || other == nullptr || object->objectClass != MiscTerrainObjectClass)
    return 1;
  auto* wall = static_cast<MiscTerrainObject*>(object);
  if (wall->kind != lightWallKind ||
      (other->objectClass != BattleVornClass && other->objectClass != GroundVehicleClass))
    return 1;
  _WeaponShotInfo shot;
  shot.init(other, -1, lightWallRamDamage, 0, 0.0f);
  landShot(wall, &shot);
  return 1;
}

ObjectType* makeMiscTerrainObjectType() { return new MiscTerrainObjectType; }

void forestEdgeFireEnded(GameObject* owner) {
  if (owner == nullptr || owner->objectClass != MiscTerrainObjectClass)
    return;
  auto* edge = static_cast<MiscTerrainObject*>(owner);
  if (edge->kind != forestEdgeKind)
    return;
  _WeaponShotInfo shot;
  shot.init(nullptr, burnedOutMasterId, 0.0f, 0, 0.0f);
  // The level may exceed what a weapon's hit carries; the whole level clears the edge.
  shot.setDamage(edge->breakLevel());
  edge->handleWeaponHit(&shot, multiplayerGame() ? 1 : 0);
}
