/*
 * Turns the facts of one click into a ClickPlan, reading nothing but its arguments.
 * decidePaneClick picks a table by target kind and decideIconClick works from the mode alone; both
 * first pass the mode through clickEffectiveMode. The tables start from a few small builders and
 * change only the fields that differ. An empty plan means the click does nothing. The jump rows
 * read jumpOK as given, so the caller has to put the question named by clickJumpQuery and store
 * the answer before asking for a plan.
 */
#include "mission/ClickRules.h"

#include "mission/InterfaceModes.h"

namespace {

// Mode 6 lies outside this range and is tested separately where a table wants it, because enemy()
// and disabledEnemy() leave it to their default row.
bool isRangeMode(int32_t mode) { return mode >= modeAttackLong && mode <= modeAttackFromPosition; }

// Sets the order bit alone; a table that wants another action with the order must OR it in
// afterwards, as disabledEnemy() does.
ClickPlan orderPlan(const ClickOrderPlan& order) {
  ClickPlan plan;
  plan.actions = clickOrder;
  plan.order = order;
  return plan;
}

// The order part keeps its defaults (noOrder, sent nowhere), so only the action bits count.
// Several may be ORed together.
ClickPlan actionPlan(uint32_t actions) {
  ClickPlan plan;
  plan.actions = actions;
  return plan;
}

// The way point stays none, so a jump has to add targetPosition itself. Passing trackingUnset as
// tracking keeps the order's own default.
ClickOrderPlan objectOrder(TacticalOrderCode code, int32_t run, int32_t tracking, ClickSend send) {
  ClickOrderPlan order;
  order.code = code;
  order.targetObject = true;
  order.run = run;
  order.tracking = tracking;
  order.send = send;
  return order;
}

// Carries neither a target nor a way point, so it only makes sense sent direct, where the clicked
// unit is the one that obeys.
ClickOrderPlan unitOrder(TacticalOrderCode code, int32_t groupFlag, ClickSend send) {
  ClickOrderPlan order;
  order.code = code;
  order.groupFlag = groupFlag;
  order.send = send;
  return order;
}

// The groundPoint way point is what clickNeedsGroundPoint looks for, so a plan built from this is
// dropped when the pane has no camera.
ClickOrderPlan groundOrder(TacticalOrderCode code, int32_t run, ClickSend send) {
  ClickOrderPlan order;
  order.code = code;
  order.run = run;
  order.tracking = 0;
  order.wayPoint = ClickWayPoint::groundPoint;
  order.send = send;
  return order;
}

// Laying mines has no order code of its own: it is a move to the object, not at a run, with the
// layMines flag raised.
ClickOrderPlan layMinesOnObject(ClickSend send) {
  ClickOrderPlan order = objectOrder(moveToObjectOrder, 0, 0, send);
  order.layMines = 1;
  return order;
}

// The attack on the object under the pointer that every attack click starts from.
ClickOrderPlan preparedAttack(ClickSend send) {
  // These values stand unless applyAttackMode or the caller changes them, so a plain attack keeps
  // range -4 and goes on pursuing.
  ClickOrderPlan order = objectOrder(attackObjectOrder, 0, 0, send);
  order.range = -4;
  order.pursue = 1;
  return order;
}

// The attack modes' changes to an attack: 6 the optimal range, 7-9 long, medium and short
// range, 10 no pursuit, 16-23 no pursuit and an aimed location.
void applyAttackMode(ClickOrderPlan& order, int32_t mode, bool aimed) {
  // At most one branch applies, and a mode that matches none leaves the order as it came. An aim
  // mode with `aimed` false is such a case: pursuit and location both stay untouched.
  if (mode == modeAttackOptimal)
    order.range = -1;
  else if (mode >= modeAttackLong && mode <= modeAttackShort)
    order.range = modeAttackShort - mode; // 7 long (2), 8 medium (1), 9 short (0)
  else if (mode == modeAttackFromPosition)
    order.pursue = 0;
  else if (aimed && isAimMode(mode)) {
    order.pursue = 0;
    // isAimMode guards this index. With the modes listed above, 16 reads entry 0 and 23 reads
    // entry 7, so the table must keep the order of the modes.
    order.aimLocation = aimModeLocation[mode - modeAimFirst];
  }
}

// Can always pass `aimed` as true: clickEffectiveMode has already turned aim modes into mode 6 for
// targets that are not walking machines.
ClickPlan rangedAttack(int32_t mode, ClickSend send) {
  ClickOrderPlan order = preparedAttack(send);
  applyAttackMode(order, mode, true);
  return orderPlan(order);
}

// A revealed walking machine, vehicle or mover: what the data view and the highlight take.
bool viewableUnit(const ClickFacts& facts) {
  return facts.unit && !facts.infantry && facts.revealed;
}

// The attack modes come first, so a unit of one's own can be fired on, but only when such a mode
// was chosen. The default row merely selects.
ClickPlan ownUnit(const ClickFacts& facts, int32_t mode) {
  if (mode == modeAttackOptimal || isRangeMode(mode) || isAimMode(mode))
    return rangedAttack(mode, ClickSend::unsorted);
  if (isFormLanceMode(mode))
    return actionPlan(clickFormLance);
  switch (mode) {
  case modeEject:
    // Eject, stop and the power orders go to the clicked unit itself; the moves, guard and refit
    // go through the parser with the clicked unit as their target.
    return orderPlan(unitOrder(ejectOrder, 0, ClickSend::direct));
  case modeStop:
    return orderPlan(unitOrder(stopOrder, 0, ClickSend::direct));
  case modeFullSpeed:
    return orderPlan(objectOrder(moveToObjectOrder, 1, 1, ClickSend::sorted));
  case modeRefit: {
    ClickOrderPlan order = objectOrder(refitOrder, 1, trackingUnset, ClickSend::unsorted);
    return orderPlan(order);
  }
  case modeJump: {
    if (!facts.jumpOK)
      return {};
    // The order names the unit as its target and also takes a way point at its position, which
    // matches the targetWithObject question asked for this kind.
    ClickOrderPlan order = objectOrder(jumpToObjectOrder, 0, 0, ClickSend::sorted);
    order.wayPoint = ClickWayPoint::targetPosition;
    return orderPlan(order);
  }
  case modeGuard:
    return orderPlan(objectOrder(guardOrder, 0, 1, ClickSend::sorted));
  case modePowerUp:
    return orderPlan(unitOrder(powerUpOrder, 1, ClickSend::direct));
  case modePowerDown:
    return orderPlan(unitOrder(powerDownOrder, 1, ClickSend::direct));
  case modeLayMines:
    return orderPlan(layMinesOnObject(ClickSend::sorted));
  case modeInformation:
    return actionPlan(clickDataView);
  case modeCameraTrack:
    return actionPlan(clickCameraFollow);
  // Catches mode 0 and every mode without a row, so a newly added mode selects the unit until it
  // gets a case here.
  default: {
    ClickPlan plan = actionPlan(clickSelect);
    plan.sound = 16;
    return plan;
  }
  }
}

// Serves enemy units and enemy structures alike; facts.unit tells them apart where it matters.
ClickPlan enemy(const ClickFacts& facts, int32_t mode) {
  // With nobody selected there is no one to order, so the click can only show things. A revealed
  // vehicle clicked in the information mode gives highlight, map pointing and data view together;
  // infantry, structures and unrevealed units give nothing.
  if (!facts.anySelected) {
    if (!viewableUnit(facts))
      return {};
    uint32_t actions = clickHighlightEnemy | clickPointMap;
    if (mode == modeInformation)
      actions |= clickDataView;
    else if (mode == modeCameraTrack)
      actions |= clickCameraFollow;
    return actionPlan(actions);
  }
  // Mode 6 is not tested here. It reaches the default row, along with aimed shots that
  // clickEffectiveMode turned into 6.
  if (isRangeMode(mode) || isAimMode(mode))
    return rangedAttack(mode, ClickSend::unsorted);
  if (isFormLanceMode(mode))
    return actionPlan(clickEndLanceForming);
  switch (mode) {
  case modeFullSpeed:
    return orderPlan(objectOrder(moveToObjectOrder, 1, 1, ClickSend::unsorted));
  case modeJump: {
    if (!facts.jumpOK)
      return {};
    // A jump at a unit stays an attack, with attack method 1; at anything else it becomes a plain
    // jump to the ground point.
    if (facts.unit) {
      ClickOrderPlan order = preparedAttack(ClickSend::unsorted);
      order.attackMethod = 1;
      return orderPlan(order);
    }
    return orderPlan(groundOrder(jumpToPointOrder, 0, ClickSend::sorted));
  }
  case modeGuard:
    return orderPlan(objectOrder(guardOrder, 1, 1, ClickSend::sorted));
  case modeLayMines:
    return orderPlan(layMinesOnObject(ClickSend::sorted));
  case modeInformation:
    return viewableUnit(facts) ? actionPlan(clickDataView) : ClickPlan{};
  case modeCameraTrack:
    return actionPlan(clickCameraFollow);
  default:
    // Capture goes before attack. A target that could be captured but is blocked yields an empty
    // plan instead of falling through to the attack.
    if (facts.capturePossible) {
      if (facts.captureBlocked)
        return {};
      return orderPlan(objectOrder(captureOrder, 1, trackingUnset, ClickSend::unsorted));
    }
    return orderPlan(preparedAttack(ClickSend::sorted));
  }
}

ClickPlan disabledEnemy(const ClickFacts& facts, int32_t mode) {
  // Unlike enemy(), this asks nothing about the target: a disabled enemy is highlighted whether or
  // not viewableUnit would accept it.
  if (!facts.anySelected)
    return actionPlan(clickHighlightEnemy | clickPointMap);
  if (isRangeMode(mode) || isAimMode(mode))
    return rangedAttack(mode, ClickSend::unsorted);
  switch (mode) {
  case modeJump: {
    ClickOrderPlan order = preparedAttack(ClickSend::unsorted);
    // A jump that is not possible does not cancel the click here; the attack goes ahead with
    // method 0.
    order.attackMethod = facts.jumpOK ? 1 : 0;
    return orderPlan(order);
  }
  case modeLayMines:
    return orderPlan(layMinesOnObject(ClickSend::unsorted));
  case modeInformation:
    return viewableUnit(facts) ? actionPlan(clickDataView) : ClickPlan{};
  case modeCameraTrack:
    return actionPlan(clickCameraFollow);
  default: {
    // Any other mode moves the selection to the wreck; lance forming ends first.
    ClickPlan plan = orderPlan(
        objectOrder(moveToObjectOrder, mode == modeFullSpeed ? 1 : 0, 1, ClickSend::unsorted));
    // ORed in so that the order bit survives. Both actions are then carried out, the end of lance
    // forming before the move.
    if (isFormLanceMode(mode))
      plan.actions |= clickEndLanceForming;
    return plan;
  }
  }
}

// With nothing selected the click only shows the ally: data view, camera, or the map pointed at
// it. Once something is selected, the default is to guard it.
ClickPlan alliedUnit(const ClickFacts& facts, int32_t mode) {
  if (!facts.anySelected) {
    if (mode == modeInformation)
      return actionPlan(clickDataView);
    if (mode == modeCameraTrack)
      return actionPlan(clickCameraFollow);
    return actionPlan(clickPointMap);
  }
  if (mode == modeAttackOptimal || isRangeMode(mode) || isAimMode(mode))
    return rangedAttack(mode, ClickSend::unsorted);
  if (isFormLanceMode(mode))
    return actionPlan(clickEndLanceForming);
  switch (mode) {
  case modeFullSpeed:
    // Full speed towards an ally is a guard order at a run, with tracking 0 where the plain guard
    // below has 1.
    return orderPlan(objectOrder(guardOrder, 1, 0, ClickSend::sorted));
  case modeJump: {
    if (!facts.jumpOK)
      return {};
    ClickOrderPlan order = objectOrder(jumpToObjectOrder, 0, 0, ClickSend::sorted);
    order.wayPoint = ClickWayPoint::targetPosition;
    return orderPlan(order);
  }
  case modeLayMines:
    return orderPlan(layMinesOnObject(ClickSend::sorted));
  case modeInformation:
    return actionPlan(clickDataView);
  case modeCameraTrack:
    return actionPlan(clickCameraFollow);
  default: // guard, and every mode without a row of its own
    return orderPlan(objectOrder(guardOrder, 0, 1, ClickSend::sorted));
  }
}

// Reads no facts but the mode. Attack, aim, guard and jump modes have no row, so they all end as a
// move towards the contact, which is why clickJumpQuery asks nothing for this kind.
ClickPlan sensorContact(int32_t mode) {
  if (isFormLanceMode(mode))
    return actionPlan(clickEndLanceForming);
  switch (mode) {
  case modeFullSpeed:
    return orderPlan(objectOrder(moveToObjectOrder, 1, 0, ClickSend::sorted));
  case modeLayMines:
    return orderPlan(layMinesOnObject(ClickSend::sorted));
  case modeInformation:
    return {};
  case modeCameraTrack:
    return actionPlan(clickCameraFollow);
  default:
    return orderPlan(objectOrder(moveToObjectOrder, 0, 0, ClickSend::sorted));
  }
}

ClickPlan friendlyStructure(const ClickFacts& facts, int32_t mode) {
  if (mode == modeAttackOptimal || isRangeMode(mode) || isAimMode(mode))
    return rangedAttack(mode, ClickSend::unsorted);
  if (isFormLanceMode(mode))
    return actionPlan(clickEndLanceForming);
  switch (mode) {
  case modeFullSpeed:
    // A bridge is approached at the clicked point, not as an object, so this row needs the camera
    // while the object move below does not.
    if (facts.bridge)
      return orderPlan(groundOrder(moveToPointOrder, 1, ClickSend::sorted));
    return orderPlan(objectOrder(moveToObjectOrder, 1, 0, ClickSend::sorted));
  case modeGetFixed:
    return orderPlan(objectOrder(getFixedOrder, 1, trackingUnset, ClickSend::unsorted));
  case modeJump:
    if (!facts.jumpOK)
      return {};
    return orderPlan(groundOrder(jumpToPointOrder, 0, ClickSend::sorted));
  case modeGuard:
    return orderPlan(objectOrder(guardOrder, 0, 0, ClickSend::sorted));
  case modeLayMines:
    return orderPlan(layMinesOnObject(ClickSend::sorted));
  case modeInformation:
    return {};
  case modeCameraTrack:
    return actionPlan(clickCameraFollow);
  default:
    // The order of these tests decides. A disabled or destroyed structure is moved to as an object
    // even if it is a bridge; an intact bridge is moved onto whatever its alignment; only an
    // intact structure of another alignment, not a bridge, is attacked by a plain click.
    if (facts.disabledOrDestroyed)
      return orderPlan(objectOrder(moveToObjectOrder, 0, 0, ClickSend::unsorted));
    if (facts.bridge || facts.homeAlignment)
      return orderPlan(groundOrder(moveToPointOrder, 0, ClickSend::unsorted));
    return orderPlan(preparedAttack(ClickSend::unsorted));
  }
}

ClickPlan ground(const ClickFacts& facts, int32_t mode) {
  // Covers every row, including those that need no ground point, such as the end of lance forming.
  if (!facts.camera)
    return {};
  if (mode == modeAttackOptimal || isRangeMode(mode) || isAimMode(mode)) {
    ClickOrderPlan order;
    // An attack on a point sets no way point, so clickNeedsGroundPoint has to recognise it by this
    // code.
    order.code = attackPointOrder;
    order.range = -4;
    order.pursue = 1;
    order.send = ClickSend::sorted;
    // An aimed shot at the ground has nothing to aim at.
    applyAttackMode(order, mode, false);
    return orderPlan(order);
  }
  if (isFormLanceMode(mode))
    return actionPlan(clickEndLanceForming);
  switch (mode) {
  case modeNone:
    return orderPlan(groundOrder(moveToPointOrder, 0, ClickSend::sorted));
  case modeFullSpeed:
    return orderPlan(groundOrder(moveToPointOrder, 1, ClickSend::sorted));
  case modeJump:
    if (!facts.jumpOK)
      return {};
    return orderPlan(groundOrder(jumpToPointOrder, 0, ClickSend::sorted));
  case modeGuard: {
    ClickOrderPlan order = groundOrder(guardOrder, 0, ClickSend::sorted);
    // groundOrder has set tracking to 0; this puts back the value that leaves the order's own
    // default in force.
    order.tracking = trackingUnset;
    return orderPlan(order);
  }
  case modeLayMines: {
    ClickOrderPlan order = groundOrder(moveToPointOrder, 0, ClickSend::sorted);
    order.layMines = 1;
    return orderPlan(order);
  }
  case modeCameraTrack:
    return actionPlan(clickCameraMove);
  // Here an unlisted mode does nothing, so the plain move needs its own modeNone row above.
  default:
    return {};
  }
}

} // namespace

