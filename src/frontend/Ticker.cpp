/*
 * Draws each help text once into an off-screen port, then copies it into the screen's box whenever
 * an event arrives. setString builds that port and measures it against maxWidth, so the box width
 * must be set first, as init does. handleEvent restores the background, then copies a short text
 * directly or assembles the visible stretch of a wide one in workPort, which is as wide as the box
 * and so keeps the text inside it. The back, text and work ports belong to the ticker and are
 * freed in destroy; the target port is only borrowed.
 */
#include "frontend/Ticker.h"

#include <cstring>

#include "draw/KitPane.h"
#include "frontend/PortFill.h"
#include "frontend/lPort.h"
#include "gui/aFont.h"
#include "gui/aTextFonts.h"
#include "gui/aTimerManager.h"

Ticker* logisticsTicker = nullptr;

Ticker::~Ticker() {
  Ticker::destroy();
  if (logisticsTicker == this)
    logisticsTicker = nullptr;
}

int32_t Ticker::init(int32_t x, int32_t y, int32_t width, int32_t height, lPort* port) {
  const int32_t status = lObject::init(x, y, width, height, nullptr, port);
  if (status != 0)
    return status;
  targetPort = port;
  setPos(x, y);
  setMaxWidth(width);
  // A full timer table leaves the text still; nothing else depends on the ticks.
  guiAddTimer(this, tickerTimerId, tickerInterval, 0, 0, 0);
  return 0;
}

void Ticker::destroy() {
  targetPort = nullptr;
  freePort(backPane);
  freePort(textPort);
  freePort(workPort);
  scroll = 0;
  textWidth = 0;
  lObject::destroy();
}

aFont* Ticker::textFont() const { return aTableFont(fontRowWhite, fontSizeMedium); }

void Ticker::setPos(int32_t x, int32_t y) {
  boxX = x;
  boxY = y;
}

void Ticker::setMaxWidth(int32_t width) {
  maxWidth = width;
  freePort(workPort);
  const aFont* font = textFont();
  workPort = makeFilledPort(width, font != nullptr ? font->height() : 0, 255);
}

// The pixels are copied, so the caller keeps its port and may free it straight afterwards.
void Ticker::setBackPane(lPort* port) {
  freePort(backPane);
  if (port == nullptr || port->frame() == nullptr)
    return;
  backPane = makeFilledPort(port->width(), port->height(), 255);
  if (backPane != nullptr)
    VFX_pane_copy(port->frame(), 0, 0, backPane->frame(), 0, 0, kitOpaque);
}

void Ticker::restoreBox() {
  if (backPane != nullptr && targetPort != nullptr && targetPort->frame() != nullptr)
    VFX_pane_copy(backPane->frame(), 0, 0, targetPort->frame(), boxX, boxY, kitOpaque);
}

void Ticker::setString(const char* text) {
  if (text == nullptr || text[0] == 0) {
    restoreBox();
    helpText[0] = 0;
    textWidth = 0;
    scroll = 0;
    return;
  }
  const size_t length = strnlen(text, tickerTextLimit);
  // The comparison uses the shortened length, so setting the same overlong text again still counts
  // as unchanged and does not restart the scroll.
  if (std::strlen(helpText) == length && std::memcmp(helpText, text, length) == 0)
    return;
  std::memcpy(helpText, text, length);
  helpText[length] = 0;
  scroll = 0;
  textWidth = 0;
  freePort(textPort);

  aFont* font = textFont();
  const aFont* measure = measureFont != nullptr ? measureFont : font;
  if (font == nullptr || measure == nullptr)
    return;
  const int32_t width = measure->width(helpText);
  if (width <= 0)
    return;
  // A text wider than the box starts half a box in: the gap before its start when it wraps.
  const int32_t gap = width > maxWidth ? maxWidth / 2 : 0;
  // A text 300 pixels wide in a box of 205 gets a gap of 102, so the port and textWidth are both
  // 402.
  textPort = makeFilledPort(width + gap, font->height(), 255);
  if (textPort == nullptr)
    return;
  font->writeString(textPort->frame(), gap, 0, helpText);
  textWidth = width + gap;
}

void Ticker::handleEvent(aEvent* event) {
  if (textWidth == 0 || textPort == nullptr || targetPort == nullptr ||
      targetPort->frame() == nullptr)
    return;
  // The text is copied with 255 as the transparent colour, so without this the previous position
  // would show through.
  restoreBox();
  if (textWidth <= maxWidth) {
    VFX_pane_copy(textPort->frame(), 0, 0, targetPort->frame(), boxX, boxY, 255);
    return;
  }
  if (workPort == nullptr)
    return;
  // The box as it stands at this scroll: any event redraws it, a tick then moves it on.
  VFX_pane_wipe(workPort->frame(), 255);
  VFX_pane_copy(textPort->frame(), scroll, 0, workPort->frame(), 0, 0, 255);
  // The tail no longer fills the box, so the start is copied in behind it. With textWidth 402 and
  // scroll 300, the tail covers 102 pixels and the second copy begins at x 102.
  if (scroll + maxWidth > textWidth)
    VFX_pane_copy(textPort->frame(), 0, 0, workPort->frame(), textWidth - scroll, 0, 255);
  VFX_pane_copy(workPort->frame(), 0, 0, targetPort->frame(), boxX, boxY, 255);
  if (event != nullptr && event->eventType == aEventTimer && event->data1 == tickerTimerId)
    scroll = scroll > textWidth ? scroll - textWidth : scroll + tickerStep;
}
