// A camera file of arbitrary bytes through the camera list: loading, activation, an update and
// one render of the main holder and every view window into a frame with guard bytes on both
// sides, then the list's tear-down. Floating windows are checked for their rectangle but not
// made (their title bars need the art package).

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "TerrainFuzzWorld.h"
#include "TerrainRun.h"
#include "gui/GuiInput.h"
#include "gui/aObject.h"
#include "gui/aPort.h"
#include "render/CameraList.h"
#include "render/aMainWindow.h"
#include "render/viewWindow.h"

namespace {

constexpr size_t frameBytes = 640 * 480;
constexpr size_t guardBytes = 4096;
constexpr uint8_t guard = 0xA5;

std::vector<uint8_t> frame(frameBytes + 2 * guardBytes, guard);

// The port's own buffer, kept reachable while the guarded frame stands in for it.
uint8_t* portBuffer = nullptr;

int32_t (*realCreate)(Camera*, const CameraWindowRect&, int32_t, int32_t) = nullptr;

int32_t createMainWindowsOnly(Camera* camera, const CameraWindowRect& rect, int32_t mainWindow,
                              int32_t ready) {
  if (mainWindow != 0)
    return realCreate(camera, rect, mainWindow, ready);
  return cameraWindowRectOK(rect) ? 0 : cameraNoWindow;
}

void makeScreen() {
  static bool made = false;
  if (made)
    return;
  made = true;
  auto* screen = new aPort;
  if (screen->init(640, 480) != 0)
    std::abort();
  portBuffer = screen->bitmap()->buffer;
  screen->bitmap()->buffer = frame.data() + guardBytes;
  screenPort = screen;
  screenWindow = new aObject;
  if (screenWindow->init(0, 0, 640, 480) != 0)
    std::abort();
  installViewWindowHooks();
  realCreate = cameraWindowHooks.create;
  cameraWindowHooks.create = createMainWindowsOnly;
  renderHooks.scenarioExists = [] { return 1; };
  renderHooks.scenarioRender = [](viewWindow* window) { cameraList->renderView(window); };
}

void checkGuards() {
  for (size_t i = 0; i < guardBytes; ++i)
    if (frame[i] != guard || frame[guardBytes + frameBytes + i] != guard)
      std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  terrain_fuzz::makeWorld();
  terrain_fuzz::prepareDrawList();
  if (land == nullptr) {
    land = new Terrain;
    land->init();
    if (land->init("w") != 0)
      std::abort();
  }
  makeScreen();
  terrain_fuzz::putFile("cl.ovt", data, size);
  cameraList = new CameraList;
  if (cameraList->init("cl", 1u << 16) == 0) {
    cameraList->activateAllReady();
    cameraList->update();
    land->update();
    if (mainHolder != nullptr) {
      screenWindow->addChild(mainHolder);
      mainHolder->ShowGUIWindow(-1);
      mainHolder->SetTiled(1);
      mainHolder->display();
      ToggleZoom();
      mainHolder->display();
      screenWindow->removeChild(mainHolder);
    }
    for (int32_t id = 1; id <= 4; ++id)
      if (Camera* camera = cameraList->findCameraFromIDNumber(id);
          camera != nullptr && camera->window != nullptr)
        camera->window->display();
    checkGuards();
  }
  cameraList->destroy();
  delete cameraList;
  cameraList = nullptr;
  checkGuards();
  return 0;
}
