// The terrain object type class: its "TerrainObjectData" block, its objects, and what happens
// when something runs into one.

#include "core/VarEzaFile.h"
#include "world/StructureObjectTypes.h"
#include "world/TerrainObject.h"
#include "world/WeaponChunks.h"
#include "world/WorldState.h"

int32_t TerrainObjectType::init(File* package, uint32_t size) {
  VarEzaFile text;
  const int32_t result = text.open(package, static_cast<int32_t>(size), 50);
  if (result != 0)
    return result;
  return readBlocks(&text);
}

int32_t TerrainObjectType::readBlocks(VarEzaFile* file) {
  int32_t result = file->seekBlock("TerrainObjectData");
  if (result != 0)
    return result;
  if ((result = file->readIdULong("DmgLevel", DmgLevel)) != 0)
    return result;
  const auto optionalLong = [file](const char* key, int32_t& value) {
    if (file->readIdLong(key, value) != 0)
      value = 0;
  };
  const auto optionalFloat = [file](const char* key, float& value, float fallback) {
    if (file->readIdFloat(key, value) != 0)
      value = fallback;
  };
  optionalLong("BasePixelOffsetX", BasePixelOffsetX);
  optionalLong("BasePixelOffsetY", BasePixelOffsetY);
  optionalLong("CollisionOffsetX", CollisionOffsetX);
  optionalLong("CollisionOffsetY", CollisionOffsetY);
  optionalLong("SetImpassable", SetImpassable);
  optionalLong("XImpasse", XImpasse);
  optionalLong("YImpasse", YImpasse);
  float extent = -1.0f;
  optionalFloat("ExtentRadius", extent, -1.0f);
  optionalFloat("ExplosionRadius", ExplosionRadius, 0.0f);
  optionalFloat("ExplosionDamage", ExplosionDamage, 0.0f);
  if ((result = ObjectType::init(file)) != 0)
    return result;
  // The object's own radius wins over the common block's; negative: measured from the sprite
  // when the first object of the type is placed.
  ExtentRadius = extent;
  return 0;
}

BaseObject* TerrainObjectType::createInstance() { return makeInstance<TerrainObject>(); }

int32_t TerrainObjectType::handleCollision(GameObject* object, GameObject* other) {
  if (object == nullptr || other == nullptr || multiplayerClient())
    return 1;
  // Units, explosions and fires hit; support strikes and everything above the units do not.
  if (other->objectClass >= MoverClass || other->objectClass == ArtilleryClass)
    return 1;
  _WeaponShotInfo shot;
  shot.init(nullptr, -1, terrainObjectCollisionDamage, 0, 0.0f);
  landShot(object, &shot);
  return 1;
}

ObjectType* makeTerrainObjectType() { return new TerrainObjectType; }
