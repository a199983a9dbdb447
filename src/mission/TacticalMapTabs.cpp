// The map's scroll buttons (a step at once, after the scroll start delay, then five times as
// fast), the tab strip with its slide grip and four view tabs, the view switches and the
// chat blinkers that let clicks through to the strip beneath.

#include "gui/EventRouter.h"
#include "gui/GuiInput.h"
#include "gui/MouseCursor.h"
#include "gui/aButton.h"
#include "gui/aTimerManager.h"
#include "mission/InterfaceObject.h"
#include "mission/TacticalMap.h"
#include "mission/TacticalMapControls.h"
#include "mission/TacticalMapParts.h"
#include "mission/VideoWindow.h"

namespace {

// Turns mouse and timer events on the map's edge controls into scrolling, sliding and view
// changes. The four TMC functions share scrollButtonEvent, which grabs the mouse and steps the map
// through tacticalScrollStep until the release. The tabs call the view switches, which act on the
// global terrainTacticalMap, so the tab handlers point it at their own panel for the length of the
// call and then restore it. Each switch ends in showView, which also brings a hidden panel back.
constexpr int32_t soundTab = 54;
constexpr int32_t cursorArrow = 0;
// Rows of the tab strip (from its top): the slide grip, then the four view tabs.
constexpr int32_t gripBottom = 27;
constexpr int32_t mapTabBottom = 75;
constexpr int32_t dataTabBottom = 115;
constexpr int32_t missionTabBottom = 173;
constexpr int32_t salvageTabBottom = 226;

void arrowCursor() {
  if (theInterface != nullptr)
    theInterface->setCursor(cursorArrow);
  else
    SetCurrentCursor(cursorArrow);
}

int32_t tacScrollSpeed() {
  return theInterface != nullptr ? theInterface->tacScrollSpeed : defaultTacScrollSpeed;
}

int32_t scrollStartDelay() {
  return theInterface != nullptr ? theInterface->scrollStart : defaultScrollStart;
}

// One scroll button: step at the press and on each of its timers; the first timer gives way
// to the faster repeat.
void scrollButtonEvent(aObject* button, aEvent* event, int32_t dx, int32_t dy) {
  if (event == nullptr)
    return;
  TacticalMap* panel = tacticalPanelOf(button);
  auto* tool = dynamic_cast<aToolButton*>(button);
  // The speed is read at each event, so a changed setting applies from the next step of a held
  // button. At speed 8, TMCLeft moves by 8, 0 and TMCUp by 0, -8.
  const int32_t s = tacScrollSpeed();
  switch (event->eventType) {
  case aEventLeftDown:
    if (tool != nullptr) {
      tool->pushed = 1;
      tool->draw();
    }
    // The grab makes the release come back to this button even when the pointer has left it;
    // without it the timers could keep scrolling.
    guiGrab(button);
    guiAddTimer(button, scrollStartTimer, scrollStartDelay(), 0, 0, 0);
    if (panel != nullptr)
      tacticalScrollStep(panel, dx * s, dy * s);
    break;
  case aEventLeftUp:
    // The release may come before or after the first timer has fired, so both timers are removed.
    guiRemoveTimer(button, scrollStartTimer);
    guiRemoveTimer(button, scrollRepeatTimer);
    if (guiInput.grab == button)
      guiRelease();
    if (tool != nullptr) {
      tool->pushed = 0;
      tool->draw();
    }
    break;
  case aEventTimer:
    // Timers with other ids are ignored and cause no step.
    if (event->data1 != scrollStartTimer && event->data1 != scrollRepeatTimer)
      break;
    if (panel != nullptr)
      tacticalScrollStep(panel, dx * s, dy * s);
    if (event->data1 == scrollStartTimer) {
      guiRemoveTimer(button, scrollStartTimer);
      // A start delay of 500 gives a repeat of 100; the division drops any remainder.
      guiAddTimer(button, scrollRepeatTimer, scrollStartDelay() / 5, 0, 0, 0);
    }
    break;
  default:
    break;
  }
}

void showView(int32_t type) {
  TacticalMap* panel = terrainTacticalMap;
  if (panel == nullptr)
    return;
  // The panel is shown even when the view is already the wanted one, so a tab can reopen a hidden
  // panel without setting the type again.
  panel->HideMe(0);
  if (panel->displayType != type)
    panel->SetDisplayType(type);
  // Leaving for another view than the map clears the video window's star, if it has one.
  if (type != tacmapMap && panel->videoWindow != nullptr && panel->videoWindow->star() != nullptr)
    panel->videoWindow->SetStar(nullptr);
}

void toggleSlide(TacticalMap* panel) {
  if (panel != nullptr)
    panel->HideMe(panel->IsHidden() != 0 ? 0 : 1);
}

bool pointerEvent(int32_t type) {
  return type == aEventLeftDown || type == aEventLeftUp || type == aEventRightDown ||
         type == aEventRightUp || type == aEventMouseMove || type == aEventLeftDoubleClick ||
         type == aEventRightDoubleClick;
}

} // namespace

