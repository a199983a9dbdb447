// A light's life: its glow sprite when made, the update that lifts it above the point its
// owner gives and ends a one-shot light, and its drawing.

#include "world/Light.h"
#include "render/AnimatedSprite.h"
#include "render/AppearanceTypeList.h"
#include "render/Camera.h"
#include "render/CameraList.h"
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
  const auto appearanceId = static_cast<uint32_t>(newType->Appearance);
  AppearanceType* appearanceType = appearanceTypeList.getAppearance(appearanceId, 0);
  if (appearanceType == nullptr)
    return lightNoAppearanceType;
  if ((appearanceId >> 24) != animatedAppearanceKind) {
    appearanceTypeList.removeAppearance(appearanceType);
    return lightBadAppearanceClass;
  }
  appearance = new VFXAppearance;
  if (appearance == nullptr) {
    appearanceTypeList.removeAppearance(appearanceType);
    return lightNoAppearanceMemory;
  }
  // From here the appearance holds the type's count and gives it back when destroyed.
  if (const int32_t result = appearance->init(appearanceType, this); result != 0)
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

int32_t Light::onScreen() {
  Camera* camera = cameraList != nullptr ? cameraList->findCameraFromIDNumber(1) : nullptr;
  if (camera == nullptr || camera->active == 0)
    return 0;
  screenPosition = camera->worldToScreen(position);
  const int32_t visible = appearance != nullptr ? appearance->recalcBounds(camera) : 0;
  if (visible != 0)
    lastVisibleFrame = turn;
  return visible;
}

Appearance* Light::getAppearancePtr() { return appearance; }
