// Starting an order (execute) and asking whether it is done (status). execute calls the
// pilot's order operation for the code and names the radio message the pilot says; status
// is asked every frame for the current order and also drives the multi-step orders (refit,
// repair bay, capture).

#include <algorithm>
#include <cmath>

#include "ai/DoRefit.h"
#include "ai/VornRider.h"
#include "world/GameObject.h"
#include "world/MovePath.h"
#include "world/Mover.h"
#include "world/MoverRules.h"
#include "world/ScenarioMap.h"
#include "world/TreeBuilding.h"
#include "world/WeaponChunks.h"
#include "world/WorldState.h"

namespace {

constexpr int32_t playerOrderAlarm = 14;
constexpr float captureDistance = 30.0f;
constexpr float powerDownWait = 3.0f;
constexpr float pathEndMargin = 15.0f;

// Radio messages of the orders.
enum : int32_t {
  radioJumping = 2,
  radioPathing = 0,
  radioStopping = 3,
  radioAttacking = 4,
  radioAttackAtRange = 5,
  radioAttackHolding = 6,
  radioRamming = 7,
  radioAttackMethod1 = 8,
  radioAimedAttack = 9,
  radioCapturing = 10,
  radioCaptureRefused = 11,
  radioCapturedBuilding = 12,
  radioCapturedVehicle = 13,
  radioRefitting = 14,
  radioPower = 16,
  radioAttackOrder = 27,
};

// How close a unit must come to its goal point to have arrived.
float arrivalMargin() { return MoveMarginOfError[1] > 0.0f ? MoveMarginOfError[1] : 10.0f; }

Mover* asMover(GameObject* object) {
  return object != nullptr && isUnitClass(object->objectClass) ? dynamic_cast<Mover*>(object)
                                                               : nullptr;
}

// The unit's refit partner, when there is one.
GameObject* partnerOf(Mover* unit) {
  return unit != nullptr ? static_cast<GameObject*>(unit->refitPartner.get()) : nullptr;
}

TreeBuilding* asRepairBay(GameObject* object) {
  return object != nullptr && object->objectClass == TreeBuildingClass
             ? dynamic_cast<TreeBuilding*>(object)
             : nullptr;
}

// Breaks the unit's refit link on both sides: a bay that served the unit is empty again.
void breakRefitLink(Mover* unit) {
  GameObject* partner = partnerOf(unit);
  if (partner == nullptr)
    return;
  // The partner's link is cleared only if it still points back here. A partner that has since
  // joined another unit keeps that newer link, and the same test protects a bay's new occupant
  // below.
  if (Mover* other = asMover(partner); other != nullptr && partnerOf(other) == unit)
    other->refitPartner.free();
  if (TreeBuilding* bay = asRepairBay(partner); bay != nullptr && bay->getOccupant() == unit) {
    bay->setOccupant(nullptr);
    bay->setBayState(repairBayEmpty);
  }
  // Freed last, because the partner was found through this link. The unit loses it even when the
  // other side no longer pointed back.
  unit->refitPartner.free();
}

// Where a unit stands in a bay (cell row 2, column 1 of the bay's tile), and where it goes
// when it leaves (the centre cell of the tile one row below).
vector_3d bayPoint(GameObject* bay, int32_t rowsBelow, int32_t cellRow, int32_t cellCol) {
  // The tile is taken from the bay's position and rowsBelow is added to its row. For a bay on row
  // 12, (0, 2, 1) gives a cell on row 12 to stand in, and (1, 1, 1) gives the centre cell on row
  // 13 to leave by.
  int32_t row = 0;
  int32_t col = 0;
  worldCoordToMapTile(bay->getPosition(), row, col);
  vector_3d point;
  mapTileCellToWorldPos(row + rowsBelow, col, cellRow, cellCol, point);
  return point;
}

// In a multiplayer game the other machines hear of a refit cycle as two hits of the refit
// cause: the points the giver spent, and the repair the unit took.
void sendRefitRecords(GameObject* giver, int32_t giverLocation, Mover* unit, float used) {
  constexpr int32_t refitCause = -5;
  if (!multiplayerGame() || worldHooks.addWeaponHitChunk == nullptr)
    return;
  // Only the reported amount is limited: a cycle that used 300 points is sent as 255, while the
  // giver has already been charged the full 300.
  const float amount = std::clamp(used, 0.0f, 255.0f);
  _WeaponShotInfo spent;
  spent.init(nullptr, refitCause, amount, giverLocation, 0.0f);
  worldHooks.addWeaponHitChunk(giver, &spent);
  _WeaponShotInfo repaired;
  repaired.init(nullptr, refitCause, amount, 0, 0.0f);
  worldHooks.addWeaponHitChunk(unit, &repaired);
}

// A pilot's move has ended: no steps left on its path and no path search waiting.
bool moveFinished(VornRider* pilot) {
  MovePath* path = pilot->getMovePath();
  // Both tests matter. A path without steps while a search is still queued means the move has not
  // begun, and treating it as ended would advance a repair before the unit had driven anywhere.
  return (path == nullptr || path->numStepsWhenNotPaused == 0) && pilot->pathQueueRec == nullptr;
}

bool onBridge(GameObject* object) {
  // Without a map, or with the object off it, the answer is false. The bounds test has to stay
  // ahead of getTile.
  if (GameMap == nullptr)
    return false;
  int32_t row = 0;
  int32_t col = 0;
  worldCoordToMapTile(object->getPosition(), row, col);
  return GameMap->inBounds(row, col) && isBridgeOverlay(GameMap->getTile(row, col).getOverlay());
}

void addSalvage(GameObject* object) {
  if (object->getSalvage() != nullptr && worldHooks.addSalvage != nullptr)
    worldHooks.addSalvage(object);
}

int32_t rangeMessage(const _TacOrderAttackParams& attack, int32_t otherwise) {
  // A set range outranks pursuit: range 2 with pursue 0 still reports an attack at range. The
  // values -1 and -4 do not count as a set range, and only then does pursue decide.
  if (attack.range != -1 && attack.range != -4)
    return radioAttackAtRange;
  return attack.pursue == 0 ? radioAttackHolding : otherwise;
}

} // namespace

