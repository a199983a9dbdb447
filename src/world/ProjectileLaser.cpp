/*
 * Flies one bolt from a weapon mount to its target and makes what happens on arrival. init must
 * come before connect, because it resets the shot that connect fills in; setTarget adds an object
 * to follow. The first update puts the head ahead of the muzzle, then each update moves the head,
 * rebuilds behind it the outline points that render draws, and takes smoke and light along with
 * the tail. update returns 1 in flight and 0 once the bolt has landed or has nowhere to go.
 */
#include "world/ProjectileLaser.h"

#include <cmath>
#include <cstdlib>

#include "app/MainLoop.h"
#include "render/AppearanceType.h"
#include "render/AppearanceTypeList.h"
#include "render/Camera.h"
#include "render/CameraList.h"
#include "render/CraterManager.h"
#include "render/RotatingSprite.h"
#include "world/Mines.h"
#include "world/ObjectQueue.h"
#include "world/ProjectileLaserType.h"
#include "world/Smoke.h"
#include "world/WorldState.h"

int32_t (*boltMineAtPoint)(const vector_3d& point) = setOffMineAt;

namespace {

// Start value for closestDistance, which holds a square: 100000000 is 10,000 units squared, so the
// first distance test passes for a target nearer than that.
inline constexpr float farAway = 100000000.0f;
inline constexpr uint32_t armAppearanceClass = 6;
inline constexpr uint32_t noObject = 0xFFFFFFFFu;

// Squared and without height, so arrival is judged on the ground plane and compared with other
// squares.
float horizontal2(const vector_3d& d) { return d.x * d.x + d.y * d.y; }

} // namespace

ProjectileLaser::~ProjectileLaser() { ProjectileLaser::destroy(); }

ProjectileLaserType* ProjectileLaser::boltType() const {
  return static_cast<ProjectileLaserType*>(type);
}
GameObject* ProjectileLaser::getOwner() const { return static_cast<GameObject*>(ownerWatch.get()); }
GameObject* ProjectileLaser::getTarget() const {
  return static_cast<GameObject*>(targetWatch.get());
}

int32_t ProjectileLaser::init(ObjectType* objectType) {
  int32_t result = GameObject::init(objectType);
  if (result != 0)
    return result;
  started = 1;
  objectClass = ProjectileLaserClass;
  closestDistance = farAway;
  shot = _WeaponShotInfo();
  auto* bolt = boltType();
  if (bolt == nullptr)
    return 0;
  if (bolt->Appearance != 0) {
    AppearanceType* look =
        appearanceTypeList.getAppearance(static_cast<uint32_t>(bolt->Appearance), 0);
    if (look == nullptr)
      return boltNoAppearanceType;
    if (appearanceKindOf(look->typeId) != armAppearanceClass)
      return boltWrongAppearance;
    auto* arm = new ArmAppearance;
    if (arm == nullptr)
      return boltNoAppearanceMemory;
    // Stored before its init runs, so destroy still frees it when that init fails.
    appearance = arm;
    if ((result = arm->init(look, this)) != 0)
      return result;
  }
  if (bolt->SmokeObjectId != noObject)
    smoke = createGameObject(static_cast<int32_t>(bolt->SmokeObjectId));
  if (bolt->LightObjectId != noObject)
    light = createGameObject(static_cast<int32_t>(bolt->LightObjectId));
  return 0;
}

void ProjectileLaser::destroy() {
  // setTargetPosition takes this block from malloc, so it goes back through free, not delete. The
  // pointers are nulled because the destructor runs destroy again.
  std::free(targetPosition);
  targetPosition = nullptr;
  delete appearance;
  appearance = nullptr;
  delete smoke;
  smoke = nullptr;
  delete light;
  light = nullptr;
  ownerWatch.free();
  targetWatch.free();
}

void ProjectileLaser::connect(GameObject* owner, vector_3d point, _WeaponShotInfo* given,
                              int32_t hotSpot) {
  ownerWatch.setWatcher(owner);
  ownerHotSpot = hotSpot;
  setTargetPosition(point);
  if (given != nullptr)
    shot = *given;
}

void ProjectileLaser::setTargetPosition(const vector_3d& point) {
  // The block is allocated once and then overwritten. If malloc fails the pointer stays null,
  // which update reads as no point to fly to.
  if (targetPosition == nullptr) {
    targetPosition = static_cast<vector_3d*>(std::malloc(sizeof(vector_3d)));
    if (targetPosition == nullptr)
      return;
  }
  *targetPosition = point;
}

void ProjectileLaser::firstUpdate() {
  ProjectileLaserType* bolt = boltType();
  started = 0;
  collisionFlag = 0;
  GameObject* owner = getOwner();
  if (owner != nullptr) {
    position = owner->getPositionFromHS(static_cast<uint32_t>(ownerHotSpot));
    frame = owner->getFrame();
  }
  if (bolt->SoundEffectId != noObject)
    playDigitalSample(static_cast<int32_t>(bolt->SoundEffectId), 1, this, 0, 0);
  head = position;
  closestDistance = farAway;
  if (GameObject* target = getTarget())
    setTargetPosition(target->getPositionFromHS(static_cast<uint32_t>(ownerHotSpot)));
  // The tail starts at the muzzle.
  if (targetPosition != nullptr) {
    vector_3d aim = *targetPosition - head;
    if (aim.magnitude() > 0.0f) {
      aim.normalize();
      head = head + aim * bolt->ProjectileLength;
    }
  }
}

