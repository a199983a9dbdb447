// The walking-machine actor's frame update: transitions, the frame clock, jumps and falls.

#include <cmath>
#include <initializer_list>

#include "render/RenderHooks.h"
#include "render/SpriteTree.h"
#include "render/VornActor.h"

namespace {

constexpr int32_t noFrame = -1;

// Inverts the hook's scale, so 5 units per metre gives 0.2. A missing hook or a zero, negative or
// non-finite scale gives 1, which keeps the division valid.
float metersPerWorldUnit() {
  const float perMeter =
      renderHooks.worldUnitsPerMeter != nullptr ? renderHooks.worldUnitsPerMeter() : 1.0f;
  return perMeter > 0.0f && std::isfinite(perMeter) ? 1.0f / perMeter : 1.0f;
}

} // namespace

// Chooses the gesture for torso and arms: 26 while the pose is held, 27 while it is raised or
// lowered, otherwise the same as the legs. Frame counts for those parts must come from this
// gesture.
int32_t VornActor::bodyGesture() const {
  if (inPose != 0)
    return 26;
  if (raising != 0 || lowering != 0)
    return 27;
  return currentGesture;
}

void VornActor::clearTwist() {
  if (owner == nullptr)
    return;
  owner->setTorsoTwist(0.0f);
  owner->setArmOffsets(0.0f, 0.0f);
}

void VornActor::turnUnitAround() {
  if (owner != nullptr)
    owner->turnAround();
  // partAngle adds twist and arm offsets to the facing, so clearing them lines the upper body up
  // with the turned legs.
  clearTwist();
}

void VornActor::dropCombatPose() { inPose = raising = lowering = poseChanged = 0; }

// Called as gesture 20 begins. It fixes direction and distance from the current position to
// jumpGoal, then searches the height track for the airborne frames and derives the speed that
// updateAirborne applies during them.
void VornActor::startJump() {
  jumping = 1;
  jumpGoalSet = 0;
  const vector_3d from = owner != nullptr ? owner->getPosition() : vector_3d{};
  const vector_3d v = jumpGoal - from;
  // The vector product with itself is the squared length.
  const float length = std::sqrt(v | v);
  // A jump to where the machine stands has no direction and no speed.
  const bool hasLength = std::isfinite(length) && length > 0.0f;
  jumpDistance = hasLength ? length * 1.3f : 0.0f;
  jumpDirection = hasLength ? v * (1.0f / length) : vector_3d{};
  heightTrackLength = 0;
  heightTrack = owner != nullptr
                    ? owner->getHotSpotTrack(hotSpotFinderArray[jumpGesture], &heightTrackLength)
                    : nullptr;
  if (heightTrack == nullptr || heightTrackLength < 0)
    heightTrackLength = 0;
  airborneFirst = airborneLast = noFrame;
  const int32_t frames = frameCount(20);
  const int32_t scan = frames < heightTrackLength ? frames : heightTrackLength;
  bool dipped = false;
  // Looks for a dip, then the first frame that no longer sinks, then the first that sinks again.
  // Heights 0, -1, -2, 0, 3, 5, 4 give airborneFirst 3 and airborneLast 6. A track without this
  // shape leaves a frame unset, and the jump gets no speed.
  for (int32_t i = 1; i < scan; ++i) {
    const float d = heightTrack[i] - heightTrack[i - 1];
    if (!dipped) {
      dipped = d < 0.0f;
    } else if (airborneFirst == noFrame) {
      if (d >= 0.0f)
        airborneFirst = i;
    } else if (d < 0.0f) {
      airborneLast = i;
      break;
    }
  }
  const GestureRecord* record = tree != nullptr ? tree->gestureRecord(20) : nullptr;
  const float rate = record != nullptr ? std::fabs(record->frameRate) : 0.0f;
  jumpAirborneSpeed = 0.0f;
  // Distance over airborne time. A length of 100 gives a distance of 130; frames 3 to 6 count as
  // 8, which at 15 frames a second last 0.533 seconds, so the speed is about 243.75 before the
  // unit conversion.
  if (airborneFirst != noFrame && airborneLast != noFrame && rate > 0.0f && hasLength)
    jumpAirborneSpeed = jumpDistance /
                        (static_cast<float>(airborneLast - airborneFirst + 5) / rate) *
                        metersPerWorldUnit();
  if (owner != nullptr)
    owner->createJumpFX();
}

