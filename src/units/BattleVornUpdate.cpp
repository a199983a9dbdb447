// The walking machine's frame: the control, the dynamics, the step over the ground, mines, lost
// arms falling as debris, footprints, the actor, jump jets, damage smoke and the death of a
// destroyed machine; and its drawing.

#include <cmath>

#include "app/MainLoop.h"
#include "core/Random.h"
#include "render/Camera.h"
#include "render/CameraList.h"
#include "render/CraterManager.h"
#include "render/Terrain.h"
#include "units/BattleVornMoveParts.h"
#include "units/BattleVornType.h"
#include "world/Debris.h"
#include "world/ObjectQueue.h"
#include "world/ObjectTypeManager.h"
#include "world/ScenarioMap.h"
#include "world/Smoke.h"
#include "world/Team.h"
#include "world/WorldState.h"

// When this is zero, layFootprints leaves at once, so footfalls make neither a print nor a sound.
int32_t footPrints = 1;
float WarpFactor = 50.0f;

namespace {

// The death sequence after the death gesture: the explosion, then the wreck.
constexpr float deathExplosionTime = 0.4f;
// Crater kind of a wreck.
constexpr int32_t wreckCrater = 6;
// Tile type that takes no footprints (water).
constexpr int32_t noFootprintTile = 58;
// The smoke of a component hit: its type, how long it lasts and its draw depth.
constexpr int32_t damageSmokeType = 450;
constexpr float damageSmokeSeconds = 15.0f;
constexpr int32_t damageSmokeDepth = -50;

// The machine's ground velocity for a speed along its facing (metres per second).
vector_3d alongFacing(const BattleVorn& unit, float speed) {
  // The two frame axes stand at right angles, so their difference is 1.414 long and the factor
  // 0.7071 brings it back to length one. The sum comes out as (i - j) * 0.7071 * speed, halfway
  // between i and minus j, and a negative speed runs the other way.
  const float c = 0.70710678f;
  return (unit.frame.j * c - unit.frame.i * c) * (-speed);
}

// Sprite facing in degrees (first frame axis; negative toward -y).
float facingDegrees(const BattleVorn& unit) {
  float c = unit.frame.i.x;
  // Rounding can push the component slightly past 1, where acos would return NaN and spoil each
  // position worked out from it. A NaN that comes in counts as facing 0.
  c = std::isnan(c) ? 1.0f : c < -1.0f ? -1.0f : c > 1.0f ? 1.0f : c;
  const float h = std::acos(c) * 57.2957795f;
  return unit.frame.i.y < 0.0f ? -h : h;
}

// A vector or frame turned about the vertical by `degrees` (toward +y for a positive turn).
vector_3d turnedAboutUp(const vector_3d& v, float degrees) {
  const float a = degrees * 0.0174532925f;
  const float c = std::cos(a), s = std::sin(a);
  return vector_3d(v.x * c - v.y * s, v.x * s + v.y * c, v.z);
}

frame_of_ref turnedAboutUp(const frame_of_ref& f, float degrees) {
  frame_of_ref turned = f;
  turned.i = turnedAboutUp(f.i, degrees);
  turned.j = turnedAboutUp(f.j, degrees);
  turned.k = turnedAboutUp(f.k, degrees);
  return turned;
}

void leaveInterface(BattleVorn& unit) {
  // The hook is optional; with none set the machine simply stays where the interface has it.
  if (worldHooks.removeVorn != nullptr)
    worldHooks.removeVorn(unit.partId);
}

} // namespace

// Which debris piece a lost arm becomes, by the machine's facing plus its torso yaw: the arm
// that falls on the side away from the viewer is drawn as the other arm's piece turned about.
VornArmPiece vornLostArmPiece(bool rightArm, float facingPlusTorso) {
  // A sum of exactly 0 counts as turned. A right arm lost at 30 degrees becomes the left piece
  // turned by -180, while at -30 it stays the right piece with no turn.
  const bool turned = facingPlusTorso >= 0.0f;
  if (rightArm)
    return turned ? VornArmPiece{false, -180.0f} : VornArmPiece{true, 0.0f};
  return turned ? VornArmPiece{true, 0.0f} : VornArmPiece{false, -180.0f};
}

// The death branch of update waits for this flag before it runs the death timer down, so the
// explosion comes only after the fall. The fall of a machine that is not destroyed changes nothing
// here.
void BattleVorn::handleFall(int32_t) {
  if (status == moverDestroyed)
    deathAnimationOver = 1;
}

