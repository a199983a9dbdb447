// The mouse state: each frame, and on each pointer event, what is under the pointer decides
// the target kind, the floating tag, the marked structure, the automatic modes, the capture
// flags and the cursor.
#include "mission/InterfaceMouseState.h"

#include <cstdio>

#include "gui/GuiInput.h"
#include "gui/aEvent.h"
#include "gui/aHelpTag.h"
#include "gui/aObject.h"
#include "mission/CursorRules.h"
#include "mission/InterfaceObject.h"
#include "mission/InterfaceSelection.h"
#include "mission/MissionHooks.h"
#include "mission/TacticalMapLink.h"
#include "mission/UnitBar.h"
#include "render/Camera.h"
#include "render/aMainWindow.h"
#include "world/GameObject.h"
#include "world/Mover.h"
#include "world/ObjectQueue.h"
#include "world/ObjectType.h"
#include "world/Pilot.h"
#include "world/ScenarioMap.h"
#include "world/Team.h"
#include "world/WorldState.h"

namespace {

// Window kind of a floating tag: the pointer over a tag changes nothing.
inline constexpr int16_t floatingTagKind = 7;
// String-table texts of the tag.
inline constexpr int32_t textCameraDrone = 150;
inline constexpr int32_t textCapturable = 153;
inline constexpr int32_t textShutdown = 154;
inline constexpr int32_t textNoPilot = 156;
inline constexpr int32_t textNoCrew = 157;
inline constexpr int32_t textTerrainFirst = 158; // bridge, forest, heavy, medium, light wall
inline constexpr int32_t terrainKindFirst = 5;
inline constexpr int32_t terrainKindLast = 9;
// Unit status values of a shut-down unit and one whose pilot or crew is gone.
inline constexpr int32_t statusShutdown = 3;
inline constexpr int32_t statusNoPilot = 4;
// Tag colours (text on back).
inline constexpr uint8_t tagOwnText = 11;
inline constexpr uint8_t tagFriendText = 12;
inline constexpr int32_t tagFriendBack = 31;
inline constexpr uint8_t tagEnemyText = 239;

// The window counts as its own child here, and a null window gives false.
bool isChildOf(aObject* window, aObject* ancestor) {
  for (aObject* at = window; at != nullptr; at = at->parent())
    if (at == ancestor)
      return true;
  return false;
}

// A missing hook or a negative result gives an empty text.
std::string loadText(int32_t number) {
  char buffer[128] = {};
  if (guiHooks.loadString == nullptr || guiHooks.loadString(number, buffer, sizeof buffer) < 0)
    return {};
  return buffer;
}

// The text with "%s" replaced by the name (the table's texts take one name).
std::string withName(const std::string& format, const std::string& name) {
  // Only the first "%s" is replaced, and at + 2 steps over its two characters. A format without
  // it, including an empty one, is returned as it is and the name is dropped.
  const size_t at = format.find("%s");
  if (at == std::string::npos)
    return format;
  return format.substr(0, at) + name + format.substr(at + 2);
}

// The object must not be null; only the tag is checked. Colours, text and target are set before
// the window is shown, so it does not appear with the previous unit's details.
void showTag(aFloatHelp* tag, GameObject* object, const std::string& text, uint8_t colour,
             int32_t back) {
  if (tag == nullptr)
    return;
  tag->setColor(colour);
  tag->setBackColor(back);
  tag->SetHelpText(text.c_str());
  tag->setHelpTarget(object->partId);
  tag->ShowGUIWindow(1);
}

// Builds the pilot's name and the unit's name on two lines, with the owning player's name above
// them in multiplayer. At most one status text is then wrapped around the whole, and the order of
// the tests decides which.
std::string unitTagText(Mover* unit, int32_t kind) {
  Pilot* pilot = unit->getPilot();
  std::string text =
      std::string(pilot != nullptr ? pilot->getName() : "") + "\n" + unit->getIfaceName();
  if (interfaceMultiplayer()) {
    const char* owner = missionHooks.playerName != nullptr
                            ? missionHooks.playerName(unit->getCommanderId())
                            : nullptr;
    text = std::string(owner != nullptr ? owner : "") + "\n" + text;
  }
  if (kind == targetOwnUnit && unit->status == statusShutdown)
    return withName(loadText(textShutdown), text);
  // Tested before the missing pilot, so an enemy unit that is both capturable and without a pilot
  // gets the capturable text.
  if (kind == targetEnemyUnit && unit->isCaptureable() != 0)
    return withName(loadText(textCapturable), text);
  if (kind != targetOwnUnit && unit->status == statusNoPilot)
    return withName(loadText(unit->objectClass == BattleVornClass ? textNoPilot : textNoCrew),
                    text);
  return text;
}

} // namespace

