/*
 * Keeps one camera's square of terrain vertices and quads up to date and draws it. init borrows
 * the window's arrays from the shared managers, update refills them around the camera, and render
 * gives the vertices screen positions before the quads are drawn. The visibility maps, the screen
 * position tables and the draw state are shared by all windows, so each update or render changes
 * them for the others too. A null camera marks a window that is not bound, and update, placeView
 * and render then leave its lists alone.
 */
#include "render/TerrainWindow.h"

#include <cmath>
#include <cstring>

#include "core/BitFlag.h"
#include "core/ByteFlag.h"
#include "draw/BlitBar.h"
#include "render/Camera.h"
#include "render/ElementBuffer.h"
#include "render/MapBlockManager.h"
#include "render/Terrain.h"
#include "render/TerrainCodes.h"
#include "render/TerrainLists.h"
#include "render/TerrainMath.h"
#include "render/TerrainTiles.h"

TerrainDrawState terrainDrawState;

int32_t TerrainWindow::init(Camera* boundCamera, int32_t index) {
  camera = boundCamera;
  vertexList = Terrain::vertexManager != nullptr ? Terrain::vertexManager->array(index) : nullptr;
  if (vertexList == nullptr) {
    camera = nullptr;
    return terrainNoVertexList;
  }
  quadList =
      Terrain::terrainTileManager != nullptr ? Terrain::terrainTileManager->array(index) : nullptr;
  if (quadList == nullptr) {
    camera = nullptr;
    vertexList = nullptr;
    return terrainNoQuadList;
  }
  // Set before update, which does nothing for the lists while the index is negative.
  windowIndex = index;
  return update(0);
}

// Only lets go of the arrays; their memory stays with the managers.
void TerrainWindow::destroy() {
  camera = nullptr;
  vertexList = nullptr;
  quadList = nullptr;
  vertexCount = 0;
  quadCount = 0;
  windowIndex = -1;
}

int32_t TerrainWindow::cameraActive() const { return camera != nullptr ? camera->active : 0; }

// Starts a new round of visibility, then moves the square to the camera. Marks made before this
// call are wiped unless the map is always revealed, so sensors must mark afterwards. The wipe
// happens even when the window is not bound.
int32_t TerrainWindow::update(int32_t) {
  const bool alwaysRevealed =
      renderHooks.alwaysRevealed != nullptr && renderHooks.alwaysRevealed() != 0;
  const bool godMode = renderHooks.godMode != nullptr && renderHooks.godMode() != 0;
  if (!alwaysRevealed && Terrain::terrainVisibleBits != nullptr)
    Terrain::terrainVisibleBits->resetAll(0);
  // The second side's visible-now map is read as "now" too: it is cleared with the first.
  if (!alwaysRevealed && Terrain::KeshVisibleBits != nullptr)
    Terrain::KeshVisibleBits->resetAll(0);
  // After the clearing, or the clearing would undo it. Only the first side's map and QySeenBits
  // are filled.
  if (godMode) {
    if (Terrain::terrainVisibleBits != nullptr)
      Terrain::terrainVisibleBits->resetAll(1);
    if (Terrain::QySeenBits != nullptr)
      Terrain::QySeenBits->resetAll(1);
  }
  MapBlockManager* blocks = Terrain::mapBlockManager;
  if (blocks == nullptr || camera == nullptr || windowIndex < 0)
    return 0;
  // The block manager must settle the window's position first, since the corner and the lists are
  // taken from it. On an error the old corner and lists stay.
  int32_t result = blocks->update(camera->position, windowIndex);
  if (result != 0)
    return result;
  const vector_2d corner = blocks->topLeft(windowIndex);
  topLeftX = corner.x;
  topLeftY = corner.y;
  return blocks->makeLists(vertexList, vertexCount, quadList, quadCount, windowIndex);
}

