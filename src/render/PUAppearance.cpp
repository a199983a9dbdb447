// The pop-up appearance: rising and sinking, drawing, bounds and bars.

#include <cmath>

#include "render/AppearanceOwner.h"
#include "render/AppearanceTypeList.h"
#include "render/Camera.h"
#include "render/ElementBuffer.h"
#include "render/ElementShapes.h"
#include "render/PUAppearance.h"
#include "render/RenderHooks.h"
#include "render/Terrain.h"
#include "render/UnitFacing.h"

// The base init runs first, then the object joins its type's user list, which is how
// PUAppearanceType::removeShape later finds it. currentFrame -1 marks a state that has not started
// playing; update turns it into 0.
int32_t PUAppearance::init(AppearanceType* newType, AppearanceOwner* newOwner) {
  Appearance::init(newType, newOwner);
  type = static_cast<PUAppearanceType*>(newType);
  if (type != nullptr)
    type->addUsers(this);
  currentShape = nullptr;
  currentFrame = -1;
  elapsed = 0.0f;
  frameRate = 15.0f;
  wholeFrames = 0;
  currentState = popUpDown;
  angle = 0.0f;
  paintScheme = -1;
  extent[0] = extent[1] = -25.0f;
  extent[2] = extent[3] = 50.0f;
  onScreen = 0;
  return 0;
}

// Leaves the user list before the type is handed back, and does not touch the type afterwards. The
// null type makes a later call, such as the destructor's, skip the release instead of doing it
// twice.
void PUAppearance::destroy() {
  if (type != nullptr) {
    type->removeUsers(this);
    appearanceTypeList.removeAppearance(type);
    type = nullptr;
  }
  Appearance::destroy();
}

PUAppearance::~PUAppearance() { PUAppearance::destroy(); }

// 0 for a missing type or a state out of range; a count above the signed 32-bit maximum is capped
// there rather than turning negative.
int32_t PUAppearance::frameCount(int32_t state) const {
  return type != nullptr && state >= 0 && state < popUpStates
             ? static_cast<int32_t>(type->states[state].numFrames > 0x7FFFFFFFu
                                        ? 0x7FFFFFFFu
                                        : type->states[state].numFrames)
             : 0;
}

void PUAppearance::setTypeId(int32_t state) {
  if (type != nullptr && type->stateExists(state))
    currentState = state;
}

// update only holds the last frame, so a finished rise or sinking is turned into up or down here,
// before the request is looked at: lowering on the last frame of a rise goes through up to
// lowering in one call. Lowering during an unfinished rise changes nothing, so it has to be asked
// for again once the rise ends. The destroyed states pass through unchanged.
int32_t PUAppearance::setCombatMode(int32_t raise) {
  const int32_t rise = frameCount(popUpRising), lower = frameCount(popUpLowering);
  if (currentState == popUpLowering && currentFrame == lower - 1) {
    currentState = popUpDown;
    currentFrame = -1;
  } else if (currentState == popUpRising && currentFrame == rise - 1) {
    currentState = popUpUp;
    currentFrame = -1;
  }
  if (raise != 0) {
    if (currentState == popUpDown) {
      currentState = popUpRising;
    } else if (currentState == popUpLowering) {
      // The rise continues from where the sinking was: as far up as it still stood. A one-frame
      // sinking has no way down to measure and rises from the start.
      float frame = 0.0f;
      // With 10 frames each way, sinking frame 3 gives (1 - 3 / 9) * 10 = 6.67, so the rise
      // resumes at frame 6. Sinking frame 0 gives 10, one past the end, which the clamp below
      // brings to 9.
      if (lower > 1)
        frame = (1.0f - static_cast<float>(currentFrame) / static_cast<float>(lower - 1)) *
                static_cast<float>(rise);
      const float last = static_cast<float>(rise > 0 ? rise - 1 : 0);
      frame = std::isfinite(frame) ? std::fmin(std::fmax(std::trunc(frame), 0.0f), last) : 0.0f;
      currentState = popUpRising;
      currentFrame = static_cast<int32_t>(frame);
    }
  } else if (currentState == popUpUp) {
    currentState = popUpLowering;
  }
  return currentState;
}

void PUAppearance::setDestroyed() {
  currentState = currentState == popUpDown ? popUpDestroyedDown : popUpDestroyed;
}

