#pragma once
// The screen: composing the window tree into one 8-bit frame and presenting it, the display's
// start, reset and shutdown, full screen and window, the screen lock and the window's events.
//
// These are the application object's display operations, kept here so that the window tree's
// layer owns them; aSystem forwards to them:
//   aSystem::startupDirectDraw   -> startupDisplay      (opens the platform Display)
//   aSystem::resetDirectDraw     -> resetDisplay        (depth 16 = movie mode, 8 = game palette)
//   aSystem::shutdownDirectDraw  -> shutdownDisplay
//   aSystem::startSmackerMovie   -> (movie windows are not built; their pointers and the
//                                   present branch stay here, reached through screenHooks)
//   WndProc                      -> screenWindowEvent   (window events: move, size, expose,
//                                   maximise, minimise, focus, close)
//                                   screenWindowMessage (keys and messages: Esc during a movie,
//                                   Alt+Enter, then translateMessage)
//   UpdateDisplay, blankScreen, aLockScreen, aUnlockScreen, InitWindowMode, InitFullScreen keep
//   their names.
//
// The frame is always 640 x 480 (the Resolution preference sizes the window, not the frame).
// The platform display has no surfaces to lock or lose and no back buffers: the composed
// frame (OffScreenPointer) is handed to Display::presentFrame, and the cursor is drawn into
// each frame (gui/MouseCursor.h). A 16-bit device stands for the display's movie mode.
//
// Main thread only. UpdateDisplay, resetDisplay and the mode switches hold MouseCritSec
// (platform/Locks.h) and mark that in InMouseCritSec, so that a nested update (from a window
// event handled during a reset) returns at once.

#include <atomic>
#include <cstdint>
#include <string>

#include "platform/Display.h"
#include "platform/Input.h"
#include "platform/Rect.h"

class aObject;
class aFont;

// Display state.
extern int32_t gFullScreen; // 1 full screen, 0 window
extern int32_t gWidth;      // frame size
extern int32_t gHeight;
extern int32_t gBitDepth;    // 8, or 16 while a movie plays
extern int32_t gBackbuffers; // always 0: the platform display has none
extern int32_t gOutputReady; // set once the display is ready; clear during a reset or switch
extern int32_t gWinWidth;    // client size from the last size event
extern int32_t gWinHeight;
extern int32_t lockActive;                // -1 between aLockScreen and aUnlockScreen
extern int32_t allowMagicWindowSwitching; // -1: Alt+Enter and maximise switch modes
extern int32_t escapedSmackerMovie;       // -1 once Esc has ended a movie
extern int32_t movieOver;                 // set by a movie window when its movie ends
extern int32_t keepScreenBlack;           // set by the mission: every frame is wiped to 0
// The "connecting" picture of the scenario start: a run-length shape table and its length.
extern const uint8_t* connectShape;
extern uint32_t connectShapeLength;

// The composed frame: gWidth bytes a row, gHeight rows; null while no display is open.
extern uint8_t* OffScreenPointer;

// Screenshots: the counter (0 at start) and the last file written.
extern int32_t shotNum;
extern std::string gifName;

// The ring of the last frame rates (each capped at 60) and its write position.
inline constexpr int32_t frameRateSamples = 512;
extern float FrameRateArray[frameRateSamples];
extern int32_t frPointer;

// -1 while the main thread holds MouseCritSec for a display operation.
extern std::atomic<int32_t> InMouseCritSec;

// Movie windows (built by the movie layer): the AVI window shows only itself; the exclusive
// Smacker window is composed instead of the window tree. smackWindowPointer is the last
// Smacker window started, exclusive or not.
extern aObject* indeoWindow;
extern aObject* smackerWindow;
extern aObject* smackWindowPointer;

// A movie window exists.
bool moviePlaying();
// Ends the window's movie, destroys and deletes it and clears the pointer (and
// smackWindowPointer when it is the same window).
void closeMovieWindow(aObject*& window);

// A movie frame in RGB, for Display::presentRgbFrame.
struct MovieFrame {
  const uint8_t* pixels = nullptr;
  int32_t pitch = 0;
  int32_t width = 0;
  int32_t height = 0;
  RgbFrameFormat format = RgbFrameFormat::Rgb24;
};

