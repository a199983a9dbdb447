#pragma once
// The game's screen: a 640 x 480 frame of 8-bit colour indices shown through a 256-entry
// palette, in a window or full screen on the desktop. There is no hardware palette: the
// frame is converted through a lookup of 256 ARGB colours, so every palette change shows the
// last frame again at once. While a movie plays the display shows RGB frames directly and the
// movie may set all 256 palette entries; otherwise entries 0-9 and 246-255 keep the system's
// static colours (platform/StaticColours.h).
//
// Two backends share everything here: the SDL one (a window, a streaming texture drawn at a
// logical 640 x 480) and a capture one that only keeps what was presented, for tests and
// headless runs. Main thread only; callers serialise with the cursor thread through
// MouseCritSec (platform/Locks.h).

#include "platform/PaletteLookup.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

union SDL_Event;

inline constexpr int32_t displayFrameWidth = 640;
inline constexpr int32_t displayFrameHeight = 480;

// Status codes of openDisplay.
inline constexpr int32_t DISPLAY_OK = 0;
inline constexpr int32_t DISPLAY_ERR_VIDEO = static_cast<int32_t>(0xDDDD0001u);
inline constexpr int32_t DISPLAY_ERR_WINDOW = static_cast<int32_t>(0xDDDD0002u);
inline constexpr int32_t DISPLAY_ERR_RENDERER = static_cast<int32_t>(0xDDDD0003u);
inline constexpr int32_t DISPLAY_ERR_TEXTURE = static_cast<int32_t>(0xDDDD0004u);

struct DisplaySize {
  int32_t width = displayFrameWidth;
  int32_t height = displayFrameHeight;
};

// The window size the "Resolution" preference asks for: 1 gives 800 x 600, 2 gives 1024 x 768,
// 3 gives 1280 x 1024, anything else 640 x 480. The frame itself stays 640 x 480.
DisplaySize displayWindowSize(int32_t resolution);

enum class DisplayBackend {
  Automatic, // SDL, or capture when SDL's video driver is "dummy"
  Sdl,
  Capture,
};

struct DisplaySettings {
  std::string title = "Ironvale";
  bool fullScreen = false;
  DisplaySize windowSize;
  DisplayBackend backend = DisplayBackend::Automatic;
};

// Pixel layouts of movie frames: bytes red, green, blue; or 32-bit words 0xXXRRGGBB stored
// little-endian (bytes blue, green, red, unused).
enum class RgbFrameFormat { Rgb24, Xrgb32 };

// What the window system told the display, in the display's own terms; the event layer makes
// these from SDL events with translateWindowEvent.
enum class WindowEventKind {
  Moved,        // x, y: the new position of the client area on the desktop
  Resized,      // x, y: the new client size
  Exposed,      // the window needs its picture again
  Maximized,    // the user asked to maximise
  Minimized,    // the user asked to minimise
  FocusGained,  // the application became active
  FocusLost,    // the application became inactive
  CloseAsked,   // the user closed the window
  TargetsReset, // the renderer lost its textures
  DeviceReset,  // the renderer lost its device
};

struct WindowEvent {
  WindowEventKind kind = WindowEventKind::Exposed;
  int32_t x = 0;
  int32_t y = 0;
};

// What the game has to hear of a window event (the application's activation and quit).
enum class WindowNotice { None, Activated, Deactivated, Quit };

// Makes a WindowEvent from an SDL event; false for events the display has no part in.
bool translateWindowEvent(const SDL_Event& event, WindowEvent* out);

class Display {
public:
  virtual ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  // Shows a composed 8-bit frame of 640 x 480 indices, `pitch` bytes from row to row.
  void presentFrame(const uint8_t* pixels, int32_t pitch);

  // Shows a movie frame of width x height pixels centred on a black screen (cut to the
  // screen when larger), `pitch` bytes from row to row.
  void presentRgbFrame(const uint8_t* pixels, int32_t pitch, int32_t width, int32_t height,
                       RgbFrameFormat format);

  // Shows the last presented picture again (after an expose, a reset or a mode switch).
  void presentAgain();

