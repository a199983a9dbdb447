#pragma once
// The briefing screen: the operation and mission briefings, the mission's tactical map with
// its drop zones, the drop slots of up to three force groups, the drop-weight bar and the start
// button. Units go from the deploy pane into the slots as deploy blocks (VornBriefBlock.h).
// Made once per logistics phase (hidden) and shown by setUpBriefingScreen.

#include <cstdint>

#include "frontend/lObject.h"

class ScrollPane;
class lPort;
class aSmackerWindow;
class LogRow;
struct LogVorn;
struct LogVehicle;

inline constexpr int32_t briefingSlotCount = 12;
inline constexpr int32_t briefingSlotWidth = 52;
inline constexpr int32_t briefingSlotHeight = 46;

// A drop slot's rectangle: left and top in, right and bottom out.
struct BriefingSlotRect {
  int32_t left, top, right, bottom;
};
extern const BriefingSlotRect briefingSlotRects[briefingSlotCount];

class BriefingScreen : public lObject {
public:
  BriefingScreen() = default;
  ~BriefingScreen() override;

  using lObject::init;
  // Builds the screen hidden in the root window; 0 or the coded failure.
  int32_t init();
  void destroy() override;
  void draw() override {}
  void handleEvent(aEvent* event) override;
  void display() override;
  void ShowGUIWindow(int show) override;

  void drawBackground();
  void setUpOperation();
  void setUpMission();
  void setUpDeploy();
  void StopSmackerMovies();
  void calcTonnages();
  void mpCalcTonnages();
  void drawTonnageBar();
  // The slot whose rectangle holds the screen point, or -1; only slots the mission offers
  // when `offeredOnly`.
  int32_t slotAt(int32_t x, int32_t y, bool offeredOnly = true) const;
  // Clears a slot's picture with the empty-slot image.
  void clearSlot(int32_t slot);
  // Replaces the info box shown below the map with the unit's (null: none).
  void showInfoBox(LogRow* box);
  // Replaces the mission text port (the controller renders the briefing into it).
  void setMissionTextPort(lPort* port);
  // Whether the start button would start the mission now.
  bool startAllowed() const;

  int32_t page = 1;  // 1 operation (multiplayer: chat), 2 mission
  int32_t ready = 0; // multiplayer: -1 once the local player pressed start
  int32_t movieStarted = 0;
  aSmackerWindow* movieWindow = nullptr;
  lPort* operationPicture = nullptr;
  int32_t unreadChat = 0, blinkTimerRunning = 0, blinkState = 0;
  LogRow* shownInfoBox = nullptr;
  ScrollPane* missionPane = nullptr;
  lPort* missionTextPort = nullptr;
  ScrollPane* deployPane = nullptr;
  int32_t deployCount = 0;
  int32_t* deployList = nullptr; // Ready Area list positions of the walking machines shown
  lPort* emptySlotImage = nullptr;
  lPort* chatBlinker = nullptr;
  lPort* chatRegular = nullptr;
  int32_t autoplayArmed = 0;
  int32_t multiplayer = 0;       // the multiplayer screens set it
  int32_t planningCountdown = 0; // multiplayer planning time running
  // The operation page's wait for the announcer: while set, each frame checks the sound
  // channel (and a time cap) before the movie starts.
  int32_t waitingForAnnouncer = 0;
  int64_t announcerWaitStart = 0;
};

// Developer keys of the logistics screens: each released key's scan code.
void processCheatCode(int32_t scanCode);
// Restarts the key-sequence matching (a new logistics phase).
void resetCheatCodes();
