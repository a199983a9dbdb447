// A piece of debris: its sprite when made, the random turn its creator gives its flight, the
// slide while its fall animation plays, and its drawing.

#include <cmath>

#include "core/Random.h"
#include "render/RenderHooks.h"
#include "render/RotatingSprite.h"
#include "world/Debris.h"
#include "world/SpriteOnScreen.h"
#include "world/TypeSprite.h"
#include "world/WorldState.h"

namespace {

// Appearance ids carry their kind in the top byte; debris plays a rotating sprite.
constexpr uint32_t rotatingAppearanceKind = 6;

// A type's spread as the whole number RandomNumber takes: truncated, and nothing for a spread
// that is not a number or is beyond the 32-bit range.
int32_t wholeSpread(float spread) {
  if (!(spread >= 0.0f) || spread >= 2147483520.0f)
    return 0;
  return static_cast<int32_t>(spread);
}

} // namespace

Debris::~Debris() { Debris::destroy(); }

int32_t Debris::init(ObjectType* newType) {
  GameObject::init(newType);
  objectClass = DebrisClass;
  firstUpdate = 1;
  collisionFlag = 0;
  if (newType == nullptr)
    return debrisNoAppearanceType;
  return makeTypeSprite(
      static_cast<uint32_t>(newType->Appearance), rotatingAppearanceKind, this, appearance,
      {debrisNoAppearanceType, debrisNoAppearanceMemory, debrisBadAppearanceClass});
}

void Debris::destroy() {
  delete appearance;
  appearance = nullptr;
}

void Debris::randomAngle(float& yaw) {
  const auto* own = static_cast<DebrisType*>(type);
  if (own == nullptr)
    return;
  yaw += own->ArmFallYaw;
  const bool plus = RollDice(50);
  const auto turn = static_cast<float>(RandomNumber(wholeSpread(own->ArmFallYawRange)));
  yaw = plus ? yaw + turn : yaw - turn;
}

void Debris::setPaintScheme(int32_t scheme) {
  if (appearance != nullptr)
    appearance->paintScheme = scheme;
}

int32_t Debris::update() {
  const auto* own = static_cast<DebrisType*>(type);
  if (firstUpdate != 0) {
    float factor = 0.0f;
    if (own != nullptr)
      factor =
          static_cast<float>(RandomNumber(wholeSpread(own->ArmFallVelRange))) + own->ArmFallVelMag;
    firstUpdate = 0;
    velocity = velocity * factor;
    onScreenNow = onScreen();
  }
  if (stopped == 0) {
    const float scale = frameSeconds() * worldUnitsPerMeter;
    const float dx = velocity.x * scale;
    const float dy = velocity.y * scale;
    // The frame in which the fall ends still takes its step.
    if (animationOver != 0) {
      velocity = vector_3d();
      stopped = 1;
    }
    position.x += dx;
    position.y += dy;
  }
  onScreenNow = onScreen();
  if (appearance != nullptr) {
    appearance->visible = onScreenNow;
    if (appearance->update() == 0)
      animationOver = 1;
  }
  return 1;
}

void Debris::render() {
  if (appearance == nullptr || firstUpdate != 0 || lastVisibleFrame != turn)
    return;
  appearance->render(0);
}

Appearance* Debris::getAppearance() { return appearance; }

int32_t Debris::onScreen() { return spriteOnScreen(*this, appearance, 0); }