int32_t ProjectileLaser::update() {
  ProjectileLaserType* bolt = boltType();
  if (bolt == nullptr)
    return 0;
  if (started != 0)
    firstUpdate();
  // position stays on the owner's mount during the flight, and isVisible tests that point; the
  // flying part is head. With the owner gone it keeps its last value.
  GameObject* owner = getOwner();
  if (owner != nullptr)
    position = owner->getPositionFromHS(static_cast<uint32_t>(ownerHotSpot));
  const int32_t visible = isVisible();
  if (appearance != nullptr) {
    appearance->visible = visible;
    appearance->update();
  }
  appearanceFrame = -150;
  if (owner != nullptr && owner->objectClass == BattleVornClass) {
    const vector_3d axis = owner->getFrame().i;
    double angle = frame_of_ref::my_acos(axis.x) * 180.0 / 3.14159265358979;
    if (axis.y < 0.0f)
      angle = -angle;
    if (std::fabs(angle) > 90.0)
      appearanceFrame = 150;
  }
  // The aim point follows the watched target. Once the target is gone the last point stays, the
  // bolt flies on to it and arrive treats it as a ground point.
  GameObject* target = getTarget();
  if (target != nullptr)
    setTargetPosition(target->getPositionFromHS(static_cast<uint32_t>(ownerHotSpot)));
  // A bolt with neither a target nor a point has nowhere to go: it ends where it is.
  if (targetPosition == nullptr)
    return 0;

  vector_3d d = *targetPosition - head;
  const float h2 = horizontal2(d);
  bool arrived = true;
  // Without smoke, the bolt arrives in the first frame whose head is no closer than before. With a
  // step of 30 and a still target 40 ahead, the distances tested are 40, 10 and 20, so the third
  // frame lands it.
  if (h2 < closestDistance) {
    closestDistance = h2;
    arrived = false;
  }
  const float step = bolt->Velocity * frameLength;
  vector_3d move;
  if (d.magnitude() > 0.0f) {
    d.normalize();
    move = d * step;
    head = head + move;
  }
  vector_3d back = move * -1.0f;
  if (back.magnitude() > 0.0f)
    back.normalize();
  else
    back = vector_3d();
  bulgeCentre = head + back * bolt->BulgeLength;
  // This is back turned a quarter circle on the ground plane. Flying along +x with the head at
  // (100, 0, 0), BulgeLength 2 and BulgeWidth 1, the bulge centre is (98, 0, 0) and its sides lie
  // at y -1 and 1.
  const vector_3d across{-back.y, back.x, 0.0f};
  bulgeA = bulgeCentre + across * bolt->BulgeWidth;
  bulgeB = bulgeCentre - across * bolt->BulgeWidth;
  tail = head + back * bolt->ProjectileLength;

  if (smoke != nullptr) {
    if (target != nullptr)
      setTargetPosition(target->getPositionFromHS(static_cast<uint32_t>(ownerHotSpot)));
    const vector_3d toTarget = *targetPosition - tail;
    const float reach = bolt->CloseDistance + step;
    // With smoke the tail decides, replacing the head's test. CloseDistance 5 and a step of 10
    // give a reach of 15, so a tail 12 away has arrived: 225 against 144. Adding the step lets the
    // check succeed before the tail flies past.
    arrived = reach * reach >= horizontal2(toTarget);
    vector_3d flow = toTarget;
    if (flow.magnitude() > 0.0f)
      flow.normalize();
    if (auto* trail = dynamic_cast<Smoke*>(smoke)) {
      if (arrived)
        trail->stopSmoking();
      trail->setOwnerPosition(tail);
      trail->setOwnerVelocity(flow * step);
      trail->update();
    }
  }
  if (light != nullptr) {
    light->setPosition(tail);
    light->update();
  }
  if (!arrived)
    return 1;
  arrive();
  return 0;
}

void ProjectileLaser::arrive() {
  ProjectileLaserType* bolt = boltType();
  GameObject* target = getTarget();
  landShot(target, &shot);
  // The ground point's crater and mine come before the effect, so a bolt whose effect cannot
  // be made still marks the ground and sets off the mine it landed on.
  const bool atPoint = target == nullptr && targetPosition != nullptr;
  // A hidden bolt leaves no crater but still sets off a mine.
  if (atPoint) {
    if (!hidden() && craterManager != nullptr)
      craterManager->addCrater(7, *targetPosition, 1);
    if (boltMineAtPoint != nullptr)
      boltMineAtPoint(*targetPosition);
  }
  const uint32_t effectId =
      target != nullptr ? bolt->ProjectileHitEffect : bolt->ProjectileMissEffect;
  if (objectList == nullptr)
    return;
  GameObject* effect = createGameObject(static_cast<int32_t>(effectId));
  if (effect == nullptr)
    return;
  if (target != nullptr)
    effect->setPosition(target->getPositionFromHS(static_cast<uint32_t>(impactHotSpot)));
  else if (targetPosition != nullptr)
    effect->setPosition(*targetPosition);
  if (hidden()) {
    delete effect;
    return;
  }
  objectList->first()->append(effect);
}

// An absent or inactive camera reads as unseen, and so does a bolt without an appearance, though
// render still draws its quads.
int32_t ProjectileLaser::isVisible() {
  Camera* camera = cameraList != nullptr ? cameraList->findCameraFromIDNumber(1) : nullptr;
  if (camera == nullptr || camera->active == 0)
    return 0;
  screenPosition = camera->worldToScreen(position);
  if (appearance == nullptr)
    return 0;
  const int32_t visible = appearance->recalcBounds(camera);
  if (visible != 0)
    lastVisibleFrame = turn;
  return visible;
}
