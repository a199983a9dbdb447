// One camera's render pass: the terrain straight onto the pane, then the craters and the
// objects through the depth-sorted draw list, then the pause or question sign. A view without
// a screen runs the same pass but its state work only (renderState).

#include <new>
#include <string>

#include "core/Failure.h"
#include "core/File.h"
#include "draw/BlitContext.h"
#include "draw/BlitShape.h"
#include "draw/KitPolygon.h"
#include "gui/EventRouter.h"
#include "render/Camera.h"
#include "render/CraterManager.h"
#include "render/ElementBuffer.h"
#include "render/ElementPool.h"
#include "render/Palette.h"
#include "render/RenderFolders.h"
#include "render/RenderHooks.h"
#include "render/SpriteManager.h"
#include "render/Terrain.h"
#include "render/TerrainWindow.h"

uint8_t* pauseShape = nullptr;
uint8_t* askedShape = nullptr;
uint32_t pauseShapeLength = 0;
uint32_t askedShapeLength = 0;

namespace {

// The darkening of a paused view.
constexpr int32_t pauseHazeLevel = -7;

// Reads artFolder + name + ".shp" whole, the first time it is needed.
bool loadSign(const char* name, uint8_t*& shape, uint32_t& length, const char* missing) {
  if (shape != nullptr)
    return true;
  File file;
  if (file.open((artFolder + name + ".shp").c_str(), fileModeRead, 0) != 0 ||
      file.getLength() <= 0) {
    Assert(0, 0, missing);
    return false;
  }
  const int32_t size = file.getLength();
  uint8_t* bytes = new (std::nothrow) uint8_t[static_cast<size_t>(size)];
  if (bytes == nullptr || file.read(bytes, size) != size) {
    delete[] bytes;
    Assert(0, 0, missing);
    return false;
  }
  shape = bytes;
  length = static_cast<uint32_t>(size);
  return true;
}

void resetDrawList() {
  ElementPool::reset();
  if (ElementList != nullptr)
    ElementList->reset();
}

int32_t spriteFlushes() { return spriteManager != nullptr ? spriteManager->flushCount() : 0; }

void renderCratersAndObjects() {
  renderCraterPass();
  if (renderHooks.renderObjects != nullptr)
    renderHooks.renderObjects();
}

// The craters and the objects add their elements; when the sprite cache was flushed meanwhile
// (gRestartRender) the list is emptied and they run once more. A flush during that second run
// freed shapes the list already points to: the list is emptied and the frame shows the terrain
// alone rather than freed pictures. `flushesAtReset` is the cache's flush count when the list
// was last emptied.
void runObjectPasses(int32_t flushesAtReset) {
  renderCratersAndObjects();
  if (gRestartRender != 0) {
    gRestartRender = 0;
    resetDrawList();
    flushesAtReset = spriteFlushes();
    renderCratersAndObjects();
  }
  if (spriteFlushes() != flushesAtReset) {
    gRestartRender = 0;
    resetDrawList();
  }
}

// A change of zoom level empties the sprite cache: the pictures of the other size go.
void noteZoom(int32_t zoom) {
  const int32_t zoomedOut = zoom == cameraZoomedOut ? 1 : 0;
  if (zoomedOut != lastZoom && renderHooks.dumpALL != nullptr)
    renderHooks.dumpALL();
  lastZoom = zoomedOut;
}

} // namespace

void freeCameraSigns() {
  delete[] pauseShape;
  pauseShape = nullptr;
  pauseShapeLength = 0;
  delete[] askedShape;
  askedShape = nullptr;
  askedShapeLength = 0;
}

void Camera::drawPauseSign() {
  const bool paused = gamePaused != 0;
  const bool asked = gameAsked != 0;
  if ((!paused && !asked) || globalPane == nullptr)
    return;
  // The camera's own pane is darkened, once.
  const uint8_t* darken =
      gamePalette != nullptr ? gamePalette->getHazePalette(pauseHazeLevel) : nullptr;
  if (darken != nullptr) {
    const int32_t right = globalPane->x1 - globalPane->x0;
    const int32_t bottom = globalPane->y1 - globalPane->y0;
    KitVertex corners[4];
    corners[1].x = right;
    corners[2].x = right;
    corners[2].y = bottom;
    corners[3].y = bottom;
    VFX_translate_polygon(globalPane, 4, corners, darken);
  }
  uint8_t*& shape = paused ? pauseShape : askedShape;
  uint32_t& length = paused ? pauseShapeLength : askedShapeLength;
  if (loadSign(paused ? "pause" : "asked", shape, length,
               paused ? " Could not find Pause Shape " : " Could not find Asked Shape "))
    // The shape draws take window coordinates: the sign goes to the middle of the pane.
    AG_shape_draw(globalPane, shape, length, 0, globalPane->x0 + static_cast<int32_t>(halfWidth),
                  globalPane->y0 + static_cast<int32_t>(halfHeight));
}

void Camera::render() {
  MaxObjectsDrawn = 0;
  _pane* savedPane = globalPane;
  _window* savedWindow = globalWindow;
  const BlitContext savedContext = blitContext;
  if (window != nullptr && cameraWindowHooks.pane != nullptr) {
    globalPane = cameraWindowHooks.pane(window);
    globalWindow = globalPane != nullptr ? globalPane->window : nullptr;
  }
  if (globalPane == nullptr) {
    globalPane = savedPane;
    globalWindow = savedWindow;
    return;
  }
  blitContext.pane = globalPane;
  blitContext.zoomLevel = zoom;
  prepareBackground();

  const float paneWidth = static_cast<float>(globalPane->x1 - globalPane->x0);
  const float paneHeight = static_cast<float>(globalPane->y1 - globalPane->y0);
  if (paneWidth != windowWidth || paneHeight != windowHeight)
    setProjection(paneWidth, paneHeight);

  noteZoom(zoom);

  resetDrawList();
  const int32_t flushesAtReset = spriteFlushes();
  // A camera made before the terrain, or after its windows ran out, shows no ground.
  if (terrainWindow != nullptr)
    terrainWindow->render(hazeLevel, 1);
  if (drawTerrainGrid != 0 && land != nullptr)
    land->drawLines();
  runObjectPasses(flushesAtReset);
  if (ElementList != nullptr) {
    ElementList->sort();
    ElementList->draw();
  }
  drawPauseSign();

  globalPane = savedPane;
  globalWindow = savedWindow;
  blitContext = savedContext;
  currentScaleFactor = zoom == cameraZoomedOut ? 0.5f : 1.0f;
}

void Camera::renderState() {
  MaxObjectsDrawn = 0;
  noteZoom(zoom);
  resetDrawList();
  const int32_t flushesAtReset = spriteFlushes();
  if (terrainWindow != nullptr) {
    terrainWindow->placeView(static_cast<int32_t>(windowWidth), static_cast<int32_t>(windowHeight));
    Terrain::forceRedraw = 0;
  }
  runObjectPasses(flushesAtReset);
  // Nothing is drawn: the elements go unsorted.
  resetDrawList();
  currentScaleFactor = zoom == cameraZoomedOut ? 0.5f : 1.0f;
}