void InterfaceObject::UpdateMouseState(aEvent* event) {
  // Declared at function level because event may point to it until the end.
  aEvent polled;
  // A null event is the poll without a pointer event: a mouse move is made up from the current
  // pointer position and the window found there.
  if (event == nullptr) {
    polled.eventType = aEventMouseMove;
    polled.x = AG_mouseX.load();
    polled.y = AG_mouseY.load();
    if (screenWindow != nullptr)
      polled.eventTarget = screenWindow->findObject(polled.x, polled.y);
    // Pointing at the bar itself, not at one of its icons, counts as pointing at the active pane.
    if (unitBar != nullptr && polled.eventTarget == unitBar && mainHolder != nullptr)
      polled.eventTarget = mainHolder->GetActivePane();
    event = &polled;
  }
  // 1. Nothing to look at.
  cursorDirection = 0;
  aObject* window = event->eventTarget;
  // Returning here leaves the target, mode and cursor as they were, with only cursorDirection
  // reset.
  if (screenWindow == nullptr || objectList == nullptr || window == nullptr ||
      window->kind() == floatingTagKind)
    return;
  // 2. Off the bar the tags go.
  if (unitBar == nullptr || !isChildOf(window, unitBar)) {
    HideTags();
    if (unitBar != nullptr)
      unitBar->hoveredId = -1;
  }
  // 3. The target.
  GameObject* target = nullptr;
  if (window->kind() == unitIconKind) {
    // The cast relies on unitIconKind being checked just above. The unit may be null, which the
    // later steps allow for.
    target = static_cast<aVornIcon*>(window)->unit();
    targetKind = targetOwnUnit;
  } else {
    target = objectUnderPointer(window, event->x, event->y);
    // The kind must be settled first, because describeTarget reads it to choose the tag's text and
    // colours.
    targetKind = classifyTarget(target);
    describeTarget(target);
  }
  targetObject.set(target);
  // 4. The automatic refit and repair modes.
  if (mode == modeNone && refitCheck(target))
    mode = modeRefit;
  else if (mode == modeRefit && !refitCheck(target))
    mode = modeNone;
  // A refit mode dropped just above is modeNone by now, so repair can take over in the same pass.
  // While refit holds, repair is not considered.
  if (mode == modeNone && getFixedCheck(target))
    mode = modeGetFixed;
  else if (mode == modeGetFixed && !getFixedCheck(target))
    mode = modeNone;
  // 5. Capture.
  capturePossible = captureBlocked = 0;
  // The automatic modes set above rule out capture, since only modeNone and modeFullSpeed are
  // accepted. captureBlocked is set only along with capturePossible.
  if (target != nullptr && target->isCaptureable() != 0 &&
      (mode == modeNone || mode == modeFullSpeed) && target->getTeam() != homeTeam &&
      homeTeamSees(target)) {
    capturePossible = 1;
    if (homeTeam != nullptr && target->getCaptureBlocker(homeTeam->teamIndex) != nullptr)
      captureBlocked = 1;
  }
  // 6. The tactical map's order buttons follow the mode.
  tacticalMapLink().updateOrderPalette();
  // 7. The cursor.
  updateCursor(window, event->x, event->y, target);
}