void VornActor::updateAirborne() {
  if (currentGesture != 20 || airborneFirst == noFrame || airborneLast == noFrame)
    return;
  const int32_t frame = currentFrames[legs];
  // The span includes airborneFirst but not airborneLast. The comparisons use ranges because one
  // update can step over several frames.
  if (airborne == 0 && frame >= airborneFirst && frame < airborneLast) {
    airborne = 1;
    jumpSpeed = jumpAirborneSpeed;
  } else if (airborne != 0 && frame >= airborneLast) {
    jumpSpeed = 0.0f;
    airborne = 0;
  }
}

void VornActor::changeClockRate(float rate) {
  float& now = frameRates[legs];
  if (rate == now)
    return;
  // The clock keeps its whole frames when the rate changes (the elapsed time is rescaled, or
  // a slower gesture would wait until the time caught up with the frames already counted); a
  // rate of 0 restarts it.
  if (rate > 0.0f && now > 0.0f) {
    // For example, 2 seconds at rate 15 are 30 frames; at rate 10 the elapsed time becomes 3
    // seconds, still 30 frames.
    elapsed[legs] *= now / rate;
  } else {
    elapsed[legs] = 0.0f;
    wholeFrames[legs] = 0;
  }
  now = rate;
}

void VornActor::land() {
  jumping = 0;
  airborne = 0;
  jumpSpeed = 0.0f;
  currentState = 1;
}

