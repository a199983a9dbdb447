// Where the controller keeps its ticker: the top left of whichever screen shows.

#include "frontend/PortFill.h"
#include "frontend/Ticker.h"
#include "frontend/lPort.h"
#include "gui/aFont.h"
#include "gui/aTextFonts.h"

namespace {

constexpr int32_t tickerX = 3;
constexpr int32_t tickerY = 3;
constexpr int32_t tickerWidth = 205;
constexpr uint8_t tickerBackColour = 237;

} // namespace

Ticker* makeLogisticsTicker(lObject* screen) {
  if (screen == nullptr)
    return nullptr;
  auto* ticker = new Ticker;
  if (ticker == nullptr)
    return nullptr;
  // The ticker joins the screen only after init succeeds, so on failure it can be deleted without
  // being taken out of a parent.
  if (ticker->init(tickerX, tickerY, tickerWidth, 1, screen->lport()) != 0) {
    delete ticker;
    return nullptr;
  }
  screen->addChild(ticker);
  aFont* font = aTableFont(fontRowWhite, fontSizeMedium);
  ticker->setFont(font);
  ticker->ShowGUIWindow(1);
  lPort* back = makeFilledPort(tickerWidth, font != nullptr ? font->height() : 1, tickerBackColour);
  ticker->setBackPane(back);
  // setBackPane has made its own copy, so this temporary port is finished with.
  freePort(back);
  logisticsTicker = ticker;
  return ticker;
}

void moveLogisticsTicker(Ticker* ticker, lObject* screen) {
  if (ticker == nullptr || screen == nullptr)
    return;
  if (ticker->parent() != nullptr)
    ticker->parent()->removeChild(ticker);
  screen->addChild(ticker);
  // The ticker draws straight into a port, so changing its parent is not enough: without this its
  // text would keep going to the old screen's port.
  ticker->setPort(screen->lport());
  ticker->setPos(tickerX, tickerY);
}
