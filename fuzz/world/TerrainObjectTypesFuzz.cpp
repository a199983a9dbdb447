// A terrain object type packet of arbitrary bytes through the object package loader
// ("TerrainObjectData", then the common "ObjectType" block): when the type loads, its object
// is made, placed, run into, hit past its cap, set alight and drawn.

#include "WorldFuzz.h"
#include "app/SystemConfig.h"
#include "world/StructureObjectTypes.h"
#include "world/TerrainObject.h"
#include "world/WeaponChunks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& folder = world_fuzz::folder();
  world_fuzz::writeTypePackage(folder + "terrainobjectfuzz.pak", data, size);
  world_fuzz::registerTypes();
  registerObjectTypeClass(terrainObjectTypeNum, makeTerrainObjectType);
  objectPath = folder;
  if (startObjects("terrainobjectfuzz", 0x180000, 0x80000, 10) == 0) {
    BaseObject* object = nullptr;
    try {
      if (objectTypeManager->load(1, 1) != nullptr && (object = createObject(1)) != nullptr) {
        object->update();
        if (auto* terrainObject = dynamic_cast<TerrainObject*>(object)) {
          world_fuzz::FuzzObject unit;
          unit.objectClass = ExplosionClass;
          terrainObject->type->handleCollision(terrainObject, &unit);
          _WeaponShotInfo shot;
          shot.init(nullptr, -1, 1.0e9f, 0, 0.0f);
          terrainObject->handleWeaponHit(&shot, 0);
          terrainObject->lightOnFire(5.0f);
          terrainObject->render();
        }
      }
    } catch (const world_fuzz::Raised&) {
    }
    delete object;
  }
  endObjects();
  endObjectTypes();
  registerObjectTypeClass(terrainObjectTypeNum, nullptr);
  return 0;
}
