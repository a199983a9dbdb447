#pragma once
// A vertical scroll bar 18 pixels wide: an arrow at each end, a page area above and below a
// draggable tab, and a position from 0 to a maximum. Its owner sets the position with messages
// (aMessageScrollSet, aMessageScrollSetQuiet with the position in data2); the bar tells its
// parent aMessageScrollChanged whenever the user moved it. A held arrow or page area steps at
// the press, again after a second, then every 200 ms until released. Main thread only.

#include <cstdint>

#include "gui/aObject.h"

// Messages the bar understands, and the one it posts to its parent.
inline constexpr int32_t aMessageScrollUp = 101;
inline constexpr int32_t aMessageScrollDown = 102;
inline constexpr int32_t aMessageScrollPageUp = 103;
inline constexpr int32_t aMessageScrollPageDown = 104;
inline constexpr int32_t aMessageScrollSet = 106;      // to data2, then notify the parent
inline constexpr int32_t aMessageScrollSetQuiet = 107; // to data2, no notice
inline constexpr int32_t aMessageScrollChanged = 108;

// A piece of the bar could not be allocated.
inline constexpr int32_t aScrollNoMemory = int32_t(0xEEEE0002);

inline constexpr int32_t scrollBarWidth = 18;
// Art packets of the arrows.
inline constexpr int32_t scrollUpPacket = 39;
inline constexpr int32_t scrollDownPacket = 40;
// Auto-repeat of a held arrow or page area: the first timer waits out the delay, the second
// repeats.
inline constexpr int16_t scrollDelayTimer = 4;
inline constexpr int16_t scrollRepeatTimer = 5;
inline constexpr int32_t scrollDelayMs = 1000;
inline constexpr int32_t scrollRepeatMs = 200;

// An arrow: a plain object with the message it posts to its parent.
class aScrollButton : public aObject {
public:
  uint8_t messageCode = 0;
};

// A page area: an invisible hit rectangle without a port; it draws and displays nothing and
// only hands its events to its event routine.
class aScrollArea : public aObject {
public:
  aScrollArea() = default;
  ~aScrollArea() override;

  // The geometry of aObject::init and a frame on the screen, but no port. 0, or
  // aScrollNoMemory.
  int32_t init(int32_t x, int32_t y, int32_t width, int32_t height,
               const char* name = nullptr) override;
  // Frees the frame and leaves the parent; also lets go of the timers and the mouse capture
  // it may hold from a press. Runs safely more than once.
  void destroy() override;
  // Only the size and the frame's right and bottom edges; never fails. A size below 0 counts
  // as 0 (the area then takes no hits).
  int32_t resize(int32_t width, int32_t height) override;
  void handleEvent(aEvent* event) override;

  uint8_t messageCode = 0;
};

class aScrollBar : public aObject {
public:
  aScrollBar() = default;
  ~aScrollBar() override;

  // The width is always scrollBarWidth. Builds the arrows, the page areas and the tab; the bar
  // starts with nothing to scroll. 0, aScrollNoMemory, or a piece's failing init status.
  int32_t init(int32_t x, int32_t y, int32_t width, int32_t height,
               const char* name = nullptr) override;
  // Destroys and deletes every piece, then aObject::destroy. Runs safely more than once.
  void destroy() override;
  // The back colour, a colour 15 frame, then the pieces.
  void draw() override;
  // The scroll messages; every other event is ignored.
  void handleEvent(aEvent* event) override;

  // 0: nothing to scroll, the tab is hidden. A negative maximum counts as 0.
  void SetScrollMax(int16_t max);
  // Clamped to 0 .. scrollMax.
  void SetScrollPos(int16_t pos);
  // Places the tab and sizes the page areas for the position, and draws the bar.
  void ResizeAreas();

  int16_t scrollMax = 0;
  int16_t scrollPos = 0;
  aScrollButton* upButton = nullptr;
  aScrollButton* downButton = nullptr;
  aScrollArea* upperArea = nullptr;
  aScrollArea* lowerArea = nullptr;
  aObject* scrollTabObject = nullptr;
};

// Event routine of the arrows and the page areas: posts the piece's message at the press and
// auto-repeats while it is held.
void ScrollEventHandler(aObject* object, aEvent* event);
// Event routine of the tab: drag to set the position.
void ScrollTabHandler(aObject* tab, aEvent* event);
// Paint routine of the tab: a raised block.
void ScrollTabPaint(aObject* tab);