int32_t BattleVorn::onScreen() {
  // The sprite's bounds are worked out again even when the base class finds the machine off
  // screen; only a missing camera 1 leaves them as they were.
  const int32_t seen = BigGameObject::onScreen();
  if (appearance != nullptr) {
    Camera* camera = cameraList != nullptr ? cameraList->findCameraFromIDNumber(1) : nullptr;
    if (camera != nullptr)
      appearance->recalcBounds(camera);
  }
  return seen;
}

// Control runs before dynamics, dynamics before the step, and the actor after it, so each works on
// what the one before it settled in this frame. A result other than 1 from any of the three ends
// the frame at once and goes to the caller; an ordinary frame returns 1.
int32_t BattleVorn::update() {
  VornActor* body = actor();
  if (land != nullptr)
    terrainNormal = land->getTerrainNormal(position);
  // The counterpart call with 1 follows the step further down. A destroyed, withdrawn or disabled
  // machine does not reach it.
  updatePathLock(0);

  if (isDestroyed() != 0 || isDisabled() != 0)
    collisionFlag = 0;
  if (withdrawn != 0 ||
      (isWithdrawing() != 0 && pilot != nullptr && pilot->getStatus() == pilotEjected)) {
    collisionFlag = 0;
    return 1;
  }

  // A destroyed machine takes no more control, but its dynamics and actor keep running so that it
  // can slide and finish its fall.
  if (isDestroyed() != 0) {
    endJumpFX();
    if (dynamics != nullptr) {
      if (const int32_t result = dynamics->update(); result != 1)
        return result;
    }
    // The speed is read before the actor's update below, so the slide uses the gesture state left
    // by the previous frame.
    const float speed = body != nullptr ? body->getVelocityMagnitude() : 0.0f;
    velocity = alongFacing(*this, speed);
    vector_3d slid = position + velocity * (frameLength * worldUnitsPerMeter);
    setPosition(slid);
    const int32_t seen = onScreen();
    if (body != nullptr) {
      body->setGestureGoal(8);
      body->visible = seen;
      body->setCombatMode(0);
      if (const int32_t result = body->update(); result != 1)
        return result;
    }
    if (deathAnimationOver != 0) {
      // The timer passes two marks, each acted on once. With 0.41 s left, a frame of 0.02 s takes
      // it to 0.39 and sets off the explosion; the wreck follows about 0.4 s later, when the timer
      // drops below zero.
      deathTimer -= frameLength;
      if (exploded == 0 && deathTimer < deathExplosionTime) {
        exploded = 1;
        if (BattleVornType* vorn = vornType())
          vorn->createExplosion(position, vorn->explosionDamage, vorn->explosionRadius);
        // Leaving here keeps explosion and wreck in separate frames, even when one long frame
        // carries the timer past both marks.
        return 1;
      }
      if (wreck == 0 && deathTimer < 0.0f) {
        wreck = 1;
        if (body != nullptr)
          body->wreck = 1;
        if (craterManager != nullptr)
          craterManager->addCrater(wreckCrater, position, 0);
        leaveInterface(*this);
        return 1;
      }
    }
    updateSmoke();
    markMoverBlock();
    return 1;
  }

  // Sight: the terrain around the machine is seen again once it has moved a vertex.
  if (getAwake() != 0 && isDisabled() == 0 && land != nullptr &&
      sightDistance >= Terrain::metersPerVertex) {
    // Marking a whole circle is repeated only after enough ground is covered, not every frame. The
    // distance gathered by the step below starts again from zero, and side -1 marks map 2 while
    // the others mark map 1.
    land->markRadiusSeen(position, 0, 360.0f, getProbeEffect() + MaxVisualRadius,
                         alignment == -1 ? 2 : 1);
    sightDistance = 0.0f;
  }
  // Zero means that no deselection is pending, so the time is cleared to let this happen once.
  if (deselectTime > 0.0f && scenarioTime >= deselectTime) {
    deselectTime = 0.0f;
    setSelected(0);
  }
  if (control != nullptr) {
    if (const int32_t result = control->update(); result != 1)
      return result;
  }
  // A sleeping machine asks for goal 0 again every frame, and the shutdown request stands until
  // the actor answers with 0.
  if (getAwake() == 0 && body != nullptr && body->setGestureGoal(0) == 0)
    shutDownRequest = 0;
  if (dynamics != nullptr) {
    if (const int32_t result = dynamics->update(); result != 1)
      return result;
  }
  // The avoidance check is not run at all for a disabled machine. A hold stops only movement along
  // the ground: the jump branch below ignores it.
  const bool held = isDisabled() == 0 && crashAvoidanceSystem() != 0;

  if (body != nullptr && body->currentGesture == jumpGesture) {
    // A jump follows its own direction whatever the facing. During the parts of the gesture spent
    // on the ground the velocity is zero, so the machine does not slide before takeoff or after
    // landing.
    velocity = body->jumpDirection * (body->airborne != 0 ? body->getVelocityMagnitude() : 0.0f);
  } else {
    velocity = alongFacing(*this, held || body == nullptr ? 0.0f : body->getVelocityMagnitude());
    endJumpFX();
  }
  // The step is kept level because the height is taken from the map once the machine has moved.
  velocity.z = 0.0f;
  vector_3d step = velocity * (frameLength * worldUnitsPerMeter);
  // The step is passed by reference and may be corrected here, so this has to come before the
  // position and the sight distance use it.
  applyMoveRecord(step);

  vector_3d moved = position + step;
  setPosition(moved);
  sightDistance += std::sqrt(step.x * step.x + step.y * step.y);
  if (isDisabled() == 0)
    updatePathLock(1);
  mineCheck();
  if (GameMap != nullptr)
    position.z = GameMap->getTerrainElevation(position);

  // This comes before the actor's update, so the actor already knows of the lost arm when it is
  // brought up to date for this frame.
  throwLostArms();

  const int32_t seen = onScreen();
  // A withdrawing machine leaves only once it is out of view. The flag is set before the type
  // handles the loss, and from the next frame on the test near the top ends the update early.
  if (isWithdrawing() != 0 && seen == 0 &&
      (pilot == nullptr || pilot->getStatus() != pilotEjected)) {
    withdrawn = 1;
    if (type != nullptr)
      type->handleDestruction(this, nullptr);
    return 1;
  }
  vector_3d jumpTo;
  const bool jumping = isJumping(&jumpTo) != 0;
  if (body != nullptr) {
    body->visible = seen;
    MovePath* path = vornMove::movePath(*this);
    MovePathSteps steps;
    if (path != nullptr) {
      steps.count = path->numSteps;
      steps.current = path->curStep;
    }
    body->setMovePath(&steps);
    // Either a target or a combat order is enough for the combat stance; a machine without a pilot
    // never takes it.
    const bool combat = pilot != nullptr && (pilot->getLastTarget() != nullptr ||
                                             pilot->curTacOrder.isCombatOrder() != 0);
    body->setCombatMode(combat ? 1 : 0);
    if (const int32_t result = body->update(); result != 1)
      return result;
  }
  // This is worked out anew every frame, so a jumping machine passes over others and can collide
  // again as soon as the jump ends.
  collisionFlag = !jumping && isDestroyed() == 0 && isDisabled() == 0 ? 1 : 0;

  // Prints come after the actor's update because they are timed by its current frame number.
  if (seen != 0)
    layFootprints();
  for (GameObject* jet : jumpJets)
    if (jet != nullptr)
      jet->update();
  updateSmoke();
  markMoverBlock();
  return 1;
}