// Moves the transition on by one gesture: nextGesture becomes current and the table is read one
// step ahead. It then settles the playing direction, the clock rate, the first frame and the side
// effects of the new gesture.
void VornActor::startNextGesture() {
  const int32_t previous = currentGesture;
  currentGesture = nextGesture;
  ++transitionStep;
  nextGesture = transitionEntry(currentState, gestureGoal, transitionStep);
  // Nothing follows, so the gesture starting now is the last one. The state changes to the goal
  // already here, and with inTransition cleared this gesture repeats instead of advancing.
  if (nextGesture == -1) {
    // A jump has no state of its own to stay in and ends as standing.
    currentState = gestureGoal == 6 ? 1 : gestureGoal;
    gestureGoal = -1;
    inTransition = 0;
    if ((currentState == 7 || currentState == 8) && owner != nullptr)
      owner->handleFall(currentState == 7 ? 1 : 0);
    if (owner != nullptr && !owner->isDisabled()) {
      if (currentState == 1 && owner->getStatus() != 4)
        owner->setStatus(0);
      else if (currentState == 0)
        owner->setStatus(5);
    }
  }
  if (wreck != 0 && currentGesture != 23 && currentGesture != 24) {
    // A wreck lies down where it is, whatever it was heading for.
    gestureGoal = -1;
    nextGesture = -1;
    inTransition = 0;
    // Odd gestures end in 24 and even ones in 23, so 21 leads to 24 and 20 to 23.
    currentGesture = currentGesture % 2 != 0 ? 24 : 23;
  }

  const int32_t g = currentGesture;
  const GestureRecord* record = tree != nullptr ? tree->gestureRecord(g) : nullptr;
  const int32_t frames = frameCount(g);
  const int32_t last = frames > 0 ? frames - 1 : 0;
  if (nextGesture != -1)
    reverse = record != nullptr && record->reverseResult == nextGesture ? 1 : 0;
  else
    reverse = record != nullptr && record->frameRate < 0.0f ? 1 : 0;
  int32_t start = reverse != 0 ? last : 0;
  // The clock takes the rate without its sign, since reverse already carries the direction.
  changeClockRate(record != nullptr ? std::fabs(record->frameRate) : 0.0f);
  moving = 0;
  // Must come before the switch, where startJump fetches the track again for gesture 20.
  heightTrack = nullptr;
  heightTrackLength = 0;

  const SpecialInfo* info = tree != nullptr ? tree->special : nullptr;
  const SpecialInfo none{};
  const SpecialInfo& s = info != nullptr ? *info : none;
  switch (g) {
  case 0:
  case 1:
  case 2:
    // A turn put off by an earlier gesture is carried out as gesture 0, 1 or 2 begins.
    if (turnWhenStanding != 0) {
      turnUnitAround();
      turnWhenStanding = 0;
    }
    break;
  case 4:
    moving = 1;
    if (previous == 3 && s.s_w_to_walk_frame != -1)
      start = s.s_w_to_walk_frame;
    break;
  case 7:
    moving = 1;
    if (previous == 6 && s.specialHalvekFlag != 0)
      start = frames / 2;
    break;
  case 9:
    if (s.walk_to_w_s_frame != -1)
      start = s.walk_to_w_s_frame;
    break;
  case 11:
    moving = 1;
    break;
  case 12:
  case 13:
  case 23:
  case 24:
    dropCombatPose();
    break;
  case 14:
  case 15:
    // Gestures 16 to 19 leave a start frame behind for the fall; it is used once and then dropped.
    if (fallStartOverride != 0)
      start = fallStartFrame;
    if (s.reallyStupidPellinReverseFlag != 0)
      turnNow = 1;
    fallStartOverride = 0;
    clearTwist();
    dropCombatPose();
    break;
  case 16:
  case 17:
  case 18:
  case 19: {
    const uint32_t fallFrames[4] = {s.r_fb_w_fb_frame, s.r_ff_w_ff_frame, s.s_fb_w_fb_frame,
                                    s.s_ff_w_ff_frame};
    // All bits set means no frame is named, and the fall then starts at its usual end.
    if (fallFrames[g - 16] != 0xFFFFFFFFu) {
      fallStartOverride = 1;
      fallStartFrame = static_cast<int32_t>(fallFrames[g - 16]);
    }
    if (s.reallyStupidPellinReverseFlag != 0)
      (g == 16 || g == 18 ? turnWhenStanding : turnNow) = 1;
    clearTwist();
    dropCombatPose();
    break;
  }
  case 20:
    startJump();
    break;
  case 21:
    // The turn belongs to the pair 21 and 22. One flag makes it happen here; without it, turnNow
    // stays set and gesture 22 turns the unit. Either of the two flags tested next cancels it.
    turnNow = 1;
    if (s.OtherPellinReverseFlag != 0 || s.reallyStupidPellinReverseFlag != 0)
      turnNow = 0;
    if (turnNow != 0 && s.stupidPellinReverseFlag != 0) {
      turnUnitAround();
      turnNow = 0;
    }
    dropCombatPose();
    break;
  case 22:
    if (turnNow != 0 && s.stupidPellinReverseFlag == 0) {
      turnUnitAround();
      turnNow = 0;
    }
    dropCombatPose();
    if (s.reallyStupidPellinReverseFlag != 0)
      turnWhenStanding = 1;
    break;
  default:
    break;
  }
  // Frames named by the type packet stay inside the gesture.
  start = start < 0 ? 0 : start > last ? last : start;
  // Makes the new gesture play until stepPart sets advance again; otherwise the next update would
  // skip straight past it.
  advance = 0;
  for (int32_t& frame : currentFrames)
    frame = start;
}

