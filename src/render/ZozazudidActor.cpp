// The infantry appearance: gestures, the jump, the speed percentage, drawing and bounds.

#include <cmath>

#include "render/AppearanceOwner.h"
#include "render/AppearanceTypeList.h"
#include "render/Camera.h"
#include "render/ElementBuffer.h"
#include "render/ElementShapes.h"
#include "render/RenderHooks.h"
#include "render/Terrain.h"
#include "render/ZozazudidActor.h"

// newType must really be a ZozazudidTree, since the cast is not checked. Joining its user list
// lets removeShape() find this actor and clear currentShape. With a null type the actor has no
// gestures and draws nothing.
int32_t ZozazudidActor::init(AppearanceType* newType, AppearanceOwner* newOwner) {
  Appearance::init(newType, newOwner);
  tree = static_cast<ZozazudidTree*>(newType);
  if (tree != nullptr)
    tree->addUsers(this);
  currentShape = nullptr;
  // -1 marks an actor not yet updated: the first update() turns it into frame 0 without counting
  // any time, unless a new goal has already started a gesture.
  currentFrame = -1;
  frameRate = 15.0f;
  elapsed = 0.0f;
  wholeFrames = 0;
  currentGesture = gestureGoal = shownGesture = 0;
  groundSpeed = 0.0f;
  percentage = 1.0f;
  jumping = jumpParametersSet = goalSetThisFrame = 0;
  paintScheme = -1;
  // A provisional box, in use until recalcBounds() gets one from a picture.
  extent[0] = extent[1] = -15.0f;
  extent[2] = extent[3] = 30.0f;
  onScreen = 0;
  return 0;
}

// The destructor runs this again after an explicit call, so tree is set to null to leave the type
// only once.
void ZozazudidActor::destroy() {
  if (tree != nullptr) {
    tree->removeUsers(this);
    appearanceTypeList.removeAppearance(tree);
    tree = nullptr;
  }
  Appearance::destroy();
}

ZozazudidActor::~ZozazudidActor() { ZozazudidActor::destroy(); }

// Goal and current gesture change together, so update() sees no difference and does not call
// startGesture(): the frame number and the counted time carry over.
int32_t ZozazudidActor::setGesture(int32_t gesture) {
  if (tree == nullptr || tree->gesture(gesture) == nullptr)
    return infantryNoGesture;
  currentGesture = gestureGoal = shownGesture = gesture;
  return 0;
}

// A refused goal does not use up the frame's one chance, because the flag is set only on success.
// setJumpParameters() does not set the flag either, so the jump goal itself may still be given
// after it in the same frame.
int32_t ZozazudidActor::setGestureGoal(int32_t goal) {
  if (goalSetThisFrame != 0)
    return infantryGoalTwice;
  if (goal == infantryJumpGesture && jumpParametersSet == 0)
    return infantryNoJumpParameters;
  // A jump asked for holds the goal until it starts: the squad's stand or walk goal of the
  // same frame would otherwise drop it.
  if (goal != infantryJumpGesture && jumpPending() != 0)
    return infantryJumping;
  if (tree == nullptr || tree->gesture(goal) == nullptr)
    return infantryNoGesture;
  gestureGoal = goal;
  goalSetThisFrame = 1;
  return 0;
}

// Writes the goal directly, so it replaces one already given this frame. The jump begins at the
// next update(); until then the old gesture plays on while getVelocityMagnitude() already answers
// with the jump's speed.
int32_t ZozazudidActor::setJumpParameters(float distance) {
  if (jumping != 0)
    return infantryJumping;
  const UnitStateRecord* jump = tree != nullptr ? tree->gesture(infantryJumpGesture) : nullptr;
  if (jump == nullptr)
    return infantryNoGesture;
  gestureGoal = infantryJumpGesture;
  jumpParametersSet = 1;
  jumpDistance = distance;
  // This speed is provisional: startGesture() works it out again from the rate the jump is really
  // played at.
  setJumpSpeed(std::fabs(jump->frameRate) * percentage);
  return 0;
}

