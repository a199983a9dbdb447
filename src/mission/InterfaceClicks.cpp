// Left clicks in the active pane: the facts of the click are gathered, the rules decide, and
// the plan is carried out here.

#include "mission/InterfaceClicks.h"

#include "gui/aObject.h"
#include "mission/InterfaceObject.h"
#include "mission/MissionHooks.h"
#include "mission/Parser.h"
#include "mission/TacticalMapLink.h"
#include "render/Camera.h"
#include "render/aMainWindow.h"
#include "world/Artillery.h"
#include "world/BaseObject.h"
#include "world/Commander.h"
#include "world/GameObject.h"
#include "world/MiscTerrainObject.h"
#include "world/Mover.h"
#include "world/Team.h"
#include "world/WorldState.h"

namespace {

// The developer strike: a large strike (type 1) three seconds after the click.
constexpr int32_t developerStrikeType = 1;
constexpr int32_t developerStrikeSeconds = 3;

// The class is tested before the cast because the kind field belongs to MiscTerrainObject alone.
bool isBridge(GameObject* object) {
  if (object == nullptr || object->objectClass != MiscTerrainObjectClass)
    return false;
  return static_cast<MiscTerrainObject*>(object)->kind == bridgeKind;
}

// The pane the click happened in: the event's receiver, else the main holder's active pane.
aObject* clickPane(aEvent* event) {
  if (event->eventTarget != nullptr)
    return event->eventTarget;
  // Without a holder there is no pane, and leftClick then goes on with no camera and no ground
  // point.
  return mainHolder != nullptr ? mainHolder->GetActivePane() : nullptr;
}

// Raises the home commander's large strikes by one and calls one at the ground point.
void developerStrike(const vector_3d& point) {
  if (HomeCommander == nullptr)
    return;
  HomeCommander->setNumLargeStrikes(HomeCommander->largeStrikes + 1);
  CallArtillery(HomeCommander->getId(), developerStrikeType, point, developerStrikeSeconds, 0);
  tacticalMapLink().drawStrikeButtons();
}

// The caller must have checked the target for null, as carryOutClick does.
void showDataView(GameObject* target) {
  TacticalMapPanel& map = tacticalMapLink();
  map.HideMe(0);
  map.SetDisplayType(tacticalDataView);
  map.SetID(target->partId);
}

// Sorted and unsorted orders go through the parser and differ only in the flag, 1 or 0. A direct
// order bypasses the parser and goes to the clicked unit itself, not to the selection; a target
// that is no unit gets nothing.
void sendPlanned(InterfaceObject& face, const ClickPlan& plan, const ClickContext& context) {
  const TacticalOrder order = buildClickOrder(plan.order, context);
  switch (plan.order.send) {
  case ClickSend::sorted:
  case ClickSend::unsorted:
    if (face.parser != nullptr)
      face.parser->SendTacOrder(order, plan.order.send == ClickSend::sorted ? 1 : 0);
    break;
  case ClickSend::direct:
    if (Mover* unit = clickUnit(context.target))
      sendDirectOrder(unit, order);
    break;
  case ClickSend::none:
    break;
  }
}

} // namespace

Mover* clickUnit(GameObject* object) {
  if (object == nullptr || !isUnitClass(object->objectClass))
    return nullptr;
  // The class number alone does not settle it: the cast still gives null if the object is not a
  // Mover.
  return dynamic_cast<Mover*>(object);
}

// With no target the facts keep the values they came with, so the caller should pass a fresh
// ClickFacts.
void describeClickTarget(GameObject* target, ClickFacts& facts) {
  if (target == nullptr)
    return;
  const int32_t cls = target->objectClass;
  facts.walkingMachine = cls == BattleVornClass;
  facts.unit = isUnitClass(cls);
  facts.infantry = cls == ZozazudidClass;
  facts.revealed = target->isRevealed() != 0;
  facts.bridge = isBridge(target);
  // Before a home team is set, no object counts as friendly.
  facts.homeAlignment = homeTeam != nullptr && target->getAlignment() == homeTeam->alignment;
  facts.disabledOrDestroyed = target->isDisabled() != 0 || target->isDestroyed() != 0;
}

