/*
 * Prepares and releases a walking machine's appearance and takes the requests that steer it: a
 * gesture, a goal, the combat pose, a jump target, a path. Requests are checked and recorded in
 * fields here; the frame update later turns an accepted goal into gestures read through
 * transitionEntry. init ties the actor to its SpriteTree and resets the fields, and destroy undoes
 * the tie. The shadow shapes are static, so actors share them: the first init loads them and they
 * stay until destroyShadows. The angle helpers serve the choice of fall, part pictures and shadow
 * rotation.
 */
#include "render/VornActor.h"

#include <cmath>
#include <string>

#include "core/Failure.h"
#include "core/Heaps.h"
#include "core/PacketFile.h"
#include "render/AppearanceTypeList.h"
#include "render/RenderFolders.h"
#include "render/SpriteTree.h"

const uint8_t* VornActor::shadowShapes[actorShadowLimit] = {};
uint32_t VornActor::shadowLengths[actorShadowLimit] = {};
int32_t VornActor::numShadows = 0;

namespace {

// Whether the shadows were looked for this mission (a missing file is looked for once).
bool shadowsLoaded = false;

} // namespace

void VornActor::resetFields() {
  for (int32_t p = 0; p < parts; ++p) {
    currentShapes[p] = nullptr;
    // -1 means no frame has been shown yet; the first update turns it into frame 0 without running
    // the clock.
    currentFrames[p] = -1;
    frameRates[p] = 15.0f;
    elapsed[p] = 0.0f;
    wholeFrames[p] = 0;
    mirrors[p] = 0;
    lastMirrors[p] = 0;
  }
  drawOrder[0] = legs;
  drawOrder[1] = leftArm;
  drawOrder[2] = torso;
  drawOrder[3] = rightArm;
  moving = 0;
  currentGesture = 0;
  gestureGoal = -1;
  currentState = 0;
  transitionStep = 0;
  nextGesture = -1;
  jumpSpeed = 0.0f;
  heightTrack = nullptr;
  heightTrackLength = 0;
  jumping = 0;
  jumpGoal = {};
  jumpDirection = {};
  jumpGoalSet = 0;
  jumpDistance = 0.0f;
  jumpAirborneSpeed = 0.0f;
  airborne = 0;
  airborneFirst = airborneLast = -1;
  leftArmLost = rightArmLost = 0;
  inTransition = advance = reverse = 0;
  gestureSet = goalSetThisFrame = 0;
  paintScheme = -1;
  heldAtEnd = 0;
  turnNow = turnWhenStanding = 0;
  fallStartOverride = fallStartFrame = 0;
  // A starting box of 25 pixels each way, which measureExtent can only widen.
  extentMinX = extentMinY = -25.0f;
  extentMaxX = extentMaxY = 25.0f;
  wreck = 0;
  movePathPending = 0.0f;
  inPose = raising = lowering = poseChanged = 0;
  onScreen = 0;
}

int32_t VornActor::init(AppearanceType* type, AppearanceOwner* newOwner) {
  Appearance::init(type, newOwner);
  tree = static_cast<SpriteTree*>(type);
  if (tree != nullptr)
    tree->addUsers(this);
  resetFields();
  if (!shadowsLoaded)
    loadShadows();
  return 0;
}

void VornActor::destroy() {
  if (tree != nullptr) {
    tree->removeUsers(this);
    appearanceTypeList.removeAppearance(tree);
    // Clearing the pointer keeps the tree from being released twice when the destructor runs after
    // an explicit destroy.
    tree = nullptr;
  }
  Appearance::destroy();
}

VornActor::~VornActor() { VornActor::destroy(); }

AppearanceType* VornActor::getAppearanceType() { return tree; }

void VornActor::loadShadows() {
  shadowsLoaded = true;
  PacketFile file;
  // open returns 0 on success, so the second folder is tried only when the first fails.
  if (file.open((spriteFolder + "shadow.pak").c_str(), fileModeRead, 50) != 0 &&
      file.open((cdSpriteFolder + "shadow.pak").c_str(), fileModeRead, 50) != 0)
    return;
  if (file.getNumPackets() > actorShadowLimit - 1) {
    Fatal(0xFFFFFFFFu, " Too Many shadow Shapes ");
    return;
  }
  for (int32_t i = 0; i < file.getNumPackets(); ++i) {
    if (file.seekPacket(i) != 0 || file.getPacketSize() <= 0)
      continue;
    const int32_t size = file.getPacketSize();
    auto* block = static_cast<uint8_t*>(systemMalloc(static_cast<size_t>(size)));
    if (block == nullptr) {
      Fatal(0xFFFFFFFFu, " no RAM for shadows ");
      return;
    }
    if (file.readPacket(-1, block) != size) {
      systemFree(block);
      continue;
    }
    // Stored at numShadows rather than i: a skipped packet leaves no gap, so with packet 1
    // unreadable, packet 2 lands in slot 1.
    shadowShapes[numShadows] = block;
    shadowLengths[numShadows] = static_cast<uint32_t>(size);
    ++numShadows;
  }
}

