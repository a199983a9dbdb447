// Jump range and jump-jet effects, the speeds of the walking machine's gestures, and where its
// sprite's hot spots lie in the world.

#include <cmath>

#include "render/CraterManager.h"
#include "render/Terrain.h"
#include "units/BattleVornMoveParts.h"
#include "units/BattleVornType.h"
#include "units/VornRules.h"
#include "world/Jet.h"
#include "world/ObjectQueue.h"
#include "world/ObjectTypeManager.h"

namespace {

// Speed states by the actor's current gesture: 0 standing, 1 walking, 2 fast.
constexpr int32_t vornSpeedStateArray[25] = {0, 0, 0, 1, 1, 1, 1, 2, 1, 1, 1, 1, 1,
                                             1, 1, 1, 2, 2, 1, 1, 2, 0, 0, 0, 0};

// Jump cells by jump jets (the last for more).
constexpr int32_t jumpCells[7] = {8, 16, 40, 56, 72, 88, 104};

// Crater kind a take-off leaves.
constexpr int32_t takeOffCrater = 7;
// The object type of a jump-jet flame.
constexpr int32_t jumpFlameType = 454;
// Sprite offsets are in sprite pixels; this many world units to one.
constexpr float spriteScale = 20.0f;

// A unit without an actor has speed 0 in every gesture, so the speeds built on this fall to 0 as
// well.
float gestureSpeed(const BattleVorn& unit, int32_t gesture) {
  const VornActor* body = unit.actor();
  return body != nullptr ? body->getVelocityOfGesture(gesture) : 0.0f;
}

// The unit's sprite facing in degrees: from its first frame axis, negative toward -y.
float spriteFacing(const BattleVorn& unit) {
  // The arc cosine gives only 0 to 180 degrees, so the sign comes from y: an axis of (0, -1) gives
  // -90. Rounding can push x slightly past 1, where the arc cosine is undefined, hence the clamp;
  // an x that is not a number counts as facing 0.
  const vector_3d axis = unit.frame.i;
  float c = axis.x;
  c = std::isnan(c) ? 1.0f : c < -1.0f ? -1.0f : c > 1.0f ? 1.0f : c;
  const float h = std::acos(c) * 57.2957795f;
  return axis.y < 0.0f ? -h : h;
}

// Turns a sprite offset by the facing cut to steps of 11.25 degrees, as the sprites are drawn.
vector_3d turnedOffset(float facing, const float offset[3]) {
  // The cut is toward zero, so 50 and -50 degrees become 45 and -45. The angle is then negated,
  // and the rotation below undoes that sign: at a facing of 50 an offset of (1, 0) comes out near
  // (0.707, 0.707) before scaling.
  const float a = -std::trunc(facing / 11.25f) * 11.25f;
  float s = std::sin(a * 0.0174532925f);
  float c = std::cos(a * 0.0174532925f);
  // Steps of 11.25 are exact in a float, so these equality tests do hit; both diagonals then use
  // the same rounded constant instead of the library's sine and cosine.
  if (a == 45.0f || a == -45.0f) {
    c = 0.707107f;
    s = a > 0.0f ? 0.707107f : -0.707107f;
  }
  return vector_3d(s * offset[1] + c * offset[0], c * offset[1] - s * offset[0], offset[2]) *
         spriteScale;
}

} // namespace

// A missing actor or a gesture outside the table reads as standing.
int32_t BattleVorn::getSpeedState() {
  const VornActor* body = actor();
  const int32_t gesture = body != nullptr ? body->currentGesture : 0;
  return gesture >= 0 && gesture < 25 ? vornSpeedStateArray[gesture] : 0;
}

// The leg status picks the gesture whose speed is the limit: 7 on sound legs, 4 at status 1, 11 at
// status 2. Any other status cannot move.
float BattleVorn::calcMaxSpeed() {
  switch (legStatus) {
  case 0:
    return gestureSpeed(*this, 7);
  case 1:
    return gestureSpeed(*this, 4);
  case 2:
    return gestureSpeed(*this, 11);
  default:
    return 0.0f;
  }
}

// A share of maxRunSpeed, not of calcMaxSpeed's result: a maxRunSpeed of 20 gives 5, or 4 at leg
// status 2.
float BattleVorn::calcSlowSpeed() {
  return legStatus < 2 ? maxRunSpeed * 0.25f : legStatus == 2 ? maxRunSpeed * 0.2f : 0.0f;
}

float BattleVorn::calcModerateSpeed() {
  return legStatus < 2 ? maxRunSpeed * 0.4f : legStatus == 2 ? maxRunSpeed * 0.3f : 0.0f;
}

// Sorts a speed against the walking and running gestures. With walk 10 and run 20, 3 gives state
// 2, throttle 50 and answer 1; 7.5 gives state 2, throttle 75 and answer 0; 15 answers 2, and 25
// answers 3 with state 3 and throttle 100.
int32_t BattleVorn::calcSpriteSpeed(float speed, uint32_t flags, int32_t& speedState,
                                    int32_t& throttle) {
  const float walk = gestureSpeed(*this, 4);
  const float run = gestureSpeed(*this, 7);
  speedState = 3;
  throttle = 100;
  // A type without a walking speed cannot be asked for a share of it.
  const auto share = [walk](float value) {
    return walk > 0.0f ? static_cast<int32_t>(value / walk * 100.0f) : 100;
  };
  if (speed == 0.0f) {
    speedState = 1;
    return 0;
  }
  if (speed < walk / 2.0f) {
    speedState = 2;
    throttle = 50;
    return 1;
  }
  if (speed <= walk) {
    speedState = 2;
    throttle = share(speed);
    return 0;
  }
  if (speed == run)
    return 0;
  if (speed > run)
    return 3;
  // Bit 0 of the flags asks for the walking state even above walking speed; the throttle then
  // passes 100, as 15 over a walk of 10 gives 150.
  if ((flags & 1u) != 0) {
    speedState = 2;
    throttle = share(speed);
  }
  return 2;
}

