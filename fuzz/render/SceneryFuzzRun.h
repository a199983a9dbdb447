#pragma once
// Drives an animated, rotating or building appearance of a fuzzed type: input-chosen states,
// damage levels, facings, tiles, owner answers and zooms, each followed by an update, a render
// and the bounds, drawn into a guarded pane.

#include <cmath>
#include <cstdint>
#include <limits>

#include "SpriteFuzzWorld.h"
#include "render/AnimatedSprite.h"
#include "render/BuildingAppearance.h"
#include "render/RotatingSprite.h"
#include "render/SpriteManager.h"

namespace sprite_fuzz {

class SceneryOwner : public Owner {
public:
  int32_t getObjectClass() const override { return objectClass; }
  int32_t getScreenOffsetX() const override { return offsetX; }
  int32_t getScreenOffsetY() const override { return offsetY; }
  float getDamage() const override { return damage; }
  int32_t getDamagePoints() const override { return points; }
  int32_t getAlignment() const override { return alignment; }
  int32_t objectClass = 0, offsetX = 0, offsetY = 0, points = 100, alignment = 1;
  float damage = 0;
};

// The script must hold at least 2 * steps bytes; steps past the 200th are ignored.
inline void runScenery(AppearanceType* type, uint32_t kind, const uint8_t* script, size_t steps) {
  SceneryOwner owner;
  Appearance* look = kind == 6   ? static_cast<Appearance*>(new ArmAppearance)
                     : kind == 7 ? static_cast<Appearance*>(new VFXBuildingAppearance)
                                 : static_cast<Appearance*>(new VFXAppearance);
  if (look == nullptr)
    std::abort();
  look->init(type, &owner);
  look->visible = 1;
  // Null for kind 6, whose class is not cast to VFXAppearance, so operations 0 and 1 change
  // nothing there.
  auto* animated = kind == 6 ? nullptr : static_cast<VFXAppearance*>(look);
  auto* building = kind == 7 ? static_cast<VFXBuildingAppearance*>(look) : nullptr;
  Camera camera;
  camera.setProjection(64, 64);
  eye = &camera;
  FuzzGuardedPane guarded;
  static const int32_t classes[] = {0, 16, 21, 22, 23, 27};
  for (size_t i = 0; i < steps && i < 200; ++i) {
    const uint8_t op = script[2 * i], arg = script[2 * i + 1];
    switch (op % 8) {
    case 0:
      // The type id runs from -1 to 7; a high nibble of 15 becomes 255. For example, 0xF3 (243)
      // gives -1 and 255.
      if (animated != nullptr)
        animated->setTypeId(arg % 9 - 1, static_cast<uint8_t>(arg >> 4 == 15 ? 255 : arg >> 4));
      break;
    case 1:
      if (animated != nullptr)
        animated->setDamageLvl(arg == 255 ? 0xFFFFFFFFu : arg);
      break;
    case 2: {
      // Degrees from -190 to 191, so facings overlap past a half turn; 255 gives a NaN direction.
      const float a = arg == 255 ? std::numeric_limits<float>::quiet_NaN()
                                 : static_cast<float>(arg) * 1.5f - 190.0f;
      owner.frame.i = {std::cos(a / 57.3f), std::sin(a / 57.3f), 0};
      break;
    }
    case 3:
      camera.zoom = arg & 1 ? cameraZoomedOut : cameraFullZoom;
      if (arg & 2)
        spriteManager->dumpALL();
      break;
    case 4:
      owner.selected = arg % 4 - 1;
      owner.objectClass = classes[(arg >> 2) % 6];
      owner.alignment = (arg >> 5) % 3 - 1;
      break;
    case 5:
      if (building != nullptr) {
        building->tile = arg % 16;
        building->animationState = arg & 16 ? 0 : -1;
        building->currentFrame = arg >> 5;
      }
      break;
    case 6:
      // Multiples of 4 give zero points, while damage runs from -40 to 214, or NaN for 255.
      owner.points = arg % 4 == 0 ? 0 : arg;
      owner.damage =
          arg == 255 ? std::numeric_limits<float>::quiet_NaN() : static_cast<float>(arg) - 40.0f;
      break;
    default:
      owner.offsetX = static_cast<int8_t>(arg);
      // The product wraps to eight signed bits: 20 gives 140, stored as -116.
      owner.offsetY = static_cast<int8_t>(arg * 7);
      break;
    }
    look->update();
    look->render(0);
    look->recalcBounds(eye);
    if (building != nullptr)
      building->calcCollideBounds();
    drawList(guarded);
  }
  delete look;
  // The camera is a local, so the global must not outlive this call.
  eye = nullptr;
}

} // namespace sprite_fuzz
