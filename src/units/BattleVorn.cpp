/*
 * Builds and tears down the walking unit and answers small questions about it. Creation runs in
 * layers: the plain init sets up the Mover and its location arrays, then the init taking a type
 * copies the type's figures into them and attaches dynamics and sprite. The queries read that
 * state and mostly fall back to a neutral answer when a part is absent. Torso and arm yaw, held
 * here, feed the facing calculation, and a jump order is kept both here and in the actor.
 */
#include "units/BattleVorn.h"

#include <cmath>
#include <cstring>

#include "core/Heaps.h"
#include "render/AppearanceTypeList.h"
#include "render/VornActor.h"
#include "units/BattleVornType.h"
#include "units/VornDynamics.h"
#include "world/MasterComponent.h"
#include "world/UnitControls.h"

BattleVorn::~BattleVorn() { BattleVorn::destroy(); }

int32_t BattleVorn::init() {
  const int32_t result = Mover::init();
  if (result != 0)
    return result;
  objectClass = BattleVornClass;
  // The arrays have to exist before the init from a type runs on, as it writes each location's
  // maximum structure into them.
  if (!allocateBodyLocations(vornBodyLocations) || !allocateArmorLocations(vornArmorLocations))
    return -2;
  torsoYaw = rightArmYaw = leftArmYaw = 0.0f;
  jumpGoal = vector_3d();
  jumpOrdered = 0;
  lastJumpLanding = -100.0f;
  statusWindowOpen = 0;
  legStatus = torsoStatus = 0;
  numJumpJets = 0;
  return 0;
}

int32_t BattleVorn::init(ObjectType* newType) {
  // Named with its class, so an override in a derived class is not run here.
  int32_t result = BattleVorn::init();
  if (result != 0)
    return result;
  type = newType;
  auto* vorn = dynamic_cast<BattleVornType*>(newType);
  // An object type of another class gives the same code as a type without dynamics, and `type`
  // already points to it by then.
  if (vorn == nullptr)
    return vornNoDynamics;
  alignment = vorn->Alignment;
  chassis = vorn->chassis;
  endoSteel = vorn->endoSteel;
  tonnageClass = vorn->tonnageClass;
  internalStructureTonnage = vorn->internalStructureTonnage;
  crashAvoidSelf = vorn->crashAvoidSelf;
  crashAvoidPath = vorn->crashAvoidPath;
  crashBlockSelf = vorn->crashBlockSelf;
  crashBlockPath = vorn->crashBlockPath;
  crashYieldTime = vorn->crashYieldTime;
  for (int32_t i = 0; i < vornBodyLocations; ++i)
    bodyLocations[i].maxInternalStructure = vorn->maxInternalStructure[i];

  if (vorn->dynamicsType == nullptr || (dynamics = vorn->dynamicsType->createInstance()) == nullptr)
    return vornNoDynamics;
  dynamics->init(vorn->dynamicsType, this);

  AppearanceType* look =
      appearanceTypeList.getAppearance(static_cast<uint32_t>(newType->Appearance), 0);
  if (look == nullptr)
    return vornNoAppearanceType;
  // The top byte of the appearance number has to be 1: 0x01000005 passes, 0x02000005 is refused.
  // From here on, a refusal before the sprite exists first hands the looked-up appearance type
  // back to the list.
  if ((static_cast<uint32_t>(newType->Appearance) >> 24) != 0x01) {
    appearanceTypeList.removeAppearance(look);
    return vornBadAppearanceType;
  }
  auto* sprite = new VornActor;
  if (sprite == nullptr) {
    appearanceTypeList.removeAppearance(look);
    return vornNoActor;
  }
  // Stored before its init, which receives this unit, so actor() already finds the sprite during
  // that call.
  appearance = sprite;
  if ((result = sprite->init(look, this)) != 0)
    return result;
  objectClass = BattleVornClass;
  return 0;
}

// Runs again from the destructor after an explicit call, so the name is nulled and the window flag
// cleared once dealt with. The name goes back through systemFree and therefore has to come from
// the system heap.
void BattleVorn::destroy() {
  if (name != nullptr) {
    systemFree(name);
    name = nullptr;
  }
  if (statusWindowOpen != 0) {
    closeStatusWindow();
    statusWindowOpen = 0;
  }
  endJumpFX();
  endSmoke();
  Mover::destroy();
}