// Starts the order in a fixed sequence: drop any refit link, hold back a delayed start, call the
// pilot's operation, then settle phase, alarm, radio message and withdrawal. Answers 0 when the
// order stands or still waits, 1 when it is refused here and -1 for an already destroyed target;
// otherwise the pilot operation's own result is returned.
int32_t TacticalOrder::execute(VornRider* pilot, int32_t& radioMessage) {
  // Cleared before any return, so an early exit leaves the caller with nothing to say.
  radioMessage = -1;
  if (pilot == nullptr)
    return 1;
  Mover* unit = pilot->vehicle;
  // Runs for each order, even one that then waits for its start time, so a new order ends a repair
  // in progress at once. A pilot without a unit passes null, which partnerOf treats as having no
  // partner.
  breakRefitLink(unit);

  // Orders with a start time wait for it: nothing else happens yet.
  if ((code == moveToPointOrder || code == jumpToPointOrder || code == jumpToObjectOrder ||
       code == powerUpOrder || code == powerDownOrder) &&
      delayTime != -1.0f) {
    // With delayTime 50, a call at 49.9 returns 0 here and skips the alarm and withdrawal steps at
    // the end. The call that status makes at 50.0 or later passes through and does them.
    if (scenarioTime < delayTime)
      return 0;
    // -1 means no delay. Without this reset status would start the order again each time it was
    // asked.
    delayTime = -1.0f;
  }

  // Only the first way point's flag is read, and it sets the pace for the whole order.
  const uint32_t run = (wayPath.pointFlags[0] & wayPointRun) != 0 ? 1u : 0u;
  const uint32_t mines = layMines == 1 ? 0x08u : 0u;
  // Marks a refusal decided in this function, as opposed to one from the pilot's operation; only
  // the former ends a refit or repair through phase below.
  bool refusedHere = false;
  int32_t result = 1;
  switch (code) {
  case waitOrder:
  case escortOrder:
  case followOrder:
  case formationOrder:
  case unusedOrder:
    // Nothing has to be started for these codes; a wait, for instance, is ended by status
    // comparing the clock with delayTime.
    result = 0;
    break;
  case moveToPointOrder:
    // The options are separate bits that add up: running, waiting on arrival and laying mines give
    // 0x01 | 0x02 | 0x08 = 0x0B, and an escape path makes it 0x4B.
    result = pilot->orderMoveToPoint(unitOrder, 1, origin, wayPath.points[0], pathNumber,
                                     run | (waitOnArrival != 0 ? 0x02u : 0u) | mines |
                                         (escapePath != 0 ? 0x40u : 0u));
    break;
  case moveToObjectOrder:
    result = pilot->orderMoveToObject(unitOrder, 1, origin, getTarget(), pathNumber,
                                      run | (faceTarget != 0 ? 0x04u : 0u) | mines);
    break;
  case jumpToPointOrder:
    result = pilot->orderJumpToPoint(unitOrder, 1, origin, wayPath.points[0], -1);
    if (result == 0)
      radioMessage = radioJumping;
    break;
  case jumpToObjectOrder:
    // Leaves before the closing steps, so no alarm is raised and the unit's withdrawing flag stays
    // as it was.
    if (getTarget() == nullptr)
      return 1;
    result = pilot->orderJumpToObject(unitOrder, 1, origin, getTarget(), -1);
    if (result == 0)
      radioMessage = radioJumping;
    break;
  case traversePathOrder:
    result = pilot->orderTraversePath(unitOrder, 1, origin, &wayPath, mines);
    radioMessage = radioPathing;
    break;
  case patrolPathOrder:
    result = pilot->orderPatrolPath(unitOrder, 1, origin, &wayPath);
    radioMessage = radioPathing;
    break;
  case guardOrder:
    // Guarding calls no pilot operation. It only overwrites the order's attack settings, so values
    // put there earlier are lost.
    attackParams.type = 1;
    attackParams.method = 0;
    attackParams.pursue = 1;
    attackParams.range = -1;
    result = 0;
    radioMessage = radioPathing;
    break;
  case stopOrder:
    result = pilot->orderStop(unitOrder, 1);
    radioMessage = radioStopping;
    break;
  case powerUpOrder:
    result = pilot->orderPowerUp(unitOrder, origin);
    radioMessage = radioPower;
    break;
  case powerDownOrder:
    result = pilot->orderPowerDown(unitOrder, origin);
    radioMessage = radioPower;
    break;
  case ejectOrder:
    result = pilot->orderEject(unitOrder, 1, origin);
    break;
  case attackObjectOrder:
  case attackPointOrder: {
    radioMessage = radioAttackOrder;
    // An object attack whose target is gone, or whose pilot has no unit, gets past the block below
    // and is issued as an attack on targetPoint.
    GameObject* object = code == attackObjectOrder ? getTarget() : nullptr;
    if (object != nullptr && unit != nullptr) {
      unit->calcOptimalRange(object);
      targetClass = object->objectClass;
      // Records the target's state at the start, which status relies on. A target already disabled
      // is attacked until destroyed; one disabled later, with this at 0, ends the order.
      attackParams.attackDisabled = object->isDisabled() != 0 ? 1 : 0;
      if (object->isDestroyed() != 0) {
        radioMessage = -1;
        return -1;
      }
      // A disabled target that is also to be pursued gives 0x20 | 0x10 = 0x30.
      const uint32_t flags =
          (attackParams.attackDisabled != 0 ? 0x20u : 0u) | (attackParams.pursue != 0 ? 0x10u : 0u);
      result = pilot->orderAttackObject(unitOrder, origin, object, attackParams.type,
                                        attackParams.method, attackParams.range,
                                        attackParams.aimLocation, flags);
      if (result == 0) {
        // The first match wins, so method outranks range, range outranks aim, and pursuit is
        // looked at last. Method 2 with a set range still reports ramming.
        if (attackParams.method == 2)
          radioMessage = radioRamming;
        else if (attackParams.method == 1)
          radioMessage = radioAttackMethod1;
        else if (attackParams.range != -1 && attackParams.range != -4)
          radioMessage = radioAttackAtRange;
        else if (attackParams.aimLocation != -1)
          radioMessage = radioAimedAttack;
        else
          radioMessage = attackParams.pursue == 0 ? radioAttackHolding : radioAttacking;
      }
      break;
    }
    // Only a true point attack forgets the last target; an object attack that came down here keeps
    // it.
    if (code == attackPointOrder) {
      pilot->setLastTarget(nullptr);
      if (unit != nullptr)
        unit->calcOptimalRange(nullptr);
    }
    result = pilot->orderAttackPoint(unitOrder, origin, attackParams.targetPoint, attackParams.type,
                                     attackParams.method, attackParams.range,
                                     attackParams.pursue != 0 ? 0x10u : 0u);
    if (result == 0)
      radioMessage = rangeMessage(attackParams, radioAttackOrder);
    break;
  }
  case holdFireOrder:
    // Holding fire is a wait of zero seconds with clearTarget set, so it is the dropped target
    // that matters, not the time.
    result = pilot->orderWait(unitOrder, origin, 0.0f, 1);
    radioMessage = radioStopping;
    break;
  case withdrawOrder:
    result = pilot->orderWithdraw(unitOrder, origin, wayPath.points[0]);
    break;
  case captureOrder: {
    GameObject* object = getTarget();
    // The null tests lead the chain because each later condition uses the object. Being capturable
    // is not enough: it must be of another alignment and have no blocker.
    bool allowed = unit != nullptr && object != nullptr && object->isCaptureable() != 0 &&
                   object->getAlignment() != pilot->alignment &&
                   object->getCaptureBlocker(pilot->alignment) == nullptr;
    // Freeing prisoners needs a vehicle with pilot seats to carry them; no unit of ours
    // has seats yet.
    if (allowed && object->isBuilding() != 0 && object->isPrison() != 0)
      allowed = false;
    // Capture always approaches running (0x01) and facing the target (0x04), whatever the way
    // point flags say.
    result = allowed ? pilot->orderMoveToObject(0, 0, origin, object, 0, 0x01u | 0x04u) : 1;
    radioMessage = result == 0 ? radioCapturing : radioCaptureRefused;
    break;
  }
  case refitOrder: {
    GameObject* object = getTarget();
    Mover* machine = object != nullptr && object->objectClass == BattleVornClass
                         ? dynamic_cast<Mover*>(object)
                         : nullptr;
    // A machine that already has a refitter is not taken by a second one.
    if (machine == nullptr || machine->needsRefit() == 0 || partnerOf(machine) != nullptr) {
      // refusedHere stays false, so phase is not touched. status still ends the order, because
      // this unit's link was broken at the top and it has no partner.
      result = 1;
      break;
    }
    if (unit == nullptr || unit->objectClass != GroundVehicleClass ||
        unit->getRefitPoints() <= 0.0f || partnerOf(unit) != nullptr) {
      refusedHere = true;
      result = 1;
      break;
    }
    result = pilot->orderMoveToObject(unitOrder, 0, origin, machine, pathNumber,
                                      run != 0 ? 0x05u : 0x04u);
    // Zero tells phase 2 in status that the power-down has not been ordered yet.
    time = 0.0f;
    if (result == 0) {
      // Linked in both directions, and only after the move was accepted, so a failed move leaves
      // the machine free for another refitter. status ends the refit as soon as the two links
      // disagree.
      unit->refitPartner.setWatcher(machine);
      machine->refitPartner.setWatcher(unit);
      radioMessage = radioRefitting;
    }
    break;
  }
  case getFixedOrder: {
    TreeBuilding* bay = asRepairBay(getTarget());
    if (bay == nullptr) {
      result = 1;
      break;
    }
    // A bay that cannot take this unit (spent, taken, or of the other kind) refuses it.
    const int32_t kindNeeded = unit == nullptr                           ? -2
                               : unit->objectClass == BattleVornClass    ? walkingMachineBayKind
                               : unit->objectClass == GroundVehicleClass ? vehicleBayKind
                                                                         : -2;
    // A unit sent again to the bay it already holds is not refused for that: breakRefitLink
    // emptied the bay at the top. The null test must come first, as the unit is used once the move
    // is accepted.
    if (unit == nullptr || bay->getRefitPoints() <= 0.0f || bay->getOccupant() != nullptr ||
        bay->bayKind() != kindNeeded) {
      refusedHere = true;
      result = 1;
      break;
    }
    result = pilot->orderMoveToPoint(unitOrder, 0, origin, bayPoint(bay, 0, 2, 1), pathNumber, run);
    time = 0.0f;
    if (result == 0) {
      // The bay is taken when the order is accepted, not on arrival, so a second unit is refused
      // while the first is still on its way.
      bay->setOccupant(unit);
      unit->refitPartner.setWatcher(bay);
      bay->setBayState(repairBayOccupied);
      radioMessage = radioRefitting;
    }
    break;
  }
  case loadIntoCarrierOrder:
  case deployZozazudidsOrder:
    // Carriers and infantry come with the ground vehicles and infantry: until then no unit
    // loads or deploys.
    result = 1;
    break;
  default:
    result = 1;
    break;
  }

  if (result == 1 && (code == captureOrder || code == loadIntoCarrierOrder ||
                      code == deployZozazudidsOrder || refusedHere))
    phase = -1;
  // Only a player's order raises the alarm and keeps its radio message; orders from any other
  // origin are carried out in silence.
  if (origin == playerOrigin)
    pilot->triggerAlarm(playerOrderAlarm, static_cast<uint32_t>(code));
  else
    radioMessage = -1;
  // Any order that gets this far, other than another withdrawal, calls off a withdrawal under way,
  // unless the unit is destroyed.
  if (unit != nullptr && code != withdrawOrder && unit->status != moverDestroyed)
    unit->withdrawing = 0;
  return result;
}

