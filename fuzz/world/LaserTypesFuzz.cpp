// A laser or bolt type of arbitrary bytes, with an effect shape file of arbitrary bytes: the
// input is the type packet's text behind its 16-bit little-endian length, then the shape
// file's bytes (written under the name the generator's seeds give it). The type loads through
// the object system; when it loads, one shot at a ground point and one at a target run their
// whole life, updated and drawn (into the draw list) each frame.

#include "WorldFuzz.h"
#include "app/MainLoop.h"
#include "core/PacketFile.h"
#include "render/Camera.h"
#include "world/Laser.h"
#include "world/LaserObjectTypes.h"
#include "world/ObjectQueue.h"
#include "world/ProjectileLaser.h"

namespace {

void aim(BaseObject* shot, GameObject* owner, GameObject* target) {
  const vector_3d point{40.0f, -25.0f, 0.0f};
  if (auto* laser = dynamic_cast<Laser*>(shot)) {
    laser->connect(owner, point, nullptr, 0);
    laser->setTarget(target);
  } else if (auto* bolt = dynamic_cast<ProjectileLaser*>(shot)) {
    bolt->connect(owner, point, nullptr, 0);
    bolt->setTarget(target);
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!world_fuzz::writeOneTypePackage(data, size, "fuzzshape.shp", "laserfuzz"))
    return 0;
  registerLaserObjectTypes();
  frameLength = 0.05f;
  resetLaserEffectBuffer();

  static Camera camera;
  static bool drawing = world_fuzz::startDrawList(1 << 16, 256, 16);
  eye = drawing ? &camera : nullptr;

  if (startObjects("laserfuzz", 0x180000, 0x80000, 10) == 0) {
    try {
      if (objectTypeManager->load(1, 1) != nullptr) {
        auto* owner = new world_fuzz::FuzzObject;
        auto* target = new world_fuzz::FuzzObject;
        BaseObject* shots[2] = {createObject(1), createObject(1)};
        aim(shots[0], owner, nullptr);
        aim(shots[1], owner, target);
        for (int32_t frame = 0; frame < 120; ++frame) {
          bool alive = false;
          for (BaseObject*& shot : shots) {
            if (shot == nullptr)
              continue;
            if (drawing) {
              ElementPool::reset();
              ElementList->reset();
            }
            if (shot->update() == 0) {
              delete shot;
              shot = nullptr;
              continue;
            }
            shot->render();
            alive = true;
          }
          if (frame == 30) {
            delete target; // the target leaves mid-shot
            target = nullptr;
          }
          if (!alive)
            break;
        }
        for (BaseObject* shot : shots)
          delete shot;
        delete target;
        delete owner;
      }
    } catch (const world_fuzz::Raised&) {
    }
  }
  endObjects();
  endObjectTypes();
  return 0;
}
