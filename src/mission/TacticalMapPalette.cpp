// The command palette: its opening and closing, the order buttons whose pressed states mirror
// the interface mode, and the zoom button.

#include "gui/aButton.h"
#include "mission/InterfaceObject.h"
#include "mission/TacticalMap.h"
#include "mission/TacticalMapControls.h"
#include "mission/TacticalMapParts.h"
#include "render/aMainWindow.h"

namespace {

// Opens and closes the command palette and keeps its buttons in step with theInterface->mode.
// Clicks on the order buttons come into ToolPaletteButtonEvent, which sets the mode, and
// updateOrderPalette carries the mode and the current selection back onto the buttons. Both rely
// on setPushed and setGrayed, which redraw a button when its state changes. Handlers get just the
// clicked object, so they reach their panel through tacticalPanelOf.
constexpr int32_t soundPaletteOpen = 64;
constexpr int32_t soundPaletteClose = 65;
constexpr int32_t soundZoom = 47;
constexpr int32_t soundOrderOn = 53;
constexpr int32_t soundOrderOff = 52;
// Buttons 0 to 6 give orders; 7 is the zoom.
constexpr int32_t orderButtonCount = 7;
constexpr int32_t jumpButton = 5;

// Skips null buttons and unchanged states, so callers may run it over the whole row without
// needless redraws.
void setPushed(ToolPalButton* button, int32_t pushed) {
  if (button == nullptr || button->pushed == pushed)
    return;
  button->pushed = pushed;
  button->draw();
}

void setGrayed(ToolPalButton* button, int32_t grayed) {
  if (button == nullptr || button->grayed == grayed)
    return;
  button->grayed = grayed;
  button->draw();
}

void setMode(int32_t mode, int32_t oneShot) {
  if (theInterface == nullptr)
    return;
  theInterface->mode = mode;
  theInterface->oneShot = oneShot;
}

} // namespace

// Climbs the parent chain from the object itself; an order button gets there in two steps, through
// the palette to the panel.
TacticalMap* tacticalPanelOf(aObject* object) {
  for (aObject* at = object; at != nullptr; at = at->parent())
    if (auto* panel = dynamic_cast<TacticalMap*>(at); panel != nullptr)
      return panel;
  return nullptr;
}

// Does nothing while the panel is not showing or is hidden. Opening starts afresh, with the order
// buttons released and the mode cleared; closing leaves the mode as it is.
void TacticalMap::TogglePalette() {
  if (palette == nullptr || IsShowing() == 0 || IsHidden() != 0)
    return;
  const bool open = palette->IsShowing() == 0;
  palette->ShowGUIWindow(open ? 1 : 0);
  if (open) {
    for (int32_t k = 0; k < orderButtonCount; ++k)
      if (paletteButtons[k] != nullptr && paletteButtons[k]->pushed != 0)
        setPushed(paletteButtons[k], 0);
    setMode(modeNone, 0);
    tacticalSound(soundPaletteOpen);
  } else {
    tacticalSound(soundPaletteClose);
  }
  if (paletteToggle != nullptr) {
    // The toggle shows its pressed picture exactly while the palette is open.
    paletteToggle->setUpPicture(open ? "mfdcwn03.tga" : "mfdcwn02.tga");
    paletteToggle->draw();
  }
}

void TogglePalette() {
  if (terrainTacticalMap != nullptr)
    terrainTacticalMap->TogglePalette();
}

// Three cases in order of priority: an active mode presses the button with the matching action, a
// selection ungrays the orders, and with neither they are released and grayed.
void TacticalMap::updateOrderPalette() {
  if (theInterface == nullptr)
    return;
  const int32_t mode = theInterface->mode;
  if (mode != modeNone) {
    for (ToolPalButton* button : paletteButtons)
      if (button != nullptr)
        setPushed(button, button->action == mode ? 1 : 0);
    // Graying is left untouched while a mode is active.
    return;
  }
  if (theInterface->AnySelected(0)) {
    const bool jumper = theInterface->JumperSelected();
    for (int32_t k = 0; k < orderButtonCount; ++k) {
      setPushed(paletteButtons[k], 0);
      // With units selected but no jumper among them, button 5 alone is grayed.
      setGrayed(paletteButtons[k], k == jumpButton && !jumper ? 1 : 0);
    }
    return;
  }
  for (int32_t k = 0; k < orderButtonCount; ++k) {
    ToolPalButton* button = paletteButtons[k];
    if (button == nullptr)
      continue;
    if (button->pushed != 0) {
      setPushed(button, 0);
      setMode(modeNone, 0);
    }
    setGrayed(button, 1);
  }
}

void TacticalMap::toggleZoom() {
  ToolPalButton* zoomButton = paletteButtons[palettePartCount - 1];
  if (zoomButton == nullptr)
    return;
  zoomButton->pushed = zoomButton->pushed != 0 ? 0 : 1;
  zoomButton->draw();
}

void ToolPalButton::enter() {
  TacticalMap* panel = tacticalPanelOf(this);
  if (panel != nullptr && panel->helpLocked == 0)
    panel->setHelpText(name);
}

void ToolPalButton::leave() {
  TacticalMap* panel = tacticalPanelOf(this);
  if (panel != nullptr && panel->helpLocked == 0)
    panel->setHelpText(nullptr);
}

void ToolPaletteButtonEvent(aObject* object, aEvent* event) {
  if (event == nullptr || event->eventType != orderButtonClick)
    return;
  auto* button = dynamic_cast<ToolPalButton*>(object);
  if (button == nullptr)
    return;
  if (button->action == zoomButtonAction) {
    tacticalSound(soundZoom);
    ToggleZoom();
    return;
  }
  // The clicked button's own pushed value is taken as already updated for this click: nonzero
  // means the order was just switched on.
  if (button->pushed != 0) {
    tacticalSound(soundOrderOn);
    // Orders exclude one another, so the other six are released; the zoom button at index 7 stays
    // out of this.
    if (TacticalMap* panel = tacticalPanelOf(button); panel != nullptr)
      for (int32_t k = 0; k < orderButtonCount; ++k)
        if (panel->paletteButtons[k] != button)
          setPushed(panel->paletteButtons[k], 0);
    // The mode ends after the next order.
    setMode(button->action, 1);
  } else {
    tacticalSound(soundOrderOff);
    setMode(modeNone, 0);
  }
}

void zoomInEvent(aObject* button, aEvent* event) {
  auto* tool = dynamic_cast<aToolButton*>(button);
  if (event == nullptr || event->eventType != aEventLeftDown || tool == nullptr)
    return;
  // Clears the pressed state so that the button does not stay down after the press.
  tool->pushed = 0;
  if (TacticalMap* panel = tacticalPanelOf(button); panel != nullptr)
    panel->TMCZoomIn();
}

void zoomOutEvent(aObject* button, aEvent* event) {
  auto* tool = dynamic_cast<aToolButton*>(button);
  if (event == nullptr || event->eventType != aEventLeftDown || tool == nullptr)
    return;
  tool->pushed = 0;
  if (TacticalMap* panel = tacticalPanelOf(button); panel != nullptr)
    panel->TMCZoomOut();
}
