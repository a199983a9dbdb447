#pragma once
// The application object: the root of everything the program runs. start() brings the
// program up in a fixed order (configuration, heaps, fonts, palette, art, display, cursor
// thread, window tree, timers, the game's own subsystems), run() is the main loop and stop()
// releases everything in the reverse order. It is an aObject so that it can stand where the
// window tree expects one, but it is never placed in the tree; width() and height() answer the
// display size.
//
// The per-frame callback table lives here: every frame the main loop runs each registered
// aCallback in registration order. Input ownership (capture, focus, hover, modal) and the
// timers are the window tree's (gui/GuiInput.h, gui/aTimerManager.h); the operations here
// forward to them. Main thread only.

#include <cstdint>
#include <string>

#include "gui/aObject.h"
#include "platform/SingleInstance.h"

class aCallback;

// The table has room for this many entries, of which at most aMaxCallbacks are used.
inline constexpr int32_t aCallbackSlots = 99;
inline constexpr int32_t aMaxCallbacks = 98;

// Results of addCallback and removeCallback.
inline constexpr int32_t callbackAdded = 0;
inline constexpr int32_t callbackRemoved = 0;
inline constexpr int32_t callbackNotRegistered = 1;
inline constexpr int32_t callbackNull = 2;
inline constexpr int32_t callbackTableFull = 3;

// Results of start other than 0.
inline constexpr int32_t startAlreadyRunning = -1;
inline constexpr int32_t startNoWindow = -2;
inline constexpr int32_t startNoInterface = 2;
inline constexpr int32_t startUserInitFailed = -10;

// The display size RealWinMain starts with.
inline constexpr int32_t startScreenWidth = 640;
inline constexpr int32_t startScreenHeight = 480;

// The processor class start-up found: 2 with MMX, 1 without (every processor this program
// runs on passes the old check).
extern int32_t Processor;

// The window title, "Ironvale Release  Version: 1.0 Build RC2 P18" from the string table.
extern std::string WindowTitle;

class aSystem : public aObject {
public:
  // Depth of the black backdrop on the bare root screen: children are shown in ascending
  // depth, so it is below any window's.
  static constexpr int32_t rootBackdropDepth = -30000;

  aSystem();
  ~aSystem() override;

  // Brings the program up. `commandLine` is the words after the program's name, joined by
  // blanks. 0, or one of the start results above; a failed start has already released
  // everything it made and reported why.
  int32_t start(const char* commandLine, int32_t width, int32_t height);
  // The main loop; returns when the quit message arrives.
  void run();
  // Releases everything start made.
  void stop();

  int32_t width() override { return screenWidth; }
  int32_t height() override { return screenHeight; }

  // Per-frame callbacks: callbackAdded, callbackNull or callbackTableFull.
  int32_t addCallback(aCallback* callback);
  // callbackRemoved (later entries move down, order kept), callbackNotRegistered or
  // callbackNull.
  int32_t removeCallback(aCallback* callback);
  int32_t callbackCount() const { return callbackTotal; }
  aCallback* callbackAt(int32_t index) const;
  // One pass over the table: the count is read once, so a callback that goes during the pass
  // leaves the one moved into its slot uncalled until the next frame.
  void runCallbacks();

  // Modal input: the object also comes to the front of its siblings.
  void setModalObject(aObject* object);
  aObject* modalObject() const;
  void clearModal();

  void grab(aObject* object);
  void release();
  aObject* grabbedObject() const;
  void setText(aObject* object);
  void releaseText();
  aObject* textObject() const;
  void setCurrentObject(aObject* object);
  aObject* currentObject() const;

  // Timers of the window tree's objects (-1 when the table is full or there is no manager).
  int32_t AddTimer(aObject* target, int16_t id, int32_t interval, int32_t message, int32_t data,
                   int scenarioTime);
  void RemoveTimer(aObject* target, int16_t id);
  void RemoveTimers(aObject* target);

  // The display.
  int32_t startupDirectDraw(int32_t width, int32_t height, int32_t depth);
  int32_t resetDirectDraw(int32_t width, int32_t height, int32_t depth);
  int32_t shutdownDirectDraw();
  // Movies: a Smacker movie in a window or exclusive (gui/aSmackerWindow.h), the full-screen
  // AVI movie (sound/aIndeoWindow.h).
  int32_t startSmackerMovie(const char* file, uint32_t flags, aObject* window, int exclusive);
  int32_t startIndeoMovie(const char* path, uint32_t flags, aObject* parent, int setVideoWindow,
                          int last);
  int32_t screenOffsetX() const { return screenOffsetXField; }
  int32_t screenOffsetY() const { return screenOffsetYField; }
  void setScreenOffsetX(int32_t x) { screenOffsetXField = x; }
  void setScreenOffsetY(int32_t y) { screenOffsetYField = y; }

  // The software cursor.
  void SetCurrentCursor(int32_t type);
  void showCursor(int show);

  // The display palette.
  void activatePalette(const uint8_t* colours, int32_t first, int32_t count);
  void gammaCorrectCurrentPalette();
  void fadeDownCurrentPalette();
  void activatePaletteFromTGA(const char* name);

  // "PaletteCycle" of prefs.cfg (-1 until read); the colour cycling reads it every frame.
  int32_t paletteCycle = -1;
  // Brightness level of prefs.cfg.
  int32_t gammaLevel = 0;

private:
  int32_t startSteps(const char* commandLine, int32_t width, int32_t height);
  // Releases whatever exists of what start makes, in the order of stop. `orderly` is a normal
  // shutdown: the temporary hand-over files are deleted too.
  void releaseStarted(bool orderly);
  void reportStartFailure(int32_t result);
  void addRootBackdrop();

  int32_t screenWidth = startScreenWidth;
  int32_t screenHeight = startScreenHeight;
  int32_t screenOffsetXField = 0;
  int32_t screenOffsetYField = 0;
  int32_t callbackTotal = 0;
  aCallback* callbackTable[aCallbackSlots] = {};
  aCallback* mouseTrackerCallback = nullptr;
  SingleInstance instanceMarker;
  // Set once start has passed the single-instance check: from then on there is something to
  // release. A refused second start must leave the running program's globals alone.
  bool holdsProgram = false;
};

// The one application object, from RealWinMain's start to its end.
extern aSystem* application;

// The orderly emergency exit (a lost network session): the multiplayer object, the cursor
// thread, the sound renderer and the display are released, the desktop restored, and the
// process ends with exit code 1.
[[noreturn]] void killTheGame();
