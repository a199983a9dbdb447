// A terrain under the cameras of a camera file, shown the way a mission shows them: the main
// holder's panes with the mission clock, floating follow windows, craters left by clicks.

#include <cmath>
#include <cstdio>

#include "ViewerMotion.h"
#include "ViewerScreen.h"
#include "core/PacketFile.h"
#include "gui/EventRouter.h"
#include "gui/GuiGlobals.h"
#include "gui/GuiInput.h"
#include "gui/ScreenUpdate.h"
#include "gui/aObject.h"
#include "platform/Clock.h"
#include "platform/KeyCodes.h"
#include "render/Camera.h"
#include "render/CameraList.h"
#include "render/CraterManager.h"
#include "render/ElementBuffer.h"
#include "render/ElementPool.h"
#include "render/RenderHooks.h"
#include "render/Terrain.h"
#include "render/aMainWindow.h"
#include "render/viewWindow.h"

namespace {

// Each frame advances the mission by this fixed step whatever the real frame time, so 60 frames
// make one mission second on a fast or a slow machine.
constexpr float frameSecondsFixed = 1.0f / 60.0f;
constexpr float timeLimitSeconds = 600.0f;
// The part number that resolves to the circling object. The findObjectFromPart hook answers null
// for other numbers, so a camera file has to name 512 to follow it.
constexpr int32_t followedPart = 512;
constexpr int32_t scrollSpeed = 48;
constexpr float sensorMetres = 1500.0f;

// Counts frames, not mission time: it goes on rising while the game is paused.
int32_t viewerTurn = 0;
float missionSeconds = 0.0f;
int32_t nextCraterKind = 0;

bool scrollSettings(aScrollState* state) {
  state->scrollSpeed = scrollSpeed;
  state->keyboardDirection = arrowDirection();
  return true;
}

// Null while there is no main holder or no active pane, so callers test the result before using
// it.
Camera* activeCamera() {
  aObject* pane = mainHolder != nullptr ? mainHolder->GetActivePane() : nullptr;
  return pane != nullptr ? pane->GetCamera() : nullptr;
}

// The stand-in interface: a click on the active pane leaves a crater under the pointer, one on
// the other pane swaps the two views.
void interfaceEvent(aEvent* event) {
  // Acts on the press alone, so the release of the same click does not leave a second crater or
  // swap the views back.
  if (event->eventType != aEventLeftDown || mainHolder == nullptr)
    return;
  aObject* pane = event->eventTarget;
  Camera* camera = pane != nullptr ? pane->GetCamera() : nullptr;
  if (camera == nullptr)
    return;
  if (pane != mainHolder->GetActivePane()) {
    Camera* active = activeCamera();
    if (active == nullptr)
      return;
    // Both values are saved before the active camera changes. Without them the other camera would
    // be given back its own target and position.
    const vector_3d here = active->position;
    BaseObject* const followed = active->target;
    // A target is handed over first, and a position is copied only when that target is null: a
    // camera without a target has nothing to take its place from.
    active->changeTarget(camera->target, 0);
    if (camera->target == nullptr)
      active->setPosition(camera->position);
    camera->changeTarget(followed, 0);
    if (followed == nullptr)
      camera->setPosition(here);
    return;
  }
  vector_3d under;
  // Event coordinates are for the whole screen, while the camera projects within its pane. A click
  // at x 400 on a pane whose left edge is at 320 becomes 80.
  camera->inverseProject(vector_2d(static_cast<float>(event->x - pane->globalX()),
                                   static_cast<float>(event->y - pane->globalY())),
                         under);
  // The count test also protects the remainder below from a division by zero. With four shapes the
  // kinds run 0, 1, 2, 3, 0, and the last argument stays within 0 to 15.
  if (craterManager != nullptr && craterManager->halfShapeCount() > 0) {
    craterManager->addCrater(nextCraterKind, under, viewerTurn % 16);
    nextCraterKind = (nextCraterKind + 1) % craterManager->halfShapeCount();
  }
}

void handleKey(uint32_t key, bool down) {
  // Arrow keys are passed on for press and release alike, before the early return; otherwise a
  // released arrow would still count as held for scrollSettings.
  arrowKey(key, down);
  if (!down || mainHolder == nullptr)
    return;
  switch (key) {
  case 'T':
    mainHolder->SetTiled(mainHolder->GetTiled() != 0 ? 0 : 1);
    break;
  case 'V':
    mainHolder->SetVertical(mainHolder->GetVertical() != 0 ? 0 : 1);
    break;
  case 'Z':
    ToggleZoom();
    break;
  case 'P':
    // The loop tests this flag only for the mission clock. The circler and the turn count keep
    // moving during a pause.
    gamePaused = gamePaused != 0 ? 0 : 1;
    break;
  default:
    break;
  }
}

// Connects the renderer to the viewer's own state. The hooks read globals such as cameraList when
// they are called, so they may be installed before those objects exist, but must be gone once
// nobody draws any more.
void installHooks() {
  renderHooks.turn = [] { return viewerTurn; };
  renderHooks.frameLength = [] { return frameSecondsFixed; };
  renderHooks.targetState = circlerState;
  renderHooks.scenarioExists = [] { return 1; };
  renderHooks.findObjectFromPart = [](int32_t part) {
    return part == followedPart ? circlerObject() : nullptr;
  };
  renderHooks.scenarioRender = [](viewWindow* window) { cameraList->renderView(window); };
  renderHooks.timeLimit = [] { return timeLimitSeconds; };
  // Whole seconds only: 12.98 seconds of mission time are reported as 12.
  renderHooks.actualTime = [] { return std::floor(missionSeconds); };
  renderHooks.scrollSettings = scrollSettings;
  installViewWindowHooks();
  guiHooks.interfaceEvent = interfaceEvent;
}

} // namespace

