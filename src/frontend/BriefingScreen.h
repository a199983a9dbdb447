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

  // ---- Added by the screen's owner.
  // Each frame of the announcer's wait: the movie starts once the announcer is silent, the
  // cap has passed, or Esc skipped it.
  void checkAnnouncerWait();
  // The operation movie of the mission (when named) in a movie window at (12, 111).
  void startOperationMovie();
  lPort* background = nullptr;        // "lsbbk00.tga"
  lPort* tonnageBarFill = nullptr;    // "lsbdf05.tga"
  int32_t operationPictureNumber = 0; // the number operationPicture was loaded for
};

// The longest wait for the announcer before the operation movie starts anyway.
inline constexpr int64_t announcerWaitCap = 12000; // milliseconds

// The scale of the briefing map: metres of the mission map per screen pixel of the 283-pixel
// square's diagonal. 0, or the coded failure (a side or vertex size of 0 or less).
int32_t briefingMapScale(int32_t sideVertices, float metersPerVertex, float* scale);
// A world position's point on the briefing map.
void briefingMapPoint(float worldX, float worldY, float scale, int32_t* x, int32_t* y);

// The announcer of the logistics screens: a bite on the announcer's channel, and whether that
// channel still plays. Tests put recorders in the hooks (non-null: used instead).
void briefingAnnouncer(int32_t bite);
bool briefingAnnouncerPlaying();
extern void (*briefingAnnouncerHook)(int32_t bite);
extern bool (*briefingAnnouncerBusyHook)();
// Starts the current scenario once the briefing's start button allowed it; by default the
// mission controller starts it on its next frame (the screen is deleted with logistics then,
// never inside its own event). Tests put a recorder here.
extern void (*briefingStartScenario)();
// The most units (owned and in the Ready Area) a mission may be started with.
inline constexpr int32_t briefingMaxUnits = 50;

// Developer keys of the logistics screens: each released key's scan code.
void processCheatCode(int32_t scanCode);
// Restarts the key-sequence matching (a new logistics phase).
void resetCheatCodes();

// ---- Added by the screen's owner.
// The developer keys' matcher: seven sequences of scan codes typed one key at a time.
inline constexpr int32_t cheatSequenceCount = 7;
class CheatCodeMatcher {
public:
  // The sequence (1-7) the key completes, else 0.
  int32_t feed(uint16_t scanCode);
  void reset();

private:
  int32_t position = 0;
  bool candidate[cheatSequenceCount] = {true, true, true, true, true, true, true};
};
// The sequences as the letters typed (scan codes of a US keyboard's letter keys).
extern const char* const cheatSequenceWords[cheatSequenceCount];
// The keyboard scan code of a lower-case letter, 0 for anything else.
uint16_t letterScanCode(char letter);
