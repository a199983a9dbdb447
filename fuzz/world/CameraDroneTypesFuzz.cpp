// A camera drone type packet of arbitrary bytes through the object package loader ("General",
// then the common "ObjectType" block); when the type loads, a drone is made, launched, hit and
// flown. Without a sprite system the drone's set-up refuses (no appearance type), so a loaded
// type mostly yields nothing: the reader is what is tried.

#include "WorldFuzz.h"
#include "app/SystemConfig.h"
#include "core/PacketFile.h"
#include "world/CameraDrone.h"
#include "world/EffectObjectTypes.h"
#include "world/ObjectQueue.h"
#include "world/WeaponChunks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& folder = world_fuzz::folder();
  world_fuzz::writeTypePackage(folder + "dronefuzz.pak", data, size);
  world_fuzz::registerTypes();
  registerObjectTypeClass(cameraDroneTypeNum, makeCameraDroneType);
  objectPath = folder;
  if (startObjects("dronefuzz", 0x180000, 0x80000, 10) == 0) {
    try {
      if (objectTypeManager->load(1, 1) != nullptr) {
        if (GameObject* drone = createGameObject(1)) {
          objectList->first()->append(drone);
          cameraDroneLaunched(drone);
          // Hit before it flies: a drone that leaves the map is deleted by the list.
          _WeaponShotInfo shot;
          shot.init(nullptr, -1, 200.0f, 0, 0.0f);
          drone->handleWeaponHit(&shot, 0);
          for (int32_t frame = 0; frame < 20; ++frame)
            objectList->update();
        }
      }
    } catch (const world_fuzz::Raised&) {
    }
  }
  endObjects();
  endObjectTypes();
  registerObjectTypeClass(cameraDroneTypeNum, nullptr);
  return 0;
}