// Scrolling goes through this pointer so that the step can be replaced. The default reads through
// panel, which is why scrollButtonEvent tests it for null before calling.
void (*tacticalScrollStep)(TacticalMap* panel, int32_t dx, int32_t dy) =
    [](TacticalMap* panel, int32_t dx, int32_t dy) { panel->scrollMap(dx, dy); };

// The "left" button sits to the right of the panel's "right" one and steps the other way.
void TMCUp(aObject* button, aEvent* event) { scrollButtonEvent(button, event, 0, -1); }
void TMCLeft(aObject* button, aEvent* event) { scrollButtonEvent(button, event, 1, 0); }
void TMCDown(aObject* button, aEvent* event) { scrollButtonEvent(button, event, 0, 1); }
void TMCRight(aObject* button, aEvent* event) { scrollButtonEvent(button, event, -1, 0); }

void TabStripEvent(aObject* strip, aEvent* event) {
  if (event == nullptr || strip == nullptr)
    return;
  TacticalMap* panel = tacticalPanelOf(strip);
  switch (event->eventType) {
  case aEventMouseMove:
    arrowCursor();
    break;
  case aEventLeftDown: {
    if (panel == nullptr)
      break;
    // Rows count from the strip's top and each limit belongs to the tab above it: row 27 is the
    // grip, row 28 the map tab, row 100 the data tab, and row 227 no tab at all.
    const int32_t d = event->y - strip->globalY();
    if (d <= gripBottom) {
      guiGrab(strip);
      toggleSlide(panel);
      break;
    }
    int32_t view = -1;
    if (d <= mapTabBottom)
      view = tacmapMap;
    else if (d <= dataTabBottom)
      view = tacmapData;
    else if (d <= missionTabBottom)
      view = tacmapMission;
    else if (d <= salvageTabBottom)
      view = tacmapSalvage;
    // A press on the tab of the view already showing does nothing, not even a sound; if the panel
    // is hidden, the press goes on and shows it.
    if (view < 0 || (panel->displayType == view && panel->IsHidden() == 0))
      break;
    // The table is indexed by the view type, so its order must match the values of the tacmap
    // constants, which have to run from 0 to 3.
    const aCallbackFunction switches[4] = {MapSwitch, InfoSwitch, MissionSwitch, SalvageSwitch};
    // The switches take no argument and work on terrainTacticalMap, so it is swapped for this
    // strip's panel and put back afterwards.
    TacticalMap* saved = terrainTacticalMap;
    terrainTacticalMap = panel;
    switches[view]();
    terrainTacticalMap = saved;
    tacticalSound(soundTab);
    break;
  }
  case aEventLeftUp:
    // Only the grip takes the grab, so after a press on a tab there is nothing to release.
    if (guiInput.grab == strip)
      guiRelease();
    break;
  default:
    break;
  }
}

void TabTopEvent(aObject* tab, aEvent* event) {
  if (event == nullptr)
    return;
  if (event->eventType == aEventMouseMove)
    arrowCursor();
  else if (event->eventType == aEventLeftDown)
    toggleSlide(tacticalPanelOf(tab));
}

void TabBottomEvent(aObject* tab, aEvent* event) {
  if (event == nullptr)
    return;
  if (event->eventType == aEventMouseMove) {
    arrowCursor();
    return;
  }
  TacticalMap* panel = tacticalPanelOf(tab);
  if (event->eventType != aEventLeftDown || panel == nullptr || panel->displayType == tacmapSalvage)
    return;
  tacticalSound(soundTab);
  TacticalMap* saved = terrainTacticalMap;
  terrainTacticalMap = panel;
  SalvageSwitch();
  terrainTacticalMap = saved;
}

void BlinkerHandleEvent(aObject* blinker, aEvent* event) {
  if (blinker == nullptr || event == nullptr || screenWindow == nullptr ||
      !pointerEvent(event->eventType))
    return;
  // The blinker is hidden for the search, as findObject could otherwise return the blinker itself.
  // It is shown again before the event is delivered, so the receiver finds the window in its usual
  // state.
  blinker->ShowGUIWindow(0);
  aObject* under = screenWindow->findObject(event->x, event->y);
  blinker->ShowGUIWindow(1);
  if (under != nullptr && under != blinker)
    aDeliverEvent(under, event);
}

void MapSwitch() { showView(tacmapMap); }
void InfoSwitch() { showView(tacmapData); }
void MissionSwitch() { showView(tacmapMission); }
void SalvageSwitch() { showView(tacmapSalvage); }
