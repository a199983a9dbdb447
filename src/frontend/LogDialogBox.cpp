/*
 * Runs a pop-up box with OK, an optional Cancel and an optional spinner, drawn from art pieces
 * into its own port. init loads the art and leaves the box hidden; activate grabs the input, draws
 * and shows it; deactivate undoes that and reports the result through closeCallback.
 * drawBackground composes the picture back to front, and copyToTarget copies it to another port at
 * the box's position. init resets twoButton, spinnerShown, closeCallback and picture, so they are
 * to be set after it.
 */
#include "frontend/LogDialogBox.h"

#include "draw/KitPane.h"
#include "frontend/lPort.h"
#include "gui/GuiInput.h"

namespace {

constexpr uint8_t backgroundColour = 16;
constexpr uint8_t clearColour = 255;

} // namespace

lPort* loadDialogArt(const char* name) {
  auto* port = new lPort;
  if (port == nullptr)
    return nullptr;
  // A port whose file did not load is destroyed here, so the caller gets a loaded port to own, or
  // null.
  if (port->init(name) != 0) {
    port->destroy();
    delete port;
    return nullptr;
  }
  return port;
}

void freeDialogArt(lPort*& port) {
  if (port == nullptr)
    return;
  port->destroy();
  delete port;
  port = nullptr;
}

LogDialogBox::~LogDialogBox() { LogDialogBox::destroy(); }

int32_t LogDialogBox::init(int32_t x, int32_t y, int32_t width, int32_t height, const char* name) {
  // frameArt is the first piece loaded, so it is set whenever an earlier init got far enough to
  // leave art behind.
  if (frameArt != nullptr || ownPort != nullptr)
    destroy();
  struct Art {
    lPort** port;
    const char* file;
  };
  const Art art[] = {{&frameArt, "logart\\lspcb00.tga"},      {&okArt, "logart\\lspcb01.tga"},
                     {&cancelArt, "logart\\lspcb02.tga"},     {&okDownArt, "logart\\lspcb03.tga"},
                     {&cancelDownArt, "logart\\lspcb04.tga"}, {&upArt, "logart\\lspcb05.tga"},
                     {&downArt, "logart\\lspcb06.tga"},       {&upDownArt, "logart\\lspcb07.tga"},
                     {&downDownArt, "logart\\lspcb09.tga"}};
  for (const Art& piece : art)
    if ((*piece.port = loadDialogArt(piece.file)) == nullptr)
      return logDialogBoxFailed;
  if (lObject::init(x, y, width, height, name, nullptr) != 0 || ownPort == nullptr)
    return logDialogBoxFailed;
  frameArt->copyTo(ownPort->frame(), 0, 0, 0);
  SetTransparent(1);
  ShowGUIWindow(0);
  twoButton = true;
  spinnerShown = true;
  closeCallback = nullptr;
  freeDialogArt(picture);
  freeDialogArt(savedBackground);
  captureBackground = false;
  return 0;
}

void LogDialogBox::destroy() {
  for (lPort** port : {&frameArt, &okArt, &cancelArt, &okDownArt, &cancelDownArt, &upArt, &downArt,
                       &upDownArt, &downDownArt, &picture, &savedBackground})
    freeDialogArt(*port);
  closeCallback = nullptr;
  // Just dropped, not freed: this box does not own the target port.
  targetPort = nullptr;
  lObject::destroy();
}

void LogDialogBox::activate() {
  captureBackground = true;
  freeDialogArt(savedBackground);
  guiGrab(this);
  bringToFront(1);
  drawBackground();
  ShowGUIWindow(1);
}

void LogDialogBox::deactivate(int32_t result) {
  if (guiInput.grab == this)
    guiRelease();
  // The grab is released and the box hidden before the callback runs, so a callback that activates
  // a box again does not have it undone here.
  ShowGUIWindow(0);
  if (closeCallback != nullptr)
    closeCallback(result);
}

void LogDialogBox::drawBackground() {
  if (ownPort == nullptr || frameArt == nullptr)
    return;
  // Done once for each activation. The saved port is a plain fill of colour 16 the size of the
  // frame, not a copy of the screen, and later redraws put it under the frame again.
  if (captureBackground) {
    captureBackground = false;
    savedBackground = new lPort;
    if (savedBackground != nullptr &&
        savedBackground->init(frameArt->width(), frameArt->height(), true) == 0) {
      VFX_pane_wipe(savedBackground->frame(), backgroundColour);
    } else {
      freeDialogArt(savedBackground);
    }
  }
  _pane* pane = ownPort->frame();
  if (savedBackground != nullptr)
    savedBackground->copyTo(pane, 0, 0, 0);
  frameArt->copyTo(pane, 0, 0, 1);
  if (spinnerShown) {
    upArt->copyTo(pane, dialogUpArrowX, dialogUpArrowY, 0);
    downArt->copyTo(pane, dialogUpArrowX, dialogDownArrowY, 0);
  } else {
    // Clears the 10 by 16 area at 145, 82 when the box has no spinner.
    FillBox(145, 82, 145 + 10, 82 + 16, clearColour);
  }
  okArt->copyTo(pane, dialogOkX, dialogButtonsY, 0);
  if (twoButton)
    cancelArt->copyTo(pane, dialogCancelX, dialogButtonsY, 0);
  if (picture != nullptr)
    picture->copyTo(pane, 10, 27, 0);
}

void LogDialogBox::copyToTarget() {
  if (targetPort != nullptr && ownPort != nullptr && targetPort->frame() != nullptr)
    ownPort->copyTo(targetPort->frame(), x(), y(), 1);
}