int32_t BattleVorn::setControl(uint32_t controlKind, uint32_t dataKind, int32_t) {
  if (controlKind < 1 || controlKind > 3)
    return vornBadControlKind;
  // UINT32_MAX is the -1 a caller may pass, seen as unsigned. Both checks come before any
  // allocation, so a refused call leaves the present control in place.
  if (dataKind != 1 && dataKind != UINT32_MAX)
    return vornBadControlData;
  Control* made = nullptr;
  switch (controlKind) {
  case 1:
    made = new PlayerControl;
    break;
  case 2:
    made = new VornAIControl;
    break;
  default:
    made = new VornNetControl;
    break;
  }
  if (made == nullptr)
    return vornNoControl;
  auto* data = new VornControlData;
  if (data == nullptr) {
    delete made;
    return vornNoControlData;
  }
  data->init(0);
  made->init(this, 0);
  made->controlData = data;
  // The old pair goes only once the new one is complete and linked. On a first call both pointers
  // may be null, which delete ignores.
  delete control;
  delete controlData;
  control = made;
  controlData = data;
  return 0;
}

DynamicsType* BattleVorn::getDynamicsType() {
  BattleVornType* vorn = vornType();
  return vorn != nullptr ? vorn->dynamicsType : nullptr;
}

// The cast gives null for a null `type` as well as for one of another class, so callers have to
// test the result.
BattleVornType* BattleVorn::vornType() const { return dynamic_cast<BattleVornType*>(type); }

VornActor* BattleVorn::actor() const { return dynamic_cast<VornActor*>(appearance); }

float BattleVorn::getWeaponHeat(int32_t item) {
  if (inventory == nullptr || item < 0 || item >= getNumInventory())
    return 0.0f;
  const MasterComponent* component = masterComponent(inventory[item].masterID);
  return component != nullptr ? component->special1 : 0.0f;
}

const char* BattleVorn::getIfaceName() { return ifaceName != nullptr ? ifaceName : "No Name"; }

int32_t BattleVorn::getVornClass() { return vornClassForTonnage(tonnage); }

// Adds the combat values to chassisBR and drops the fraction: 100 + 12.5 + 7.4 gives 119. Disabled
// items count only when `all` is not 0.
int32_t BattleVorn::calcCV(int32_t all) {
  float value = static_cast<float>(chassisBR);
  for (int32_t i = 0; inventory != nullptr && i < getNumInventory(); ++i) {
    if (all == 0 && inventory[i].disabled != 0)
      continue;
    if (const MasterComponent* component = masterComponent(inventory[i].masterID))
      value += component->combatValue;
  }
  return static_cast<int32_t>(value);
}

float BattleVorn::relFacingTo(vector_3d point, int32_t bodyLocation) {
  float angle = Mover::relFacingTo(point, bodyLocation);
  switch (bodyLocation) {
  case vornHead:
  case vornCenterTorso:
  case vornLeftTorso:
  case vornRightTorso:
  case vornRearCenterTorso:
  case vornRearLeftTorso:
  case vornRearRightTorso:
    angle += torsoYaw;
    break;
  case vornLeftArm:
    // The arm is carried by the torso, so both twists add up: a facing of 150 with 20 of arm and
    // 30 of torso makes 200, which the loops below turn into -160.
    angle += leftArmYaw + torsoYaw;
    break;
  case vornRightArm:
    angle += rightArmYaw + torsoYaw;
    break;
  default:
    break;
  }
  // Brings the sum back to -180 to 180 degrees; both ends stay as they are.
  while (angle > 180.0f)
    angle -= 360.0f;
  while (angle < -180.0f)
    angle += 360.0f;
  return angle;
}

int32_t BattleVorn::startJump(vector_3d goal) {
  jumpGoal = goal;
  jumpOrdered = 1;
  // The actor holds the jump pending at once: a jump it does not know of would count as
  // landed on the next frame.
  if (VornActor* body = actor())
    body->setJumpParameters(goal, 0);
  return 0;
}

int32_t BattleVorn::isJumping(vector_3d* goal) {
  // The goal is handed out even when no jump is ordered, so it means something only if the result
  // is not 0.
  if (goal != nullptr)
    *goal = jumpGoal;
  return jumpOrdered;
}

int32_t BattleVorn::write(File*) { return 0; }
