// A type packet of any kind through AppearanceTypeList::getAppearance; a walking machine is
// then driven by input-chosen goals, gestures, facings and flags, an animated, rotating or
// building appearance by states, damage levels, facings and owner answers (SceneryFuzzRun.h),
// and a vehicle, infantry or pop-up appearance by classes, states, goals, jumps, speeds and
// damage (UnitFuzzDrive.h), each updated and drawn at both zooms into a guarded pane after
// every step.
//
// Input: kind byte, text length (16-bit little-endian), the type text, then pairs of
// (operation, argument) bytes.

#include <cmath>
#include <cstdint>
#include <limits>

#include "SceneryFuzzRun.h"
#include "SpriteFuzzWorld.h"
#include "UnitFuzzDrive.h"
#include "render/AppearanceTypeList.h"
#include "render/SceneryAppearances.h"
#include "render/SpriteManager.h"
#include "render/UnitAppearances.h"
#include "render/VornActor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  sprite_fuzz::makeWorld();
  registerSceneryAppearanceKinds();
  registerUnitAppearanceKinds();
  if (size < 3)
    return 0;
  const uint32_t kind = data[0];
  const size_t length = data[1] | size_t{data[2]} << 8;
  if (length > size - 3)
    return 0;
  const std::vector<uint8_t> package =
      sprite_fuzz::packetBytes(2, {{1, std::vector<uint8_t>(data + 3, data + 3 + length)}});
  sprite_fuzz::putFile("types.pak", package.data(), package.size());

  SpriteManager manager;
  spriteManager = &manager;
  use90PixelSprite = 1;
  if (manager.init(1u << 18, 1u << 16, "shapes") != 0 ||
      appearanceTypeList.init("types", 1u << 18) != 0)
    std::abort();
  AppearanceType* type = appearanceTypeList.getAppearance(kind << 24 | 1, 0);
  if (type != nullptr && kind == 1) {
    sprite_fuzz::Owner owner;
    auto* actor = new VornActor;
    if (actor == nullptr)
      std::abort();
    actor->init(type, &owner);
    actor->visible = 1;
    actor->setGesture(2);
    const MovePathSteps path{3, 0};
    actor->setMovePath(&path);
    Camera camera;
    camera.setProjection(64, 64);
    eye = &camera;
    FuzzGuardedPane guarded;
    const uint8_t* script = data + 3 + length;
    const size_t steps = (size - 3 - length) / 2;
    for (size_t i = 0; i < steps && i < 200; ++i) {
      const uint8_t op = script[2 * i], arg = script[2 * i + 1];
      switch (op % 8) {
      case 0:
        actor->setGestureGoal(arg % 11 - 1);
        break;
      case 1:
        actor->setGesture(arg % 30 - 1);
        break;
      case 2: {
        const float a = arg == 255 ? std::numeric_limits<float>::quiet_NaN()
                                   : static_cast<float>(arg) * 1.5f - 190.0f;
        owner.frame.i = {std::cos(a / 57.3f), std::sin(a / 57.3f), 0};
        owner.twist = a * 3.0f;
        break;
      }
      case 3:
        actor->setCombatMode(arg & 1);
        break;
      case 4:
        actor->setJumpParameters({static_cast<float>(arg % 16), 0, 0});
        break;
      case 5:
        actor->wreck = arg & 1;
        actor->leftArmLost = arg >> 1 & 1;
        actor->rightArmLost = arg >> 2 & 1;
        actor->paintScheme = (arg >> 3) % 4 - 1;
        owner.selected = (arg >> 5) % 5 - 1;
        break;
      case 6:
        actor->setMovePath(arg & 1 ? &path : nullptr);
        break;
      default:
        camera.zoom = arg & 1 ? cameraZoomedOut : cameraFullZoom;
        manager.dumpALL();
        break;
      }
      actor->update();
      actor->render(0);
      sprite_fuzz::drawList(guarded);
    }
    delete actor;
    eye = nullptr;
  } else if (type != nullptr && (kind == 2 || kind == 6 || kind == 7)) {
    // The appearance hands the type back when it is deleted.
    sprite_fuzz::runScenery(type, kind, data + 3 + length, (size - 3 - length) / 2);
  } else if (type != nullptr && (kind == 5 || kind == 8 || kind == 9)) {
    sprite_fuzz::driveUnitAppearance(kind, type, data + 3 + length, (size - 3 - length) / 2,
                                     manager);
  } else if (type != nullptr) {
    appearanceTypeList.removeAppearance(type);
  }
  appearanceTypeList.destroy();
  VornActor::destroyShadows();
  manager.destroy();
  spriteManager = nullptr;
  return 0;
}
