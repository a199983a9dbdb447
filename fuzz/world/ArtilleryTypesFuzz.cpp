// A strike type of arbitrary bytes, with a marker shape file of arbitrary bytes: the input is
// the type packet's text behind its 16-bit little-endian length, then the shape file's bytes
// (written under the name the generator's seeds give it). The type loads through the object
// system; when it loads, a strike of each side counts down, lands and ends, updated, drawn
// (into the draw list) and passed through its impact's damage and static passes each frame.

#include "WorldFuzz.h"
#include "app/MainLoop.h"
#include "core/PacketFile.h"
#include "render/Camera.h"
#include "render/SpriteManager.h"
#include "world/Artillery.h"
#include "world/ObjectQueue.h"
#include "world/StructureObjectTypes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!world_fuzz::writeOneTypePackage(data, size, "fuzzstrike.shp", "strikefuzz"))
    return 0;
  registerObjectTypeClass(artilleryTypeNum, makeArtilleryType);
  frameLength = 0.25f;

  static SpriteManager sprites;
  static bool shapes = sprites.initHeaps(1u << 20, 1u << 16) == 0;
  spriteManager = shapes ? &sprites : nullptr;
  static Camera camera;
  static bool drawing = world_fuzz::startDrawList(1 << 16, 256, 16);
  eye = drawing ? &camera : nullptr;

  if (startObjects("strikefuzz", 0x180000, 0x80000, 10) == 0) {
    try {
      if (objectTypeManager->load(1, 1) != nullptr) {
        auto* other = new world_fuzz::FuzzObject;
        other->objectClass = BattleVornClass;
        BaseObject* strikes[2] = {createObject(1), createObject(1)};
        int32_t side = 1;
        for (BaseObject* strike : strikes) {
          if (auto* own = dynamic_cast<Artillery*>(strike)) {
            own->setAlignment(side);
            own->timeToImpact = side == 1 ? -1.0f : 3.0f;
          }
          side = -side;
        }
        for (int32_t frame = 0; frame < 240; ++frame) {
          bool alive = false;
          for (BaseObject*& strike : strikes) {
            if (strike == nullptr)
              continue;
            if (drawing) {
              ElementPool::reset();
              ElementList->reset();
            }
            if (strike->update() == 0) {
              delete strike;
              strike = nullptr;
              continue;
            }
            auto* own = static_cast<Artillery*>(strike);
            if (own->collisionFlag != 0) {
              own->type->handleCollision(own, other);
              own->handleStaticCollision();
            }
            strike->render();
            alive = true;
          }
          if (!alive)
            break;
        }
        for (BaseObject* strike : strikes)
          delete strike;
        delete other;
      }
    } catch (const world_fuzz::Raised&) {
    }
  }
  endObjects();
  endObjectTypes();
  spriteManager = nullptr;
  return 0;
}
