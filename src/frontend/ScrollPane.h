#pragma once
// A vertical window onto a display port that may be taller than the pane, with a 13-pixel
// scroll bar on the right: arrow buttons at both ends, a track and a thumb. Rows either draw
// into the display port (their parent port) or are child widgets moved up and down with the
// scroll offset. Under every logistics list (inventory, purchase, repair, deploy, chat, the
// save and load list).
//
// Positions are kept as a percentage of the display port's height, as the owners set them;
// the offset in pixels is derived from it and is exact for whole pixels, so a row-by-row step
// never lands a pixel short of its row.

#include <cstdint>

#include "frontend/lObject.h"

inline constexpr int32_t scrollBarWidth = 13;
// Rows of the arrow buttons at each end of the bar; the track lies between them.
inline constexpr int32_t scrollArrowRows = 16;
inline constexpr int16_t scrollArrowTimerId = 6;
inline constexpr int32_t scrollArrowRepeat = 200;
inline constexpr uint8_t scrollPaneFill = 16;
inline constexpr uint8_t scrollThumbEdge = 53;

class ScrollPane : public lObject {
public:
  ScrollPane() = default;
  ~ScrollPane() override;

  using lObject::init;
  // A pane of width x height at (x, y) (the framework's order), its display port of width - 13
  // by height filled with colour 16, with `artName` (none: no background) behind it. The pane
  // starts hidden at depth 100. 0, or the status of the port or lObject that failed.
  int32_t init(int32_t x, int32_t y, int32_t width, int32_t height,
               const char* artName = nullptr) override;
  void destroy() override;
  void draw() override {}
  void handleEvent(aEvent* event) override;
  void display() override;

  // The thumb's length from the pane's and the display port's heights; no thumb when the
  // content fits (or the track is too short to hold one).
  virtual void setUpSlider();

  using lObject::setDisplayPort;
  // `port` (owned by the pane from now on) becomes the content. The pixel offset is kept
  // unless `resetToTop` is set or the port is shorter than the pane. `freeOld` frees the
  // previous port.
  void setDisplayPort(lPort* port, bool freeOld, bool resetToTop);
  // Percent of the display port's height, clamped to what can scroll.
  void setScrollPos(double percent);
  // Top of the thumb in pane rows, clamped to the track.
  void setSliderPos(int32_t y);
  void eraseSlider();

  lPort* getDisplayPort() const { return displayPort; }
  int32_t getScrollOffset() const;
  int32_t getScrollBottom() { return height() + getScrollOffset(); }
  int32_t getThumbLength() const { return thumbLength; }
  int32_t getThumbY() const { return thumbY; }
  double getScrollPercent() const { return scrollPercent; }
  lPort* getSliderPort() const { return sliderPort; }

  // Shared by every pane: one press at a time. 0 none, 1 up arrow held, 2 down arrow held.
  static int32_t arrowState;
  static bool thumbDragging;
  static int32_t lastDragY;

protected:
  void setChildren();
  void drawThumb();
  void drawBarArt(const char* name, int32_t y);
  void stepUp();
  void stepDown();
  void scrollToRow(int64_t offset);
  void pressOnBar(aEvent* event);
  void release(aEvent* event);
  aObject* childAtRow(int32_t y);
  void toChildAt(aEvent* event);

  int32_t thumbLength = -1;
  int32_t thumbY = scrollArrowRows;
  int32_t maxThumbY = scrollArrowRows;
  int32_t lastScrollOffset = 0;
  lPort* sliderClean = nullptr;
  lPort* displayPort = nullptr;
  lPort* sliderPort = nullptr;
  double pixelsPerPercent = 0.0;
  double maxPercent = 0.0;
  double scrollPercent = 0.0;
};