// Moves one part by n frames. Torso and arms follow the pose while one is raised, lowered or held;
// otherwise the part follows currentGesture, looping outside a transition and stopping at the end
// within one.
void VornActor::stepPart(int32_t part, int32_t n) {
  int32_t& frame = currentFrames[part];
  // The torso and both arms raise and lower together: the pose flags change once all three
  // have moved (stepFrames), so no part is left behind mid-pose.
  if (part != legs && raising != 0) {
    frame += n;
    if (frame >= frameCount(27))
      poseRaised = 1;
    return;
  }
  if (part != legs && lowering != 0) {
    frame -= n;
    if (frame < 1)
      poseLowered = 1;
    return;
  }
  if (part != legs && inPose != 0)
    return;
  const int32_t frames = frameCount(currentGesture);
  // A gesture without frames holds its only position (and ends at once in a transition).
  if (frames <= 0) {
    frame = 0;
    if (inTransition != 0)
      advance = 1;
    return;
  }
  frame += reverse != 0 ? -n : n;
  if (frame >= frames) {
    if (inTransition == 0) {
      // Frame 18 of 20 plus 3 is 21, which wraps to 1. In a transition the frame stays at 19 and
      // advance asks update for the next gesture.
      frame %= frames;
      if (currentGesture == 20)
        advance = 0;
    } else {
      advance = 1;
      frame = frames - 1;
      // Landed, even when the track's last airborne frame is the jump's last frame.
      if (currentGesture == 20)
        land();
    }
  } else if (frame < 0) {
    if (inTransition == 0) {
      // The remainder of a negative number is negative in C++, so the length is added: -3 of 20
      // becomes 17.
      frame = (frame % frames + frames) % frames;
    } else {
      advance = 1;
      frame = 0;
      // A jump whose art plays backward lands at its first frame.
      if (currentGesture == 20)
        land();
    }
  }
  if (inTransition == 0 || part != legs || tree == nullptr || tree->special == nullptr)
    return;
  // Gait points: a walk turns into a run (or a stop) only where the strides match.
  const SpecialInfo& s = *tree->special;
  int64_t gait = -1;
  if (currentGesture == 4 && nextGesture == 6)
    gait = s.walk_to_w_r_frame;
  else if (currentGesture == 4 && nextGesture == 5 && s.walk_to_w_s_frame != -1)
    gait = s.walk_to_w_s_frame;
  else if (currentGesture == 7 && nextGesture == 8)
    gait = s.run_to_r_w_frame;
  if (gait >= 0)
    advance = advance != 0 || frame >= gait ? 1 : 0;
}

void VornActor::stepFrames(int32_t n) {
  poseRaised = poseLowered = 0;
  for (uint8_t part : drawOrder)
    stepPart(part, n);
  if (poseRaised != 0) {
    for (int32_t part : {torso, leftArm, rightArm})
      currentFrames[part] = 0;
    inPose = 1;
    raising = 0;
  }
  if (poseLowered != 0) {
    // bodyGesture returns to the legs' gesture after lowering, so the upper body takes over the
    // legs' frame to move in step.
    for (int32_t part : {torso, leftArm, rightArm})
      currentFrames[part] = currentFrames[legs];
    lowering = 0;
  }
}