// Either pointer may be null when the caller wants only the range. Three jets give 56 cells from
// the table and a range of two vertex spacings; a negative jet count is taken as none, which still
// gives 8 cells but no cost and no range.
float BattleVorn::getJumpRange(int32_t* cells, int32_t* cost) {
  const int32_t jets = numJumpJets < 0 ? 0 : numJumpJets;
  if (cells != nullptr)
    *cells = jumpCells[jets < 6 ? jets : 6];
  if (cost != nullptr)
    *cost = jets > 0 ? DefaultVornJumpCost : 0;
  return static_cast<float>(jets) * Terrain::metersPerVertex * 2.0f / 3.0f;
}

// One flame still present means the take-off was already handled, so neither flames nor crater are
// made twice. The unit holds the flames until endJumpFX deletes them.
void BattleVorn::createJumpFX() {
  if (jumpJets[0] != nullptr || jumpJets[1] != nullptr)
    return;
  for (int32_t number = 0; number < 2; ++number) {
    GameObject* made = objectTypeManager != nullptr ? createGameObject(jumpFlameType) : nullptr;
    auto* jet = dynamic_cast<Jet*>(made);
    // An object of another type is deleted at once, since nothing else would hold it; its slot
    // stays null.
    if (jet == nullptr) {
      delete made;
      continue;
    }
    jet->setOwner(this);
    jet->setJetNumber(number);
    jumpJets[number] = jet;
  }
  if (craterManager != nullptr)
    craterManager->addCrater(takeOffCrater, position, 0);
}

// Clearing the slots matters as much as deleting: createJumpFX does nothing while one of them is
// set.
void BattleVorn::endJumpFX() {
  for (GameObject*& jet : jumpJets) {
    delete jet;
    jet = nullptr;
  }
}

int32_t BattleVorn::jumpAirborne() {
  const VornActor* body = actor();
  return body != nullptr && body->currentGesture == jumpGesture && body->airborne != 0 ? 1 : 0;
}

vector_3d BattleVorn::getJumpPosition(int32_t jet) {
  const VornActor* body = actor();
  const BattleVornType* vorn = vornType();
  if (body == nullptr || vorn == nullptr)
    return position;
  if (jet != 1)
    jet = 0;
  // The second jet's offsets follow the first's in one run of frames: with 10 frames per jet,
  // frame 3 of jet 1 is entry 13.
  const int32_t framesPerJet = static_cast<int32_t>(body->getNumFramesInGesture(jumpGesture));
  const int32_t step = body->currentFrames[VornActor::legs] < 0 ? 0 : body->currentFrames[0];
  vector_3d at = position;
  // The body's rise during the jump is added along its up axis; past the end of the track no
  // height is added.
  if (body->heightTrack != nullptr && step < body->heightTrackLength)
    at += frame.k * (body->heightTrack[step] * 30.0f);
  float offset[3];
  if (!vorn->jumpOffset(framesPerJet * jet + step, offset))
    return at;
  return at + turnedOffset(spriteFacing(*this), offset);
}

// Weapon hot spots come first and the others follow. An index past both falls back to spot 0, and
// without an actor, a type or a stored offset the answer is the unit's own position.
vector_3d BattleVorn::getPositionFromHS(uint32_t hotSpot) {
  const VornActor* body = actor();
  const BattleVornType* vorn = vornType();
  if (body == nullptr || vorn == nullptr)
    return position;
  if (hotSpot >= vorn->numWeapons + vorn->numOthers)
    hotSpot = 0;
  float facing = spriteFacing(*this);
  if (hotSpot < vorn->numWeapons) {
    // The mount decides what the spot turns with: 1 the torso, 2 and 3 an arm carried on the
    // torso, anything else the legs alone.
    const int32_t mount = hotSpot < vorn->weaponHotSpots.size() ? vorn->weaponHotSpots[hotSpot] : 0;
    facing += mount == 1   ? torsoYaw
              : mount == 2 ? leftArmYaw + torsoYaw
              : mount == 3 ? rightArmYaw + torsoYaw
                           : 0.0f;
  } else if (hotSpot - vorn->numWeapons < 3) {
    // The first three spots after the weapons turn with the torso.
    facing += torsoYaw;
  }
  const int32_t packet = VornActor::getHotSpotIndex(body->currentGesture);
  int32_t frame = body->currentFrames[VornActor::legs] < 0 ? 0 : body->currentFrames[0];
  if (packet >= 0 && static_cast<size_t>(packet) < vorn->gestures.size()) {
    const int32_t perHotSpot = static_cast<int32_t>(vorn->gestures[packet].framesPerHotSpot);
    // A gesture may run longer than its stored offsets; with 12 stored, frame 15 uses the last,
    // 11.
    if (perHotSpot > 0 && frame >= perHotSpot)
      frame = perHotSpot - 1;
  }
  float offset[3];
  if (!vorn->hotSpotOffset(packet, hotSpot, frame, offset))
    return position;
  return position + turnedOffset(facing, offset);
}