// Services of the layers above, installed by them; each may stay null.
struct aScreenHooks {
  // The display palette's pending whole-palette change (render/PaletteDisplay.h): whether
  // one waits, the fade before composing and the setting after presenting.
  bool (*palettePending)() = nullptr;
  void (*fadeForPendingPalette)() = nullptr;
  void (*setPendingPalette)(bool sixteenBitDevice) = nullptr;
  // The frame rate of the last frame (the main loop's frameRate).
  float (*frameRate)() = nullptr;
  // The pointer position in the 640 x 480 frame; the input service's by default.
  POINT (*pointerPosition)() = inputMousePosition;
  // Ends a movie window's movie (the AVI window's endIndeoMovie, the Smacker window's end).
  void (*endMovie)(aObject* window) = nullptr;
  // The movie window's current frame in RGB; false when it has none to show.
  bool (*movieFrame)(aObject* window, MovieFrame* frame) = nullptr;
  // The font of the frame-rate graph (whiteFont).
  aFont* graphFont = nullptr;
};
extern aScreenHooks screenHooks;

// The open display, or null.
Display* screenDisplay();

// Status of startupDisplay when the display cannot be opened (after the fatal report).
inline constexpr int32_t screenNoDisplay = static_cast<int32_t>(0xDDDD0010u);

// Opens the display (settings.fullScreen is taken from gFullScreen) for a frame of width x
// height at depth 8 or 16, and points screenPort at the frame. The frame is 640 x 480: any
// other size, or a display that cannot be opened, is fatal. 0, or the failure's status when
// the failure report returns.
int32_t startupDisplay(int32_t width, int32_t height, int32_t depth,
                       const DisplaySettings& settings = {});
// Clears the frame, takes the new size and depth (16: movie mode, else the game palette's)
// and puts the display in the mode gFullScreen asks for. 0.
int32_t resetDisplay(int32_t width, int32_t height, int32_t depth);
// Closes the display and drops the frame. 0.
int32_t shutdownDisplay();

// The mode switches (nothing when already in that mode). A switch the display refuses
// leaves gFullScreen as it was.
void InitWindowMode();
void InitFullScreen();

// Points screenPort at the composed frame (sizing it to gWidth x gHeight). 0.
int32_t aLockScreen();
int32_t aUnlockScreen();

// Composes and presents one frame. takeShot: write it as "scrn%04d.tga" to the user's data
// folder, at the next free number. noise, noiseChance: start-up static (each row with that
// per-cent chance). showConnect, progress: the connecting picture with a loading bar of
// progress per cent. Returns 0.
int32_t UpdateDisplay(int takeShot, int noise, int32_t noiseChance, int showConnect,
                      int32_t progress);

// Presents a frame cleared to colour 0, with the cursor.
void blankScreen();

// Writes the composed frame as the next free "scrn%04d.tga" of `folder`; 0 or tgaNotWritten.
// UpdateDisplay uses the user's data folder.
int32_t writeScreenShot(const std::string& folder);

// The main window's events: what the game must hear of them (activation, quit).
WindowNotice screenWindowEvent(const WindowEvent& event);

// The main window's keys and messages: Esc during a movie ends it; Alt+Enter switches modes
// (a beep while a movie plays or the display is not ready); every other message goes on to
// translateMessage. Returns 0.
int32_t screenWindowMessage(const InputMessage& message);

// Holds MouseCritSec for a display operation and marks InMouseCritSec while held. A hold
// given up by MouseTimerKill (see releaseDisplayLock) is not given up again.
class DisplayLock {
public:
  DisplayLock();
  ~DisplayLock();
  DisplayLock(const DisplayLock&) = delete;
  DisplayLock& operator=(const DisplayLock&) = delete;

private:
  uint64_t generation;
};

// Gives up every hold display operations on this thread have on MouseCritSec and clears
// InMouseCritSec (MouseTimerKill, so that stopping the thread cannot wait on a held lock).
void releaseDisplayLock();
