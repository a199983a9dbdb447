#pragma once
// The tactical map panel's small buttons: the command palette's order buttons, the support
// strike buttons, the map's scroll buttons, the tabs and view switches, the chat blinkers and
// the data view's three mode buttons. They talk to the command interface for modes,
// selection and strikes. Main thread only.

#include <cstdint>

#include "gui/aButton.h"

class TacticalMap;
class aObject;
struct aEvent;

// The order buttons' actions (interface modes) and the zoom button's.
inline constexpr int32_t buttonActions[8] = {10, 9, 8, 7, 12, 11, 3, 41};
inline constexpr int32_t zoomButtonAction = 41;
// The click event every order button sends.
inline constexpr int32_t orderButtonClick = 20;

// An order button of the palette: its interface mode and its help-line name.
class ToolPalButton : public aToolButton {
public:
  void enter() override;
  void leave() override;
  int32_t action = 0;
  char name[50] = {};
};

// A support strike button: disabled exactly while none of its kind is left; armed while it
// waits for the player to pick a target (it holds the mouse and the cursor is locked).
class ArtilleryButton : public aButton {
public:
  int32_t init(int32_t x, int32_t y, int32_t width, int32_t height,
               const char* name = nullptr) override;
  void draw() override;
  void handleEvent(aEvent* event) override;
  void enter() override;
  void leave() override;
  // The home commander's count of this kind.
  int32_t strikesLeft() const;
  int32_t objectType = 0;
  char name[50] = {};
  int32_t armed = 0;

  // The strike button's own helper: the release that picks the target (or cancels).
  void pickTarget(TacticalMap* panel, aEvent* event);
};

// The panel's event routines and switches.
void ToolPaletteButtonEvent(aObject* button, aEvent* event);
void TMCUp(aObject* button, aEvent* event);
void TMCLeft(aObject* button, aEvent* event);
void TMCDown(aObject* button, aEvent* event);
void TMCRight(aObject* button, aEvent* event);
void TabStripEvent(aObject* strip, aEvent* event);
void TabTopEvent(aObject* tab, aEvent* event);
void TabBottomEvent(aObject* tab, aEvent* event);
void BlinkerHandleEvent(aObject* blinker, aEvent* event);
void TogglePalette();
void MapSwitch();
void InfoSwitch();
void MissionSwitch();
void SalvageSwitch();
// The data view's mode buttons.
void ArmorFrontButton();
void RearButton();
void PayloadButton();
