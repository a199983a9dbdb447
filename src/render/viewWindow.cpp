/*
 * Links a camera to its place on the screen. A size change becomes a new projection, input becomes
 * a zoom, a target change or a swap of views, and drawing goes from the scene through the children
 * to the selection and the frame. The camera pointer is the state these steps share, and they cope
 * with it being null. Because init clears that pointer, a camera has to be attached after init;
 * destroy later cuts the link on both sides.
 */
#include "render/viewWindow.h"

#include <cstdio>

#include "draw/BlitBar.h"
#include "draw/KitLine.h"
#include "gui/EventRouter.h"
#include "gui/GuiInput.h"
#include "gui/MouseCursor.h"
#include "gui/aHolderTitleWindow.h"
#include "gui/aPort.h"
#include "render/Camera.h"
#include "render/CameraList.h"
#include "render/RenderHooks.h"
#include "render/Terrain.h"
#include "render/VectorFont.h"
#include "render/aMainWindow.h"

namespace {

constexpr int32_t backColourFirst = 239;
constexpr int32_t backColourSecond = 248;

bool viewSmallSpritesOnly() {
  return renderHooks.smallSpritesOnly != nullptr && renderHooks.smallSpritesOnly();
}

} // namespace

void zoomCamera(Camera* camera) {
  if (camera == nullptr)
    return;
  const bool fixedOut = viewSmallSpritesOnly() || gamePaused != 0 || gameAsked != 0 ||
                        (guiHooks.multiplayerGame != nullptr && guiHooks.multiplayerGame());
  // While fixedOut holds, repeated calls keep the camera zoomed out. Otherwise any zoom but
  // cameraFullZoom, an in-between value included, goes to cameraFullZoom.
  if (fixedOut)
    camera->zoom = cameraZoomedOut;
  else
    camera->zoom = camera->zoom == cameraFullZoom ? cameraZoomedOut : cameraFullZoom;
  camera->terrainUpdate = 1;
  Terrain::forceRedraw = 1;
}

// Virtual dispatch reaches no further than this class here, and the qualified call says so. After
// an earlier destroy the camera is already null, so the unlinking is not repeated.
viewWindow::~viewWindow() { viewWindow::destroy(); }

int32_t viewWindow::init(int32_t x, int32_t y, int32_t width, int32_t height, const char* name) {
  const int32_t status = aObject::init(x, y, width, height, name);
  selectX0 = selectY0 = selectX1 = selectY1 = 0;
  // Dropped without telling the camera, so setWindowCamera must come after init.
  camera = nullptr;
  mainView = 0;
  return status;
}

void viewWindow::destroy() {
  if (camera != nullptr) {
    if (cameraList != nullptr)
      cameraList->remove(camera);
    // The camera must still exist after remove, since its pointer back to this window is cleared
    // here.
    camera->window = nullptr;
    camera = nullptr;
  }
  aTitleWindow::destroy();
}

void viewWindow::setWindowCamera(Camera* newCamera) {
  camera = newCamera;
  if (camera == nullptr)
    return;
  // Cameras with other ids leave the back colour as it was.
  if (camera->idNumber == 1)
    setBackColor(backColourFirst);
  else if (camera->idNumber == 2)
    setBackColor(backColourSecond);
}

int32_t viewWindow::resize(int32_t width, int32_t height) {
  if (snapping() != 0) {
    // Rounds down to the grid: with a grid of 40, a width of 130 becomes 120, while 25 becomes 0
    // and is then raised to 40.
    width -= width % aSnapGrid;
    height -= height % aSnapGrid;
    if (width <= 0)
      width = aSnapGrid;
    if (height <= 0)
      height = aSnapGrid;
  }
  const int32_t status = aObject::resize(width, height);
  if (camera != nullptr) {
    // Tests the snapped size, and both sides must reach the limit: 280 x 240 turns swoop off. A
    // nonzero leaveSwoopyOff keeps the flag unchanged.
    if (leaveSwoopyOff == 0)
      camera->swoop = width >= viewSwoopSize && height >= viewSwoopSize ? 1 : 0;
    Terrain::forceRedraw = 1;
    camera->setProjection(static_cast<float>(width), static_cast<float>(height));
  }
  return status;
}

void viewWindow::swapViews() {
  aObject* pane = mainHolder != nullptr ? mainHolder->GetActivePane() : nullptr;
  Camera* other = pane != nullptr ? pane->GetCamera() : nullptr;
  if (other == nullptr || camera == nullptr || other == camera)
    return;
  // Saved first, because the next step overwrites the active camera's target and perhaps its
  // position.
  BaseObject* const rememberedTarget = other->target;
  const vector_3d rememberedPosition = other->position;
  if (camera->target != nullptr) {
    other->changeTarget(camera->target, 0);
  } else {
    // With no target to hand over, the other camera gets this one's position instead.
    other->changeTarget(static_cast<BaseObject*>(nullptr), 0);
    other->setPosition(camera->position);
  }
  if (rememberedTarget != nullptr) {
    camera->changeTarget(rememberedTarget, 0);
  } else {
    camera->changeTarget(static_cast<BaseObject*>(nullptr), 0);
    camera->setPosition(rememberedPosition);
  }
}

