// A smoke type of arbitrary bytes, with a puff shape file of arbitrary bytes: the input is the
// type packet's text behind its 16-bit little-endian length, then the shape file's bytes
// (written under the name the generator's seeds give it). A small smoke manager runs; the type
// loads through the object system and, when it loads, an emitter with an owner and one at a
// point emit, land, drift and are drawn into the draw list for a while, one of them stopped
// half way.

#include "WorldFuzz.h"
#include "core/PacketFile.h"
#include "render/Camera.h"
#include "render/RenderHooks.h"
#include "world/EffectObjectTypes.h"
#include "world/ObjectQueue.h"
#include "world/Smoke.h"
#include "world/SmokeManager.h"

namespace {

class Owner : public world_fuzz::FuzzObject {
public:
  vector_3d getPositionFromHS(uint32_t) override { return position; }
  vector_3d getVelocity() override { return vector_3d(30.0f, -10.0f, 0.0f); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!world_fuzz::writeOneTypePackage(data, size, "fuzzsmoke.shp", "smokefuzz"))
    return 0;
  const std::string manager = world_fuzz::folder() + "smokemanager.ovt";
  static const std::string block =
      "VAReza \r\n[Smoke Manager]\r\nl NumSmokeTypes=1\r\n"
      "l MaxSmokesPerType=4\r\nul SmokeSphereHeapSize=0\r\nOVTend \r\n";
  world_fuzz::putFile("smokemanager.ovt", reinterpret_cast<const uint8_t*>(block.data()),
                      block.size());
  registerObjectTypeClass(smokeTypeNum, makeSmokeType);
  worldUnitsPerMeter = 3.34f;
  totalSmokeSpheres = 200;
  totalSmokeShapeSize = 1 << 20;
  renderHooks.frameLength = [] { return 0.25f; };

  static Camera camera;
  static bool drawing = world_fuzz::startDrawList(1 << 20, 4096, 64);
  camera.active = 1;
  eye = drawing ? &camera : nullptr;

  if (startObjects("smokefuzz", 0x180000, 0x80000, 10) == 0) {
    VarEzaFile scenario;
    try {
      if (scenario.open(manager.c_str()) == 0 && startSmokeManager(&scenario) == 0 &&
          objectTypeManager->load(1, 1) != nullptr) {
        Owner owner;
        owner.position = vector_3d(0.0f, 0.0f, -5.0f);
        Smoke* emitters[2] = {dynamic_cast<Smoke*>(createObject(1)),
                              dynamic_cast<Smoke*>(createObject(1))};
        if (emitters[0] != nullptr)
          emitters[0]->setOwner(&owner);
        if (emitters[1] != nullptr) {
          emitters[1]->setOwnerPosition(vector_3d(10.0f, 0.0f, 20.0f));
          emitters[1]->setOwnerVelocity(vector_3d(0.0f, 40.0f, 0.0f));
        }
        for (int32_t frame = 0; frame < 160; ++frame) {
          ++turn;
          scenarioTime += 0.25f;
          if (drawing) {
            ElementPool::reset();
            ElementList->reset();
          }
          for (Smoke*& smoke : emitters) {
            if (smoke == nullptr)
              continue;
            if (frame == 40 && smoke == emitters[1])
              smoke->stopSmoking();
            if (smoke->update() == 0) {
              delete smoke;
              smoke = nullptr;
              continue;
            }
            smoke->render();
            smoke->render();
          }
        }
        for (Smoke* smoke : emitters)
          delete smoke;
      }
    } catch (const world_fuzz::Raised&) {
    }
  }
  endObjects();
  endObjectTypes();
  endSmokeManager();
  renderHooks.frameLength = nullptr;
  scenarioTime = 0.0f;
  turn = 0;
  return 0;
}