void BattleVorn::throwLostArms() {
  VornActor* body = actor();
  if (body == nullptr)
    return;
  // The unit's flag says the arm is gone and the actor's flag that this has been dealt with, so
  // each loss is handled once. The actor's flag is set even when no piece could be made, which
  // keeps the attempt from being repeated every frame.
  if (rightArmLost != 0 && body->rightArmLost == 0) {
    throwArmPiece(true);
    body->rightArmLost = 1;
  }
  if (leftArmLost != 0 && body->leftArmLost == 0) {
    throwArmPiece(false);
    body->leftArmLost = 1;
  }
}

void BattleVorn::throwArmPiece(bool rightArm) {
  const float facing = facingDegrees(*this) + torsoYaw;
  // The choice is stored before the checks below, so it is up to date even when no debris appears.
  lastArmPiece = vornLostArmPiece(rightArm, facing);
  const BattleVornType* vorn = vornType();
  if (vorn == nullptr || objectTypeManager == nullptr || objectList == nullptr ||
      objectList->first() == nullptr)
    return;
  const uint32_t pieceType = lastArmPiece.rightArmPiece ? vorn->rightArmPiece : vorn->leftArmPiece;
  // UINT32_MAX is the type's default and means it has no piece for this arm.
  if (pieceType == UINT32_MAX)
    return;
  GameObject* made = createGameObject(static_cast<int32_t>(pieceType));
  auto* piece = dynamic_cast<Debris*>(made);
  if (piece == nullptr) {
    // An object of another class is of no use here and still belongs to this method, so it is
    // deleted; deleting null does nothing.
    delete made;
    return;
  }
  // The piece lies as the torso faced; it flies along the unit's velocity turned by a random
  // angle and the piece's turn, half round again when that leaves it facing 0 or more.
  piece->setFrame(turnedAboutUp(frame, torsoYaw));
  float turn = 0.0f;
  piece->randomAngle(turn);
  turn += lastArmPiece.turn;
  // For example, a right arm lost at facing -10 has no turn of its own. A random angle of 25 gives
  // a sum of 15, so the turn becomes 205; a random angle of 5 gives -5 and stays as it is.
  if (facing + turn >= 0.0f)
    turn += 180.0f;
  piece->setVelocity(turnedAboutUp(velocity, turn));
  piece->setPosition(position);
  if (const VornActor* body = actor())
    piece->setPaintScheme(body->paintScheme);
  objectList->first()->append(piece);
}

