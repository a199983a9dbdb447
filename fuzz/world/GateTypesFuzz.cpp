// A gate type packet of arbitrary bytes through the object package loader: the type loads with
// its dependents, and when it loads its gate is made, placed, run through a few frames with its
// locks switched, hit until wrecked and drawn.

#include "WorldFuzz.h"
#include "app/SystemConfig.h"
#include "core/PacketFile.h"
#include "world/Gate.h"
#include "world/ObjectQueue.h"
#include "world/StructureObjectTypes.h"
#include "world/WeaponChunks.h"
#include "world/WorldState.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& folder = world_fuzz::folder();
  world_fuzz::writeTypePackage(folder + "gatefuzz.pak", data, size);
  world_fuzz::registerTypes();
  registerObjectTypeClass(gateTypeNum, makeGateType);
  objectPath = folder;
  if (startObjects("gatefuzz", 0x180000, 0x80000, 10) == 0) {
    BaseObject* object = nullptr;
    try {
      if (objectTypeManager->load(1, 1) != nullptr && (object = createObject(1)) != nullptr) {
        object->update();
        if (auto* gate = dynamic_cast<Gate*>(object)) {
          for (int32_t frame = 0; frame < 4; ++frame) {
            ++turn;
            if (frame == 1)
              lockGateClosed(gate);
            if (frame == 2)
              lockGateOpen(gate);
            gate->update();
            gate->render();
          }
          releaseGateLock(gate);
          _WeaponShotInfo shot;
          shot.init(nullptr, -1, 200.0f, 0, 0.0f);
          for (int32_t hit = 0; hit < 3; ++hit)
            gate->handleWeaponHit(&shot, 0);
          gate->update();
          gate->render();
        }
      }
    } catch (const world_fuzz::Raised&) {
    }
    // Its name, sprite and fire go back however the run ended.
    delete object;
  }
  turn = 0;
  endObjects();
  endObjectTypes();
  registerObjectTypeClass(gateTypeNum, nullptr);
  return 0;
}
