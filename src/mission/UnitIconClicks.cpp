// Clicks on the unit bar's icons: a unit's icon orders or selects that unit, a lance icon
// selects or orders its lance.

#include "gui/GuiInput.h"
#include "gui/aHelpTag.h"
#include "mission/InterfaceClicks.h"
#include "mission/InterfaceObject.h"
#include "mission/MissionHooks.h"
#include "mission/Parser.h"
#include "mission/UnitBar.h"
#include "render/Camera.h"
#include "render/aMainWindow.h"
#include "world/ChunkTargets.h"
#include "world/Mover.h"
#include "world/MoverGroup.h"

namespace {

constexpr int32_t lanceSelectSound = 48;

// The camera of the main holder's active pane, or null.
Camera* activePaneCamera() {
  aObject* pane = mainHolder != nullptr ? mainHolder->GetActivePane() : nullptr;
  return pane != nullptr ? pane->GetCamera() : nullptr;
}

// The right button on an icon: the main view follows the unit and its tag shows.
void followFromIcon(Mover* unit) {
  Camera* camera = activePaneCamera();
  if (camera == nullptr || unit == nullptr)
    return;
  camera->changeTarget(unit, 0);
  if (theInterface->tags[0] != nullptr)
    theInterface->tags[0]->ShowGUIWindow(1);
}

void iconLeftUp(FriendlyVornIcon* icon, Mover* unit, aEvent* event) {
  InterfaceObject& face = *theInterface;
  ClickFacts facts;
  facts.mode = face.mode;
  facts.armed = face.AnySelected(1);
  facts.anySelected = face.AnySelected(0);
  facts.shift = event->shiftKey != 0;
  describeClickTarget(unit, facts);
  const ClickPlan plan = decideIconClick(facts);

  // An icon has no ground point; its camera follow is the right button's (below).
  ClickContext context;
  context.target = unit;
  context.shift = facts.shift;
  context.icon = icon;
  carryOutClick(face, plan, context);
  if (plan.has(clickCameraFollow))
    followFromIcon(unit);
  face.UpdateInterface();
}

// Eject and power orders go to the lance as a whole; in a multiplayer client to the server.
bool orderLance(MoverGroup* group, int32_t mode) {
  TacticalOrderCode code = noOrder;
  if (mode == modeEject)
    code = ejectOrder;
  else if (mode == modePowerUp)
    code = powerUpOrder;
  else if (mode == modePowerDown)
    code = powerDownOrder;
  else
    return false;
  if (interfaceMultiplayerClient()) {
    if (missionHooks.sendPlayerOrder != nullptr) {
      TacticalOrder order;
      order.init(playerOrigin, code, 1);
      MoverGroup* const lances[1] = {group};
      missionHooks.sendPlayerOrder(0, order, 0, 0, nullptr, 1, lances);
    }
    return true;
  }
  if (code == ejectOrder)
    group->orderEject(playerOrigin);
  else if (code == powerUpOrder)
    group->orderPowerUp(playerOrigin);
  else
    group->orderPowerDown(playerOrigin);
  return true;
}

void selectLanceByClick(InterfaceObject& face, MoverGroup* group, bool shift) {
  if (shift && face.lanceSelected(group)) {
    face.DeselectLance(group);
    if (face.parser != nullptr)
      face.parser->RemoveSubject(group);
    return;
  }
  face.highlightEnemy(nullptr);
  if (!shift) {
    face.ClearVornSelection();
    if (face.parser != nullptr)
      face.parser->ClearSubjects();
  }
  interfaceSound(lanceSelectSound);
  face.selectLanceForOrders(group);
}

} // namespace

void vornIconHandleEvent(aObject* object, aEvent* event) {
  if (object == nullptr || event == nullptr || theInterface == nullptr)
    return;
  auto* icon = dynamic_cast<FriendlyVornIcon*>(object);
  // The icon names its unit by part id; one that has left the world is no unit.
  Mover* unit = icon != nullptr ? clickUnit(chunkTargets::findPart(icon->unitId)) : nullptr;
  switch (event->eventType) {
  case aEventLeftDown:
    guiGrab(object);
    break;
  case aEventRightUp:
    followFromIcon(unit);
    break;
  case aEventLeftUp:
    if (guiInput.grab != object || unit == nullptr)
      break;
    guiRelease();
    iconLeftUp(icon, unit, event);
    break;
  default:
    break;
  }
}

void LanceIcon::handleEvent(aEvent* event) {
  if (event == nullptr)
    return;
  if (event->eventType == aEventLeftDown) {
    guiGrab(this);
    return;
  }
  if (event->eventType != aEventLeftUp) {
    aObject::handleEvent(event);
    return;
  }
  if (guiInput.grab != this)
    return;
  guiRelease();
  if (theInterface == nullptr || group == nullptr)
    return;
  if (!orderLance(group, theInterface->mode))
    selectLanceByClick(*theInterface, group, event->shiftKey != 0);
  theInterface->UpdateInterface();
}
