/*
 * Runs the main window that holds the view panes and shows a countdown clock over the active one.
 * init() builds the holder and its clock child, and Retile() puts the clock in the active pane's
 * top right corner whenever the panes are laid out. On each display() the clock is redrawn from
 * the time hooks in renderHooks before the holder draws its children. Tiling and zooming are
 * passed on to the cameras behind the panes. A single instance lives in mainHolder, between
 * makeMainHolder() and destroyMainHolder().
 */
#include "render/aMainWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/Failure.h"
#include "draw/KitPane.h"
#include "gui/GuiInput.h"
#include "gui/aPort.h"
#include "render/Camera.h"
#include "render/RenderHooks.h"
#include "render/VectorFont.h"
#include "render/viewWindow.h"

aMainWindow* mainHolder = nullptr;

namespace {

Camera* paneCamera(aObject* pane) { return pane != nullptr ? pane->GetCamera() : nullptr; }

} // namespace

aMainWindow::~aMainWindow() { aMainWindow::destroy(); }

int32_t aMainWindow::init() { return init(0, 0, guiDisplayWidth, guiDisplayHeight); }

int32_t aMainWindow::init(int32_t x, int32_t y, int32_t width, int32_t height, const char* name) {
  if (int32_t status = aHolderObject::init(x, y, width, height, name); status != 0)
    return status;
  // Differs from any mission time of 0 or more, so the first drawClock() is not skipped as
  // unchanged.
  lastClockTime = -1.0f;
  clock = new aObject;
  if (clock == nullptr) {
    Fatal(0, "Not enough memory to allocate clock.");
    return aObjectNoMemory;
  }
  int32_t clockWidth = mainClockWidth;
  int32_t clockHeight = 24;
  if (lineFont != nullptr && lineFont->getHeight() > 0) {
    // The scale is set before the width is measured, so that the measurement is for the size
    // drawn.
    lineFont->scale = mainClockFontScale;
    clockHeight =
        static_cast<int32_t>(static_cast<float>(lineFont->getHeight()) * mainClockFontScale) + 4;
    // Wide enough for the time in the font in use, so no digit is cut off.
    clockWidth = std::max(clockWidth, lineFont->printWidth("00:00", false) + 6);
  }
  const int32_t status = clock->init(0, 0, clockWidth, clockHeight);
  // In front of the panes.
  clock->setDepth(1);
  // Attached before the status is checked; if init() failed, destroy() still frees the clock
  // through the member.
  addChild(clock);
  if (status != 0)
    return status;
  clock->setBackColor(mainClockBackColour);
  // Needs the clock's final width, so it comes after the clock's init().
  Retile();
  setDepth(mainHolderDepth);
  return 0;
}

void aMainWindow::destroy() {
  if (clock != nullptr) {
    aObject* old = clock;
    // Cleared before the object goes, so a Retile() or drawClock() during the teardown finds no
    // clock, and a second destroy() does not free it twice.
    clock = nullptr;
    old->destroy();
    delete old;
  }
  aHolderObject::destroy();
}

void aMainWindow::handleEvent(aEvent* event) {
  // Any broadcast makes the window take the current display size, before the base class handles
  // the event.
  if (event != nullptr && event->eventType == aEventBroadcast)
    resize(guiDisplayWidth, guiDisplayHeight);
  aHolderObject::handleEvent(event);
}

int32_t mainClockText(float remaining, char* text, int32_t size) {
  // Written as a negation so that a not-a-number time also ends up here.
  if (!(remaining >= 0.0f)) {
    std::snprintf(text, static_cast<size_t>(size), "00:00");
    return mainClockLateColour;
  }
  const double seconds = std::floor(static_cast<double>(remaining));
  // The factor is slightly more than 1/60, so exactly 60 seconds gives 1.000002 and rounds down to
  // 1, not 0. For 125.7 seconds the result is 2 minutes and 5 seconds, "02:05". From 100 minutes
  // on, the text grows to three digits before the colon.
  const long long minutes = static_cast<long long>(std::floor(remaining * 0.0166667));
  const long long rest = static_cast<long long>(std::fmod(seconds, 60.0));
  std::snprintf(text, static_cast<size_t>(size), "%02lld:%02lld", minutes, rest);
  return mainClockColour;
}

