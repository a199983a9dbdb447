/*
 * Carries one shot from set-up to its end, stepping either a beam's stages or an effect's frames
 * by frameLength. init has to come before connect and setTarget, because it clears both watchers,
 * the target point and the stored shot. The first update only starts the shot; later ones count
 * time and return 1 until the last stage or frame is over, then 0. Both paths call applyHit before
 * that final 0, and hitApplied keeps the stored shot from landing twice.
 */
#include "world/Laser.h"

#include <cstdlib>

#include "app/MainLoop.h"
#include "render/CraterManager.h"
#include "world/LaserType.h"
#include "world/ObjectQueue.h"
#include "world/WorldState.h"

Laser::~Laser() { Laser::destroy(); }

int32_t Laser::init() {
  BigGameObject::init();
  stage = 255;
  stageTimeLeft = 0.0f;
  coolColour = hotColour = 0;
  ownerWatch.free();
  targetWatch.free();
  ownerHotSpot = targetHotSpot = 0;
  // The point comes from malloc, so it is released with free, here and in destroy.
  std::free(targetPosition);
  targetPosition = nullptr;
  clearShot();
  effectMade = pbcFrame = hitApplied = 0;
  pbcFrameTimer = 0.0f;
  firstUpdate = 1;
  stageSet = 1;
  return 0;
}

int32_t Laser::init(ObjectType* objectType) {
  init();
  const int32_t result = GameObject::init(objectType);
  if (result != 0)
    return result;
  stage = 255;
  objectClass = LaserClass;
  firstUpdate = 1;
  return 0;
}

void Laser::clearShot() {
  shot = _WeaponShotInfo();
  shot.masterId = -1;
  shot.damage = 0.0f;
  shot.hitLocation = -1;
}

void Laser::destroy() {
  std::free(targetPosition);
  targetPosition = nullptr;
  ownerWatch.free();
  targetWatch.free();
}

LaserType* Laser::laserType() const { return static_cast<LaserType*>(type); }

GameObject* Laser::getOwner() const { return static_cast<GameObject*>(ownerWatch.get()); }
GameObject* Laser::getTarget() const { return static_cast<GameObject*>(targetWatch.get()); }

// Without a given shot the stored one stays; after init that is the cleared one, with damage 0 and
// hit location -1.
void Laser::connect(GameObject* owner, vector_3d point, _WeaponShotInfo* given, int32_t hotSpot) {
  ownerWatch.setWatcher(owner);
  ownerHotSpot = hotSpot;
  setTargetPosition(point);
  if (given != nullptr)
    shot = *given;
}

// The block is allocated once and then overwritten. If the allocation fails the pointer stays
// null, which callers have to test.
void Laser::setTargetPosition(const vector_3d& point) {
  if (targetPosition == nullptr) {
    targetPosition = static_cast<vector_3d*>(std::malloc(sizeof(vector_3d)));
    if (targetPosition == nullptr)
      return;
  }
  *targetPosition = point;
}

// With no target hitApplied stays 0, so a call made after a target is set can still land the shot.
void Laser::applyHit() {
  GameObject* target = getTarget();
  if (target == nullptr || hitApplied != 0)
    return;
  landShot(target, &shot);
  hitApplied = 1;
}

int32_t Laser::update() {
  LaserType* laser = laserType();
  if (laser == nullptr)
    return 0;
  return laser->isPBC() ? updatePBC() : updateBeam();
}

int32_t Laser::updatePBC() {
  LaserType* laser = laserType();
  if (firstUpdate != 0) {
    pbcFrame = 0;
    hitApplied = 0;
    pbcFrameTimer = laser->lengthPBC;
    playDigitalSample(static_cast<int32_t>(laser->SoundEffectId), 1, this, 0, 0);
    firstUpdate = 0;
    return 1;
  }
  pbcFrameTimer -= frameLength;
  // At most one frame passes per update, and the timer restarts at the full length, so time
  // overshot is dropped. With 3 frames and hitPBC 1, the first step lands the hit and the third
  // ends the shot.
  if (pbcFrameTimer < 0.0f) {
    ++pbcFrame;
    pbcFrameTimer = laser->lengthPBC;
    if (static_cast<uint32_t>(pbcFrame) == laser->hitPBC)
      applyHit();
    if (static_cast<uint32_t>(pbcFrame) >= laser->numPBCFrames) {
      // A hit frame the effect never reaches after a step (0, or past the end) still lands.
      applyHit();
      return 0;
    }
  }
  return 1;
}

void Laser::loadStage(uint8_t s) {
  LaserType* laser = laserType();
  GameObject* owner = getOwner();
  stageSet = owner != nullptr && owner->getAlignment() == 1 ? 0 : 1;
  const uint32_t count = laser->NumStages;
  // A negative time makes the next updateBeam move on at once, so a type with no stages ends on
  // its second update.
  if (count == 0 || s >= count) {
    stageTimeLeft = -1.0f;
    coolColour = hotColour = 0;
    return;
  }
  // The E set follows the F set in the same arrays: with 3 stages, stage 1 is entry 1 for F and
  // entry 4 for E.
  const uint32_t entry = stageSet == 0 ? s : count + s;
  stageTimeLeft = laser->stageDuration[entry];
  hotColour = laser->stageHot[entry];
  coolColour = laser->stageCool[entry];
}

int32_t Laser::updateBeam() {
  LaserType* laser = laserType();
  if (stage == 255) {
    stage = 0;
    loadStage(0);
    firstUpdate = 0;
    return 1;
  }
  // Zero still counts as running, so a stage of duration 0 lasts one more update. The update that
  // finds the time negative changes the stage and counts no time.
  if (stageTimeLeft >= 0.0f) {
    stageTimeLeft -= frameLength;
    return 1;
  }
  ++stage;
  if (stage >= laser->NumStages) {
    applyHit();
    return 0;
  }
  loadStage(stage);
  return 1;
}

void Laser::makeFarEffect() {
  if (effectMade != 0)
    return;
  effectMade = 1;
  LaserType* laser = laserType();
  GameObject* target = getTarget();
  // The choice is made when the effect is due: a target lost before then gives the miss effect
  // and, below, the crater.
  const int32_t effectId =
      static_cast<int32_t>(target != nullptr ? laser->LaserHitEffect : laser->LaserMissEffect);
  GameObject* effect = objectList != nullptr ? createGameObject(effectId) : nullptr;
  if (effect == nullptr)
    return;
  if (targetPosition != nullptr)
    effect->setPosition(*targetPosition);
  objectList->first()->append(effect);
  if (target == nullptr && targetPosition != nullptr && craterManager != nullptr)
    craterManager->addCrater(7, *targetPosition, 1);
}
