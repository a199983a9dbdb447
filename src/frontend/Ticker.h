#pragma once
// The one-line help text of the logistics screens. Screens set its text when the mouse moves
// over one of their regions; it shows the text in a box of the current screen's port and, when
// the text is wider than the box, scrolls it left 2 pixels every 75 ms, its start following
// its end after a gap of half the box. It draws straight into the screen's port, so it has no
// port of its own and draws and displays nothing through the window tree. The controller owns
// the one ticker and moves it onto whichever screen shows (moveLogisticsTicker).

#include <cstdint>

#include "frontend/lObject.h"

class aFont;

inline constexpr int32_t tickerTextLimit = 254;
inline constexpr int16_t tickerTimerId = 4;
inline constexpr int32_t tickerInterval = 75;
inline constexpr int32_t tickerStep = 2;

class Ticker : public lObject {
public:
  Ticker() = default;
  ~Ticker() override;

  using lObject::init;
  // Draws into `port` with the box at (x, y) of `width`; starts the scroll timer (a full timer
  // table leaves the ticker still). 0 or lObject's status.
  int32_t init(int32_t x, int32_t y, int32_t width, int32_t height, lPort* port);
  void destroy() override;
  void draw() override {}
  void display() override {}
  // Any event redraws the box; a tick of the scroll timer also moves a wide text on.
  void handleEvent(aEvent* event) override;

  // Null or empty clears the box. The same text as shown keeps its scroll; any other restarts
  // it. Only the first tickerTextLimit characters are kept.
  void setString(const char* text);
  void setFont(aFont* font) { measureFont = font; }
  void setPos(int32_t x, int32_t y);
  // The port drawn into (the ticker never frees it).
  void setPort(lPort* port) {
    targetPort = port;
    parentPort = port;
  }
  void setMaxWidth(int32_t width);
  // Keeps a copy of `port` as the background restored under the box.
  void setBackPane(lPort* port);

  const char* text() const { return helpText; }
  int32_t scrollOffset() const { return scroll; }
  int32_t shownWidth() const { return textWidth; }
  int32_t boxWidth() const { return maxWidth; }
  lPort* target() const { return targetPort; }

private:
  void restoreBox();
  aFont* textFont() const;

  char helpText[tickerTextLimit + 1] = {};
  int32_t scroll = 0;
  aFont* measureFont = nullptr;
  lPort* backPane = nullptr;
  lPort* textPort = nullptr;
  lPort* workPort = nullptr;
  int32_t boxX = 0;
  int32_t boxY = 0;
  int32_t textWidth = 0;
  int32_t maxWidth = 0;
  lPort* targetPort = nullptr;
};

// The controller's one ticker while it exists (deleting it clears this).
extern Ticker* logisticsTicker;

// The controller's ticker: at (3, 3) of `screen`'s port, 205 pixels wide, in the medium white
// font, shown, over a background of colour 237; it becomes logisticsTicker. Null when it
// cannot be made.
Ticker* makeLogisticsTicker(lObject* screen);
// Moves the ticker onto `screen` (out of its old parent, drawing into the new port at 3, 3).
void moveLogisticsTicker(Ticker* ticker, lObject* screen);
