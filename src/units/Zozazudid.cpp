/*
 * Builds an infantry squad unit, attaches its control and rates its combat value. The init that
 * takes a type first runs the plain init for defaults, then adds the type's limits, a dynamics
 * instance and a sprite. setControl supplies the control and the control data, which the throttle
 * query reads. Failures come back as codes, and parts already attached to the unit stay attached.
 */
#include "units/Zozazudid.h"

#include <cstdint>

#include "core/Heaps.h"
#include "render/AppearanceTypeList.h"
#include "render/ZozazudidActor.h"
#include "units/VornRules.h"
#include "units/ZozazudidDynamics.h"
#include "units/ZozazudidType.h"
#include "world/MasterComponent.h"
#include "world/UnitControls.h"

Zozazudid::~Zozazudid() { Zozazudid::destroy(); }

int32_t Zozazudid::init() {
  const int32_t result = Mover::init();
  if (result != 0)
    return result;
  // Set after Mover::init so that these values stand over whatever the base class put there.
  objectClass = ZozazudidClass;
  jumpRange = 0.0f;
  jumping = 0;
  jumpGoal = vector_3d();
  maxHealth = health = defaultZozazudidHealth;
  jumpCapable = 1;
  gone = 0;
  carrier.free();
  return 0;
}

int32_t Zozazudid::init(ObjectType* newType) {
  int32_t result = Zozazudid::init();
  if (result != 0)
    return result;
  type = newType;
  auto* squad = dynamic_cast<ZozazudidType*>(newType);
  if (squad == nullptr)
    return zozazudidNoDynamics;
  alignment = squad->alignment;
  collisionFlag = 1;
  maxHealth = squad->maxHealth;

  if (squad->dynamicsType == nullptr ||
      (dynamics = squad->dynamicsType->createInstance()) == nullptr)
    return zozazudidNoDynamics;
  if ((result = dynamics->init(squad->dynamicsType, this)) != 0)
    return result;

  AppearanceType* look =
      appearanceTypeList.getAppearance(static_cast<uint32_t>(newType->Appearance), 0);
  if (look == nullptr)
    return zozazudidNoAppearanceType;
  // Only an infantry sprite tree can play the squad's gestures.
  if ((static_cast<uint32_t>(newType->Appearance) >> 24) != 0x08) {
    appearanceTypeList.removeAppearance(look);
    return zozazudidBadAppearanceType;
  }
  auto* sprite = new ZozazudidActor;
  if (sprite == nullptr) {
    appearanceTypeList.removeAppearance(look);
    return zozazudidNoActor;
  }
  // Attached before its init, so that a sprite whose init fails is still reachable from the unit.
  appearance = sprite;
  if ((result = sprite->init(look, this)) != 0)
    return result;

  objectClass = ZozazudidClass;
  // The first frame reveals the ground around the squad.
  revealDistance = 1000.0f;
  gone = 0;
  jumpCapable = squad->canJump;
  return 0;
}

void Zozazudid::destroy() {
  carrier.free();
  Mover::destroy();
}

// Kind 1 makes a player control and kind 2 an AI control; kind 3 keeps the present control and
// renews just its data, so it needs a control to exist.
int32_t Zozazudid::setControl(uint32_t controlKind, uint32_t dataKind, int32_t) {
  // Both kinds are checked before anything changes.
  if (controlKind < 1 || controlKind > 3 || (controlKind == 3 && control == nullptr))
    return zozazudidBadControlKind;
  if (dataKind != 3)
    return zozazudidBadControlData;
  Control* made = nullptr;
  if (controlKind != 3) {
    if (controlKind == 1)
      made = new PlayerControl;
    else
      made = new ZozazudidAIControl;
    if (made == nullptr)
      return zozazudidNoControl;
  }
  // Allocated before the old control is deleted, so a failure up to this point leaves the unit as
  // it was.
  auto* data = new ZozazudidControlData;
  if (data == nullptr) {
    delete made;
    return zozazudidNoControlData;
  }
  if (made != nullptr) {
    delete control;
    control = made;
    const int32_t result = made->init(this, 0);
    if (result != 0) {
      delete data;
      // The new control is already installed, so it is given the unit's old data, which is still
      // alive; the fresh data has just been deleted.
      made->controlData = controlData;
      return result;
    }
  }
  delete controlData;
  controlData = data;
  // Unit and control must point at the same data. With kind 3 the kept control would otherwise
  // still hold the block deleted above.
  control->controlData = data;
  return data->init(0);
}

DynamicsType* Zozazudid::getDynamicsType() {
  ZozazudidType* squad = zozazudidType();
  return squad != nullptr ? squad->dynamicsType : nullptr;
}

ZozazudidType* Zozazudid::zozazudidType() const { return dynamic_cast<ZozazudidType*>(type); }

ZozazudidControlData* Zozazudid::zozazudidControlData() const {
  return dynamic_cast<ZozazudidControlData*>(controlData);
}

int32_t Zozazudid::getThrottle() const {
  const ZozazudidControlData* data = zozazudidControlData();
  return data != nullptr ? data->throttle : 0;
}

int32_t Zozazudid::isJumping(vector_3d* goal) {
  // The goal is copied out even when no jump is under way, so callers must check the result before
  // using it.
  if (goal != nullptr)
    *goal = jumpGoal;
  return jumping;
}

int32_t Zozazudid::calcCV(int32_t max) {
  float weapons = 0.0f;
  float rest = static_cast<float>(max != 0 ? maxHealth : health);
  for (int32_t i = 0; inventory != nullptr && i < getNumInventory(); ++i) {
    // Disabled items are skipped for the current value but counted for the maximum.
    if (max == 0 && inventory[i].disabled != 0)
      continue;
    const MasterComponent* component = masterComponent(inventory[i].masterID);
    if (component == nullptr)
      continue;
    if (isWeaponIndex(i) != 0)
      weapons += component->combatValue;
    else if (i < numOther)
      rest += component->combatValue;
  }
  // Weapons count in proportion to speed, with 18 as the neutral point: a squad with maxSpeed 9
  // gets half their value.
  weapons *= maxSpeed / 18.0f;
  // The first row whose speed limit reaches the squad's speed; a faster squad takes the last.
  int32_t row = 0;
  // With the built-in table a speed of 15 passes the limits 6 and 12 and stops at 18, row 2, which
  // adds 20.
  while (row < 4 && static_cast<float>(TargetMoveModifierTable[row][0]) < maxSpeed)
    ++row;
  rest += 10.0f * static_cast<float>(TargetMoveModifierTable[row][1]);
  // Combat values come from data: keep the sum inside the result.
  const float value = rest + weapons;
  // The negated test also catches NaN, which then yields 0. The bound 2147483520 is the largest
  // float below 2^31, so the cast below cannot overflow.
  if (!(value > -2147483520.0f))
    return value < 0.0f ? INT32_MIN : 0;
  return value < 2147483520.0f ? static_cast<int32_t>(value) : INT32_MAX;
}