TacticalOrder buildClickOrder(const ClickOrderPlan& plan, const ClickContext& context) {
  TacticalOrder order;
  // init comes first, since the fields below are set on top of what it leaves; a field the plan
  // does not mention keeps init's value.
  order.init(playerOrigin, plan.code, plan.groupFlag);
  if (plan.targetObject)
    order.setTarget(context.target);
  order.attackParams.type = 1;
  order.attackParams.method = plan.attackMethod;
  order.attackParams.range = plan.range;
  order.attackParams.pursue = plan.pursue;
  order.attackParams.aimLocation = plan.aimLocation;
  if (plan.code == attackPointOrder)
    order.attackParams.targetPoint = context.groundPoint;
  // Unset tracking must not be copied, or it would replace the value that init gave.
  if (plan.tracking != trackingUnset)
    order.faceTarget = plan.tracking;
  order.layMines = plan.layMines;
  // A click gives one way point at most. If the plan asks for the target's position and there is
  // no target, the path stays as init left it.
  if (plan.wayPoint == ClickWayPoint::groundPoint) {
    order.wayPath.numPoints = 1;
    order.wayPath.points[0] = context.groundPoint;
  } else if (plan.wayPoint == ClickWayPoint::targetPosition && context.target != nullptr) {
    order.wayPath.numPoints = 1;
    order.wayPath.points[0] = context.target->getPosition();
  }
  // Way point 0's run flag is the order's.
  order.wayPath.pointFlags[0] = plan.run != 0 ? wayPointRun : 0;
  return order;
}

void sendDirectOrder(Mover* unit, const TacticalOrder& order) {
  if (unit == nullptr)
    return;
  // A multiplayer client does not carry the order out on its own unit; it sends a message naming
  // one id instead. If the hook is not set, the order goes no further.
  if (interfaceMultiplayerClient()) {
    if (missionHooks.sendPlayerOrder != nullptr) {
      const int32_t id = unit->partId;
      missionHooks.sendPlayerOrder(0, order, 0, 1, &id, 0, nullptr);
    }
    return;
  }
  unit->handleTacticalOrder(order, 1);
}

// With units 4 and 7 selected, a plain click on 9 leaves only 9, a Shift click on 9 leaves 4, 7
// and 9, and a Shift click on 7 leaves 4. Selection and parser subjects are changed side by side,
// because orders go to the parser's subjects.
void clickSelectUnit(InterfaceObject& face, int32_t id, bool shift) {
  if (!shift) {
    face.ClearVornSelection();
    face.highlightEnemy(nullptr);
    if (face.parser != nullptr)
      face.parser->ClearSubjects();
    tacticalMapLink().SetID(id);
    face.SelectVorn(id);
  } else if (face.vornSelected(id)) {
    face.DeselectVorn(id);
    if (face.parser != nullptr)
      face.parser->RemoveSubject(id);
    // Leaving here skips both the sound and AddSubject below.
    return;
  } else {
    face.SelectVorn(id);
    face.highlightEnemy(nullptr);
  }
  // A unit the selection refused (disabled, or a thirteenth) takes no orders either.
  if (face.parser != nullptr && face.vornSelected(id))
    face.parser->AddSubject(id);
  interfaceSound(16);
}