void VornActor::destroyShadows() {
  for (int32_t i = 0; i < numShadows; ++i) {
    systemFree(const_cast<uint8_t*>(shadowShapes[i]));
    shadowShapes[i] = nullptr;
    shadowLengths[i] = 0;
  }
  numShadows = 0;
  // Lets the next init look for the file again.
  shadowsLoaded = false;
}

int32_t VornActor::transitionEntry(int32_t state, int32_t goal, int32_t step) const {
  // A sequence without its end mark ends after its tenth step.
  if (state < 0 || state >= transitionStates || goal < 0 || goal >= transitionStates || step < 0 ||
      step >= transitionSteps)
    return -1;
  const int8_t* table =
      tree != nullptr && tree->transitionTable != nullptr ? tree->transitionTable : transitionArray;
  // The table is flat, ordered by state, then goal, then step. With 9 states and 10 steps, state 1
  // to goal 2 at step 0 is entry (1 * 9 + 2) * 10 = 110. The tree's own table takes the place of
  // the built-in one when it has one.
  return table[(state * transitionStates + goal) * transitionSteps + step];
}

int32_t VornActor::frameCount(int32_t gesture) const {
  const GestureRecord* record = tree != nullptr ? tree->gestureRecord(gesture) : nullptr;
  return record != nullptr ? static_cast<int32_t>(record->numFrames) : 0;
}

int32_t VornActor::setGesture(int32_t gesture) {
  // Only gestures with a stable state can start a machine; the others would leave it in no
  // state for the next goal to start from.
  if (gestureSet != 0 || gesture < 0 || gesture > 9 || equivalentGestureArray[gesture] < 0)
    return actorBadGesture;
  gestureSet = 1;
  // Takes effect directly, without a transition. The state must match the gesture because it
  // selects the table row for the next goal.
  currentGesture = gesture;
  currentState = equivalentGestureArray[gesture];
  return 0;
}

int32_t VornActor::setGestureGoal(int32_t goal) {
  if (goalSetThisFrame != 0)
    return actorGoalTwice;
  if (goal == currentState)
    return actorAlreadyThere;
  if (inTransition != 0)
    return actorInTransition;
  if (goal == 6 && jumpGoalSet == 0)
    return actorNoJumpGoal;
  if (goal < 0 || goal > 8)
    return actorNoPath;
  if (goal == 8 && tree != nullptr) {
    // A backward fall becomes a forward one when the torso faces the mirrored half of the circle
    // and the art is symmetrical. Facing -90 with a twist of 30 gives -60, so goal 8 turns into 7.
    const float angle = facingAngle() + (owner != nullptr ? owner->getTorsoTwist() : 0.0f);
    const GestureRecord* record = tree->gestureRecord(8);
    if ((angle < 0.0f || angle >= 180.0f) && record != nullptr &&
        (record->symmetrical != 0 || record->armSymmetrical != 0))
      goal = 7;
  }
  transitionStep = 0;
  // An empty first step means the table has no path, and the goal is refused before gestureGoal
  // changes.
  if (transitionEntry(currentState, goal, 0) == -1)
    return actorNoPath;
  gestureGoal = goal;
  goalSetThisFrame = 1;
  return 0;
}

void VornActor::setCombatMode(int32_t on) {
  if (on != 0 && inPose == 0) {
    const SpecialInfo* info = tree != nullptr ? tree->special : nullptr;
    if (info == nullptr || currentGesture < 2 || currentGesture > 8)
      return;
    // Gesture 2 is checked against the standing permission, 3 to 5 against walking and 6 to 8
    // against running.
    const int32_t allowed = currentGesture == 2   ? info->standToGunPose
                            : currentGesture <= 5 ? info->walkToGunPose
                                                  : info->runToGunPose;
    if (allowed == 0 || raising != 0)
      return;
    raising = 1;
    poseChanged = 1;
  } else if (on == 0 && inPose != 0) {
    if (lowering == 0) {
      // inPose drops at once so that bodyGesture picks the lowering gesture instead of the held
      // pose.
      lowering = 1;
      poseChanged = 1;
      inPose = 0;
    }
    if (currentGesture < 2 || currentGesture > 11)
      lowering = inPose = poseChanged = 0;
  }
}

