/*
 * Turns a pilot's decisions, another machine's records or a developer's key into one update of a
 * unit. The AI and network paths first reset the control data, stop if the unit is missing or
 * asleep, and then move it if its pilot can decide or if it still has to come to rest. The AI path
 * runs the pilot's decision tree before moving; the network path replays chunks and lets the pilot
 * check alarms. The player path just writes commands into the control data and does not call the
 * movement itself. The small update methods at the end of the AI and network part select these
 * paths by flags.
 */
#include "world/UnitControls.h"

#include <algorithm>

#include "platform/KeyCodes.h"
#include "render/VornActor.h"
#include "world/Mover.h"
#include "world/ObjectType.h"
#include "world/Pilot.h"
#include "world/WorldState.h"

namespace {

// Pilot statuses that leave a walking machine without a pilot in the seat.
bool outOfSeat(int32_t status) { return status == 3 || status == 5 || status == 6; }

} // namespace

int32_t UnitControl::init(GameObject* unit) {
  Control::init(unit, 0);
  // The pilot may still be null here; rider() then asks the unit again at each use. The cast below
  // gives null for an object that is not a Mover, and so a null dynamics type.
  pilot = unit != nullptr ? unit->getPilot() : nullptr;
  auto* mover = dynamic_cast<Mover*>(unit);
  dynamicsType = mover != nullptr ? mover->getDynamicsType() : nullptr;
  return 0;
}

Mover* UnitControl::unit() const { return dynamic_cast<Mover*>(object); }

bool UnitControl::pilotDecides(bool checkSeat) const {
  // The unit is used without a null test, here and in restPending and takeRequests: aiUpdate and
  // netUpdate return early when there is none.
  Mover* mover = unit();
  Pilot* seated = rider();
  if (mover->isDisabled() || seated == nullptr || !(seated->getWounds() < pilotIncapacitatedWounds))
    return false;
  return !checkSeat || !outOfSeat(seated->getStatus());
}

bool UnitControl::restPending() const {
  const Mover* mover = unit();
  return mover->shutDownRequest != 0 || mover->disableFlag != 0;
}

void UnitControl::takeRequests(bool setFlags) {
  Mover* mover = unit();
  for (int32_t which = 0; which < 2; ++which) {
    // The request is taken first in the condition, so it is consumed even when no flag is to be
    // set or there is no control data. Request 0 sets flag 0x01, request 1 sets 0x02.
    if (mover->takeOneShotRequest(which) != 0 && setFlags && controlData != nullptr)
      controlData->flagWord |= which == 0 ? firstRequestFlag : secondRequestFlag;
    // A ground vehicle has one request word and no flag.
    if (!setFlags)
      break;
  }
}

Pilot* UnitControl::rider() const { return pilot != nullptr ? pilot : unit()->getPilot(); }

int32_t UnitControl::aiUpdate(bool walking, bool takesRequests) {
  // The reset comes before the awake test, so a sleeping unit does not keep its last commands, and
  // before takeRequests, whose flags must outlast it.
  if (controlData != nullptr)
    controlData->reset();
  Mover* mover = unit();
  if (mover == nullptr || mover->getAwake() == 0)
    return 1;
  if (takesRequests)
    takeRequests(walking);
  mover->updateDamageTakenRate();
  if (pilotDecides(walking)) {
    rider()->mainDecisionTree();
    mover->updateMovement();
    return 1;
  }
  // A unit shutting down or disabled still moves, so that it can come to rest.
  if (restPending())
    mover->updateMovement();
  return 1;
}

int32_t UnitControl::netUpdate(bool walking) {
  if (controlData != nullptr)
    controlData->reset();
  Mover* mover = unit();
  if (mover == nullptr || mover->getAwake() == 0)
    return 1;
  takeRequests(walking);
  // The chunks are replayed before the pilot is judged, so they are handled for a disabled unit or
  // an unfit pilot too.
  mover->updateWeaponFireChunks(1);
  mover->updateCriticalHitChunks(1);
  mover->updateRadioChunks(1);
  if (pilotDecides(walking)) {
    rider()->checkAlarms();
    mover->netUpdateMovement();
    return 1;
  }
  if (restPending())
    mover->netUpdateMovement();
  return 1;
}

// The first flag asks for the seat test and the setting of request flags, the second for taking
// requests at all. A ground vehicle's request is cleared without a flag; the third kind's requests
// are left untouched.
int32_t VornAIControl::update() { return aiUpdate(true, true); }

int32_t GroundVehicleAIControl::update() { return aiUpdate(false, true); }

int32_t ZozazudidAIControl::update() { return aiUpdate(false, false); }

int32_t VornNetControl::update() { return netUpdate(true); }

int32_t GroundVehicleNetControl::update() { return netUpdate(false); }

