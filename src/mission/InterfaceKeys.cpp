// The interface's keyboard: key words, the default bindings and what a key down or up does.
// A binding matches only when the whole word (scan code and modifiers) is equal, so Ctrl+F1
// never reads as F1.

#include <cstdio>

#include "gui/EventRouter.h"
#include "gui/GuiInput.h"
#include "gui/MouseCursor.h"
#include "gui/aChatInput.h"
#include "gui/aEvent.h"
#include "mission/InterfaceObject.h"
#include "mission/MissionHooks.h"
#include "mission/Parser.h"
#include "mission/TacticalMapLink.h"
#include "mission/UnitBar.h"
#include "render/Camera.h"
#include "render/RenderHooks.h"
#include "render/Terrain.h"
#include "render/aMainWindow.h"
#include "units/GroundVehicle.h"
#include "world/Commander.h"
#include "world/Mover.h"
#include "world/MoverGroup.h"
#include "world/TacticalOrder.h"

namespace {

// Turns key events into single key words, matches them against the slot table and carries out the
// bound action: a mode for the next click, an immediate order, a lance selection, or a change of
// view. keyDown builds the word and hands it to keyDownBinding, which tries the slots in turn.
// keyUp ends held modes and scrolling, and also starts the actions that wait for a release: lance
// forming, selecting visible units and toggling the tactical map. Both sides share the keys table
// that setDefaultKeys fills, the current mode and the cursor lock.
constexpr uint32_t rightAltScan = 0x138;
constexpr uint32_t altKeyScan = 0x38;
constexpr uint32_t scanMask = 0xFFFF;

constexpr int32_t soundLanceSelected = 48;
constexpr int32_t soundZoomIn = 68;
constexpr int32_t soundZoomOut = 69;

constexpr uint32_t shifted(uint32_t scan) { return scan | keyShift; }
constexpr uint32_t withCtrl(uint32_t scan) { return scan | keyCtrl; }
constexpr uint32_t withAlt(uint32_t scan) { return scan | keyAlt; }

// Scan codes of the default keys (extended keys + 0x100).
constexpr uint32_t scanHome = 0x147;
constexpr uint32_t scanBackspace = 0x0E;
constexpr uint32_t scanSpace = 0x39;
constexpr uint32_t scanPageUp = 0x149;
constexpr uint32_t scanPageDown = 0x151;
constexpr uint32_t scanF1 = 0x3B;
constexpr uint32_t scanF5 = 0x3F;
constexpr uint32_t scanKeypadPlus = 0x4E;
constexpr uint32_t scanKeypadMinus = 0x4A;
constexpr uint32_t scanEquals = 0x0D;
constexpr uint32_t scanMinus = 0x0C;
constexpr uint32_t scanUp = 0x148;
constexpr uint32_t scanDown = 0x150;
constexpr uint32_t scanLeft = 0x14B;
constexpr uint32_t scanRight = 0x14D;
constexpr uint32_t scanTab = 0x0F;
constexpr uint32_t scanEnter = 0x1C;
constexpr uint32_t scanM = 0x32;
constexpr uint32_t scanS = 0x1F;
constexpr uint32_t scanC = 0x2E;
constexpr uint32_t scanD = 0x20;
constexpr uint32_t scanB = 0x30;

// The zoom slots besides slotZoomIn: the keypad and main-row keys, alone and with Ctrl.
constexpr int32_t slotZoomOut = 41;
constexpr int32_t slotZoomInRow = 42;
constexpr int32_t slotZoomOutRow = 43;
constexpr int32_t slotMapZoomIn = 44;
constexpr int32_t slotMapZoomOut = 45;
constexpr int32_t slotMapZoomInRow = 46;
constexpr int32_t slotMapZoomOutRow = 47;

// Scroll directions of slots 52-55 and 56-59: up, down, left, right.
constexpr int32_t scrollOfSlot[4] = {0, 4, 6, 2};

bool scenarioRunning() { return theInterface != nullptr && theInterface->scenarioAttached; }

// Gives null when there is no main window, no active pane or no camera in it, so callers must test
// the result.
Camera* activeCamera() {
  if (mainHolder == nullptr)
    return nullptr;
  aObject* pane = mainHolder->GetActivePane();
  return pane != nullptr ? pane->GetCamera() : nullptr;
}

// The zoom keys only toggle the map's zoom button while the view may not zoom in.
bool zoomLimited() {
  // An unset hook counts as no sprite restriction.
  const bool small = renderHooks.smallSpritesOnly != nullptr && renderHooks.smallSpritesOnly();
  return small || gamePaused != 0 || gameAsked != 0 || interfaceMultiplayer();
}

// The camera must not be null. The level is stored together with the terrain update and redraw
// flags, so the view is rebuilt at the new zoom.
void setZoom(Camera* camera, int32_t level) {
  camera->zoom = level;
  camera->terrainUpdate = 1;
  Terrain::forceRedraw = 1;
}

void showTacticalMap(int32_t displayType) {
  TacticalMapPanel& map = tacticalMapLink();
  map.HideMe(0);
  map.SetDisplayType(displayType);
}

// Returns the position within the range, not the slot number, or -1 when nothing matches. For the
// left arrow and first slot 52 it returns 2, and scrollOfSlot[2] is 6, left.
int32_t slotIn(const uint32_t* keys, uint32_t word, int32_t first, int32_t count) {
  for (int32_t i = 0; i < count; ++i)
    if (keys[first + i] == word)
      return i;
  return -1;
}

} // namespace

