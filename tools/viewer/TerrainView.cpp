// A terrain under one camera, drawn into the whole screen the way a mission's view is: the
// camera's update, the terrain's refresh, the sensors' marks, the camera's render.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "LanceView.h"
#include "SceneryView.h"
#include "UnitsView.h"
#include "ViewerMotion.h"
#include "ViewerScreen.h"
#include "core/VarEzaFile.h"
#include "gui/EventRouter.h"
#include "gui/GuiInput.h"
#include "gui/ScreenUpdate.h"
#include "gui/aObject.h"
#include "gui/aPort.h"
#include "platform/Clock.h"
#include "platform/KeyCodes.h"
#include "render/Camera.h"
#include "render/ElementBuffer.h"
#include "render/ElementPool.h"
#include "render/RenderFolders.h"
#include "render/RenderHooks.h"
#include "render/Terrain.h"

namespace {

// Every frame counts as 1/60 second however long it really took, so a run of a given number of
// frames moves things by the same amount each time.
constexpr float frameSecondsFixed = 1.0f / 60.0f;
constexpr int32_t scrollSpeed = 48;
// The viewer's sensors: one around the view centre, one under the pointer (F).
constexpr float centreSensorMetres = 1500.0f;
constexpr float pointerSensorMetres = 500.0f;

// Raised once a frame and given to the renderer through the turn hook.
int32_t viewerTurn = 0;
Camera* camera = nullptr;

// Fills in what the scrolling code asks for through guiHooks. It reads the camera, so the hook may
// only be called while the camera exists; runTerrainView scrolls only inside its loop.
bool scrollState(aScrollState* state) {
  state->scrollSpeed = scrollSpeed;
  state->keyboardDirection = arrowDirection();
  state->viewCamera = true;
  state->zoomLevel = camera->zoom;
  return true;
}

void scrollView(int32_t dx, int32_t dy) { camera->scrollCamera(dx, dy); }

bool pointerSensor = false;
bool lanceShown = false;
bool sceneryShown = false;
bool unitsShown = false;

// arrowKey is told of both press and release, since scrolling goes on while an arrow is held. The
// rest act on the press alone.
void handleKey(uint32_t key, bool down) {
  arrowKey(key, down);
  if (!down)
    return;
  switch (key) {
  case 'Z':
    camera->zoom = camera->zoom == cameraZoomedOut ? cameraFullZoom : cameraZoomedOut;
    // The zoom is written straight into the camera, so the terrain has to be told to refresh and
    // redraw in full.
    camera->terrainUpdate = 1;
    Terrain::forceRedraw = 1;
    break;
  case 'G':
    drawTerrainGrid = drawTerrainGrid != 0 ? 0 : 1;
    break;
  case 'F':
    pointerSensor = !pointerSensor;
    break;
  case 'P':
    gamePaused = gamePaused != 0 ? 0 : 1;
    break;
  case 'T':
    camera->changeTarget(camera->target == nullptr ? circlerObject() : nullptr, 0);
    break;
  default:
    // The views get only the keys not handled above, so a new letter there would hide the same
    // letter from them. With several views shown, one key goes to each of them.
    if (lanceShown)
      lanceKey(key);
    if (sceneryShown)
      sceneryKey(key);
    if (unitsShown)
      unitsKey(key);
    break;
  }
}

// IRONVALE_VIEWER_KEYS: letters pressed one every scriptedKeyFrames frames, so a run under the
// dummy driver goes through the viewer's modes.
constexpr int64_t scriptedKeyFrames = 10;

// The variable is read once, on the first call. Frame 10 presses the first letter, frame 20 the
// second, and after the last nothing more happens. Only presses are sent, never releases.
void pressScriptedKey(int64_t frame) {
  static const char* keys = std::getenv("IRONVALE_VIEWER_KEYS");
  if (keys == nullptr || frame % scriptedKeyFrames != 0)
    return;
  const size_t index = static_cast<size_t>(frame / scriptedKeyFrames - 1);
  if (index < std::strlen(keys))
    handleKey(static_cast<uint32_t>(keys[index]), true);
}

// Opens the camera file, finds its block and reads it into the existing camera. Each step runs
// only if the one before returned 0, and the first failing status is returned.
int32_t loadCamera(const char* name) {
  VarEzaFile file;
  int32_t result = file.open((cameraFolder + name + ".ovt").c_str());
  if (result == 0)
    result = file.seekBlock("Camera0");
  if (result == 0)
    result = camera->init(&file, 0, 1);
  return result;
}

} // namespace