int32_t VornActor::setJumpParameters(const vector_3d& goal, int32_t) {
  if (jumping != 0)
    return actorJumping;
  jumpGoal = goal;
  // setGestureGoal accepts goal 6 only with this set, so this call must come first. startJump
  // clears it, and each jump needs a new call.
  jumpGoalSet = 1;
  return 0;
}

void VornActor::setMovePath(const MovePathSteps* path) {
  // The value serves as a flag: update compares it with 0 and stops a moving machine when no steps
  // remain.
  movePathPending = path != nullptr && path->count > 0 && path->current < path->count ? 5.0f : 0.0f;
}

float VornActor::getVelocityMagnitude() const {
  if (currentGesture == 12 || currentGesture == 13 || currentGesture == 20)
    return jumpSpeed;
  float a = -1.0f, b = -1.0f;
  const GestureRecord* record = tree != nullptr ? tree->gestureRecord(currentGesture) : nullptr;
  if (currentGesture >= 14 && currentGesture <= 19) {
    a = b = 0.0f;
  } else if (record != nullptr) {
    a = record->startVelocity;
    b = record->endVelocity;
  }
  // Velocities below -1999 count as no speed.
  if (a < -1999.0f || b < -1999.0f)
    return 0.0f;
  if (a == b)
    return a;
  const int32_t n = frameCount(currentGesture);
  if (n <= 0)
    return a;
  const float f = static_cast<float>(currentFrames[legs] < 0 ? 0 : currentFrames[legs]);
  // Moves evenly from start to end velocity with the legs' frame: from 0 to 10 over 20 frames,
  // frame 5 gives 2.5.
  return a + (b - a) * f / static_cast<float>(n);
}

float VornActor::getVelocityOfGesture(int32_t gesture) const {
  const GestureRecord* record = tree != nullptr ? tree->gestureRecord(gesture) : nullptr;
  return record != nullptr ? record->startVelocity : -1.0f;
}

float VornActor::getNumFramesInGesture(int32_t gesture) const {
  return static_cast<float>(frameCount(gesture));
}

int32_t VornActor::getHotSpotIndex(int32_t gesture) {
  return gesture >= 0 && gesture < hotSpotGestures ? hotSpotFinderArray[gesture] : 0;
}

void VornActor::preloadGestures(int32_t a, int32_t b) {
  if (tree != nullptr)
    tree->preloadGestures(a, b);
}

float VornActor::facingAngle() const {
  if (owner == nullptr)
    return 0.0f;
  const vector_3d axis = owner->getFrame().i;
  float c = axis.x;
  // Rounding can push the component slightly past 1, where acos would return NaN.
  c = std::isnan(c) ? 1.0f : c < -1.0f ? -1.0f : c > 1.0f ? 1.0f : c;
  const float angle = std::acos(c) * 57.2957795132f;
  // acos covers only 0 to 180, so the sign of y picks the side: an axis of (0, -1) gives -90.
  return axis.y < 0.0f ? -angle : angle;
}

float VornActor::partAngle(int32_t part) const {
  const float angle = facingAngle();
  if (part == legs || owner == nullptr)
    return angle;
  const float twisted = angle + owner->getTorsoTwist();
  if (part == torso)
    return twisted;
  return twisted + (part == leftArm ? owner->getLeftArmOffset() : owner->getRightArmOffset());
}

int32_t VornActor::shadowRotation(float angle) {
  float a = std::isfinite(angle) ? std::fmod(angle, 360.0f) : 0.0f;
  if (a > 180.0f)
    a -= 360.0f;
  else if (a < -180.0f)
    a += 360.0f;
  if (a < 0.0f)
    a += 360.0f;
  // Splits the circle into 33 steps of about 10.9 degrees, with the last two sharing rotation 31.
  // For -90 the angle is 270, and 270 * 33 / 360 = 24.75 gives 24.
  const int32_t r = static_cast<int32_t>(std::floor(a * 33.0f / 360.0f));
  return r > 31 ? 31 : r < 0 ? 0 : r;
}
