/*
 * Sets up the hooks, draw list and cameras a battle is seen through, runs camera 1's pass each
 * frame and takes everything down again. The camera list, draw list, eye and hooks are globals, so
 * two started views would overwrite each other's. The order is start, then frame after each
 * update, then end.
 */
#include "ai/BattleView.h"

#include <array>

#include "ai/BattleFile.h"
#include "render/Camera.h"
#include "render/CameraList.h"
#include "render/ElementBuffer.h"
#include "render/ElementPool.h"
#include "render/RenderFolders.h"
#include "render/RenderHooks.h"
#include "render/Terrain.h"
#include "world/WorldRenderHooks.h"

namespace {

float battleFrameLength = 1.0f / 15.0f;

// By id number: the cameras whose block has a window rectangle.
std::array<bool, cameraListLimit + 1> windowed{};

// The hook is a plain function without a view to ask, so the length start was given lies in a file
// variable.
float currentFrameLength() { return battleFrameLength; }
int32_t scenarioRuns() { return 1; }

// Takes the place of window creation while the camera list loads, and only notes which camera
// asked for one. Ids outside the array are skipped, as they would write past its end.
int32_t noWindow(Camera* camera, const CameraWindowRect&, int32_t, int32_t) {
  if (camera->idNumber >= 0 && camera->idNumber <= static_cast<int32_t>(cameraListLimit))
    windowed[static_cast<size_t>(camera->idNumber)] = true;
  return 0;
}

} // namespace

int32_t BattleView::start(const std::string& folder, const BattleFile& file, float frameLength,
                          std::string& what) {
  // Clears what an earlier start of this view left. The flag is set before any step can fail, so
  // end also tidies up a half-finished start.
  end();
  started = true;
  battleFrameLength = frameLength;
  installWorldRenderHooks();
  renderHooks.frameLength = currentFrameLength;
  renderHooks.scenarioExists = scenarioRuns;
  int32_t result = ElementPool::init(battleElementPoolBytes);
  if (result == 0) {
    ElementList = new ElementBuffer;
    result = ElementList->init(4096, 0, 512);
  }
  if (result != 0) {
    what = "cannot make the draw list";
    return result;
  }
  if (file.cameraFileName.empty())
    return 0;
  cameraFolder = folder + "/data/cameras/";
  cameraList = new CameraList;
  // The battle makes no view windows: a camera block's window rectangle gives the camera's
  // size only, and a camera without one has the main view's.
  const CameraWindowHooks windowHooks = cameraWindowHooks;
  // The array outlives a view, so marks from an earlier battle must be wiped before loading.
  windowed.fill(false);
  cameraWindowHooks.create = noWindow;
  result = cameraList->init(file.cameraFileName.c_str(), file.cameraHeapSize);
  // Put back before the result is tested, so a failed load does not leave noWindow installed.
  cameraWindowHooks = windowHooks;
  if (result != 0) {
    what = " could start CameraSystem ";
    return result;
  }
  // Camera ids count from 1 up to and including the limit, which is why the array has one slot
  // more than the limit.
  for (int32_t id = 1; id <= static_cast<int32_t>(cameraListLimit); ++id)
    if (Camera* camera = cameraList->findCameraFromIDNumber(id); camera != nullptr)
      if (!windowed[static_cast<size_t>(id)])
        camera->setProjection(static_cast<float>(battleViewWidth),
                              static_cast<float>(battleViewHeight));
  cameraList->activateAllReady();
  return 0;
}

Camera* BattleView::mainCamera() const {
  Camera* camera = cameraList != nullptr ? cameraList->findCameraFromIDNumber(1) : nullptr;
  return camera != nullptr && camera->active != 0 ? camera : nullptr;
}

void BattleView::frame() {
  if (cameraList == nullptr)
    return;
  cameraList->update();
  runMainCameraPass(painter, secondView);
}

void runMainCameraPass(void (*painter)(Camera& camera), bool secondView) {
  Camera* camera = cameraList != nullptr ? cameraList->findCameraFromIDNumber(1) : nullptr;
  if (camera == nullptr || camera->active == 0)
    return;
  // Cleared once for the whole pass; the second view's run below follows without another clearing.
  clearMoverList();
  clearList();
  // The pass needs camera 1 as the eye, and the previous eye is put back so other code finds it
  // unchanged.
  Camera* const saved = eye;
  eye = camera;
  if (painter != nullptr)
    painter(*camera);
  else
    camera->renderState();
  // The repeat does state work only, even when a painter drew the first run.
  if (secondView)
    camera->renderState();
  eye = saved;
}

void BattleView::end() {
  // Makes a repeated call harmless, which the destructor and start both rely on.
  if (!started)
    return;
  started = false;
  if (cameraList != nullptr) {
    cameraList->destroy();
    delete cameraList;
    cameraList = nullptr;
  }
  // The eye must not go on pointing at a camera of the list just destroyed.
  eye = nullptr;
  delete ElementList;
  ElementList = nullptr;
  ElementPool::free();
  removeWorldRenderHooks();
  renderHooks.frameLength = nullptr;
  renderHooks.scenarioExists = nullptr;
}