// Sets up hooks, element storage, terrain and camera, then whichever views were asked for, and
// runs the frame loop. status carries the first failure past the remaining steps, so success and
// failure share one cleanup at the end. Returns 0 on success and 1 on failure.
int runTerrainView(const char* name, bool lance, bool scenery, bool units) {
  if (!openViewerScreen("Ironvale terrain viewer"))
    return 1;
  renderHooks.turn = [] { return viewerTurn; };
  renderHooks.frameLength = [] { return frameSecondsFixed; };
  renderHooks.targetState = circlerState;
  // The sample's first camera has a window; this view draws it onto the canvas instead.
  cameraWindowHooks.create = [](Camera*, const CameraWindowRect&, int32_t, int32_t) { return 0; };
  guiHooks.scrollState = scrollState;
  guiHooks.scrollView = scrollView;

  int32_t status = ElementPool::init(8u << 20);
  ElementList = new ElementBuffer;
  if (status == 0)
    status = ElementList->init(4096, 0, 512);
  // The terrain, and the camera below, are created even after an earlier failure, because the
  // cleanup uses both without checking.
  land = new Terrain;
  land->init();
  if (status == 0)
    status = land->init(name);
  _pane* pane = viewerCanvas()->port()->frame();
  globalPane = pane;
  globalWindow = pane->window;
  camera = new Camera;
  if (status == 0)
    status = loadCamera(name);
  if (status == 0) {
    camera->swoop = 1;
    status = camera->activate();
  }
  if (status == 0 && lance) {
    // The views start after the camera has been loaded and activated, because they are handed it
    // for placing their objects.
    lanceShown = startLance(camera);
    if (!lanceShown)
      status = -1;
  }
  if (status == 0 && scenery) {
    sceneryShown = startScenery(camera);
    if (!sceneryShown)
      status = -1;
  }
  if (status == 0 && units) {
    unitsShown = startUnits(camera);
    if (!unitsShown)
      status = -1;
  }
  if (status != 0) {
    std::fprintf(stderr, "viewer: cannot show terrain %s (status %08X)\n", name,
                 static_cast<unsigned>(status));
  } else {
    const int64_t lastFrame = viewerExitAfterFrames();
    bool quit = false;
    for (int64_t frame = 1; !quit; ++frame) {
      ++viewerTurn;
      advanceCircler(frameSecondsFixed);
      InputMessage message;
      while (!quit && inputNextMessage(&message)) {
        if (message.message == msgKeyDown || message.message == msgKeyUp)
          handleKey(message.wParam, message.message == msgKeyDown);
        quit = viewerQuitMessage(message);
      }
      pressScriptedKey(frame);
      ScrollScreen();
      // Owners turn their position into a screen position through eye, so it must be set before
      // the views update and stay set until the render is done.
      eye = camera;
      camera->update();
      land->update();
      if (lanceShown)
        updateLance(frameSecondsFixed);
      if (sceneryShown)
        updateScenery(frameSecondsFixed);
      if (unitsShown)
        updateUnits(frameSecondsFixed);
      clearList();
      land->markRadiusSeen(camera->position, 0, 360.0f, centreSensorMetres, 1);
      if (pointerSensor) {
        // The pointer's screen position is turned into a point on the terrain, and the second
        // sensor's circle is marked round it.
        vector_3d under;
        camera->inverseProject(
            vector_2d(static_cast<float>(AG_mouseX.load()), static_cast<float>(AG_mouseY.load())),
            under);
        land->markRadiusSeen(under, 0, 360.0f, pointerSensorMetres, 1);
      }
      camera->render();
      eye = nullptr;
      // The figures are written after the render so that the scene does not cover them.
      if (lanceShown)
        drawLanceStats(pane);
      if (sceneryShown)
        drawSceneryStats(pane);
      if (unitsShown)
        drawUnitsStats(pane);
      UpdateDisplay(0, 0, 0, 0, 0);
      // Tested after the display is updated, so the last frame is still shown. A negative limit
      // runs until quit.
      if (lastFrame >= 0 && frame >= lastFrame)
        break;
      clockSleep(16);
    }
  }
  // The views are stopped before the camera and terrain are deleted, since they keep a pointer to
  // the camera.
  if (lanceShown)
    stopLance();
  lanceShown = false;
  if (sceneryShown)
    stopScenery();
  sceneryShown = false;
  if (unitsShown)
    stopUnits();
  unitsShown = false;
  land->killWindow(camera);
  delete camera;
  camera = nullptr;
  delete land;
  land = nullptr;
  freeCameraSigns();
  delete ElementList;
  ElementList = nullptr;
  ElementPool::free();
  globalPane = nullptr;
  globalWindow = nullptr;
  // These functions use the camera that has just been deleted, so they must not stay installed.
  guiHooks.scrollState = nullptr;
  guiHooks.scrollView = nullptr;
  // Going back to the defaults also removes the hooks that the scenery and unit views put in for
  // themselves.
  renderHooks = RenderHooks{};
  cameraWindowHooks = CameraWindowHooks{};
  closeViewerScreen();
  return status == 0 ? 0 : 1;
}
