// A bullet's flight, arrival and drawing.

#include <algorithm>
#include <cmath>

#include "render/CraterManager.h"
#include "render/RenderHooks.h"
#include "render/RotatingSprite.h"
#include "world/Bullet.h"
#include "world/Mines.h"
#include "world/ObjectQueue.h"
#include "world/Smoke.h"
#include "world/SpriteOnScreen.h"
#include "world/WorldState.h"

namespace {

// Left squared because it is only compared with other squared distances, starting from
// bulletFarAway. Height is left out.
float horizontalDistanceSquared(const vector_3d& d) { return d.x * d.x + d.y * d.y; }

// The picture side of a walking machine's shot: from the right when its first axis points
// away from the world's x axis by more than a right angle.
int32_t frameOfOwner(GameObject* shooter) {
  if (shooter == nullptr || shooter->objectClass != BattleVornClass)
    return -150;
  const frame_of_ref axes = shooter->getFrame();
  // Rounding can push a unit axis slightly past 1, where acos would give NaN.
  const double dot = std::clamp(static_cast<double>(axes.i.x), -1.0, 1.0);
  double degrees = std::acos(dot) * 180.0 / 3.14159265358979323846;
  if (axes.i.y < 0.0f)
    degrees = -degrees;
  // An axis with x = -0.5 lies 120 degrees off and gives 150; with x = 0.5 it is 60 degrees and
  // gives -150.
  return std::fabs(degrees) > 90.0 ? 150 : -150;
}

} // namespace

int32_t Bullet::isVisible() { return spriteOnScreen(*this, appearance, 1); }

int32_t Bullet::update() {
  auto* own = static_cast<BulletType*>(type);
  GameObject* shooter = getOwner();
  // Set-up waits for the first update because owner and hot spot are set by connect, after init.
  // With no shooter the bullet starts from the position it already has.
  if (started != 0) {
    started = 0;
    collisionFlag = 0;
    if (shooter != nullptr)
      position = shooter->getPositionFromHS(static_cast<uint32_t>(muzzleHotSpot));
    if (own != nullptr)
      playDigitalSample(own->soundEffectId, 1, this, 0, 0);
    flightPosition = position;
    closestDistance = bulletFarAway;
  }
  // The trail starts at the muzzle of a firing unit that keeps moving.
  if (shooter != nullptr)
    position = shooter->getPositionFromHS(static_cast<uint32_t>(muzzleHotSpot));

  const int32_t visible = isVisible();
  if (appearance != nullptr) {
    appearance->visible = visible;
    appearance->update();
  }

  GameObject* aimedAt = getTarget();
  // The aim point follows a living target. Once the target is lost the last point stays, so the
  // bullet flies on to it and lands as a miss.
  if (aimedAt != nullptr)
    setTargetPosition(aimedAt->getPositionFromHS(static_cast<uint32_t>(muzzleHotSpot)));

  // Nothing to fly to: the shot ends here rather than flying for good.
  bool arrived = targetPosition == nullptr;
  vector_3d step;
  if (targetPosition != nullptr) {
    const vector_3d d = *targetPosition - flightPosition;
    const float distance = horizontalDistanceSquared(d);
    // Arrival is the first update in which the bullet gets no closer. At 6 units a frame from 10
    // away, the distances are 10, 4, 2 (past the point) and 8, so it arrives on the fourth.
    if (distance < closestDistance)
      closestDistance = distance;
    else
      arrived = true;
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (length > 0.0f && own != nullptr) {
      // The share of the remaining way covered in this frame: velocity 300, 0.1 seconds and length
      // 120 give 0.25. It is not capped at 1, so the bullet may overshoot, which the distance test
      // above then notices.
      const float travel = own->velocity * frameSeconds() / length;
      step = vector_3d(d.x * travel, d.y * travel, d.z * travel);
      flightPosition = flightPosition + step;
    }
  }

  // Smoke and light are moved after the step, so they sit at the new flight position; position
  // itself stays at the muzzle.
  if (auto* trail = dynamic_cast<Smoke*>(smoke)) {
    trail->setOwnerPosition(flightPosition);
    trail->setOwnerVelocity(step);
    if (arrived)
      trail->stopSmoking();
    trail->update();
  }
  if (light != nullptr) {
    light->setPosition(flightPosition);
    light->update();
  }
  frame = frameOfOwner(shooter);

  if (!arrived)
    return 1;
  arrive(own, aimedAt);
  return 0;
}

void Bullet::arrive(BulletType* own, GameObject* aimedAt) {
  // Hits land only on a target that still exists; a shot at the ground or at a lost target skips
  // them.
  if (aimedAt != nullptr) {
    // The firing unit may have left meanwhile: its shots then come from no one.
    GameObject* shooter = getOwner();
    for (int32_t n = 0; n < shotCount && n < maxShots; ++n) {
      _WeaponShotInfo shot = shots[n];
      shot.attacker = shooter;
      landShot(aimedAt, &shot);
    }
  }
  // The effect needs a list to live in: once appended it belongs to the list, while a hidden
  // bullet's effect is deleted at once.
  if (own != nullptr && objectList != nullptr && objectList->first() != nullptr) {
    const int32_t effectId = aimedAt != nullptr ? own->hitEffectId : own->missEffectId;
    GameObject* effect = effectId != -1 ? createGameObject(effectId) : nullptr;
    if (effect != nullptr) {
      if (aimedAt != nullptr)
        effect->setPosition(aimedAt->getPositionFromHS(static_cast<uint32_t>(impactHotSpot)));
      else if (targetPosition != nullptr)
        effect->setPosition(*targetPosition);
      if (hidden())
        delete effect;
      else
        objectList->first()->append(effect);
    }
  }
  if (aimedAt == nullptr && targetPosition != nullptr) {
    if (!hidden() && craterManager != nullptr)
      craterManager->addCrater(bulletCraterType, *targetPosition, 1);
    // Outside the hidden test, so a hidden bullet draws no crater but still reaches the mine.
    setOffMineAt(*targetPosition);
  }
}

void Bullet::render() {
  if (hidden())
    return;
  // Before the first update there is no flight position or frame to draw with, so sprite and smoke
  // wait for it.
  if (started == 0 && appearance != nullptr)
    appearance->render(frame);
  if (started == 0 && smoke != nullptr)
    smoke->render();
  if (light != nullptr)
    light->render();
}