int32_t PUAppearance::update() {
  if (currentFrame == -1)
    currentFrame = 0;
  unitlook::startCaptureFlash(*this);
  elapsed += frameSeconds();
  const int32_t step = unitlook::takeWholeFrames(elapsed, frameRate, wholeFrames);
  if (step == 0)
    return 1;
  // With 10 frames, a step of 3 from frame 8 gives 11: the frame is held at 9 and 0 is returned.
  // Landing exactly on 9 still returns 1. The held last frame is what setCombatMode tests for.
  const int64_t frame = unitlook::advanced(currentFrame, step);
  const int32_t count = frameCount(currentState);
  if (frame >= count) {
    currentFrame = count > 0 ? count - 1 : 0;
    return 0;
  }
  currentFrame = static_cast<int32_t>(frame);
  return 1;
}

vector_2d PUAppearance::ownerScreenPosition() const {
  vector_2d at = owner->getScreenPosition();
  const int32_t objectClass = owner->getObjectClass();
  if (objectClass == unitClassTurret || objectClass == unitClassGate) {
    const float s = unitlook::zoomScale();
    at.x += static_cast<float>(owner->getScreenOffsetX()) * s;
    at.y += static_cast<float>(owner->getScreenOffsetY()) * s;
  }
  return at;
}

int32_t PUAppearance::render(int32_t depthOffset) {
  if (owner == nullptr || type == nullptr || ElementList == nullptr)
    return 0;
  screenPos = ownerScreenPosition();
  angle = popUpAngle(owner->getObjectClass(), unitlook::facingOf(owner), owner->getTurretAngle(),
                     owner->getAimAngle(), angle);
  // getShape also writes the state's rate into frameRate, so update steps at the rate found by the
  // last draw, and at 15 until a draw has found one.
  currentShape = type->getShape(currentState, angle, 0, frameRate);

  ElementList->openGroup(
      static_cast<int32_t>(std::floor(static_cast<float>(depthOffset) - screenPos.y)), 0);
  if (currentShape != nullptr && currentShape->data != nullptr)
    ElementList->add(
        new VFXElement(currentShape->data, currentShape->tableLength(), screenPos.x, screenPos.y,
                       currentFrame < 0 ? 0 : currentFrame, 0,
                       hazeTable != nullptr ? hazeTable : unitlook::paintTable(paintScheme), 1, 0));
  // After the sprite: the marks open a group of their own in front of everything.
  if (drawTerrainGrid != 0)
    drawSelectBox(253);

  unitlook::drawSelectionMarks(*this, owner);
  runCaptureFlash();
  return 0;
}

int32_t PUAppearance::recalcBounds(Camera* camera) {
  if (owner == nullptr)
    return 0;
  const vector_2d at = ownerScreenPosition();
  // The starting extent serves until growExtent succeeds, and currentShape is null until render
  // has looked one up. Once set, onScreen stops further growing.
  if (onScreen == 0 && unitlook::growExtent(currentShape, currentFrame, extent))
    onScreen = 1;
  return unitlook::boundsOnWindow(*this, at, extent, camera);
}

// A negative result means no bar, which drawBars tests; 0 still draws one.
float PUAppearance::barRatioOfOwner() const {
  const int32_t objectClass = owner->getObjectClass();
  switch (objectClass) {
  case unitClassWalkingMachine:
  case unitClassGroundVehicle:
  case unitClassInfantry:
  case unitClassMover: {
    const float health = owner->getCurrentHealth();
    // Written as a negated range so that a NaN health also gives no bar.
    if (!(health >= 0.0f && health <= owner->getMaxHealth()))
      return -1.0f;
    return unitlook::barRatio(owner->getTotalEffectiveness());
  }
  case unitClassTurret:
  case unitClassGate: {
    // A turret shows its bar only once it counts itself up.
    if (objectClass == unitClassTurret && owner->isPoppedUp() == 0)
      return -1.0f;
    const int32_t points = owner->getDamagePoints();
    if (points <= 0)
      return -1.0f;
    const float damage = owner->getDamage();
    // Only whole points count: 10.9 damage of 40 is taken as 10, giving 1 - 10 / 40 = 0.75. Damage
    // that reaches the points, or is not finite, counts as all of them and gives 0.
    const float taken = std::isfinite(damage) && damage < static_cast<float>(points)
                            ? std::trunc(damage)
                            : static_cast<float>(points);
    return unitlook::barRatio(1.0f - taken / static_cast<float>(points));
  }
  default:
    return 0.0f;
  }
}

void PUAppearance::drawBars() {
  if (owner == nullptr)
    return;
  const float r = barRatioOfOwner();
  if (r < 0.0f)
    return;
  // Plain palette colours: green, yellow, red.
  static constexpr int32_t colours[3] = {11, 242, 239};
  unitlook::drawStatusBar(*this, boundsTop, r, colours);
}