  // Sets palette entries first .. first + count - 1 from 6-bit red, green, blue triplets (each
  // multiplied by 4), or from 8-bit ones (movie palettes), and shows the last 8-bit frame in
  // the new colours. The gamma level set below is applied here: callers pass the palette's own
  // colours. Outside movie mode only entries 10 to 245 change.
  void setPaletteEntries(int32_t first, int32_t count, const uint8_t* rgb6);
  void setPaletteEntries8(int32_t first, int32_t count, const uint8_t* rgb8);

  // Gamma level 0 (none) to 3; recolours entries 10 to 245 and shows the frame again.
  void setGammaLevel(int32_t level);
  int32_t gammaLevel() const { return lookup_.gammaLevel(); }

  // Movie mode: all 256 entries may change. Leaving it restores the static colours.
  void setMovieMode(bool on);
  bool movieMode() const { return lookup_.movieMode(); }

  const PaletteLookup& lookup() const { return lookup_; }

  // Full screen on the desktop's mode, or a window of the chosen size. A refused or failed
  // switch returns false and changes nothing.
  bool setFullScreen(bool on);
  bool fullScreen() const { return fullScreen_; }

  // The Alt+Enter switch: refused (false; the caller beeps) while a movie plays, while mode
  // switching is not allowed or while the display is not ready.
  bool toggleFullScreen();
  void setModeSwitchingAllowed(bool allowed) { modeSwitchingAllowed_ = allowed; }
  bool modeSwitchingAllowed() const { return modeSwitchingAllowed_; }

  // False while the display is being reset or switched.
  bool ready() const { return ready_; }

  // Position of the window's client area on the desktop, from the last move.
  int32_t screenOffsetX() const { return screenOffsetX_; }
  int32_t screenOffsetY() const { return screenOffsetY_; }

  DisplaySize windowSize() const { return windowSize_; }

  // Acts on a window event (see WindowEventKind) and says what the game must hear of it.
  WindowNotice handleWindowEvent(const WindowEvent& event);

  // Maps a pointer position in the window to the 640 x 480 frame, clamped to the frame.
  virtual void windowToFrame(int32_t windowX, int32_t windowY, int32_t* frameX,
                             int32_t* frameY) const;

  // The last 8-bit frame presented (640 x 480, rows packed) and the picture last shown
  // (640 x 480 ARGB words, 0xFFRRGGBB).
  const std::vector<uint8_t>& lastFrame() const { return frame_; }
  const std::vector<uint32_t>& lastPicture() const { return picture_; }

  // Pictures handed to the backend so far.
  uint64_t presentCount() const { return presentCount_; }

protected:
  explicit Display(const DisplaySettings& settings);

  // Backend work: put a 640 x 480 ARGB picture on the screen; switch modes; undo a
  // minimise or maximise; give the window its size back; rebuild what the renderer lost.
  virtual void show(const uint32_t* argb) = 0;
  virtual bool applyFullScreen(bool on) = 0;
  virtual void restoreWindow() = 0;
  virtual void resizeWindow(DisplaySize size) = 0;
  virtual void rebuildSurface(bool deviceLost) = 0;

  void setReady(bool ready) { ready_ = ready; }

private:
  void showPicture();
  void convertFrame();

  PaletteLookup lookup_;
  std::vector<uint8_t> frame_;
  std::vector<uint32_t> picture_;
  bool frameShown_ = false; // the picture holds the 8-bit frame (not a movie frame)
  bool anyShown_ = false;
  bool fullScreen_ = false;
  bool modeSwitchingAllowed_ = true;
  bool ready_ = true;
  int32_t screenOffsetX_ = 0;
  int32_t screenOffsetY_ = 0;
  DisplaySize windowSize_;
  uint64_t presentCount_ = 0;
};

// Opens the display the settings ask for. On failure returns null and puts the status (a
// DISPLAY_ERR_ code) in *status; the SDL reason is in displayErrorText().
std::unique_ptr<Display> openDisplay(const DisplaySettings& settings, int32_t* status);

// The SDL reason of the last failure of openDisplay (empty when it did not fail in SDL).
const std::string& displayErrorText();