// Projects only the first vertex and reaches the others by whole-pixel steps, so equal map steps
// give equal screen steps. It walks the full n x n square and reads each vertex's data, so the
// list must be filled. dx and dy are the pixels per vertex, e the pixels per height level.
void TerrainWindow::placeVertices(int32_t dx, int32_t dy, int32_t e, int32_t paneWidth,
                                  int32_t paneHeight) {
  const int32_t n = Terrain::visibleVerticesPerSide;

  vector_2d full, half;
  const Vertex& first = vertexList[0];
  land->projectTerrain(
      vector_3d(topLeftX, topLeftY,
                static_cast<float>(first.data->elevation) * Terrain::metersPerElevLevel),
      full, half);
  const bool zoomedOut = camera->zoom == cameraZoomedOut;
  const vector_2d anchor = zoomedOut ? camera->terrainAnchor50 : camera->terrainAnchor100;
  const vector_2d projected = zoomedOut ? half : full;
  // Stepped in 64 bits: the steps of an absurd map (huge metres a vertex) must not overflow.
  int64_t rowX = saturatedInt(static_cast<double>(projected.x) - anchor.x + camera->halfWidth);
  int64_t rowY = saturatedInt(static_cast<double>(projected.y) - anchor.y + camera->halfHeight);

  for (int32_t i = 0; i < n; ++i) {
    Vertex* row = vertexList + static_cast<int64_t>(i) * n;
    if (i > 0) {
      const int32_t previousLevel = vertexList[static_cast<int64_t>(i - 1) * n].data->elevation;
      rowX -= dx;
      // The first vertex of a row is stepped from the first of the row above: one row south goes
      // left by dx and down by dy, less e for each level gained.
      rowY += dy + static_cast<int64_t>(previousLevel - row[0].data->elevation) * e;
    }
    int64_t x = rowX, y = rowY;
    for (int32_t j = 0; j < n; ++j) {
      Vertex& v = row[j];
      if (j > 0) {
        x += dx;
        // With dx 64, dy 32 and e 8, a neighbour two levels higher lies 64 right and 32 - 16 = 16
        // down.
        y += dy + static_cast<int64_t>(row[j - 1].data->elevation - v.data->elevation) * e;
      }
      v.screenX = saturatedInt(static_cast<double>(x));
      v.screenY = saturatedInt(static_cast<double>(y));
      // Vertices outside the map have block -1 and would index outside the tables.
      if (v.onMap() && v.vertexNumber >= 0 && v.vertexNumber < Terrain::totalVertices) {
        const int32_t at = Terrain::blockOffsets[v.blockNumber] + v.vertexNumber;
        Terrain::screenPosX[at] = v.screenX;
        Terrain::screenPosY[at] = v.screenY;
      }
      // One step of margin at the left, right and top, none at the bottom: with dx 64 and a
      // 480-pixel pane, x = -64 still counts as on screen, while x = -65 or y = 481 does not.
      v.offScreen =
          (x < -dx || x > static_cast<int64_t>(paneWidth) + dx || y < -dy || y > paneHeight) ? 1
                                                                                             : 0;
      v.redraw = Terrain::forceRedraw != 0 ? 1 : 0;
      if (!v.offScreen && v.onMap())
        addBlockToList(v.blockNumber);
    }
  }
}

void TerrainWindow::placeView(int32_t viewWidth, int32_t viewHeight) {
  if (camera == nullptr || vertexCount == 0 || land == nullptr)
    return;
  const int64_t positions = static_cast<int64_t>(Terrain::totalBlocks) * Terrain::totalVertices;
  // Entries not placed below keep 0x11111111 = 286,331,153, far beyond the 16,777,216 that
  // saturatedInt allows, so they cannot pass for a position. Only the x table is filled; the y
  // table keeps old values.
  std::memset(Terrain::screenPosX, 0x11, static_cast<size_t>(positions) * 4);
  // Must be set before placeVertices, which copies it into each vertex; render clears it after
  // drawing.
  Terrain::forceRedraw = 1;

  const float s = camera->scale();
  // Rounded down to whole pixels: 0.7 x 128 x 0.5 = 44.8 gives a step of 44.
  const int32_t dx = saturatedFloor(camera->projectionCos * Terrain::metersPerVertex * s);
  const int32_t dy = saturatedFloor(camera->projectionSin * Terrain::metersPerVertex * s);
  const int32_t e = saturatedFloor(Terrain::metersPerElevLevel * s);
  placeVertices(dx, dy, e, viewWidth, viewHeight);
}