// For example aim mode 20 on a vehicle comes back as 6, while on a walking machine it stays 20.
// Modes that do not aim pass through unchanged.
int32_t clickEffectiveMode(int32_t mode, bool walkingMachine) {
  return isAimMode(mode) && !walkingMachine ? static_cast<int32_t>(modeAttackOptimal) : mode;
}

// The kinds match the jump rows of the tables: a jump to a friend names the object, a jump at an
// enemy leaves it out, and the rest ask about the ground point. A kind without a jump row gets
// none.
ClickJumpQuery clickJumpQuery(int32_t kind) {
  switch (kind) {
  case targetOwnUnit:
  case targetAlliedUnit:
    return ClickJumpQuery::targetWithObject;
  case targetEnemyUnit:
  case targetDisabledEnemy:
  case targetEnemyStructure:
    return ClickJumpQuery::targetWithoutObject;
  case targetFriendlyStructure:
  case targetGround:
    return ClickJumpQuery::groundPoint;
  default:
    return ClickJumpQuery::none;
  }
}

bool clickNeedsGroundPoint(const ClickPlan& plan) {
  if (plan.has(clickCameraMove) || plan.has(clickDeveloperStrike))
    return true;
  // The order's fields count only when the order bit is set; a plan of other actions holds just
  // their defaults.
  return plan.has(clickOrder) &&
         (plan.order.wayPoint == ClickWayPoint::groundPoint || plan.order.code == attackPointOrder);
}