// Each action checks what it needs for itself, so a missing target or camera drops that action and
// the rest still run. Selection comes before the order, so a plan with both sends its order after
// the parser's subjects have changed.
void carryOutClick(InterfaceObject& face, const ClickPlan& plan, const ClickContext& context) {
  GameObject* target = context.target;
  if (plan.has(clickEndLanceForming))
    face.endLanceForming();
  if (plan.has(clickHighlightEnemy) && target != nullptr)
    face.highlightEnemy(target);
  if (plan.has(clickPointMap) && target != nullptr)
    tacticalMapLink().SetID(target->partId);
  if (plan.has(clickDataView) && target != nullptr)
    showDataView(target);
  if (plan.has(clickCameraFollow) && context.camera != nullptr && target != nullptr)
    context.camera->changeTarget(target, 0);
  if (plan.has(clickCameraMove) && context.camera != nullptr && context.hasGroundPoint) {
    // The followed object is dropped first and the camera placed afterwards. The cast gives the
    // null a pointer type for the call.
    context.camera->changeTarget(static_cast<BaseObject*>(nullptr), 0);
    context.camera->setPosition(context.groundPoint);
  }
  if (plan.has(clickSelect) && target != nullptr)
    clickSelectUnit(face, target->partId, context.shift);
  if (plan.has(clickFormLance))
    face.formLance(clickUnit(target), context.icon);
  if (plan.has(clickDeveloperStrike) && context.hasGroundPoint)
    developerStrike(context.groundPoint);
  if (plan.has(clickOrder))
    sendPlanned(face, plan, context);
}

void InterfaceObject::leftClick(aEvent* event) {
  if (event == nullptr)
    return;
  ClickContext context;
  // The held object is looked up once, and this one result serves the whole click. It is null if
  // the object has left the battlefield since the pointer found it.
  context.target = targetObject.get();
  context.shift = event->shiftKey != 0;
  aObject* pane = clickPane(event);
  context.camera = pane != nullptr ? pane->GetCamera() : nullptr;
  if (context.camera != nullptr) {
    // The camera projects in the pane's own coordinates.
    const vector_2d screen(static_cast<float>(event->x - pane->globalX()),
                           static_cast<float>(event->y - pane->globalY()));
    // The projection answers 0 on success. With a pane at (200, 100), a click at (350, 260) is
    // projected from (150, 160). On any other answer the camera move and the developer strike are
    // skipped.
    context.hasGroundPoint = context.camera->inverseProject(screen, context.groundPoint) == 0;
  }

  ClickFacts facts;
  facts.mode = mode;
  facts.kind = targetKind;
  facts.anySelected = AnySelected(0);
  facts.armed = AnySelected(1);
  facts.shift = context.shift;
  facts.capturePossible = capturePossible != 0;
  facts.captureBlocked = captureBlocked != 0;
  // This fact means that a ground point was found, not merely that the pane has a camera.
  facts.camera = context.hasGroundPoint;
  // Must run before the jump test below, which reads walkingMachine to settle the effective mode.
  describeClickTarget(context.target, facts);
  // Only a jump asks whether the jump can be made, and each kind asks its own question.
  if (clickEffectiveMode(mode, facts.walkingMachine) == modeJump) {
    switch (clickJumpQuery(targetKind)) {
    case ClickJumpQuery::targetWithObject:
      // The target is passed along with its position here, while the next two cases ask about a
      // bare point.
      facts.jumpOK =
          context.target != nullptr && JumpOK(context.target->getPosition(), context.target);
      break;
    case ClickJumpQuery::targetWithoutObject:
      facts.jumpOK = context.target != nullptr && JumpOK(context.target->getPosition(), nullptr);
      break;
    case ClickJumpQuery::groundPoint:
      facts.jumpOK = context.hasGroundPoint && JumpOK(context.groundPoint, nullptr);
      break;
    case ClickJumpQuery::none:
      break;
    }
  }

  const ClickPlan plan = decidePaneClick(facts);
  // A plan about an object needs the object; the ground is the only kind without one.
  if (plan.actions != clickNothing &&
      (context.target != nullptr || targetKind == targetGround || plan.has(clickDeveloperStrike)))
    carryOutClick(*this, plan, context);
  // The unit bar is redrawn after every click that gets this far, even when the plan did nothing.
  UpdateInterface();
}
