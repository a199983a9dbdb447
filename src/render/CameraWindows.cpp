// What the cameras and the GUI above ask of the view windows: making a camera's window (a pane
// of the main holder or a floating frame), the pane a camera draws into, the frames' and title
// bars' camera buttons, and the main view's edge and key scrolling.

#include <cstdint>

#include "gui/GuiInput.h"
#include "gui/aHolderTitleWindow.h"
#include "gui/aObject.h"
#include "gui/aTitleBar.h"
#include "render/Camera.h"
#include "render/RenderHooks.h"
#include "render/Terrain.h"
#include "render/aMainWindow.h"
#include "render/viewWindow.h"

namespace {

// The frame every camera window must lie in.
constexpr uint32_t frameWidth = 640;
constexpr uint32_t frameHeight = 480;

// A null-safe failure path runs through the whole build: the camera is linked to its view only in
// the last steps, so a failed return leaves the camera's window pointer as it was.
int32_t createWindow(Camera* camera, const CameraWindowRect& rect, int32_t mainWindow,
                     int32_t ready) {
  // This has to come before the subtractions: they are unsigned, and only a passing rectangle
  // makes every size at least 1 and small enough for the signed casts.
  if (!cameraWindowRectOK(rect))
    return cameraNoWindow;
  const auto x = static_cast<int32_t>(rect.left);
  const auto y = static_cast<int32_t>(rect.top);
  const auto width = static_cast<int32_t>(rect.right - rect.left);
  const auto height = static_cast<int32_t>(rect.bottom - rect.top);
  auto* view = new viewWindow;
  if (view == nullptr)
    return cameraNoWindow;
  if (mainWindow != 0) {
    if (makeMainHolder() != 0 || view->init(x, y, width, height) != 0) {
      destroyViewWindow(view);
      return cameraNoWindow;
    }
    // With ready at 0 the view is still set up and linked to the camera, but is not put in the
    // main holder here.
    if (ready != 0)
      mainHolder->AddPane(view);
    view->mainView = 1;
  } else {
    aEmptyTitleWindow* frame = aMakeEmptyTitleWindow(x, y, width, height, nullptr);
    // The frame already carries the position x, y, so its view starts at 0, 0 inside it.
    if (frame == nullptr || view->init(0, 0, width, height) != 0) {
      // The frame may exist even though the view's init failed, so it is taken down here before
      // the view.
      if (frame != nullptr) {
        frame->destroy();
        delete frame;
      }
      destroyViewWindow(view);
      return cameraNoWindow;
    }
    if (aTitleBar* bar = frame->titleStrip(); bar != nullptr) {
      bar->showCloseButton(1);
      bar->showZoomButtons(1);
    }
    frame->AddPane(view);
    frame->ShowGUIWindow(-1);
    view->frameWindow = frame;
    if (screenWindow != nullptr)
      screenWindow->addChild(frame);
  }
  view->ShowGUIWindow(-1);
  view->setWindowCamera(camera);
  camera->window = view;
  return 0;
}

_pane* windowPane(viewWindow* window) { return window != nullptr ? window->frame() : nullptr; }

void showWindow(viewWindow* window) {
  if (window == nullptr)
    return;
  aObject* holder = window->parent();
  // The holder counts as placed when it is the screen window or a direct child of it. createWindow
  // skips addChild when there is no screen window, so a holder may still need attaching.
  if (holder != nullptr && screenWindow != nullptr && holder != screenWindow &&
      holder->parent() != screenWindow)
    screenWindow->addChild(holder);
  window->draw();
}

// Looks only at the main holder's active pane. Null means no holder, no active pane or a pane
// without a camera, so callers must test it.
Camera* activeCamera() {
  aObject* pane = mainHolder != nullptr ? mainHolder->GetActivePane() : nullptr;
  return pane != nullptr ? pane->GetCamera() : nullptr;
}

// The settings hook fills the state first and the camera fields are written over it. On false
// those two fields are not set here.
bool scrollState(aScrollState* state) {
  if (renderHooks.scrollSettings == nullptr || !renderHooks.scrollSettings(state))
    return false;
  Camera* camera = activeCamera();
  state->viewCamera = camera != nullptr;
  state->zoomLevel = camera != nullptr ? camera->zoom : 0;
  return true;
}

void scrollView(int32_t dx, int32_t dy) {
  if (Camera* camera = activeCamera(); camera != nullptr)
    camera->scrollCamera(dx, dy);
}

} // namespace

// The strict comparisons refuse empty rectangles too. Left and top need no limit of their own,
// since they lie below right and bottom: 600 to 640 passes, 600 to 641 does not.
bool cameraWindowRectOK(const CameraWindowRect& rect) {
  // The rectangle is unsigned: an inverted one would ask for a window of 4 billion pixels.
  return rect.right > rect.left && rect.bottom > rect.top && rect.right <= frameWidth &&
         rect.bottom <= frameHeight;
}

void installViewWindowHooks() {
  cameraWindowHooks.create = createWindow;
  cameraWindowHooks.pane = windowPane;
  cameraWindowHooks.show = showWindow;
  paneCameraHooks.deactivate = [](Camera* camera) { camera->deactivate(); };
  paneCameraHooks.zoomLevel = [](Camera* camera) { return camera->zoom; };
  paneCameraHooks.setZoomLevel = [](Camera* camera, int32_t level) {
    camera->zoom = level;
    camera->terrainUpdate = 1;
    Terrain::forceRedraw = 1;
  };
  paneCameraHooks.stopFollowing = [](Camera* camera) {
    camera->changeTarget(static_cast<BaseObject*>(nullptr), 0);
  };
  // The hook is looked up at each call, so it may be set after installation; while unset the
  // answer is false.
  paneCameraHooks.smallSpritesOnly = [] {
    return renderHooks.smallSpritesOnly != nullptr && renderHooks.smallSpritesOnly();
  };
  // Exclusive or flips the lowest bit: 0 becomes 1 and 1 becomes 0.
  titleToggleCameraSwoop = [](Camera* camera) { camera->swoop ^= 1; };
  guiHooks.scrollState = scrollState;
  guiHooks.scrollView = scrollView;
}

// Of guiHooks only the two scroll entries are cleared, because those are the only ones
// installViewWindowHooks sets.
void removeViewWindowHooks() {
  cameraWindowHooks = CameraWindowHooks{};
  paneCameraHooks = aPaneCameraHooks{};
  titleToggleCameraSwoop = nullptr;
  guiHooks.scrollState = nullptr;
  guiHooks.scrollView = nullptr;
}
