#pragma once
// Input routing. Keys, characters and application messages come from the main window's
// message stream (translateMessage, called by the window procedure); mouse buttons and motion
// come from polling once a frame (CheckMouse). Every event goes through one router, the global
// handleEvent, which picks the receiver: the text-focus holder for keys, else the object
// holding the mouse capture, else the results screen while it takes input, else the object
// under the pointer. It enforces modal input, keeps the hovered object's enter/leave calls up
// to date, hands key events to the in-mission interface and runs the global hot keys.
// The services of the mission and the application it needs are reached through guiHooks.
// Main thread only.

#include <cstdint>

#include "platform/Rect.h"

class aObject;
struct aEvent;

// Mouse poll state: the buttons the poll last reported held (-1) or not (0), and the position
// it last reported (-1 before the first poll).
extern int32_t leftMouseButtonDown;
extern int32_t rightMouseButtonDown;
extern int32_t oldMouseX;
extern int32_t oldMouseY;

// The last key code of a key-down no hot key took; read by the unit's player control.
extern uint8_t keySetting;

// The developer's typed words: the last 128 characters typed while cheatsOn is set.
inline constexpr int32_t cheatKeySize = 128;
extern uint8_t CheatKey[cheatKeySize];
extern int32_t CheatPointer;

// -1 while the main window is the active application; no events are made while clear.
extern int32_t applicationActive;

// Switches the router reads or flips. The mission and the layers above own their meaning:
// cheatsOn (developer keys and words, set by the mission), gamePaused and gameAsked (the
// single-player pause and the multiplayer "asked" state), EventsToMissionResultsScreen (the
// results screen takes all input), featureScreen and featureScreenDone (a splash screen any
// key ends), forceGatesClosed (gates), CantTouchThis (damage), BunnyStrikesOn (interface),
// drawTerrainGrid (terrain grid overlay), displayProfileData (view profile, 0 to 2),
// lockFrameRate (main loop), TolvanFramerate (frame-rate graph of the display update).
extern int32_t cheatsOn;
extern int32_t gamePaused;
extern int32_t gameAsked;
extern int32_t EventsToMissionResultsScreen;
extern aObject* featureScreen;
extern int32_t featureScreenDone;
extern int32_t forceGatesClosed;
extern int32_t CantTouchThis;
extern int32_t BunnyStrikesOn;
extern int32_t drawTerrainGrid;
extern int32_t displayProfileData;
extern int32_t lockFrameRate;
extern int32_t TolvanFramerate;

// The version box of Ctrl+Alt+V, while it is shown.
extern aObject* versionDialog;

// Edge-scroll rectangle of the view (left 1, top 1, right width - 4, bottom height - 4 from
// start-up; right and bottom exclusive) and the tick at which the pointer reached the edge
// (0 while it is inside).
extern RECT scrollRect;
extern int64_t scrollWait;
void setScrollRect(const RECT& rect);

// Announcer samples of the typed words.
inline constexpr int32_t announcerCheat = 28;
inline constexpr int32_t announcerBunny = 22;

// Turns one window message into an event and routes it. `window` is not used. Returns 0.
int32_t translateMessage(void* window, uint32_t message, uint32_t wParam, int32_t lParam);

// Per-frame mouse poll: button changes (presses shorter than a frame included) and motion
// of AG_mouseX, AG_mouseY become events.
void CheckMouse();

// The global router.
void handleEvent(aEvent* event);

// A cleared event of type `message` handed straight to the target (no routing, no target
// field); nothing when the target is not a live object.
void aPostMessage(aObject* target, int32_t message);

// Position of the current message in the main window's client area.
POINT GetMessageCursorLoc();

// Per-frame scrolling of the in-mission view at the screen edges and by keys.
void ScrollScreen();

// -1 when the last typed characters spell the stored word (a length byte, then that many
// characters each stored with an offset), without regard to case; else 0. Beeps on a match.
int32_t Cheat(const uint8_t* word);

// Destroys and deletes the version box when it exists.
void DestroyVersion();