// Shows the floating tag for the target and keeps at most one structure marked. The old mark is
// removed before the null check, so moving off a structure onto nothing also clears it.
void InterfaceObject::describeTarget(GameObject* target) {
  aFloatHelp* tag = tags[0];
  GameObject* marked = selectedBuilding.get();
  if (marked != nullptr && marked != target) {
    marked->setSelected(0);
    selectedBuilding.clear();
  }
  if (target == nullptr)
    return;
  if (isUnitClass(target->objectClass)) {
    auto* unit = static_cast<Mover*>(target);
    const std::string text = unitTagText(unit, targetKind);
    if (targetKind == targetOwnUnit) {
      if (unitBar != nullptr)
        unitBar->hoveredId = unit->partId;
      showTag(tag, target, text, tagOwnText, 0);
    } else if (targetKind == targetAlliedUnit) {
      // An allied unit in multiplayer that was not captured gets the same colours as an own unit;
      // other allied units get the friend colours.
      if (interfaceMultiplayer() && !unit->isCaptured())
        showTag(tag, target, text, tagOwnText, 0);
      else
        showTag(tag, target, text, tagFriendText, tagFriendBack);
    } else if (targetKind == targetEnemyUnit || targetKind == targetDisabledEnemy) {
      showTag(tag, target, text, tagEnemyText, 0);
    }
    return;
  }
  if (target->objectClass == CameraDroneClass) {
    showTag(tag, target, loadText(textCameraDrone), tagOwnText, 0);
    return;
  }
  if (target->objectClass == ArtilleryClass || target->objectClass == DebrisClass)
    return;
  std::string text;
  // A missing type gives -1, which lies outside the range 5 to 9. Within it the texts follow in
  // step: type 6 gives 158 + 6 - 5 = 159, the forest text.
  const int32_t terrainKind = target->type != nullptr ? target->type->Type : -1;
  if (target->objectClass == MiscTerrainObjectClass && terrainKind >= terrainKindFirst &&
      terrainKind <= terrainKindLast)
    text = loadText(textTerrainFirst + terrainKind - terrainKindFirst);
  // A turret that pops up is marked only while it is raised.
  if (target->objectClass != TurretClass || target->isPoppedUp() != 0) {
    // The pointer stays on the same structure over many frames, so it is marked only when it is
    // new.
    if (marked != target) {
      target->setSelected(1);
      selectedBuilding.set(target);
    }
  }
  // The structure's own name is used only when no terrain text was found.
  if (text.empty() && target->getStructureName() != nullptr)
    text = target->getStructureName();
  if (text.empty())
    return;
  // Home structures are tagged whether seen or not, while others need the home team to see them.
  const bool home = alignmentOf(target) == homeAlignment();
  if (home && target->isCaptured() != 0)
    showTag(tag, target, text, tagFriendText, tagFriendBack);
  else if (home)
    showTag(tag, target, text, tagOwnText, 0);
  else if (homeTeamSees(target))
    showTag(tag, target, text, tagEnemyText, 0);
}

// Collects the facts and leaves the choice to chooseCursor. It runs last in the update because it
// reads the mode, target kind and capture flags settled before it.
void InterfaceObject::updateCursor(aObject* window, int32_t x, int32_t y, GameObject* target) {
  CursorFacts facts;
  facts.mode = mode;
  facts.kind = targetKind;
  facts.anySelected = AnySelected(0);
  facts.armed = AnySelected(1);
  facts.capturePossible = capturePossible != 0;
  facts.captureBlocked = captureBlocked != 0;
  vector_3d ground;
  bool onGround = false;
  // Without a camera there is no ground point, and onGround stays false so that ground is not
  // used. Screen positions are taken relative to the window: x 500 in a window at 200 projects
  // from 300.
  if (Camera* camera = window->GetCamera()) {
    const vector_2d screen(static_cast<float>(x - window->globalX()),
                           static_cast<float>(y - window->globalY()));
    camera->inverseProject(screen, ground);
    onGround = true;
  }
  facts.passable = onGround && GameMap != nullptr && GameMap->cellPassable(ground) != 0;
  if (target != nullptr) {
    facts.targetIsUnit = isUnitClass(target->objectClass);
    facts.targetIsWalkingMachine = target->objectClass == BattleVornClass;
    facts.revealed = target->isRevealed() != 0;
    facts.revealedMachine =
        facts.revealed && facts.targetIsUnit && target->objectClass != ZozazudidClass;
    // targetFriendlyStructure also covers neutral structures, so the alignment is compared to find
    // those that are not the player's own side.
    facts.hostileStructure = targetKind == targetFriendlyStructure &&
                             alignmentOf(target) != homeAlignment() && target->isDisabled() == 0 &&
                             target->isDestroyed() == 0;
  }
  // Structures and enemies are jumped onto at their place, anything else at the ground point.
  const bool atObject =
      target != nullptr && (targetKind == targetEnemyStructure || targetKind == targetEnemyUnit);
  // The jump test is made only in jump mode, and only when there is an object or a ground point to
  // test.
  if (mode == modeJump && (atObject || onGround))
    facts.jumpOK = JumpOK(atObject ? target->getPosition() : ground, target);
  const int32_t cursor = chooseCursor(facts);
  // The direction is worked out before setCursor, so it is ready when the cursor changes.
  if (cursorIsDirectional(cursor))
    setCursorOffset(static_cast<float>(x - window->globalX()),
                    static_cast<float>(y - window->globalY()));
  setCursor(cursor);
}