void BattleVorn::layFootprints() {
  VornActor* body = actor();
  const BattleVornType* vorn = vornType();
  if (footPrints == 0 || body == nullptr || vorn == nullptr ||
      body->currentGesture == jumpGesture || isRevealed() == 0)
    return;
  const int32_t index = VornActor::getHotSpotIndex(body->currentGesture);
  // Gestures without a record give a negative index, and a table shorter than expected is caught
  // by the size test; both lay no prints.
  if (index < 0 || static_cast<size_t>(index) >= vorn->hotSpotRecords.size())
    return;
  const VornHotSpotRecord& record = vorn->hotSpotRecords[static_cast<size_t>(index)];
  const int32_t frameNow = body->getFrameNumber();
  const bool mirrored = body->mirrors[VornActor::legs] != 0;
  // Off the map the type stays -1, which is not the water tile, so prints are still allowed there.
  int32_t tileType = -1;
  if (GameMap != nullptr) {
    int32_t tileRow = -1, tileCol = -1;
    GameMap->worldToMapTilePos(position, tileRow, tileCol);
    if (GameMap->inBounds(tileRow, tileCol))
      tileType = GameMap->getTile(tileRow, tileCol).getTileType();
  }
  for (int32_t foot = 1; foot >= 0; --foot) {
    // A mirrored sprite puts each footfall's frame on the other foot.
    const int32_t place = mirrored ? 1 - foot : foot;
    const int32_t footFrame = record.footFrame[foot];
    // The window spans five frames, 8 to 12 for a footfall at frame 10, so a footfall is still
    // caught when the animation skips a frame. The laid flag keeps it to one print.
    const bool inWindow = frameNow >= footFrame - 2 && frameNow <= footFrame + 2;
    if (!inWindow) {
      const int32_t g = body->currentGesture;
      // Only these gestures clear the flag outside the window and so print at every stride; in the
      // others a foot that has printed stays marked.
      if (g == 4 || g == 7 || g == 11)
        footfallLaid[foot] = 0;
      continue;
    }
    if (footfallLaid[foot] != 0 || tileType == noFootprintTile)
      continue;
    footfallLaid[foot] = 1;
    // The facing is rounded down to a step of 40 degrees, so 100 becomes 80 and -10 becomes -40.
    const float f = 40.0f * std::floor(facingDegrees(*this) / 40.0f);
    // The angle is negated, yet the two sums below use the opposite signs, so the offset turns by
    // plus f. At f = 80 an offset of (1, 0) ends up about (3.5, 19.7) from the machine.
    const float a = -f * 0.0174532925f;
    const float x = record.footX[place], y = record.footY[place];
    vector_3d at = position;
    at.x += (x * std::cos(a) + y * std::sin(a)) * 20.0f;
    at.y += (y * std::cos(a) - x * std::sin(a)) * 20.0f;
    // There are sixteen print rotations of 22.5 degrees each. A facing of 80 gives 3; -40 gives
    // -2, which wraps to 14.
    int32_t rotation = static_cast<int32_t>(std::floor(f / 22.5f));
    if (rotation < 0)
      rotation += 16;
    if (craterManager != nullptr)
      craterManager->addCrater(vorn->footprintType, at, rotation);
    playDigitalSample(13, 1, this, 0, 0);
  }
}

