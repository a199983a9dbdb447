/*
 * Turns signed command bytes into rotation of a machine's body, torso and arms. VornDynamicsType
 * holds the limits read from the type file and creates the VornDynamics instances; update() then
 * combines those limits with the unit's VornControlData and the frame length. The actor's state
 * decides whether the rotation is applied at all. update() leaves the commands as they are, so
 * they act again on the next call unless reset() or new commands replace them.
 */
#include "units/VornDynamics.h"

#include <algorithm>
#include <cmath>

#include "app/MainLoop.h"
#include "core/VarEzaFile.h"
#include "render/VornActor.h"
#include "units/BattleVorn.h"
#include "units/UnitMoveParts.h"
#include "units/VornRules.h"

void VornControlData::reset() {
  // Just the low three flag bits are cleared; the higher ones survive a reset.
  flagWord &= ~0x7u;
  gestureRequest = -1;
  torsoTurn = turn = rightArmTurn = leftArmTurn = 0;
  leftArmLostRequest = rightArmLostRequest = 0;
  spare[0] = spare[1] = 0;
  pivotFlag = 0;
}

// The turn commands are untouched, so a turn already ordered still applies until reset() or a new
// command.
void VornControlData::brake() {
  gestureRequest = 1;
  throttle = 100;
}

int8_t* VornControlData::commandByte(int32_t index) {
  switch (index) {
  case 0:
    return &torsoTurn;
  case 1:
    // The throttle is unsigned but is handed out as a signed byte, so a value above 127 reads as
    // negative through this pointer.
    return reinterpret_cast<int8_t*>(&throttle);
  case 2:
    return &turn;
  case 3:
    return &rightArmTurn;
  case 4:
    return &leftArmTurn;
  default:
    return nullptr;
  }
}

int32_t VornDynamicsType::init(VarEzaFile* file) {
  int32_t result = file->seekBlock("VornDynamics");
  if (result != 0 || (result = file->readIdLong("maxTorsoYawRate", maxTorsoYawRate)) != 0 ||
      (result = file->readIdLong("maxTorsoYaw", maxTorsoYaw)) != 0 ||
      (result = file->readIdLong("maxArmYaw", maxArmYaw)) != 0 ||
      (result = file->readIdLong("maxVornYawRate", maxVornYawRate)) != 0)
    return result;
  // The floor must be applied before the pivot rate is derived: a file value of 400 becomes 720,
  // which gives a default pivot rate of 180. An explicit maxVornPivotRate then replaces that
  // default and is not raised to any floor.
  maxVornYawRate = std::max(maxVornYawRate, minVornYawRate);
  maxVornPivotRate =
      static_cast<int32_t>(static_cast<float>(maxVornYawRate) * VornPivotYawMultiplier);
  readOptional(file, "maxVornPivotRate", maxVornPivotRate);
  if ((result = file->readIdLong("maxLeftArmYawRate", maxLeftArmYawRate)) != 0 ||
      (result = file->readIdLong("maxRightArmYawRate", maxRightArmYawRate)) != 0 ||
      (result = file->readIdFloat("maxAccel", maxAccel)) != 0 ||
      (result = file->readIdFloat("maxVelocity", maxVelocity)) != 0)
    return result;
  return 0;
}

Dynamics* VornDynamicsType::createInstance() { return new VornDynamics; }

namespace {

// Cuts a change so that yaw + change stays within +-limit; a yaw already outside allows none.
float limitYaw(float yaw, float change, float limit) {
  if (yaw > limit || yaw < -limit)
    return 0.0f;
  // Returns the permitted change, not the new yaw: with a limit of 90, a yaw of 80 and a change of
  // 20, the result is 10.
  return std::clamp(yaw + change, -limit, limit) - yaw;
}

// A machine powered down or lying on the ground neither turns nor moves its torso and arms.
bool actorLetsBodyTurn(const VornActor& actor) {
  return actor.currentState != 0 && actor.currentState != 7 && actor.currentState != 8;
}

bool actorLetsPartsMove(const VornActor& actor) { return actorLetsBodyTurn(actor); }

} // namespace

int32_t VornDynamics::update() {
  auto* unit = dynamic_cast<BattleVorn*>(object);
  auto* limits = dynamic_cast<VornDynamicsType*>(type);
  if (unit == nullptr || limits == nullptr)
    return 0;
  // Control data of another class makes update() return 0 with nothing turned.
  auto* data = dynamic_cast<VornControlData*>(unit->controlData);
  if (data == nullptr)
    return 0;

  const float bodyRate =
      static_cast<float>(data->pivotFlag != 0 ? limits->maxVornPivotRate : limits->maxVornYawRate);
  // A command of 64 means the full rate and the sign gives the direction: 32 at 720 degrees per
  // second over 0.05 seconds turns 18 degrees. Dividing by a float keeps small commands from being
  // truncated to zero.
  const float bodyChange = data->turn / 64.0f * bodyRate * frameLength;
  float torsoChange = data->torsoTurn / 64.0f * limits->maxTorsoYawRate * frameLength;
  float rightChange = data->rightArmTurn / 64.0f * limits->maxRightArmYawRate * frameLength;
  float leftChange = data->leftArmTurn / 64.0f * limits->maxLeftArmYawRate * frameLength;

  // The actor's gesture may hold the body and the upper parts still.
  bool bodyTurns = true;
  bool partsMove = true;
  if (Appearance* sprite = unit->getAppearance()) {
    if (data->gestureRequest != -1)
      sprite->setGestureGoal(data->gestureRequest);
    // Without an appearance, or with one that is not a VornActor, both flags stay true and nothing
    // is held still.
    if (auto* actor = dynamic_cast<VornActor*>(sprite)) {
      bodyTurns = actorLetsBodyTurn(*actor);
      partsMove = actorLetsPartsMove(*actor);
    }
  }

  if (partsMove) {
    if (torsoChange != 0.0f) {
      torsoChange = limitYaw(unit->torsoYaw, torsoChange, static_cast<float>(limits->maxTorsoYaw));
      unit->torsoYaw += torsoChange;
    }
    // Both arms share one yaw limit, although their rates are separate.
    const float armLimit = static_cast<float>(limits->maxArmYaw);
    if (rightChange != 0.0f) {
      rightChange = limitYaw(unit->rightArmYaw, rightChange, armLimit);
      unit->rightArmYaw += rightChange;
    }
    if (leftChange != 0.0f) {
      leftChange = limitYaw(unit->leftArmYaw, leftChange, armLimit);
      unit->leftArmYaw += leftChange;
    }
  }

  // Unlike the torso and arms, the body has no yaw limit, so its change goes through uncut.
  if (bodyTurns)
    unitMove::turnFrame(*unit, bodyChange);
  return 1;
}
