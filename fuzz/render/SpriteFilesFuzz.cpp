// Sprite files of arbitrary bytes through the sprite manager and the walking machine's
// shadows; every shape they give is drawn at both zooms into a guarded pane.
//
// Input: a selector byte (0 the large shape file, 1 the normal shape file, 2 the legs part
// file, 3 the shadow file), then the file.

#include <cstdint>

#include "SpriteFuzzWorld.h"
#include "render/ElementShapes.h"
#include "render/SpriteManager.h"
#include "render/VornActor.h"

namespace {

void drawShape(const Shape* shape, int32_t frame, int32_t direct) {
  if (shape != nullptr && shape->data != nullptr)
    ElementList->add(new VFXElement(shape->data, shape->tableLength(), 40, 40, frame, frame & 1,
                                    nullptr, direct, 0));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  sprite_fuzz::makeWorld();
  if (size < 1)
    return 0;
  const int32_t selector = data[0] % 4;
  const char* names[] = {"shapes90.pak", "shapes.pak", "legs.pak", "shadow.pak"};
  sprite_fuzz::putFile(names[selector], data + 1, size - 1);

  SpriteManager manager;
  spriteManager = &manager;
  use90PixelSprite = 0;
  FuzzGuardedPane guarded;
  Camera camera;
  camera.setProjection(64, 64);
  eye = &camera;
  if (manager.init(1u << 16, 1u << 14, "shapes") == 0) {
    for (const int32_t zoom : {cameraFullZoom, cameraZoomedOut}) {
      camera.zoom = zoom;
      blitContext.zoomLevel = zoom;
      for (uint32_t packet = 0; packet < 6; ++packet) {
        const int32_t shapes = manager.getShapePackets(packet);
        for (int32_t s = 0; s < shapes && s < 16; ++s) {
          manager.getShapeSize(packet, static_cast<uint32_t>(s));
          drawShape(manager.getShapeData(packet, static_cast<uint32_t>(s), 1, nullptr), s, 1);
        }
      }
      for (uint32_t packet = 0; packet < 21; ++packet)
        for (uint32_t s = 0; s < 12; ++s) {
          manager.touchVornShapeData(packet, s, spritePartLegs);
          drawShape(manager.getVornShapeData(packet, s, spritePartLegs, 1, nullptr, 1),
                    static_cast<int32_t>(s) - 1, 1);
        }
      sprite_fuzz::drawList(guarded);
      manager.dumpLRU();
    }
  }
  if (selector == 3) {
    // The shadows load with the first machine; each is drawn at every rotation.
    sprite_fuzz::Owner owner;
    VornActor actor;
    actor.init(nullptr, &owner);
    for (int32_t i = 0; i < VornActor::numShadows; ++i)
      for (int32_t r = -1; r <= 33; ++r)
        ElementList->add(new VFXElement(VornActor::shadowShapes[i], VornActor::shadowLengths[i], 40,
                                        40, r, 0, nullptr, 0, 0));
    sprite_fuzz::drawList(guarded);
    VornActor::destroyShadows();
  }
  eye = nullptr;
  manager.destroy();
  spriteManager = nullptr;
  sprite_fuzz::restore(names[selector]);
  return 0;
}