ClickPlan decidePaneClick(const ClickFacts& facts) {
  // Tested before the kind, so the strike can be called over any target, or none.
  if (facts.mode == modeDeveloperStrike)
    return facts.camera ? actionPlan(clickDeveloperStrike) : ClickPlan{};
  const int32_t mode = clickEffectiveMode(facts.mode, facts.walkingMachine);
  ClickPlan plan;
  switch (facts.kind) {
  case targetOwnUnit:
    plan = ownUnit(facts, mode);
    break;
  case targetEnemyUnit:
  case targetEnemyStructure:
    plan = enemy(facts, mode);
    break;
  case targetDisabledEnemy:
    plan = disabledEnemy(facts, mode);
    break;
  case targetAlliedUnit:
    plan = alliedUnit(facts, mode);
    break;
  case targetSensorContact:
    plan = sensorContact(mode);
    break;
  case targetFriendlyStructure:
    plan = friendlyStructure(facts, mode);
    break;
  case targetGround:
    plan = ground(facts, mode);
    break;
  // An unknown kind, such as the initial -1, leaves the plan empty.
  default:
    break;
  }
  // An order or move at the ground point is impossible without a camera to find it.
  if (!facts.camera && clickNeedsGroundPoint(plan))
    return {};
  return plan;
}