// Packs the scan code and modifiers into one number, so a binding is a single comparison. Ctrl+F1
// becomes 0x3B | 0x100000 = 0x10003B.
uint32_t InterfaceObject::keyWordOf(const aEvent& event) {
  uint32_t word = event.scanCode;
  // Both Alt keys must give the same word, or the one tactical map binding would answer to the
  // left key only.
  if (word == rightAltScan)
    word = altKeyScan;
  if (event.shiftKey != 0)
    word |= keyShift;
  if (event.ctrlKey != 0)
    word |= keyCtrl;
  if (event.altKey != 0)
    word |= keyAlt;
  return word;
}

// The place in this list is the slot number, so the order must agree with KeySlot and the slotZoom
// constants. Inserting or dropping a line shifts every later binding.
void InterfaceObject::setDefaultKeys() {
  const uint32_t defaults[keyBindingCount] = {
      scanHome,
      scanBackspace,
      scanSpace,
      0,
      0,
      0x18, // O
      0x26, // L
      0x32, // M
      scanS,
      scanC,
      0x24, // J
      0x22, // G
      0xFFFFFFFFu,
      scanPageUp,
      scanPageDown,
      // Keypad 8, 7, 9, 5, 4, 6, 1, 3: the aimed shots.
      0x48,
      0x47,
      0x49,
      0x4C,
      0x4B,
      0x4D,
      0x4F,
      0x51,
      0x21, // F
      scanF1,
      scanF1 + 1,
      scanF1 + 2,
      scanF1 + 3,
      shifted(scanF1),
      shifted(scanF1 + 1),
      shifted(scanF1 + 2),
      shifted(scanF1 + 3),
      withCtrl(scanF1),
      withCtrl(scanF1 + 1),
      withCtrl(scanF1 + 2),
      withCtrl(scanF1 + 3),
      scanF5,
      0x30, // B
      0x17, // I
      withAlt(altKeyScan),
      scanKeypadPlus,
      scanKeypadMinus,
      scanEquals,
      scanMinus,
      withCtrl(scanKeypadPlus),
      withCtrl(scanKeypadMinus),
      withCtrl(scanEquals),
      withCtrl(scanMinus),
      withAlt(scanM),
      withAlt(scanS),
      withAlt(scanD),
      withAlt(scanB),
      scanUp,
      scanDown,
      scanLeft,
      scanRight,
      withCtrl(scanUp),
      withCtrl(scanDown),
      withCtrl(scanLeft),
      withCtrl(scanRight),
      scanTab,
      0x14, // T
      0x12, // E
      scanEnter,
  };
  for (int32_t i = 0; i < keyBindingCount; ++i)
    keys[i] = defaults[i];
}

// Clearing oneShot here keeps a mark left by an earlier mode from applying to the new one.
void InterfaceObject::setMode(int32_t newMode) {
  mode = newMode;
  oneShot = 0;
}

