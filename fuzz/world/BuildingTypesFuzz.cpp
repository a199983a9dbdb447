// A building type packet of arbitrary bytes through the object package loader: the type loads
// with its dependents, and when it loads its building is made, placed, hit until destroyed and
// drawn.

#include "WorldFuzz.h"
#include "app/SystemConfig.h"
#include "core/PacketFile.h"
#include "world/Building.h"
#include "world/ObjectQueue.h"
#include "world/StructureObjectTypes.h"
#include "world/WeaponChunks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& folder = world_fuzz::folder();
  world_fuzz::writeTypePackage(folder + "buildingfuzz.pak", data, size);
  world_fuzz::registerTypes();
  registerObjectTypeClass(buildingTypeNum, makeBuildingType);
  objectPath = folder;
  if (startObjects("buildingfuzz", 0x180000, 0x80000, 10) == 0) {
    BaseObject* object = nullptr;
    try {
      if (objectTypeManager->load(1, 1) != nullptr && (object = createObject(1)) != nullptr) {
        object->update();
        object->render();
        if (auto* building = dynamic_cast<Building*>(object)) {
          _WeaponShotInfo shot;
          shot.init(nullptr, -1, 200.0f, 0, 0.0f);
          for (int32_t hit = 0; hit < 3; ++hit)
            building->handleWeaponHit(&shot, 0);
          building->lightOnFire(5.0f);
          building->setDamage(building->getDamage());
        }
      }
    } catch (const world_fuzz::Raised&) {
    }
    // Its name and sensor go back however the run ended.
    delete object;
  }
  endObjects();
  endObjectTypes();
  registerObjectTypeClass(buildingTypeNum, nullptr);
  return 0;
}
