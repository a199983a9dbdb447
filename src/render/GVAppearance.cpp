// The vehicle appearance: frames, angles, drawing, bounds and bars.

#include <cmath>

#include "render/AppearanceOwner.h"
#include "render/AppearanceTypeList.h"
#include "render/Camera.h"
#include "render/ElementBuffer.h"
#include "render/ElementShapes.h"
#include "render/GVAppearance.h"
#include "render/RenderHooks.h"
#include "render/Terrain.h"
#include "render/UnitFacing.h"

// Resets the appearance to standing, unpainted and not yet animated. A null type is accepted: it
// leaves no parts, and render() then draws nothing.
int32_t GVAppearance::init(AppearanceType* newType, AppearanceOwner* newOwner) {
  Appearance::init(newType, newOwner);
  type = static_cast<GVAppearanceType*>(newType);
  numParts = type != nullptr ? type->numParts : 0;
  turretOffset = type != nullptr ? type->turretOffset : 0.0f;
  // Being in the type's user list lets removeShape() clear currentShapes when a picture goes away.
  if (type != nullptr)
    type->addUsers(this);
  for (int32_t p = 0; p < vehicleParts; ++p) {
    currentShapes[p] = nullptr;
    // -1 marks a part that has not started; the first update() turns it into frame 0.
    currentFrames[p] = -1;
    drawOrder[p] = p;
  }
  elapsed = 0.0f;
  frameRate = 15.0f;
  wholeFrames = 0;
  currentState = 0;
  bodyAngle = turretAngle = 0.0f;
  paintScheme = -1;
  extent[0] = extent[1] = -25.0f;
  extent[2] = extent[3] = 50.0f;
  onScreen = 0;
  return 0;
}

// The type is still needed to leave its user list and the global list, so it is cleared last. The
// null test lets the destructor call this again after an explicit destroy().
void GVAppearance::destroy() {
  if (type != nullptr) {
    type->removeUsers(this);
    appearanceTypeList.removeAppearance(type);
    type = nullptr;
  }
  Appearance::destroy();
}

GVAppearance::~GVAppearance() { GVAppearance::destroy(); }

void GVAppearance::setTypeId(GVActorState state) {
  if (type != nullptr && type->stateExists(state))
    currentState = state;
}

// Time is collected in elapsed and turned into whole frames at the state's rate. The body's frame
// is the one that is stepped, and an ordinary step copies it to the turret. For a state of 10
// frames, frame 8 plus a step of 3 gives 11, which wraps to 1 and returns 0.
int32_t GVAppearance::update() {
  // Limits the loop to the size of currentFrames, whatever numParts holds.
  const int32_t parts = numParts < vehicleParts ? static_cast<int32_t>(numParts) : vehicleParts;
  for (int32_t p = 0; p < parts; ++p)
    if (currentFrames[p] == -1)
      currentFrames[p] = 0;
  unitlook::startCaptureFlash(*this);
  elapsed += frameSeconds();
  const int32_t step = unitlook::takeWholeFrames(elapsed, frameRate, wholeFrames);
  if (step == 0)
    return 1;
  const int64_t frame = unitlook::advanced(currentFrames[0], step);
  // The range test protects the states index; a missing type or a bad state counts as no frames,
  // which also keeps the modulo below from dividing by zero.
  const int64_t count = type != nullptr && currentState >= 0 && currentState < vehicleStates
                            ? int64_t{type->states[currentState].numFrames}
                            : 0;
  if (count == 0) {
    // A state without frames has nothing to step through.
    currentFrames[0] = 0;
    return 1;
  }
  if (frame >= count) {
    currentFrames[0] = static_cast<int32_t>(frame % count);
    return 0;
  }
  currentFrames[0] = static_cast<int32_t>(frame);
  currentFrames[1] = currentFrames[0];
  return 1;
}

// Needs an owner; render() and recalcBounds() test for one first. A turret's offset is scaled with
// the zoom: an offset of 10 at scale 0.5 moves it by 5.
vector_2d GVAppearance::ownerScreenPosition() const {
  vector_2d at = owner->getScreenPosition();
  if (owner->getObjectClass() == unitClassTurret) {
    const float s = unitlook::zoomScale();
    at.x += static_cast<float>(owner->getScreenOffsetX()) * s;
    at.y += static_cast<float>(owner->getScreenOffsetY()) * s;
  }
  return at;
}

