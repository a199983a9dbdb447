#pragma once
// Who holds the GUI's input: the mouse capture, the text focus, the hovered object and modal
// input. At most one object holds each. The application object keeps its grab/setText/
// setModalObject operations on top of these; the window tree releases whatever a destroyed
// object held (guiReleaseObject), so none of the four ever points at a dead object.
// Main thread only, except the pointer position, which the cursor thread writes too.

#include <atomic>
#include <cstdint>

class aObject;

struct aInputOwners {
  aObject* grab = nullptr;      // mouse capture
  aObject* textFocus = nullptr; // receives key and character events
  aObject* hover = nullptr;     // the object under the pointer
  aObject* modal = nullptr;     // only it and its descendants take input
};
extern aInputOwners guiInput;

struct aEvent;
struct aScrollState;

// The timer manager's removal of every timer of an object (gui/aTimerManager.h).
void guiRemoveTimers(aObject* object);
// The input service's mouse capture (held non-zero: take it).
void guiCaptureMouse(int held);

// Services of the layers above the window tree, installed by them. Each may stay null: a
// null query answers "no" (no scenario, no multiplayer game, no results screen, ...) and a
// null action does nothing.
struct aGuiHooks {
  // The main window takes (held non-zero) or gives back the system's mouse capture.
  void (*mouseCapture)(int held) = guiCaptureMouse;
  // Drops every timer of the object; the timer manager's own by default.
  void (*removeTimers)(aObject* object) = guiRemoveTimers;

  // The application's per-frame callback table: the timer manager registers its pass while
  // it holds timers. 0 on success.
  int32_t (*addFrameCallback)(void (*function)()) = nullptr;
  int32_t (*removeFrameCallback)(void (*function)()) = nullptr;

  // Mission play. The frame counter `turn` of the running scenario, -1 while none runs.
  int32_t (*scenarioTurn)() = nullptr;
  // Seconds of mission time (`scenarioTime`); stands still while the game is paused.
  float (*scenarioTime)() = nullptr;
  // The scenario's start-up flag is clear and `turn` is beyond its start turn plus delay.
  bool (*scenarioPastStartUp)() = nullptr;
  // A multiplayer game exists (`MPlayer`).
  bool (*multiplayerGame)() = nullptr;
  // The mission's results screen, or null.
  aObject* (*resultsScreen)() = nullptr;
  // The in-mission interface's handleEvent; installed exactly while `theInterface` exists.
  void (*interfaceEvent)(aEvent* event) = nullptr;
  // Sets the mission's end flag.
  void (*endMission)() = nullptr;
  void (*setScenarioResult)(uint32_t result) = nullptr;
  // Clears the scenario's start-up flag and start-up countdown.
  void (*clearScenarioStartUp)() = nullptr;
  void (*disableHomeTeamTargets)() = nullptr;
  void (*killHomeTeamTargets)() = nullptr;
  void (*healAll)() = nullptr;
  void (*deadEye)() = nullptr;
  void (*revealAll)() = nullptr;
  void (*playAnnouncer)(int32_t sample) = nullptr;
  // Developer key Ctrl+Alt+B (cheats on): runs the sample battle under the script debugger.
  void (*developerBattle)() = nullptr;

  // The rest of the application.
  bool (*moviePlaying)() = nullptr;
  void (*gammaCorrectCurrentPalette)() = nullptr;
  // The error report as a user break (Alt+Pause); without it the key stops in a debugger when
  // one is attached and does nothing otherwise.
  void (*userBreak)() = nullptr;
  void (*beep)() = nullptr;
  // String-table text `number` (the language offset added) into buffer; its length, or a
  // negative number when there is none.
  int32_t (*loadString)(int32_t number, char* buffer, int32_t size) = nullptr;
  // A new message box showing the text, initialised but in no parent; null on failure.
  aObject* (*makeMessageBox)(const char* text) = nullptr;

  // The in-mission view's edge and key scrolling (ScrollScreen). scrollState fills the
  // interface's settings and the view's state; false without `theInterface`.
  bool (*scrollState)(aScrollState* state) = nullptr;
  // Scrolls the view camera by the step, keeping the world point under the view window's
  // reference point in place.
  void (*scrollView)(int32_t dx, int32_t dy) = nullptr;
  void (*scrollTacticalMap)(int32_t dx, int32_t dy) = nullptr;
};
extern aGuiHooks guiHooks;

// What ScrollScreen needs of the interface and the view.
struct aScrollState {
  int32_t scrollSpeed = 0;    // "Scroll Speed"
  int32_t tacScrollSpeed = 0; // "Tac Scroll Speed"
  int32_t scrollStart = 0;    // "Scroll Start", milliseconds
  // 0 to 7 clockwise from up, -1 none.
  int32_t keyboardDirection = -1;
  int32_t tacticalDirection = -1;
  bool viewCamera = false; // the active pane of the main holder has a camera
  int32_t zoomLevel = 0;   // that camera's zoom level
  bool tacticalMap = false;
};

// Display size: what the application's width() and height() answer (640 x 480 until the
// display starts).
extern int32_t guiDisplayWidth;
extern int32_t guiDisplayHeight;

// Pointer position in the main window's client area, kept by the display and cursor code.
extern std::atomic<int32_t> AG_mouseX;
extern std::atomic<int32_t> AG_mouseY;

// Pointer position at the last step of an icon drag.
extern int32_t lastX;
extern int32_t lastY;

// Mouse capture: grab makes `object` the holder (the main window captures the mouse); release
// clears it.
void guiGrab(aObject* object);
void guiRelease();

// Text focus: the old holder (if any) loses it first and gets a focus event with data1
// aFocusLost; a non-null new holder gets one with aFocusGained.
void guiSetText(aObject* object);
void guiReleaseText();

// Modal input: setting it brings the object to the front of its siblings.
void guiSetModal(aObject* object);
void guiClearModal();

void guiSetCurrentObject(aObject* object);

// Called by aObject::destroy: releases the capture, the focus and modal input held by
// `object`; when it was hovered, the object now under the pointer becomes the hovered one.
void guiReleaseObject(aObject* object);