ClickPlan decideIconClick(const ClickFacts& facts) {
  const int32_t mode = clickEffectiveMode(facts.mode, facts.walkingMachine);
  // With no armed selection an attack mode falls through to the switch, which has no row for it,
  // and the click does nothing.
  if ((mode == modeAttackOptimal || isRangeMode(mode) || isAimMode(mode)) && facts.armed) {
    ClickOrderPlan order = preparedAttack(ClickSend::sorted);
    // Replaces the prepared 1. Of the modes handled here only attack from position changes it
    // again, to 0.
    order.pursue = -1;
    // An aimed mode left here (a walking machine) aims at nothing: the plain attack.
    applyAttackMode(order, mode, false);
    return orderPlan(order);
  }
  if (isFormLanceMode(mode))
    return actionPlan(clickFormLance);
  switch (mode) {
  case modeNone: {
    ClickPlan plan = actionPlan(clickSelect);
    plan.sound = 16;
    return plan;
  }
  case modeEject:
    return orderPlan(unitOrder(ejectOrder, 0, ClickSend::direct));
  case modeStop:
    // Stop on an icon orders hold fire, whereas the same mode in the pane orders a stop.
    return orderPlan(unitOrder(holdFireOrder, 0, ClickSend::direct));
  case modeRefit:
    return orderPlan(objectOrder(refitOrder, 0, trackingUnset, ClickSend::unsorted));
  case modeGuard:
    return orderPlan(objectOrder(guardOrder, 0, -1, ClickSend::sorted));
  case modePowerUp:
    // Group flag 0 here and for power down, against 1 for the same clicks in the pane.
    return orderPlan(unitOrder(powerUpOrder, 0, ClickSend::direct));
  case modePowerDown:
    return orderPlan(unitOrder(powerDownOrder, 0, ClickSend::direct));
  case modeInformation:
    return actionPlan(clickDataView);
  case modeCameraTrack:
    return actionPlan(clickCameraFollow);
  // Full speed, jump and mine laying end here: an icon offers no place to go to.
  default:
    return {};
  }
}