// Runs one frame: it stops a machine without a path, starts or advances a transition, prepares
// pose and clock, has the tree choose the art, and then steps the frames. The order matters, as
// the clock rate, art and frame counts all depend on the gesture settled first.
int32_t VornActor::update() {
  // From here one new goal can be accepted until the next update.
  goalSetThisFrame = 0;
  if (movePathPending == 0.0f && currentGesture >= 3 && currentGesture <= 11 && gestureGoal < 7) {
    // Nowhere left to go: the machine stands at once.
    currentGesture = 2;
    currentState = 1;
    // With status 4 the goal and any running transition are kept although the gesture is reset.
    if (owner == nullptr || owner->getStatus() != 4) {
      gestureGoal = -1;
      nextGesture = -1;
      inTransition = 0;
      if (owner != nullptr && !owner->isDisabled())
        owner->setStatus(0);
    }
  }
  if (gestureGoal != -1 && inTransition == 0 && nextGesture == -1) {
    inTransition = 1;
    transitionStep = 0;
    nextGesture = transitionEntry(currentState, gestureGoal, 0);
    if (nextGesture == -1) {
      gestureGoal = -1;
      inTransition = 0;
    }
    // A fall breaks into the current gesture at once. Other goals wait until stepPart reports its
    // end or a gait point.
    advance = gestureGoal == 7 || gestureGoal == 8 ? 1 : 0;
  }
  if (inTransition != 0 && advance != 0 && nextGesture != -1)
    startNextGesture();
  if (poseChanged != 0) {
    // Raising counts up from 0 and lowering counts down from the last frame, so 12 frames start
    // lowering at 11.
    const int32_t poseFrame = raising != 0 ? 0 : frameCount(27) > 0 ? frameCount(27) - 1 : 0;
    if (raising != 0 || lowering != 0)
      for (int32_t part : {torso, leftArm, rightArm})
        currentFrames[part] = poseFrame;
    poseChanged = 0;
  }

  const GestureRecord* record = tree != nullptr ? tree->gestureRecord(currentGesture) : nullptr;
  // Also after a gesture set outside a transition (the stop above, setGesture).
  changeClockRate(record != nullptr ? std::fabs(record->frameRate) : 0.0f);
  if (tree != nullptr) {
    float rate = 0.0f;
    // The mirrors entry is passed along so the tree can report whether the picture is flipped;
    // render compares it with lastMirrors.
    tree->setGesture(currentGesture, treePartLegs, facingAngle(), 0.0f, mirrors[legs], rate);
    const int32_t body = bodyGesture();
    tree->setGesture(body, treePartTorso, partAngle(torso), 0.0f, mirrors[torso], rate);
    if (rightArmLost == 0)
      tree->setGesture(body, treePartRightArm, partAngle(rightArm), 0.0f, mirrors[rightArm], rate);
    if (leftArmLost == 0)
      tree->setGesture(body, treePartLeftArm, partAngle(leftArm), 0.0f, mirrors[leftArm], rate);
  }
  updateAirborne();

  heldAtEnd = 0;
  const int32_t framesNow = frameCount(currentGesture);
  if (currentFrames[legs] == -1) {
    currentFrames[legs] = 0;
    if (inPose == 0 && raising == 0 && lowering == 0)
      currentFrames[torso] = currentFrames[leftArm] = currentFrames[rightArm] = 0;
  } else if (inTransition == 0 && (currentGesture == 23 || currentGesture == 24)) {
    for (int32_t& frame : currentFrames)
      frame = framesNow > 0 ? framesNow - 1 : 0;
    heldAtEnd = 1;
  } else {
    int32_t n = 0;
    if (renderHooks.singleStepMode != nullptr && renderHooks.singleStepMode()) {
      n = renderHooks.takeSingleStep != nullptr ? renderHooks.takeSingleStep() : 0;
    } else {
      elapsed[legs] += frameSeconds();
      // Counts frames from the total elapsed time so that fractions are not lost: at rate 15,
      // steps of 0.1 seconds reach 1.5 and then 3, giving 1 frame and then 2. The upper limit
      // below keeps the conversion to int32_t defined.
      const double w = std::floor(double{elapsed[legs]} * frameRates[legs]);
      if (w > wholeFrames[legs] && w < 2147483647.0) {
        n = static_cast<int32_t>(w) - wholeFrames[legs];
        wholeFrames[legs] = static_cast<int32_t>(w);
      }
    }
    const int32_t legsBefore = currentFrames[legs];
    stepFrames(n);
    // The fall lands on frame 10: its thud plays once, on the update that gets there.
    if ((currentGesture == 14 || currentGesture == 15) && currentFrames[legs] == 10 &&
        legsBefore != 10 && renderHooks.playBite != nullptr)
      renderHooks.playBite(actorFallBite, owner);
  }

  // render adds the parts in this order. The legs come first and the torso lies between the arms,
  // with the right arm ahead of it when its angle is negative or during gesture 21.
  const bool rightFirst = partAngle(rightArm) < 0.0f || currentGesture == 21;
  drawOrder[0] = legs;
  drawOrder[1] = rightFirst ? rightArm : leftArm;
  drawOrder[2] = torso;
  drawOrder[3] = rightFirst ? leftArm : rightArm;

  // flashRunning and flashDone keep a captured unit from restarting its flash on each update.
  if (visible != 0 && owner != nullptr && owner->isCaptured() && flashRunning == 0 &&
      flashDone == 0) {
    flashRunning = 1;
    flashTime = 3.0f;
  }
  return 1;
}
