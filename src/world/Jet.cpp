// A jump-jet flame's life: its sprite, smoke and light when made, the update that follows the
// owner's jump and puts the flame out once the owner comes down, and its drawing.

#include <algorithm>
#include <cmath>

#include "render/RotatingSprite.h"
#include "render/Terrain.h"
#include "world/Jet.h"
#include "world/Light.h"
#include "world/ObjectQueue.h"
#include "world/Smoke.h"
#include "world/SpriteOnScreen.h"
#include "world/TypeSprite.h"
#include "world/WorldState.h"

namespace {

// Appearance ids carry their kind in the top byte; flames play a rotating sprite.
constexpr uint32_t rotatingAppearanceKind = 6;

} // namespace

int32_t jetDrawDepth(const vector_3d& facing) {
  float c = facing.x * UnitX.x + facing.y * UnitX.y + facing.z * UnitX.z;
  c = std::isnan(c) ? 1.0f : std::clamp(c, -1.0f, 1.0f);
  const float degrees = std::acos(c) * 57.2957795f;
  return degrees > 90.0f ? jetDepthBehind : jetDepthFront;
}

Jet::~Jet() { Jet::destroy(); }

int32_t Jet::init(ObjectType* newType) {
  GameObject::init(newType);
  objectClass = JetClass;
  firstUpdate = 1;
  if (newType == nullptr)
    return jetNoAppearanceType;
  if (const int32_t result = makeTypeSprite(
          static_cast<uint32_t>(newType->Appearance), rotatingAppearanceKind, this, appearance,
          {jetNoAppearanceType, jetNoAppearanceMemory, jetBadAppearanceClass});
      result != 0)
    return result;
  // The flame drives its smoke and light itself: neither goes into a list.
  const auto* own = static_cast<JetType*>(newType);
  if (own->SmokeObjectId != -1) {
    BaseObject* made = createObject(own->SmokeObjectId);
    smoke = dynamic_cast<Smoke*>(made);
    if (smoke == nullptr)
      delete made;
  }
  light = createOwnedLight(own->LightObjectId, position);
  goingOut = 0;
  return 0;
}

void Jet::destroy() {
  delete appearance;
  appearance = nullptr;
  delete smoke;
  smoke = nullptr;
  delete light;
  light = nullptr;
}

void Jet::setOwner(BaseObject* newOwner) {
  owner = dynamic_cast<GameObject*>(newOwner);
  jumper = dynamic_cast<JetOwner*>(newOwner);
  if (owner == nullptr || jumper == nullptr) {
    owner = nullptr;
    jumper = nullptr;
  }
}

int32_t Jet::isVisible() { return spriteOnScreen(*this, appearance, 0); }

int32_t Jet::update() {
  // Without its unit a flame has nowhere to burn.
  if (owner == nullptr || jumper == nullptr)
    return 1;
  const auto* own = static_cast<JetType*>(type);
  if (firstUpdate != 0) {
    firstUpdate = 0;
    collisionFlag = 0;
    position = jumper->getJumpPosition(jetNumber);
    lastHeight = position.z;
    if (own != nullptr && own->SoundEffectId != -1)
      playDigitalSample(own->SoundEffectId, 1, this, 0, 0);
  }
  position = jumper->getJumpPosition(jetNumber);
  if (jumper->jumpAirborne() != 0 && lastHeight > position.z)
    goingOut = 1;
  lastHeight = position.z;
  const vector_3d ownerVelocity = owner->getVelocity();
  if (appearance != nullptr) {
    appearance->visible = isVisible();
    appearance->update();
  }
  drawDepth = jetDrawDepth(owner->getFrame().i);
  if (smoke != nullptr) {
    smoke->setOwnerPosition(position);
    smoke->setOwnerVelocity(ownerVelocity);
    if (goingOut != 0)
      smoke->stopSmoking();
    smoke->update();
  }
  if (light != nullptr) {
    vector_3d at = position;
    at.z = land != nullptr ? land->getTerrainElevation(position) : position.z;
    light->setPosition(at);
    light->update();
  }
  return 1;
}

void Jet::render() {
  if (firstUpdate != 0)
    return;
  if (goingOut == 0 && appearance != nullptr)
    appearance->render(drawDepth);
  if (smoke != nullptr) {
    smoke->setDepthBase(drawDepth);
    smoke->render();
  }
  if (light != nullptr)
    light->render();
}