void aMainWindow::drawClock() {
  // A limit of -1 is "none": no clock rather than "00:00" for the whole mission.
  const float limit = renderHooks.timeLimit != nullptr ? renderHooks.timeLimit() : 0.0f;
  if (clock == nullptr || !(limit > 0.0f) || renderHooks.actualTime == nullptr)
    return;
  const float now = renderHooks.actualTime();
  // While the time stands still the port keeps its last picture.
  if (now == lastClockTime)
    return;
  lastClockTime = now;
  aPort* port = clock->port();
  if (port == nullptr || port->frame() == nullptr)
    return;
  _pane* pane = port->frame();
  VFX_pane_wipe(pane, clock->backColor());
  clock->aObject::drawBox(mainClockColour, -1, -1, -1, -1);
  if (lineFont == nullptr)
    return;
  // The font is shared and its scale may have been changed since init().
  lineFont->scale = mainClockFontScale;
  char text[32];
  const int32_t colour = mainClockText(limit - now, text, static_cast<int32_t>(sizeof text));
  // Centres the text: a clock 60 wide with text 40 wide gives (60 - 40) / 2 + 1 = 11.
  const int32_t x = (clock->width() - lineFont->printWidth(text, false)) / 2 + 1;
  const int32_t scaledHeight =
      static_cast<int32_t>(static_cast<float>(lineFont->getHeight()) * mainClockFontScale);
  const int32_t y = (clock->height() - scaledHeight) / 2 + 2;
  lineFont->print(x, y, text, colour, pane);
}

void aMainWindow::display() {
  // A hidden window is still drawn while slideStep is not 0, that is, while it slides.
  if (showingFlag == 0 || (hiddenFlag != 0 && slideStep == 0) || objectState == aStateIconized)
    return;
  // The clock's port is composed with the other children: it is brought up to date first.
  drawClock();
  aHolderObject::display();
}

void aMainWindow::SetTiled(int tiledFlag) {
  // Looked up once, before the holder changes mode, so the camera switched on or off is that of
  // the pane that was inactive at the call. It is switched on before the holder tiles, and off
  // only after tiling has ended.
  Camera* inactive = paneCamera(GetInactivePane());
  if (tiledFlag != 0 && inactive != nullptr)
    inactive->activate();
  aHolderObject::SetTiled(tiledFlag);
  if (tiledFlag == 0 && inactive != nullptr)
    inactive->deactivate();
}

void aMainWindow::Retile() {
  aHolderObject::Retile();
  aObject* active = GetActivePane();
  // Leaves a gap of 2 at the right and top: a pane at 0 that is 640 wide and a clock 60 wide give
  // x = 578.
  if (clock != nullptr && active != nullptr)
    clock->moveTo(active->x() + active->width() - 2 - clock->width(), 2, 0);
}

void aMainWindow::SetVertical(int verticalFlag) {
  vertical = verticalFlag;
  Retile();
}

void aMainWindow::SetActivePane(aObject* pane) { aHolderObject::SetActivePane(pane); }

void aMainWindow::ZoomActivePane() { zoomCamera(paneCamera(GetActivePane())); }

void ToggleZoom() {
  if (mainHolder != nullptr)
    mainHolder->ZoomActivePane();
}

int32_t makeMainHolder() {
  // A second call keeps the existing window and reports success.
  if (mainHolder != nullptr)
    return 0;
  mainHolder = new aMainWindow;
  if (mainHolder == nullptr)
    return aObjectNoMemory;
  // On failure destroyMainHolder() resets the pointer, so a later call can try again.
  const int32_t status = mainHolder->init();
  if (status != 0)
    destroyMainHolder();
  else
    mainHolder->ShowGUIWindow(-1);
  return status;
}

void destroyMainHolder() {
  if (mainHolder == nullptr)
    return;
  aMainWindow* holder = mainHolder;
  // Cleared first, so ToggleZoom() finds no window during the teardown. The loop below asks for
  // pane 0 again after each removal and ends when the holder has none left.
  mainHolder = nullptr;
  // The panes belong to their cameras: they only leave the holder here.
  for (aObject* pane = holder->GetPane(0); pane != nullptr; pane = holder->GetPane(0))
    holder->RemovePane(pane);
  holder->destroy();
  delete holder;
}