namespace {

// Letter, digit and function keys by their key codes.
inline constexpr uint8_t keyF6 = 0x75;
inline constexpr uint8_t keyF7 = 0x76;
inline constexpr uint8_t keyF10 = 0x79;
inline constexpr uint8_t keyF11 = 0x7A;
inline constexpr uint8_t keyF12 = 0x7B;

void setByte(ControlData* data, int32_t n, int32_t value) {
  if (int8_t* byte = data->commandByte(n))
    *byte = static_cast<int8_t>(value);
}

// The sum is made in int32_t and clamped before it is narrowed, so it cannot wrap: 95 + 10 gives
// 105 and is stored as 100. A null command byte is skipped, as in setByte.
void stepByte(ControlData* data, int32_t n, int32_t step, int32_t low, int32_t high) {
  if (int8_t* byte = data->commandByte(n))
    *byte = static_cast<int8_t>(std::clamp(*byte + step, low, high));
}

// Destruction goes through the unit's type, with no second object named; a unit without a type is
// left alone.
void destroyUnit(Mover* unit) {
  if (unit->type != nullptr)
    unit->type->handleDestruction(unit, nullptr);
}

void driveWalkingMachine(Mover* unit, ControlData* data, uint8_t key) {
  Appearance* sprite = unit->getAppearance();
  auto* actor = dynamic_cast<VornActor*>(sprite);
  static constexpr char gestureKeys[8] = {'1', '2', '3', '4', 'R', '5', '6', '7'};
  // The two tables run in parallel: 'R' gives gesture 4, '5' gives 5, but '6' gives 7. Gesture 6
  // is missing because the 'J' key starts it once the jump's goal is set.
  static constexpr int32_t gestures[8] = {0, 1, 2, 3, 4, 5, 7, 8};
  for (int32_t i = 0; i < 8; ++i) {
    if (key == static_cast<uint8_t>(gestureKeys[i])) {
      if (sprite != nullptr)
        sprite->setGestureGoal(gestures[i]);
      return;
    }
  }
  switch (key) {
  case vkLeft:
  case vkRight:
    setByte(data, 2, key == vkLeft ? 16 : -16);
    break;
  case vkInsert:
  case vkDelete:
    setByte(data, 0, key == vkInsert ? 16 : -16);
    break;
  case vkPrior:
    stepByte(data, 1, 10, -128, 100);
    break;
  case vkNext:
    stepByte(data, 1, -10, 50, 127);
    break;
  case 'U':
  case 'I':
    setByte(data, 4, key == 'U' ? 16 : -16);
    break;
  case 'O':
  case 'P':
    setByte(data, 3, key == 'O' ? 16 : -16);
    break;
  case '8':
  case 'T':
  case 'Y':
    if (actor != nullptr)
      actor->hitVorn(vector_3d(key == 'Y' ? 1.0f : -1.0f, 0.0f, 0.0f));
    break;
  case 'J':
    if (actor != nullptr) {
      // The goal lies 150 units from the unit along its frame's j axis. It is handed over before
      // gesture 6 is asked for.
      const vector_3d goal = unit->getPosition() + unit->getFrame().j * 150.0f;
      actor->setJumpParameters(goal, 0);
      actor->setGestureGoal(6);
    }
    break;
  case 'G':
  case 'F':
    if (actor != nullptr)
      actor->setCombatMode(key == 'G' ? 1 : 0);
    break;
  case 'Z':
    destroyUnit(unit);
    break;
  case 'X':
    data->flagWord |= secondRequestFlag;
    break;
  case 'C':
    data->flagWord |= firstRequestFlag;
    break;
  default:
    break;
  }
}

// F10, F11 and F12 set byte 1 outright to -100, 0 or 100, unlike the walking machine's keys, which
// step it.
void driveGroundVehicle(Mover* unit, ControlData* data, uint8_t key) {
  switch (key) {
  case keyF6:
  case keyF7:
    setByte(data, 2, key == keyF6 ? 6 : -6);
    break;
  case vkInsert:
  case vkDelete:
    setByte(data, 0, key == vkInsert ? 6 : -6);
    break;
  case keyF10:
    setByte(data, 1, -100);
    break;
  case keyF11:
    setByte(data, 1, 0);
    break;
  case keyF12:
    setByte(data, 1, 100);
    break;
  case 'Z':
    destroyUnit(unit);
    break;
  default:
    break;
  }
}

// Byte numbers differ by kind: left and right write byte 1 here but byte 2 for a walking machine,
// and the page keys step byte 0 instead of byte 1.
void driveInfantry(Mover* unit, ControlData* data, uint8_t key) {
  switch (key) {
  case vkLeft:
  case vkRight:
    setByte(data, 1, key == vkLeft ? 16 : -16);
    break;
  case vkPrior:
    stepByte(data, 0, 100, -128, 100);
    break;
  case vkNext:
    stepByte(data, 0, -100, -100, 127);
    break;
  case 'J':
    data->setJumpCommand(1, 30.0f);
    break;
  case 'Z':
    destroyUnit(unit);
    break;
  default:
    break;
  }
}

} // namespace

// The reset runs on each update, so a command must come from a key seen in that same update.
int32_t PlayerControl::update() {
  auto* unit = dynamic_cast<Mover*>(object);
  if (controlData != nullptr)
    controlData->reset();
  if (worldHooks.keySetting == nullptr)
    return 1;
  uint8_t& keySetting = *worldHooks.keySetting;
  // Keys of the very first frame are dropped.
  if (unit != nullptr && controlData != nullptr && turn > 1 && keySetting != 0) {
    switch (unit->objectClass) {
    case BattleVornClass:
      driveWalkingMachine(unit, controlData, keySetting);
      break;
    case GroundVehicleClass:
      driveGroundVehicle(unit, controlData, keySetting);
      break;
    case ZozazudidClass:
      driveInfantry(unit, controlData, keySetting);
      break;
    default:
      break;
    }
  }
  // The key is used up even if no unit, data or class could take it; otherwise one press would act
  // again on the next update.
  keySetting = 0;
  return 1;
}