bool InterfaceObject::anythingSelected() const { return numSelected > 0 || numSelectedLances > 0; }

// Bindings act only with a scenario attached, but the cursor lock below is checked regardless.
// That check comes after the binding so that it sees the mode this key has just set.
void InterfaceObject::keyDown(aEvent* event) {
  if (event != nullptr && scenarioRunning())
    keyDownBinding(keyWordOf(*event));
  // Any key but the lance-forming wait lets go of the lance-forming cursor.
  if (lockedOnLanceCursor() && !isFormLanceMode(mode)) {
    cursorLocked = 0;
    lanceCursorHeld = 0;
  }
}

// The first match wins, so the order of the tests decides what happens if two slots hold the same
// word. Most branches return even when their condition stops the action, which uses the key up.
void InterfaceObject::keyDownBinding(uint32_t word) {
  if (const int32_t i = slotIn(keys, word, slotScrollFirst, 4); i >= 0) {
    scrollDirection = scrollOfSlot[i];
    return;
  }
  if (const int32_t i = slotIn(keys, word, slotTacScrollFirst, 4); i >= 0) {
    showTacticalMap(tacticalMapView);
    tacScrollDirection = scrollOfSlot[i];
    return;
  }
  // Alt alone only sets a flag here; the map is toggled when the key is released. Combinations
  // such as Alt+M clear the flag, so letting go of Alt does not hide the map they have just shown.
  if (word == keys[slotTacticalMap]) {
    altHeld = 1;
    return;
  }
  if (word == keys[slotMapZoomIn] || word == keys[slotMapZoomInRow] ||
      word == keys[slotMapZoomOut] || word == keys[slotMapZoomOutRow]) {
    showTacticalMap(tacticalMapView);
    const bool in = word == keys[slotMapZoomIn] || word == keys[slotMapZoomInRow];
    tacticalMapLink().postMessage(in ? tacticalMapZoomIn : tacticalMapZoomOut);
    return;
  }
  if (word == keys[slotMapView] || word == keys[slotSalvageView]) {
    altHeld = 0;
    showTacticalMap(word == keys[slotMapView] ? tacticalMapView : tacticalSalvageView);
    return;
  }
  // Outside multiplayer the key goes on to the later tests. In multiplayer it is used up even when
  // the chat line may not open.
  if (word == keys[slotChat] && interfaceMultiplayer()) {
    altHeld = 0;
    if (EventsToMissionResultsScreen == 0 && gameAsked == 0) {
      showTacticalMap(tacticalSalvageView);
      TacticalMapPanel& map = tacticalMapLink();
      if (!map.chatHasFocus()) {
        map.focusChat();
        // The Enter that opened the line is still to come to the line itself.
        FirstReturn = 1;
      }
    }
    return;
  }
  if (word == keys[slotMissionView] || word == keys[slotDataView]) {
    altHeld = 0;
    showTacticalMap(word == keys[slotMissionView] ? tacticalMissionView : tacticalDataView);
    return;
  }
  if (word == keys[slotZoomIn] || word == keys[slotZoomInRow]) {
    Camera* camera = activeCamera();
    // At full zoom already, the key does nothing, so the sound and the button toggle are not
    // repeated.
    if (camera != nullptr && camera->zoom != cameraFullZoom) {
      interfaceSound(soundZoomIn);
      if (!zoomLimited())
        setZoom(camera, cameraFullZoom);
      tacticalMapLink().toggleZoom();
    }
    return;
  }
  if (word == keys[slotZoomOut] || word == keys[slotZoomOutRow]) {
    Camera* camera = activeCamera();
    if (camera != nullptr && camera->zoom != cameraZoomedOut) {
      interfaceSound(soundZoomOut);
      if (!zoomLimited()) {
        // The old level has to be read before setZoom overwrites it. After leaving full zoom the
        // camera is given its own position again, so that setPosition runs with the new level in
        // place.
        const bool fromFull = camera->zoom == cameraFullZoom;
        setZoom(camera, cameraZoomedOut);
        if (fromFull)
          camera->setPosition(camera->position);
      }
      tacticalMapLink().toggleZoom();
    }
    return;
  }
  // While something holds the input grab, the stop key is passed over and no order goes out.
  if (word == keys[slotStop] && guiInput.grab == nullptr) {
    setMode(modeStop);
    sendKeyOrder(stopOrder);
    return;
  }
  if (word == keys[slotPowerUp] || word == keys[slotPowerDown]) {
    const bool up = word == keys[slotPowerUp];
    // Stop and the power keys set a mode and also send their order at once, while eject, full
    // speed and information only set the mode.
    setMode(up ? modePowerUp : modePowerDown);
    sendKeyOrder(up ? powerUpOrder : powerDownOrder);
    return;
  }
  if (word == keys[slotEject]) {
    setMode(modeEject);
    return;
  }
  if (word == keys[slotFullSpeed]) {
    setMode(modeFullSpeed);
    return;
  }
  if (word == keys[slotInformation]) {
    setMode(modeInformation);
    return;
  }
  // Slots and modes run in the same order, so the offset carries over: slot 7 gives i = 2 and mode
  // 8, modeAttackMedium.
  if (const int32_t i = slotIn(keys, word, slotAttackOptimal, 5); i >= 0) {
    if (AnySelected(1))
      setMode(modeAttackOptimal + i);
    return;
  }
  // The offset also indexes aimModeLocation. Keypad 5 is slot 18, so i = 3, the mode is 19 and the
  // location aimed at is 1.
  if (const int32_t i = slotIn(keys, word, slotAimFirst, 8); i >= 0) {
    if (AnySelected(1))
      setMode(modeAimFirst + i);
    return;
  }
  if (word == keys[slotJump] || word == keys[slotGuard]) {
    setMode(word == keys[slotJump] ? modeJump : modeGuard);
    return;
  }
  if (word == keys[slotBreakUp]) {
    if (anythingSelected())
      breakUpLances();
    return;
  }
  // The first four slots replace the selection and the next four add to it. Shift+F2 gives i = 5,
  // so lance 1 is added.
  if (const int32_t i = slotIn(keys, word, slotSelectLanceFirst, 8); i >= 0) {
    selectLanceByKey(i % 4, i < 4);
    return;
  }
  if (word == keys[slotCameraTrack]) {
    setMode(modeCameraTrack);
    return;
  }
  if (word == keys[slotDeveloperStrike]) {
    if (BunnyStrikesOn != 0)
      setMode(modeDeveloperStrike);
    return;
  }
  if (word == keys[slotPalette])
    tacticalMapLink().TogglePalette();
  if (word == keys[slotLayMines] && anythingSelected())
    layMinesByKey();
}