void TerrainWindow::render(int32_t haze, int32_t flag) {
  if (camera == nullptr || globalPane == nullptr || vertexCount == 0 || land == nullptr)
    return;
  placeView(globalPane->x1 - globalPane->x0, globalPane->y1 - globalPane->y0);

  terrainDrawState.hazeStep = camera->hazeStep;
  terrainDrawState.zoomOffset =
      Terrain::terrainTiles != nullptr
          ? Terrain::terrainTiles->zoomOffsets[camera->zoom == cameraZoomedOut ? 1 : 0]
          : 0;
  const int32_t side = renderHooks.homeSide != nullptr ? renderHooks.homeSide() : 1;
  // Side -1 sees through the second map, any other value through the first; without the hook the
  // side is 1.
  terrainDrawState.visible = side == -1 ? Terrain::KeshVisibleBits : Terrain::terrainVisibleBits;
  terrainDrawState.homeIsFirstTeam =
      renderHooks.homeIsFirstTeam != nullptr ? renderHooks.homeIsFirstTeam() : 1;
  terrainDrawState.godMode = renderHooks.godMode != nullptr ? renderHooks.godMode() : 0;

  if (drawTerrainGrid != 0 && camera->zoom != cameraZoomedOut)
    drawMovementGrid();

  if (ElementList != nullptr)
    ElementList->openGroup(terrainTileDepth, 1);
  for (int32_t q = 0; q < quadCount; ++q)
    quadList[q].draw(haze, flag);
  if (ElementList != nullptr)
    ElementList->openGroup(terrainOverlayDepth, 1);
  // A second pass over the quads, so that overlays go into their own depth group, apart from the
  // ground tiles.
  for (int32_t q = 0; q < quadCount; ++q)
    quadList[q].drawOverlay(haze, flag);
  Terrain::forceRedraw = 0;
}

void TerrainWindow::drawLines() {
  if (ElementList == nullptr)
    return;
  ElementList->openGroup(terrainOutlineDepth, 1);
  for (int32_t q = 0; q < quadCount; ++q)
    quadList[q].drawLine(255, 0);
}

void TerrainWindow::renderHaze(int32_t haze, int32_t flag) {
  for (int32_t q = 0; q < quadCount; ++q)
    quadList[q].drawHaze(haze, flag);
}

// Draws nothing itself: it replaces the vertices' screen positions with a flat grid that lasts
// until the next placement. A shorter window side of 639 with 30 vertices gives steps of 21
// pixels.
void TerrainWindow::drawTopView() {
  if (Terrain::currentPass != 0 || globalWindow == nullptr)
    return;
  const int32_t n = Terrain::visibleVerticesPerSide;
  const int32_t last =
      globalWindow->wnd_x1 < globalWindow->wnd_y1 ? globalWindow->wnd_x1 : globalWindow->wnd_y1;
  const int32_t step = last / n;
  for (int32_t i = 0; i < vertexCount; ++i) {
    vertexList[i].screenX = (i % n) * step;
    vertexList[i].screenY = (i / n) * step;
  }
}

void TerrainWindow::drawVertices() {
  if (globalWindow == nullptr)
    return;
  const int32_t n = Terrain::visibleVerticesPerSide;
  _pane whole{globalWindow, 0, 0, globalWindow->wnd_x1, globalWindow->wnd_y1};
  // One pixel per vertex by list index, not screen position, in a square at the top right: with
  // wnd_x1 639 and n 30, columns 609 to 638.
  for (int32_t i = 0; i < vertexCount; ++i)
    AG_pixel_write(&whole, i % n + globalWindow->wnd_x1 - n, i / n, 16);
}

float TerrainWindow::getTerrainElevation(const vector_3d& position) const {
  return land != nullptr ? land->getTerrainElevation(position) : 0.0f;
}

// Gives the position from the last placement, also for a vertex off screen. The onMap test keeps a
// search for block -1 from matching filler vertices; a miss returns 0 and sets both coordinates to
// -10000.
int32_t TerrainWindow::getVertexScreenPos(int32_t block, int32_t vertex, vector_2d& out) const {
  for (int32_t i = 0; i < vertexCount; ++i)
    if (vertexList[i].onMap() && vertexList[i].blockNumber == block &&
        vertexList[i].vertexNumber == vertex) {
      out = vector_2d(static_cast<float>(vertexList[i].screenX),
                      static_cast<float>(vertexList[i].screenY));
      return 1;
    }
  out = vector_2d(-10000.0f, -10000.0f);
  return 0;
}

int32_t TerrainWindow::cameraShowsPosition(const vector_3d& p) const {
  if (camera == nullptr || camera->active == 0)
    return 0;
  // Tests the window's map square, not the pane, so a point can pass and still be off screen. With
  // the corner at (1000, 2000), 128 metres and 30 vertices, x runs from 1000 to 4840 and y from
  // -1840 to 2000, edges included.
  const float side = Terrain::metersPerVertex * static_cast<float>(Terrain::visibleVerticesPerSide);
  return (p.x >= topLeftX && p.x <= topLeftX + side && p.y >= topLeftY - side && p.y <= topLeftY)
             ? 1
             : 0;
}
