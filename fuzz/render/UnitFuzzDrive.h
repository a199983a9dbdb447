/*
 * Turns a byte script into calls on one unit appearance and changes to the owner it was
 * initialised with. Each pair of bytes is an operation and its argument; whichever it picks, the
 * appearance is then updated, rendered into the shared element list and drawn with the guard band
 * checked. Owner values persist from step to step, so later steps run on the combinations earlier
 * ones built up. makeWorld() must have run first, because it creates the element list and pool
 * that drawing uses.
 */
#pragma once
// Drives a vehicle (kind 5), infantry (kind 8) or pop-up (kind 9) appearance of a loaded type
// through input-chosen owner classes, facings, states, goals, jumps, speeds, damage and zooms,
// updating and drawing it into a guarded pane after every step.

#include <cmath>
#include <cstdint>
#include <limits>

#include "SpriteFuzzWorld.h"
#include "render/GVAppearance.h"
#include "render/PUAppearance.h"
#include "render/SpriteManager.h"
#include "render/ZozazudidActor.h"

namespace sprite_fuzz {

// An owner of any of the classes the unit kinds tell apart, every answer set by the input.
class UnitOwner : public Owner {
public:
  int32_t getObjectClass() const override { return objectClass; }
  int32_t getAlignment() const override { return alignment; }
  float getCurrentHealth() const override { return health; }
  float getTotalEffectiveness() const override { return effectiveness; }
  float getTurretAngle() const override { return turn; }
  float getRefitPoints() const override { return refit; }
  float getFullRefitPoints() const override { return fullRefit; }
  float getAimAngle() const override { return aim; }
  int32_t isPoppedUp() const override { return poppedUp; }
  float getDamage() const override { return damage; }
  int32_t getDamagePoints() const override { return points; }
  int32_t getTimeLeft() const override { return timeLeft; }
  int32_t getScreenOffsetX() const override { return offset; }
  // Mirrors the X offset; the largest offset the driver sets is 1 << 30, so the negation stays in
  // range.
  int32_t getScreenOffsetY() const override { return -offset; }

  int32_t objectClass = unitClassGroundVehicle;
  int32_t alignment = 1;
  float health = 1, effectiveness = 1, turn = 0, refit = 0, fullRefit = 0, aim = 0, damage = 0;
  int32_t poppedUp = 0, points = 0, timeLeft = 0, offset = 0;
};

// An odd angle or amount from one byte: 255 is not a number, 254 infinite, others spread wide.
inline float oddValue(uint8_t arg) {
  if (arg == 255)
    return std::numeric_limits<float>::quiet_NaN();
  if (arg == 254)
    return std::numeric_limits<float>::infinity();
  return static_cast<float>(arg) * 7.5f - 800.0f;
}

// The script must hold 2 * steps bytes, of which at most the first 200 pairs are used. The kind
// fixes the concrete class made here, and the static_casts below rely on that same test.
inline void driveUnitAppearance(uint32_t kind, AppearanceType* type, const uint8_t* script,
                                size_t steps, SpriteManager& manager) {
  static constexpr int32_t classes[] = {2, 3, 4, 8, 28, 29, 30, 31, 16};
  UnitOwner owner;
  Appearance* look = nullptr;
  if (kind == 5)
    look = new GVAppearance;
  else if (kind == 9)
    look = new PUAppearance;
  else
    look = new ZozazudidActor;
  if (look == nullptr)
    std::abort();
  look->init(type, &owner);
  look->visible = 1;
  Camera camera;
  camera.setProjection(64, 64);
  eye = &camera;
  FuzzGuardedPane guarded;
  for (size_t i = 0; i < steps && i < 200; ++i) {
    const uint8_t op = script[2 * i], arg = script[2 * i + 1];
    switch (op % 10) {
    case 0: {
      const float a = oddValue(arg);
      // 57.3 is roughly the degrees in a radian. For 254 and 255 the cosine and sine are both NaN,
      // so the facing is too.
      owner.frame.i = {std::cos(a / 57.3f), std::sin(a / 57.3f), 0};
      owner.aim = a;
      owner.turn = a * 2.0f;
      break;
    }
    case 1:
      // One byte carries three independent choices: 100 gives classes[1] = 3, selected 11 % 4 - 1
      // = 2 and alignment 2 % 3 - 1 = 1.
      owner.objectClass = classes[arg % 9];
      owner.selected = arg / 9 % 4 - 1;
      owner.alignment = arg / 36 % 3 - 1;
      break;
    case 2:
      if (kind == 5)
        static_cast<GVAppearance*>(look)->setTypeId(arg % 7 - 1);
      else if (kind == 9)
        static_cast<PUAppearance*>(look)->setCombatMode(arg & 1);
      else
        look->setGestureGoal(arg % 6 - 1);
      break;
    case 3:
      if (kind == 9)
        static_cast<PUAppearance*>(look)->setDestroyed();
      else if (kind == 8)
        static_cast<ZozazudidActor*>(look)->setJumpParameters(oddValue(arg));
      break;
    case 4:
      look->setVelocityPercentage(oddValue(arg) / 400.0f);
      if (kind == 8)
        look->setGesture(arg % 6 - 1);
      break;
    case 5:
      owner.damage = oddValue(arg);
      owner.points = arg % 5 - 1;
      owner.health = arg & 1 ? 2.0f : 0.5f;
      // The cast wraps the product to a byte, so effectiveness varies separately from damage: 200
      // becomes 88 and gives -0.35, while 85 becomes 255 and gives NaN.
      owner.effectiveness = oddValue(static_cast<uint8_t>(arg * 3)) / 400.0f;
      owner.poppedUp = arg >> 7;
      break;
    case 6:
      owner.refit = oddValue(arg);
      owner.fullRefit = static_cast<float>(arg % 3) - 1.0f;
      owner.timeLeft = arg % 3 - 1;
      // The remainder keeps the shift within 0 to 30, so the result fits an int32_t: 61 gives 1 <<
      // 30, and even arguments give 0.
      owner.offset = arg % 2 != 0 ? 1 << (arg % 31) : 0;
      break;
    case 7:
      if (kind == 9)
        static_cast<PUAppearance*>(look)->setTypeId(arg % 8 - 1);
      look->flashDone = 0;
      break;
    case 8: {
      const int32_t scheme = arg % 4 - 1;
      if (kind == 5)
        static_cast<GVAppearance*>(look)->paintScheme = scheme;
      else if (kind == 9)
        static_cast<PUAppearance*>(look)->paintScheme = scheme;
      else
        static_cast<ZozazudidActor*>(look)->paintScheme = scheme;
      break;
    }
    default:
      camera.zoom = arg & 1 ? cameraZoomedOut : cameraFullZoom;
      if (arg & 2)
        manager.dumpALL();
      break;
    }
    look->update();
    look->render(0);
    drawList(guarded);
  }
  // The appearance was given the address of the local owner, so it goes before the owner does; eye
  // is cleared because the camera is local too.
  delete look;
  eye = nullptr;
}

} // namespace sprite_fuzz