// Without a selection or a parser nothing is sent, though the caller's mode stays set.
void InterfaceObject::sendKeyOrder(int32_t code) {
  if (!anythingSelected() || parser == nullptr)
    return;
  TacticalOrder order;
  order.init(playerOrigin, static_cast<TacticalOrderCode>(code), 0);
  parser->SendTacOrder(order, 0);
}

// Works in two passes: first the units selected singly, then the lances selected as a whole. The
// bar is laid out again once at the end, after all icons have their new numbers.
void InterfaceObject::breakUpLances() {
  for (int32_t s = 0; s < numSelected; ++s) {
    FriendlyVornIcon* icon =
        unitBar != nullptr ? unitBar->GetButtonFromID(selectedIds[s]) : nullptr;
    if (icon == nullptr)
      continue;
    // Both values are saved before the icon is cleared, because the test below needs the old lance
    // and point.
    const int32_t lance = icon->lanceNumber;
    const bool wasPoint = icon->point != 0;
    icon->lanceNumber = noLance;
    // An icon out of every lance is no lance's point; a point mark left here would later be
    // read as a lance-5 point, which has no lance icon.
    icon->point = 0;
    // Taking out the point dissolves its lance on the bar: if the point of a four-unit lance is
    // selected, the other three icons get noLance too.
    if (wasPoint && lance != noLance)
      for (int32_t b = 0; b < unitBar->count; ++b)
        if (FriendlyVornIcon* other = unitBar->buttons[b];
            other != nullptr && other->lanceNumber == lance)
          other->lanceNumber = noLance;
    if (Mover* unit = icon->unit(); unit != nullptr && unit->getGroup() != nullptr)
      unit->getGroup()->remove(unit);
  }
  // Takes the last selected lance each time. If DeselectLance leaves the count unchanged, it is
  // lowered by hand, since the loop would otherwise never end.
  while (numSelectedLances > 0) {
    const int16_t before = numSelectedLances;
    MoverGroup* lance = selectedLances[numSelectedLances - 1];
    // A lance no longer selected takes no more orders as a whole.
    if (parser != nullptr)
      parser->RemoveSubject(lance);
    DeselectLance(lance);
    if (numSelectedLances == before)
      --numSelectedLances;
  }
  if (unitBar != nullptr)
    unitBar->PlaceButtons(1);
}