// Answers 1 when the order is over and 0 while it goes on. Asking is not passive: it can start a
// delayed order, turn a move into a wait, and advance phase, so skipped calls hold up a refit,
// repair or capture.
int32_t TacticalOrder::status(VornRider* pilot) {
  Mover* unit = pilot != nullptr ? pilot->vehicle : nullptr;
  switch (code) {
  case waitOrder:
    return scenarioTime > delayTime ? 1 : 0;
  case moveToPointOrder:
  case powerUpOrder:
    if (delayTime != -1.0f) {
      if (scenarioTime < delayTime)
        return 0;
      int32_t message = -1;
      // The clock test above matches the one in execute, so this call does not wait again. The
      // message is dropped, and the arrival or power test follows in the same call.
      execute(pilot, message);
    }
    if (unit == nullptr)
      return 1;
    if (code == powerUpOrder)
      return unit->status == moverNormal ? 1 : 0;
    if (unit->distanceFrom(wayPath.points[0]) >= arrivalMargin())
      return 0;
    if (waitOnArrival != 0) {
      code = waitOrder;
      return 0;
    }
    return 1;
  case moveToObjectOrder: {
    GameObject* object = getTarget();
    if (object == nullptr || unit == nullptr)
      return 1;
    if (unit->distanceFrom(object->getPosition()) >= arrivalMargin())
      return 0;
    if (faceTarget == 0)
      return 1;
    // The angle may be to either side, so its size is compared: with a fire arc of 30, -20 is
    // close enough and 40 is not.
    return std::fabs(unit->relViewFacingTo(object->getPosition())) <= unit->getFireArc() ? 1 : 0;
  }
  case jumpToPointOrder:
  case jumpToObjectOrder:
    // A jump order is over once the unit is in the air; it does not wait for the landing.
    return unit == nullptr || unit->isJumping(nullptr) != 0 ? 1 : 0;
  case traversePathOrder:
    if (unit == nullptr)
      return 1;
    return wayPath.curPoint == wayPath.numPoints &&
                   unit->distanceFrom(wayPath.points[0]) < pathEndMargin
               ? 1
               : 0;
  case powerDownOrder:
    // A delayed power-down is started here once, since execute resets delayTime to -1. The order
    // itself never reports an end.
    if (delayTime != -1.0f && scenarioTime >= delayTime) {
      int32_t message = -1;
      execute(pilot, message);
    }
    return 0;
  case patrolPathOrder:
  case guardOrder:
  case formationOrder:
  case attackPointOrder:
  case holdFireOrder:
  case withdrawOrder:
  case unusedOrder:
    return 0;
  case attackObjectOrder: {
    GameObject* object = getTarget();
    if (object == nullptr || object->isDestroyed() != 0)
      return 1;
    return object->isDisabled() != 0 && attackParams.attackDisabled == 0 ? 1 : 0;
  }
  case captureOrder: {
    GameObject* object = getTarget();
    if (phase == -1 || object == nullptr || unit == nullptr)
      return 1;
    // Asked again on each call because a blocker may turn up during the approach. The pilot is
    // told directly, as the message execute returns belongs to the start of the order.
    if (object->getCaptureBlocker(pilot->alignment) != nullptr) {
      pilot->radioMessage(radioCaptureRefused, 1);
      return 1;
    }
    if (unit->distanceFrom(object->getPosition()) >= captureDistance ||
        object->isCaptureable() == 0)
      return 0;
    switch (object->objectClass) {
    case GroundVehicleClass:
      // A vehicle on a bridge is not taken yet; the order stays open and tries again on later
      // calls.
      if (onBridge(object))
        return 0;
      object->setCaptured();
      addSalvage(object);
      pilot->radioMessage(radioCapturedVehicle, 1);
      return 1;
    case BuildingClass:
    case TreeBuildingClass:
      object->setCaptured();
      // Buildings get their new alignment and commander here, whereas the vehicle branch calls
      // only setCaptured.
      object->setAlignment(pilot->alignment);
      object->setCommanderId(unit->commanderId);
      addSalvage(object);
      pilot->radioMessage(radioCapturedBuilding, 1);
      return 1;
    default:
      // A walking machine is taken by a pilot carried in a seat of the capturing vehicle;
      // no unit carries seated pilots yet.
      return 0;
    }
  }
  case refitOrder: {
    Mover* machine = asMover(getTarget());
    // A missing link on either side means the refit was broken off, for example by a new order to
    // the unit or the machine.
    if (phase == -1 || unit == nullptr || machine == nullptr || partnerOf(unit) == nullptr ||
        partnerOf(machine) == nullptr)
      return 1;
    // Links that do not point at each other belong to another refit: this one is over.
    if (partnerOf(unit) != machine || partnerOf(machine) != unit) {
      // Only this unit's own link is dropped. The machine's link points elsewhere and must survive
      // for the refit it belongs to.
      if (partnerOf(unit) == machine)
        unit->refitPartner.free();
      return 1;
    }
    // Phase 1 drives up to the machine, 2 waits for it to power down, 3 repairs in cycles and 4
    // powers it up and unlinks the pair.
    switch (phase) {
    case 1:
      if (unit->distanceFrom(machine->getPosition()) < RefitRange)
        phase = 2;
      return 0;
    case 2:
      // On the first call in this phase the machine is powered down and the clock noted: at 100.0
      // time becomes 100.0, and repair begins at the first call from 103.0 on.
      if (time == 0.0f) {
        if (machine->pilot != nullptr)
          machine->pilot->orderPowerDown(unitOrder, alarmOrigin);
        time = scenarioTime;
      } else if (scenarioTime - time >= powerDownWait) {
        phase = 3;
        time = scenarioTime;
      }
      return 0;
    case 3:
      if (scenarioTime - time >= RefitTime) {
        float used = 0.0f;
        const int32_t done = DoRefit(machine, unit->getRefitPoints(), used);
        unit->burnRefitPoints(used);
        // The result is added to the phase: 0 stays in 3 and restarts the clock for another cycle,
        // 1 moves to 4. The points used are charged either way.
        phase = static_cast<int8_t>(phase + done);
        if (done == 0)
          time = scenarioTime;
      }
      return 0;
    case 4:
      if (machine->pilot != nullptr)
        machine->pilot->orderPowerUp(unitOrder, alarmOrigin);
      unit->refitPartner.free();
      machine->refitPartner.free();
      return 1;
    default:
      return 0;
    }
  }
  case getFixedOrder: {
    TreeBuilding* bay = asRepairBay(getTarget());
    if (phase == -1 || unit == nullptr || bay == nullptr || partnerOf(unit) == nullptr ||
        bay->getOccupant() == nullptr)
      return 1;
    // Links that do not point at each other belong to another repair: this one is over.
    if (partnerOf(unit) != bay || bay->getOccupant() != unit) {
      if (partnerOf(unit) == bay)
        unit->refitPartner.free();
      return 1;
    }
    switch (phase) {
    // Driving in and driving out share this step: phase 1 becomes 2 and phase 4 becomes 5 once the
    // move has ended.
    case 1:
    case 4:
      if (moveFinished(pilot))
        phase = static_cast<int8_t>(phase + 1);
      return 0;
    case 2:
      if (time == 0.0f) {
        // The unit in the bay is the pilot's own, so no null test is needed: unit is set only when
        // pilot is.
        pilot->orderPowerDown(unitOrder, alarmOrigin);
        time = scenarioTime;
      } else if (scenarioTime - time >= powerDownWait) {
        phase = 3;
        time = scenarioTime;
        bay->setBayState(repairBayWorking);
      }
      return 0;
    case 3:
      if (scenarioTime - time >= RefitTime) {
        float used = 0.0f;
        const int32_t done = DoRefit(unit, bay->getRefitPoints(), used);
        bay->burnRefitPoints(used);
        sendRefitRecords(bay, -1, unit, used);
        phase = static_cast<int8_t>(phase + done);
        if (done == 0) {
          time = scenarioTime;
        } else {
          pilot->orderPowerUp(unitOrder, alarmOrigin);
          // The move out must be ordered in the same step that enters phase 4. Without it
          // moveFinished would find no path and the bay would be released with the unit still
          // inside.
          pilot->orderMoveToPoint(unitOrder, 0, alarmOrigin, bayPoint(bay, 1, 1, 1), pathNumber, 0);
          bay->setBayState(repairBayOccupied);
        }
      }
      return 0;
    case 5:
      // The bay is given up only after the unit has driven out, so no other unit can be sent in
      // before then.
      bay->setBayState(repairBayEmpty);
      bay->setOccupant(nullptr);
      unit->refitPartner.free();
      return 1;
    default:
      return 0;
    }
  }
  case loadIntoCarrierOrder:
    if (phase == -1)
      return 1;
    return unit == nullptr || unit->group != nullptr ? 1 : 0;
  case deployZozazudidsOrder:
    return 1;
  default:
    // None, escort, follow, stop, eject and unknown codes are done at once.
    return 1;
  }
}