// Builds the scene, runs the frame loop and tears everything down along one path, whether the
// setup worked or not. Returns 0 on success and 1 on failure, as a process exit code.
int runCameraView(const char* terrainName, const char* cameraName) {
  if (!openViewerScreen("Ironvale camera viewer"))
    return 1;
  installHooks();
  viewerCanvas()->ShowGUIWindow(0);
  // The floating windows' title bars take their buttons from the art package.
  PacketFile art;
  int32_t status = art.open("data\\art\\art.pak");
  // artFile points at a local object, so it has to be null again before this function closes the
  // file and returns.
  artFile = status == 0 ? &art : nullptr;

  if (status == 0)
    status = ElementPool::init(8u << 20);
  // The objects are allocated even after a failure, while each init that can fail runs only if
  // status is still 0. The first error is thus kept for the message, and the teardown finds its
  // pointers set.
  ElementList = new ElementBuffer;
  if (status == 0)
    status = ElementList->init(4096, 0, 512);
  land = new Terrain;
  land->init();
  if (status == 0)
    status = land->init(terrainName);
  craterManager = new CraterManager;
  if (status == 0)
    status = craterManager->init(512, 0, "craters");
  cameraList = new CameraList;
  if (status == 0)
    status = cameraList->init(cameraName, 1u << 16);
  // A camera file that loads but has no camera ready to show counts as a failure too.
  if (status == 0 && cameraList->activateAllReady() == nullptr)
    status = -1;
  if (status == 0 && mainHolder != nullptr)
    screenWindow->addChild(mainHolder);

  if (status != 0) {
    std::fprintf(stderr, "viewer: cannot show cameras %s over terrain %s (status %08X)\n",
                 cameraName, terrainName, static_cast<unsigned>(status));
  } else {
    // A negative value means no limit. With a limit of 3 the loop ends after drawing its third
    // frame.
    const int64_t lastFrame = viewerExitAfterFrames();
    bool quit = false;
    for (int64_t frame = 1; !quit; ++frame) {
      ++viewerTurn;
      advanceCircler(frameSecondsFixed);
      if (gamePaused == 0)
        missionSeconds += frameSecondsFixed;
      InputMessage message;
      // Empties the message queue each frame, but stops at the message that asks to quit and
      // leaves the rest unread.
      while (!quit && inputNextMessage(&message)) {
        if (message.message == msgKeyDown || message.message == msgKeyUp)
          handleKey(message.wParam, message.message == msgKeyDown);
        quit = viewerQuitMessage(message);
      }
      ScrollScreen();
      // Cameras move before the sensor marks are made, so the terrain is marked around this
      // frame's positions and is then drawn with those marks.
      cameraList->update();
      land->update();
      clearList();
      // What the viewer's sensors see: around every active camera.
      for (int32_t id = 1; id <= static_cast<int32_t>(cameraListLimit); ++id)
        if (Camera* camera = cameraList->findCameraFromIDNumber(id);
            camera != nullptr && camera->active != 0)
          land->markRadiusSeen(camera->position, 0, 360.0f, sensorMetres, 1);
      UpdateDisplay(0, 0, 0, 0, 0);
      if (lastFrame >= 0 && frame >= lastFrame)
        break;
      clockSleep(16);
    }
  }
  cameraList->destroy();
  delete cameraList;
  cameraList = nullptr;
  delete craterManager;
  craterManager = nullptr;
  delete land;
  land = nullptr;
  delete ElementList;
  ElementList = nullptr;
  ElementPool::free();
  removeViewWindowHooks();
  guiHooks.interfaceEvent = nullptr;
  // Goes back to the default hooks, since the installed ones would now reach through a null
  // cameraList.
  renderHooks = RenderHooks{};
  globalPane = nullptr;
  globalWindow = nullptr;
  artFile = nullptr;
  art.close();
  closeViewerScreen();
  return status == 0 ? 0 : 1;
}
