// Walls, bridges and forest edges in the render pass: the broken cells held, the damage bar,
// the forest edge's shape under the fog, and what the home side sees of them.

#include <algorithm>
#include <cmath>

#include "render/Camera.h"
#include "render/ElementBuffer.h"
#include "render/ElementPrimitives.h"
#include "render/ElementShapes.h"
#include "render/Terrain.h"
#include "world/MiscTerrainObject.h"
#include "world/ScenarioMap.h"
#include "world/StructureVertex.h"
#include "world/WorldState.h"

namespace {

constexpr int32_t barDepth = -50000;
constexpr float barWidth = 38.0f;
// Forest edge shapes: the overlay tiles that have one, and where each scale draws it.
constexpr int32_t cornerEdgeFirstTile = 3338;
constexpr int32_t cornerEdgeLastTile = 3341;
constexpr int32_t sideEdgeFirstTile = 3430;
constexpr int32_t sideEdgeLastTile = 3437;
// Side shapes follow the four corner shapes in the table: tiles 3338 to 3341 give shapes 0 to 3,
// tiles 3430 to 3437 give shapes 4 to 11.
constexpr int32_t sideEdgeFirstShape = 4;
constexpr int32_t fullScaleDepth = 58;
constexpr int32_t halfScaleDepth = 29;
constexpr float halfScaleShiftX = 79.0f;
constexpr float halfScaleShiftY = 29.0f;

bool halfScale() { return eye != nullptr && eye->zoom == cameraZoomedOut; }

// The edge shape of an overlay tile, or -1.
int32_t forestEdgeShape(int32_t overlayTile) {
  if (overlayTile >= cornerEdgeFirstTile && overlayTile <= cornerEdgeLastTile)
    return overlayTile - cornerEdgeFirstTile;
  if (overlayTile >= sideEdgeFirstTile && overlayTile <= sideEdgeLastTile)
    return overlayTile - sideEdgeFirstTile + sideEdgeFirstShape;
  return -1;
}

} // namespace

// The broken cells come before the camera and visibility tests, so a broken object that is out of
// view still holds its map bits; while a fire is attached they wait.
void MiscTerrainObject::render() {
  // The map bits a broken object holds are simulation state: written once a frame however
  // many views draw it.
  if (broken != 0 && fireObject == nullptr && takeRenderWork(turn))
    if (_MapTile* tile = mapTile())
      applyBrokenCells(*tile);
  if (eye == nullptr)
    return;
  vector_2d at;
  if (eye->vertexProject(blockNumber, vertexNumber, at) == 0 || isRevealed() == 0)
    return;
  if ((selected == 1 || selected == -1) && status != 2)
    drawBars(at);
  if (kind != forestEdgeKind || type == nullptr || land == nullptr || ElementList == nullptr)
    return;
  const auto* kindType = static_cast<MiscTerrainObjectType*>(type);
  const int32_t shape = forestEdgeShape(land->getOverlayTile(blockNumber, vertexNumber));
  if (shape < 0 || kindType->forestEdgeShapes == nullptr)
    return;
  int32_t row = 0, column = 0;
  vertexOfBlock(blockNumber, vertexNumber, row, column);
  // isRevealed let the object through above, so at least one corner is visible here.
  const uint8_t* haze = structureHazeTable(homeVisibleCorners(row, column));
  // Each shape has two neighbouring frames, full scale first: tile 3431 gives shape 5, so frame
  // 10, or frame 11 when zoomed out.
  int32_t frame = 2 * shape;
  int32_t depth = fullScaleDepth;
  if (halfScale()) {
    ++frame;
    depth = halfScaleDepth;
    at.x += halfScaleShiftX;
    at.y += halfScaleShiftY;
  }
  // Half scale moves the shape down by 29 and uses a depth smaller by 29, so both scales sort
  // alike: a projected y of 200 gives -200 - 58 or -229 - 29, which is -258 either way.
  ElementList->openGroup(-static_cast<int32_t>(at.y) - depth, 1);
  ElementList->add(new VFXElement(kindType->forestEdgeShapes, kindType->forestEdgeShapesLength,
                                  at.x, at.y, frame, 0, haze, 1, 0));
}

void MiscTerrainObject::drawBars(const vector_2d& at) {
  const float level = breakLevel();
  // An object of no kind has level 0, which the division below could not take.
  if (ElementList == nullptr || !(level > 0.0f))
    return;
  const float s = halfScale() ? 0.5f : 1.0f;
  // Damage counts in whole points and is capped at the level, so remaining cannot fall below 0.
  // With level 200 and damage 50.7, 50 is taken, 0.75 remains and the full-scale fill is 28 of 38.
  const float taken = std::min(level, std::trunc(damage));
  const float remaining = 1.0f - taken / level;
  int32_t fill = static_cast<int32_t>(std::floor(barWidth * s * remaining));
  // An object close to breaking keeps a one-pixel bar, although the floor above gave 0.
  if (fill < 1 && remaining > 0.001f)
    fill = 1;
  if (fill < 1)
    return;
  const float left = std::floor(at.x - barWidth / 2.0f * s);
  PolyElementData data;
  data.count = 2;
  data.statusBar = 1;
  // The box reaches one pixel past the bar on each side: at x 100, y 200 in full scale it spans 80
  // to 120 across and 189 to 195 down.
  data.vertices[0].x = static_cast<int32_t>(left - 1.0f);
  data.vertices[0].y = static_cast<int32_t>(at.y - 10.0f * s - 1.0f);
  data.vertices[1].x = static_cast<int32_t>(left + barWidth * s + 1.0f);
  data.vertices[1].y = static_cast<int32_t>(at.y - 6.0f * s + 1.0f);
  data.barFill = fill;
  data.barColour = remaining >= 0.5f ? 257 : remaining > 0.2f ? 258 : 259;
  ElementList->openGroup(barDepth, 1);
  ElementList->add(new PolygonElement(data, barDepth));
}

int32_t MiscTerrainObject::isRevealed() {
  int32_t row = 0, column = 0;
  vertexOfBlock(blockNumber, vertexNumber, row, column);
  return homeVisibleCorners(row, column) > 0 ? 1 : 0;
}

vector_2d MiscTerrainObject::getScreenPos(int32_t) {
  vector_2d at;
  if (eye != nullptr)
    eye->vertexProject(blockNumber, vertexNumber, at);
  return at;
}
