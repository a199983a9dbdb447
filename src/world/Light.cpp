// A light's life: its glow sprite when made, the update that lifts it above the point its
// owner gives and ends a one-shot light, and its drawing.

#include "world/Light.h"
#include "render/AnimatedSprite.h"
#include "world/SpriteOnScreen.h"
#include "world/TypeSprite.h"
#include "world/WorldState.h"

namespace {

// Appearance ids carry their kind in the top byte; lights play animated sprites.
constexpr uint32_t animatedAppearanceKind = 2;

} // namespace

Light::~Light() { Light::destroy(); }

int32_t Light::init(ObjectType* newType) {
  GameObject::init(newType);
  objectClass = LightClass;
  firstUpdate = 1;
  collisionFlag = 0;
  if (newType == nullptr)
    return lightNoAppearanceType;
  if (const int32_t result = makeTypeSprite(
          static_cast<uint32_t>(newType->Appearance), animatedAppearanceKind, this, appearance,
          {lightNoAppearanceType, lightNoAppearanceMemory, lightBadAppearanceClass});
      result != 0)
    return result;
  finished = 0;
  return 0;
}

int32_t Light::init() {
  BigGameObject::init();
  objectClass = LightClass;
  appearance = nullptr;
  firstUpdate = 1;
  finished = 0;
  visibleNow = 0;
  return 0;
}

void Light::destroy() {
  delete appearance;
  appearance = nullptr;
}

int32_t Light::update() {
  if (finished != 0)
    return 1;
  const auto* own = static_cast<LightType*>(type);
  if (own != nullptr)
    position.z += own->AltitudeOffset;
  visibleNow = onScreen();
  if (firstUpdate != 0) {
    firstUpdate = 0;
    collisionFlag = 0;
  }
  if (appearance == nullptr)
    return 1;
  appearance->visible = visibleNow;
  if (appearance->update() == 0 && own != nullptr && own->OneShotFlag != 0)
    finished = 1;
  return 1;
}

void Light::render() {
  if (firstUpdate != 0 || finished != 0 || appearance == nullptr)
    return;
  if (visibleNow == 0 || lastVisibleFrame != turn)
    return;
  appearance->render(lightDepth);
}

int32_t Light::onScreen() { return spriteOnScreen(*this, appearance, 0); }

Appearance* Light::getAppearancePtr() { return appearance; }