void viewWindow::handleEvent(aEvent* event) {
  if (event == nullptr)
    return;
  lastEvent = *event;
  switch (event->eventType) {
  case aEventDestroy:
    if (camera != nullptr)
      camera->deactivate();
    if (screenWindow != nullptr && parent() == screenWindow)
      screenWindow->removeChild(this);
    // Ends here, so neither the interface nor aObject sees the destroy event.
    return;
  case aEventBroadcast:
    if (screenPort != nullptr && screenPort->frame() != nullptr) {
      globalPane = screenPort->frame();
      globalWindow = globalPane->window;
    }
    break;
  case viewMessageZoom:
    zoomCamera(camera);
    break;
  case aMessageStopFollowing:
    if (camera != nullptr)
      camera->changeTarget(static_cast<BaseObject*>(nullptr), 0);
    break;
  default:
    break;
  }
  // In the main view key events skip this branch and reach only aObject. Zoom and stop-following
  // messages were handled above but still travel on.
  if (mainView != 0 && guiHooks.interfaceEvent != nullptr && event->eventType != aEventKeyUp &&
      event->eventType != aEventKeyDown) {
    guiHooks.interfaceEvent(event);
    aObject::handleEvent(event);
    return;
  }
  if (event->eventType == aEventLeftDown)
    swapViews();
  aObject::handleEvent(event);
}

void viewWindow::leave() {
  if (renderHooks.hideTags != nullptr)
    renderHooks.hideTags();
  cursorShape.store(0);
}

void viewWindow::drawBox(uint8_t colour, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  // The view draws straight onto its place on the screen, so its frame does too.
  const _pane* pane = frame();
  if (pane == nullptr || pane->window == nullptr)
    return;
  drawBoxOn(pane, colour, left, top, right, bottom);
}

void viewWindow::drawSelection() {
  const _pane* pane = frame();
  if (pane == nullptr || pane->window == nullptr)
    return;
  // A second corner of 0, 0 means no selection, which is the state init sets.
  if (selectX1 != 0 || selectY1 != 0) {
    AG_StatusBar(pane, static_cast<int32_t>(selectX0), static_cast<int32_t>(selectY0),
                 static_cast<int32_t>(selectX1), static_cast<int32_t>(selectY1),
                 viewSelectionColour, static_cast<int32_t>(selectX1 - selectX0));
    // Remembers the rectangle, as the select fields may already be zero when it has to be cleared.
    selectionShown = true;
    shownX0 = selectX0;
    shownY0 = selectY0;
    shownX1 = selectX1;
    shownY1 = selectY1;
  } else if (selectionShown) {
    AG_StatusBar(pane, static_cast<int32_t>(shownX0), static_cast<int32_t>(shownY0),
                 static_cast<int32_t>(shownX1), static_cast<int32_t>(shownY1),
                 viewSelectionClearColour, static_cast<int32_t>(shownX1 - shownX0));
    selectionShown = false;
  }
}

void viewWindow::display() {
  // A hidden window is still drawn while slideStep is nonzero.
  if (showingFlag == 0 || (hiddenFlag != 0 && slideStep == 0))
    return;
  const int32_t endTurn =
      renderHooks.scenarioEndTurn != nullptr ? renderHooks.scenarioEndTurn() : -1;
  const bool scenario = renderHooks.scenarioExists != nullptr && renderHooks.scenarioExists() != 0;
  // An end turn of -1 sets no limit. With an end turn of 100 the scene is drawn on turn 99 but not
  // on turn 100.
  if (scenario && (endTurn == -1 || endTurn > renderTurn())) {
    if (renderHooks.scenarioRender != nullptr)
      renderHooks.scenarioRender(this);
    char stats[256];
    if (camera != nullptr && camera->idNumber == 1 && guiHooks.multiplayerGame != nullptr &&
        guiHooks.multiplayerGame() && renderHooks.networkStats != nullptr &&
        renderHooks.networkStats(stats, static_cast<int32_t>(sizeof stats)) &&
        lineFont != nullptr && frame() != nullptr) {
      // Ends the text within the buffer whatever the hook wrote.
      stats[sizeof stats - 1] = '\0';
      lineFont->scale = 1.0f;
      lineFont->print(viewStatsX, viewStatsY, stats, viewStatsColour, frame());
    }
  }
  if (objectState != aStateIconized)
    for (int32_t i = 0; i < childCount; ++i)
      childList[i]->display();
  // Drawn after the children so that it lies over them; an iconized window skips the children but
  // gets this and the frame.
  drawSelection();
  drawBox(viewFrameColour, -1, -1, -1, -1);
}

void destroyViewWindow(viewWindow* window) {
  if (window == nullptr)
    return;
  // Read before the window is deleted. The pane goes first, then the frame around it.
  aEmptyTitleWindow* frameWindow = window->frameWindow;
  window->frameWindow = nullptr;
  window->destroy();
  delete window;
  if (frameWindow != nullptr) {
    frameWindow->destroy();
    delete frameWindow;
  }
}
