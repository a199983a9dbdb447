#pragma once
// The title strip of a title window: the title text, a close box, two zoom buttons and a
// camera-mode button. Dragging it moves its window (its parent) and keeps the strip on the
// screen. The bar and the resize handle are also the frame pieces of the camera holder window.
// Main thread only.

#include <cstdint>

#include "gui/aButton.h"
#include "gui/aObject.h"
#include "gui/aTitlePieces.h"

class aFont;
class Camera;

inline constexpr int32_t titleBarHeight = 13;
// The title keeps at most this many characters before its terminating 0.
inline constexpr int32_t titleTextLimit = 127;

// Messages the title bar's buttons post to its window.
inline constexpr int32_t aMessageZoom = 26;
inline constexpr int32_t aMessageZoom2 = 27;

// Art packets of the bar's buttons (up, pressed) and of the resize handle.
inline constexpr int32_t closeBoxPacket = 18;
inline constexpr int32_t closeBoxDownPacket = 19;
inline constexpr int32_t zoomPacket = 20;
inline constexpr int32_t zoomDownPacket = 21;
inline constexpr int32_t zoom2Packet = 22;
inline constexpr int32_t zoom2DownPacket = 23;
inline constexpr int32_t swoopyPacket = 24;
inline constexpr int32_t swoopyDownPacket = 25;
inline constexpr int32_t resizeHandlePacket = 41;

// Size limits of a window with a title bar: below the narrowest width its buttons need (see
// ResizeOK) or below titleMinHeight the window cannot be made, nor larger than the display.
inline constexpr int32_t titleMinHeight = 8;

// The camera-mode button: an aButton without button behaviour of its own; it works through
// its event routine (handleSwoopyButtonEvent).
class aTitleButton : public aButton {
public:
  void handleEvent(aEvent* event) override;
};

class aTitleBar : public aObject {
public:
  aTitleBar() = default;
  ~aTitleBar() override;

  // Back colour 8, the black font, the title (a single blank for null), and the four buttons
  // sized by their pictures: the close box at the right end, the zoom buttons at the left
  // (hidden), the camera-mode button left of the close box (hidden). aObject::init's status,
  // or aButtonNoMemory when a button cannot be had.
  int32_t init(int32_t x, int32_t y, int32_t width, int32_t height,
               const char* title = nullptr) override;
  // Takes the four buttons out and deletes them (after the running event delivery, when one
  // runs: the close box's own click is what closes the window). Safe more than once.
  void destroy() override;
  // The close box and the camera-mode button follow the right end.
  int32_t resize(int32_t width, int32_t height) override;
  void draw() override;
  // Left press starts a drag of the window, moves follow the pointer, release ends the drag;
  // paint draws. Never hands the event on.
  void handleEvent(aEvent* event) override;

  // Copies the text, cut to titleTextLimit characters (null: a single blank). The caller's
  // text is only read.
  void setTitle(const char* text);
  const char* title() const { return titleText; }
  void setTitleFont(aFont* font) { titleFont = font; }
  aFont* font() const { return titleFont; }

  // Showing the close box also points its click at message 13 (close) to the window.
  void showCloseButton(int show);
  void showZoomButton(int show);
  void showZoomButtons(int show);
  void showSwoopyButton(int show);
  // With a parent: the zoom buttons' clicks post aMessageZoom and aMessageZoom2 to it.
  void SetZoomCallbacks();

  // The narrowest width the shown buttons leave room for: 4, plus the close box width + 5
  // when it shows, plus each shown zoom button's width + 1.
  int32_t narrowestWidth();
  // Whether the bar's window may take this client size: the width at least narrowestWidth(),
  // the height at least titleMinHeight, and neither above the display's size.
  bool ResizeOK(int32_t width, int32_t height);
  // Clamps a size into the range ResizeOK accepts.
  void limitSize(int32_t* width, int32_t* height);

  // Moves the window so that the bar meets the application's scroll rectangle again when it
  // no longer does (one rule per edge, each against the window's current place).
  void keepOnScreen();

  aCloseButton* closeBox() const { return closeButton; }
  aButton* zoom() const { return zoomButton; }
  aButton* zoom2() const { return zoomButton2; }
  aTitleButton* swoopy() const { return swoopyButton; }

protected:
  aFont* titleFont = nullptr;
  char titleText[titleTextLimit + 1] = {};
  aCloseButton* closeButton = nullptr;
  aButton* zoomButton = nullptr;
  aButton* zoomButton2 = nullptr;
  aTitleButton* swoopyButton = nullptr;
};

// Event routine of a resize handle that is a child of a child of its window (the title
// window's right bar): a press captures the mouse, moves resize the window to the pointer
// (clamped to the sizes the window takes) and redraw it, the release lets go.
void handleResizeButtonEvent(aObject* area, aEvent* event);

// Event routine of the camera-mode button: a click flips the camera-mode bit of the camera of
// the button's window, when it has one.
void handleSwoopyButtonEvent(aObject* button, aEvent* event);

// Flips bit 0 of the camera's swoop flag; installed by the camera code (null: the click only
// redraws the button).
extern void (*titleToggleCameraSwoop)(Camera* camera);