int32_t GVAppearance::render(int32_t depthOffset) {
  if (owner == nullptr || type == nullptr || ElementList == nullptr)
    return 0;
  screenPos = ownerScreenPosition();
  const int32_t objectClass = owner->getObjectClass();
  const float facing = unitlook::facingOf(owner);
  const float aim = owner->getAimAngle();
  // The previous angles are passed back in, so these lines must run once per render and before the
  // shapes are looked up.
  bodyAngle = wrapDegrees(vehicleBodyAngle(objectClass, facing, aim, bodyAngle));
  turretAngle = vehicleTurretAngle(objectClass, facing, owner->getTurretAngle(), aim, turretAngle);
  const int32_t rotations =
      currentState >= 0 && currentState < vehicleStates ? type->states[currentState].rotations : 0;
  // The turret stands where the body's picture shows it: at the angle of that picture.
  const float shownBody = snapToRotations(bodyAngle, rotations);

  // getShape() also writes the state's rate into frameRate, which the next update() uses. Both
  // parts read the same state record, so the second call does not change the rate.
  currentShapes[0] = type->getShape(currentState, bodyAngle, 0, frameRate);
  // State 2, destroyed, is drawn without a turret.
  currentShapes[1] = numParts == 2 && currentState != 2
                         ? type->getShape(currentState, turretAngle, 1, frameRate)
                         : nullptr;

  // Floor keeps the order even for negative values: offset 0 at y = 120.5 gives -121.
  ElementList->openGroup(
      static_cast<int32_t>(std::floor(static_cast<float>(depthOffset) - screenPos.y)), 0);
  const float s = unitlook::zoomScale();
  const float units =
      renderHooks.worldUnitsPerMeter != nullptr ? renderHooks.worldUnitsPerMeter() : 1.0f;
  // Metres become world units and then screen distance at the current zoom.
  const float reach = turretOffset * units * s;
  const float b = shownBody / 57.2957795132f;
  const uint8_t* table = hazeTable != nullptr ? hazeTable : unitlook::paintTable(paintScheme);
  for (int32_t part : drawOrder) {
    const Shape* shape = currentShapes[part];
    if (shape == nullptr || shape->data == nullptr)
      continue;
    float x = screenPos.x, y = screenPos.y;
    if (part == 1) {
      // The turret's pivot runs on an ellipse half as high as it is wide. With a reach of 10,
      // angle 0 moves it by (0, -5) and angle 90 by (-10, 0).
      x -= reach * std::sin(b);
      y -= 0.5f * reach * std::cos(b);
    }
    ElementList->add(new VFXElement(shape->data, shape->tableLength(), x, y, currentFrames[part], 0,
                                    table, 0, 0));
  }

  unitlook::drawSelectionMarks(*this, owner);
  if (drawTerrainGrid != 0) {
    recalcBounds(eye);
    drawSelectBox(253);
  }
  runCaptureFlash();
  return 0;
}

int32_t GVAppearance::recalcBounds(Camera* camera) {
  if (owner == nullptr)
    return 0;
  // Uses the same position as render(), so the bounds match the place where the pictures are
  // drawn.
  const vector_2d at = ownerScreenPosition();
  // The extent only ever grows: the largest picture shown so far.
  if (unitlook::growExtent(currentShapes[0], currentFrames[0], extent))
    onScreen = 1;
  return unitlook::boundsOnWindow(*this, at, extent, camera);
}

// Dereferences the owner without a test, so callers must check it, as drawBars() does.
float GVAppearance::barRatioOfOwner() const {
  switch (owner->getObjectClass()) {
  case unitClassWalkingMachine:
  case unitClassInfantry:
  case unitClassMover:
    return unitlook::barRatio(owner->getTotalEffectiveness());
  case unitClassGroundVehicle: {
    float r = unitlook::barRatio(owner->getTotalEffectiveness());
    const float full = owner->getFullRefitPoints();
    // Without a positive full amount the refit share is left out, which also avoids a division by
    // zero.
    if (full > 0.0f)
      r *= unitlook::barRatio(owner->getRefitPoints() / full);
    return r;
  }
  case unitClassTurret:
  case unitClassTrainCar: {
    // No damage points: nothing to measure the damage against.
    const int32_t points = owner->getDamagePoints();
    if (points <= 0)
      return -1.0f;
    const float damage = owner->getDamage();
    // Damage counts in whole points: 10.9 of 40 is taken as 10 and gives 0.75. Damage that is not
    // finite or reaches the total counts as all points, giving 0.
    const float taken = std::isfinite(damage) && damage < static_cast<float>(points)
                            ? std::trunc(damage)
                            : static_cast<float>(points);
    return unitlook::barRatio(1.0f - taken / static_cast<float>(points));
  }
  case unitClassCameraDrone:
    // The drone's bar is either full or empty, with no steps between.
    return owner->getTimeLeft() >= 1 ? 1.0f : 0.0f;
  default:
    // Zero is not negative, so drawBars() still draws a bar for these classes.
    return 0.0f;
  }
}

void GVAppearance::drawBars() {
  if (owner == nullptr)
    return;
  const float r = barRatioOfOwner();
  if (r < 0.0f)
    return;
  static constexpr int32_t colours[3] = {257, 258, 259};
  unitlook::drawStatusBar(*this, boundsTop, r, colours);
}