// For example, 24 metres in 18 frames at 12 frames per second take 1.5 seconds, and 24 * 12 / 18
// gives 16 metres per second. A missing jump or one with no frames gives 0 instead of a division
// by zero.
void ZozazudidActor::setJumpSpeed(float playedRate) {
  // The distance is covered in the jump's time: its frames at the rate they are played at.
  const UnitStateRecord* jump = tree != nullptr ? tree->gesture(infantryJumpGesture) : nullptr;
  const double speed = jump != nullptr && jump->numFrames != 0
                           ? static_cast<double>(jumpDistance) * playedRate / jump->numFrames
                           : 0.0;
  groundSpeed = std::isfinite(speed) ? static_cast<float>(speed) : 0.0f;
}

// From the request to the landing the speed comes from setJumpSpeed() and must not be overwritten.
// At other times it is the record's velocity, returned without the percentage applied.
float ZozazudidActor::getVelocityMagnitude() {
  if (jumping == 0 && jumpParametersSet == 0) {
    const UnitStateRecord* record = tree != nullptr ? tree->gesture(currentGesture) : nullptr;
    groundSpeed = record != nullptr ? record->velocity : 0.0f;
  }
  return groundSpeed;
}

// Time multiplied by rate is the frame count, and that product is what stays the same: 0.4 seconds
// at 15 frames per second is 6 frames, which becomes 0.2 seconds at 30. If the old rate ran no
// frames the product is lost, so the time is rebuilt from wholeFrames.
void ZozazudidActor::rescaleElapsed(float before, float after) {
  const double from = static_cast<double>(before) * percentage;
  const double to = static_cast<double>(after) * percentage;
  if (!(to > 0.0) || !std::isfinite(to))
    return; // no frames run at this rate: the time counted stays as it is
  const double scaled = from > 0.0 && std::isfinite(from) ? elapsed * from / to : wholeFrames / to;
  elapsed = std::isfinite(scaled) ? static_cast<float>(scaled) : 0.0f;
}

void ZozazudidActor::setVelocityPercentage(float p) {
  // A negative or not-a-number speed plays nothing sensible: kept as it was.
  if (!std::isfinite(p) || p < 0.0f || p == percentage)
    return;
  // The same sum as in rescaleElapsed(), but here the percentage changes and the rate stays. Going
  // from 1 to 0.5 at 15 frames per second turns 2 seconds into 4, both 30 frames. A percentage of
  // 0 is accepted and leaves elapsed alone, as it cannot be divided by.
  const double from = static_cast<double>(frameRate) * percentage;
  const double to = static_cast<double>(frameRate) * p;
  if (to > 0.0 && std::isfinite(to)) {
    const double scaled =
        from > 0.0 && std::isfinite(from) ? elapsed * from / to : wholeFrames / to;
    elapsed = std::isfinite(scaled) ? static_cast<float>(scaled) : 0.0f;
  }
  percentage = p;
}

void ZozazudidActor::startGesture(int32_t gesture) {
  currentGesture = shownGesture = gesture;
  jumping = gesture == infantryJumpGesture ? 1 : 0;
  currentFrame = 0;
  // Stays 0 when there is no type, so no frames run.
  float rate = 0.0f;
  if (tree != nullptr)
    tree->setGesture(gesture, unitlook::facingOf(owner), rate);
  if (rate != frameRate)
    rescaleElapsed(frameRate, rate);
  // Stored only after rescaleElapsed(), which needs the old rate.
  frameRate = rate;
  if (jumping != 0) {
    // A jump plays all its frames from its start: its length is the time the squad flies, at
    // the rate of the facing it starts in.
    elapsed = 0.0f;
    wholeFrames = 0;
    setJumpSpeed(frameRate * percentage);
  }
}