void InterfaceObject::selectLanceByKey(int32_t lance, bool alone) {
  MoverGroup* group = HomeCommander != nullptr ? HomeCommander->getGroup(lance) : nullptr;
  // This test comes before the selection is cleared, so the key of an empty lance leaves the
  // current selection alone.
  if (group == nullptr || group->count <= 0)
    return;
  if (alone)
    ClearVornSelection();
  selectLanceForOrders(group);
  interfaceSound(soundLanceSelected);
}

// Needs exactly one selected unit. It is looked up through its bar icon, or by part id when it has
// no icon, and the mode is set only for a ground vehicle with a mine layer and mines left.
void InterfaceObject::layMinesByKey() {
  if (numSelected != 1)
    return;
  Mover* unit = nullptr;
  if (FriendlyVornIcon* icon =
          unitBar != nullptr ? unitBar->GetButtonFromID(selectedIds[0]) : nullptr)
    unit = icon->unit();
  else
    unit = dynamic_cast<Mover*>(getMoverFromPartId(selectedIds[0]));
  auto* vehicle = dynamic_cast<GroundVehicle*>(unit);
  if (vehicle != nullptr && vehicle->mineLayer != 0 && vehicle->minesToLay > 0)
    setMode(modeLayMines);
}

void InterfaceObject::keyUp(aEvent* event) {
  if (event == nullptr || forwardedByBar(*event))
    return;
  // The release of any key ends the current mode. A lance-forming mode is spared because it is
  // entered on release and has to outlast the release of Ctrl that follows.
  if (!isFormLanceMode(mode))
    setMode(modeNone);
  // Zero means up, so -1 stands for no scrolling.
  scrollDirection = -1;
  tacScrollDirection = -1;
  const uint32_t word = keyWordOf(*event);
  if ((word & scanMask) == static_cast<uint32_t>(altScan)) {
    // Letting go of Alt ends the edge-scroll wait it started.
    if (activeCamera() != nullptr)
      scrollWait = 0;
  }
  // Only the scan codes are compared, because the Alt modifier may already be gone from the event
  // when Alt itself is released.
  if ((word & scanMask) == (keys[slotTacticalMap] & scanMask) && altHeld != 0) {
    TacticalMapPanel& map = tacticalMapLink();
    map.HideMe(map.IsHidden() ? 0 : 1);
  }
  // The whole word must match, so Ctrl has to be down still when the function key is released.
  // Ctrl+F2 gives i = 1 and mode 34.
  if (const int32_t i = slotIn(keys, word, slotFormLanceFirst, 4); i >= 0) {
    if (anythingSelected()) {
      setMode(modeFormLanceFirst + i);
      // The cursor is set before the lock, since setCursor does not change the shown cursor while
      // cursorLocked is set.
      setCursor(cursorFormLance);
      cursorLocked = 1;
      lanceCursorHeld = 1;
    }
  }
  if (word == keys[slotSelectVisible] && scenarioRunning())
    SelectVisibleVorns();
}

// The lock is also used for the drag box, so the lock alone is not enough: either the held flag or
// the shape now shown must point to the lance cursor. A negative shape never matches.
bool InterfaceObject::lockedOnLanceCursor() const {
  if (cursorLocked == 0)
    return false;
  const int32_t shape = cursorShapeForType(cursorFormLance);
  return lanceCursorHeld != 0 || (shape >= 0 && cursorShape.load() == shape);
}

// Judges by the target alone: true when its direct parent is the main window holder.
bool InterfaceObject::forwardedByBar(const aEvent& event) {
  aObject* target = event.eventTarget;
  return target != nullptr && mainHolder != nullptr && target->parent() == mainHolder;
}