void BattleVorn::updateSmoke() {
  for (SmokeSlot& slot : smoke) {
    if (slot.effect == nullptr)
      continue;
    // When the time runs out the effect is deleted and its slot becomes free for startDamageSmoke.
    // Until then the owner's position and velocity are passed on every frame, so the smoke follows
    // its hot spot as the machine moves.
    slot.timeLeft -= frameLength;
    if (slot.timeLeft > 0.0f) {
      Smoke* emitter = slot.effect;
      emitter->setOwner(this);
      emitter->setOwnerPosition(getPositionFromHS(static_cast<uint32_t>(slot.hotSpot)));
      emitter->setOwnerHotSpot(slot.hotSpot);
      emitter->setOwnerVelocity(velocity);
      emitter->setDepthBase(damageSmokeDepth);
      emitter->update();
    } else {
      delete slot.effect;
      slot.effect = nullptr;
      slot.timeLeft = 0.0f;
    }
  }
}

void BattleVorn::startDamageSmoke() {
  SmokeSlot* free = nullptr;
  // With every slot taken the new hit gets no smoke, and those already burning keep their
  // remaining time.
  for (SmokeSlot& slot : smoke)
    if (slot.effect == nullptr) {
      free = &slot;
      break;
    }
  const BattleVornType* vorn = vornType();
  if (free == nullptr || vorn == nullptr || objectTypeManager == nullptr)
    return;
  BaseObject* made = createObject(damageSmokeType);
  auto* emitter = dynamic_cast<Smoke*>(made);
  if (emitter == nullptr) {
    delete made;
    return;
  }
  free->effect = emitter;
  // The smoke rises from a randomly drawn weapon hot spot, which it keeps for its whole life.
  free->hotSpot = RandomNumber(static_cast<int32_t>(vorn->numWeapons));
  free->timeLeft = damageSmokeSeconds;
  emitter->setOwner(this);
  emitter->setOwnerHotSpot(free->hotSpot);
  emitter->setOwnerPosition(getPositionFromHS(static_cast<uint32_t>(free->hotSpot)));
}

void BattleVorn::endSmoke() {
  for (SmokeSlot& slot : smoke) {
    // Clearing the pointer lets this be called again, and lets the slots be used again, without a
    // second delete.
    delete slot.effect;
    slot.effect = nullptr;
    slot.timeLeft = 0.0f;
  }
}

void BattleVorn::markMoverBlock() {
  int32_t block = -1, vertex = -1;
  getBlockAndVertexNumber(block, vertex);
  // The block stays -1 when no block is found, and the machine is then left off the list.
  if (block >= 0)
    addMoverToList(block);
}

void BattleVorn::render() {
  if (withdrawn != 0 ||
      (isWithdrawing() != 0 && pilot != nullptr && pilot->getStatus() == pilotEjected))
    return;
  VornActor* body = actor();
  if (body == nullptr)
    return;
  const bool home = homeTeam != nullptr && team == homeTeam;
  // The home side's own machines count as full contacts. Without a home team the contact is 0 and
  // nothing is drawn.
  const int32_t contact = home ? 1 : homeTeam != nullptr ? homeTeam->getContactType(this) : 0;
  if (!home && contact != 1 && contact != 2)
    return;
  if (home || contact == 1) {
    // A sleeping machine is drawn only when revealed, and then without smoke or jets.
    if (getAwake() == 0) {
      if (isRevealed() != 0)
        body->render(0);
      return;
    }
    if (lastVisibleFrame != turn)
      return;
    vector_3d goal;
    body->render(isJumping(&goal) != 0 ? -150 : 0);
    for (SmokeSlot& slot : smoke)
      if (slot.effect != nullptr)
        slot.effect->render();
    for (GameObject* jet : jumpJets)
      if (jet != nullptr)
        jet->render();
    return;
  }
  // Sensed only: a blip turning at its own pace, once a frame however often it is drawn.
  if (!takeRenderWork(turn))
    return;
  blipTime += frameLength;
  // The blip moves on about fifteen times a second. A gathered time of 0.2 s advances it by 3
  // frames, and the time left over from rounding is dropped.
  if (blipTime > 0.067f) {
    blipFrame += static_cast<int32_t>(std::lround(blipTime / 0.067f));
    blipTime = 0.0f;
  }
}