int32_t ZozazudidActor::update() {
  // Opens a new frame for setGestureGoal().
  goalSetThisFrame = 0;
  if (gestureGoal != currentGesture) {
    // The request is used up here, and startGesture() then sets jumping, so jumpPending() ends as
    // inAir() begins.
    jumpParametersSet = 0;
    if (owner != nullptr && !owner->isDisabled())
      owner->setStatus(0);
    startGesture(gestureGoal);
  }
  // Read again on each update because setGesture() changes the gesture without going through
  // startGesture().
  if (tree != nullptr)
    tree->setGesture(currentGesture, unitlook::facingOf(owner), frameRate);
  if (currentFrame == -1) {
    currentFrame = 0;
    return 1;
  }
  elapsed += frameSeconds();
  const int32_t step = unitlook::takeWholeFrames(elapsed, frameRate * percentage, wholeFrames);
  if (step == 0)
    return 1;
  const UnitStateRecord* record = tree != nullptr ? tree->gesture(currentGesture) : nullptr;
  const int64_t count = record != nullptr ? int64_t{record->numFrames} : 0;
  const int64_t frame = unitlook::advanced(currentFrame, step);
  // A gesture without frames holds frame 0, which also keeps the remainder below from dividing by
  // zero.
  if (count == 0) {
    currentFrame = 0;
    return 1;
  }
  if (frame < count) {
    currentFrame = static_cast<int32_t>(frame);
    return 1;
  }
  // The remainder copes with a long step: frame 9 plus 3 in a gesture of 10 frames gives 12, shown
  // as frame 2.
  currentFrame = static_cast<int32_t>(frame % count);
  // When setGestureGoal(0) succeeds it also takes this frame's goal, so further calls get
  // infantryGoalTwice until the next update(). If the type refuses gesture 0, the goal is forced
  // to it.
  if (currentGesture == infantryJumpGesture) {
    // The jump is over: back to gesture 0.
    if (setGestureGoal(0) != 0)
      gestureGoal = 0;
    // Started at once, so the wrapped frame number of the jump is replaced by 0 and is not drawn.
    startGesture(gestureGoal);
    jumping = 0;
  }
  return 1;
}

int32_t ZozazudidActor::render(int32_t depthOffset) {
  if (owner == nullptr || tree == nullptr || ElementList == nullptr)
    return 0;
  screenPos = owner->getScreenPosition();
  // Fetched before recalcBounds(), which measures currentShape.
  currentShape = tree->getGesture(currentGesture, unitlook::facingOf(owner), frameRate);
  recalcBounds(eye);
  ElementList->openGroup(
      static_cast<int32_t>(std::floor(static_cast<float>(depthOffset) - screenPos.y)), 1);
  if (currentShape != nullptr && currentShape->data != nullptr) {
    // Drawing can come before the first update(), while the frame is still -1.
    if (currentFrame < 0)
      currentFrame = 0;
    ElementList->add(new VFXElement(currentShape->data, currentShape->tableLength(), screenPos.x,
                                    screenPos.y, currentFrame, 0, unitlook::paintTable(paintScheme),
                                    1, 0));
    switch (owner->getSelected()) {
    case -1:
    case 1:
      // Infantry show no bar.
      recalcBounds(eye);
      break;
    case 2:
      recalcBounds(eye);
      drawSelectBrackets(unitlook::bracketColour(owner));
      break;
    default:
      break;
    }
  }
  // After the sprite: the marks open a group of their own in front of everything.
  if (drawTerrainGrid != 0)
    drawSelectBox(255);
  return 0;
}

int32_t ZozazudidActor::recalcBounds(Camera* camera) {
  if (owner == nullptr)
    return 0;
  const vector_2d at = owner->getScreenPosition();
  // Once growExtent() succeeds, onScreen keeps it from being called again, so the box does not
  // change size from frame to frame.
  if (onScreen == 0 && unitlook::growExtent(currentShape, currentFrame, extent))
    onScreen = 1;
  return unitlook::boundsOnWindow(*this, at, extent, camera);
}
