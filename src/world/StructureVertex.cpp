// Where a structure stands on its vertex, and what the home side sees of it.

#include "world/StructureVertex.h"

#include <cmath>

#include "app/MainLoop.h"
#include "core/ByteFlag.h"
#include "render/Camera.h"
#include "render/Palette.h"
#include "render/SensorBlips.h"
#include "render/Terrain.h"
#include "world/GameObject.h"
#include "world/MoverSides.h"
#include "world/ObjectEvent.h"
#include "world/ScenarioMap.h"
#include "world/WorldState.h"

namespace {

// The blip's shapes per second and the sound bite of a blip that starts over.
constexpr double blipShapesPerSecond = 14.925373134328357;
constexpr int32_t blipSound = 20;
constexpr float degreesToRadians = 0.0174532925199f;
constexpr float sixtyDegrees = 1.047197551194f;
// The fog base at which nothing is hazed.
constexpr int32_t noFogBase = 0x7FFF;

} // namespace

// Blocks are numbered row by row over the map, and vertices row by row within a block. With 20
// vertices to a block side and 10 blocks to a map side, block 23, vertex 45 gives column 5 + 3 x
// 20 = 65 and row 2 + 2 x 20 = 42.
void vertexOfBlock(int32_t block, int32_t vertex, int32_t& row, int32_t& column) {
  // A size not yet set counts as 1, which keeps the divisions below from dividing by zero.
  const int32_t side = Terrain::verticesBlockSide > 0 ? Terrain::verticesBlockSide : 1;
  const int32_t blocks = Terrain::blocksMapSide > 0 ? Terrain::blocksMapSide : 1;
  column = vertex % side + (block % blocks) * side;
  row = vertex / side + (block / blocks) * side;
}

VertexPlace placeOnVertex(int32_t block, int32_t vertex, float dx, float dy) {
  VertexPlace place;
  const int32_t side = Terrain::verticesBlockSide > 0 ? Terrain::verticesBlockSide : 1;
  const int32_t blocks = Terrain::blocksMapSide > 0 ? Terrain::blocksMapSide : 1;
  const float blockMeters = Terrain::metersBlockSide;
  const int32_t c = vertex % side, r = vertex / side;
  const int32_t bc = block % blocks, br = block / blocks;
  // World (0, 0) is the middle of the map; x grows with the column and y falls with the row. With
  // 4 blocks to a side, block 0 has its corner at x = -2 and y = +2 block lengths.
  float y0 = static_cast<float>(blocks / 2 - br) * blockMeters;
  float x0 = static_cast<float>(bc - blocks / 2) * blockMeters;
  // With an odd count the middle lies inside a block: for 5 blocks the halving gives 2, and the
  // extra half block puts the corner at -2.5 and +2.5.
  if (blocks % 2 != 0) {
    y0 += blockMeters / 2.0f;
    x0 -= blockMeters / 2.0f;
  }
  // The offset as an angle (degrees from the screen's up) and a length.
  const float angle = dy != 0.0f ? std::atan(dx / dy) * 57.2957795132f : 90.0f;
  const float length = std::sqrt(dx * dx + dy * dy);
  vector_3d at(static_cast<float>(c) * Terrain::metersPerVertex + x0,
               y0 - static_cast<float>(r) * Terrain::metersPerVertex, 0.0f);
  // Read before x and y are moved, so the height is that of the bare vertex; the game map answers
  // when there is no terrain.
  at.z = land != nullptr ? land->getTerrainElevation(at)
                         : (GameMap != nullptr ? GameMap->getTerrainElevation(at) : 0.0f);
  // Splits the offset along skewed axes by the law of sines. An offset of (0, 10) has angle 0 and
  // m = 10, and moves the place by x +10, y -10; (10, 0) has angle 90 and m = -5.77, and moves it
  // by x +5.77, y +5.77.
  const float a = (60.0f - angle) * degreesToRadians;
  const float m = length * std::sin(a) / std::sin(sixtyDegrees);
  at.y -= m;
  at.x += std::cos(a) * length + m * std::cos(sixtyDegrees);
  place.position = at;
  place.vertexColumn = c + bc * side;
  place.vertexRow = r + br * side;
  // Tested on the vertex itself, not on the moved position.
  place.onMap = GameMap != nullptr && GameMap->inBounds(place.vertexRow, place.vertexColumn);
  return place;
}

int32_t visibleCorners(int32_t side, int32_t row, int32_t column) {
  const ByteFlag* map = side == -1 ? Terrain::KeshVisibleBits : Terrain::terrainVisibleBits;
  if (map == nullptr)
    return 0;
  // A vertex in the last row or column has corners past the edge, so each corner is checked before
  // its flag is read.
  const int32_t edge = Terrain::mapVertexSide();
  const int32_t corners[4][2] = {
      {row, column}, {row + 1, column}, {row + 1, column + 1}, {row, column + 1}};
  int32_t seen = 0;
  for (const auto& corner : corners)
    if (corner[0] >= 0 && corner[1] >= 0 && corner[0] < edge && corner[1] < edge &&
        map->getFlag(corner[0], corner[1]))
      ++seen;
  return seen;
}

int32_t homeVisibleCorners(int32_t row, int32_t column) {
  return visibleCorners(moverSides::sideCode(homeTeam) == -1 ? -1 : 1, row, column);
}

int32_t vertexRevealed(int32_t block, int32_t vertex) {
  int32_t row = 0, column = 0;
  vertexOfBlock(block, vertex, row, column);
  return homeVisibleCorners(row, column) > 0 ? 1 : 0;
}

const uint8_t* structureHazeTable(int32_t corners) {
  if (corners >= 4 || eye == nullptr || gamePalette == nullptr || eye->hazeLevel == noFogBase)
    return nullptr;
  // With base -2, step 1 and 3 corners the sum is 1, which is held at 0.
  int32_t level = eye->hazeLevel + corners * eye->hazeStep;
  if (eye->hazeLevel < 0 && level > 0)
    level = 0;
  return gamePalette->getHazePalette(level);
}

int32_t handleStructureEvent(GameObject* object, ObjectEvent* event) {
  if (object == nullptr || event == nullptr || event->kind != 0)
    return 0;
  switch (event->code) {
  case objectEventSelect:
    object->selected = 1;
    break;
  case objectEventDeselect:
    object->selected = 0;
    break;
  case 30:
    object->interfaceFlag = 1;
    break;
  case 31:
    object->interfaceFlag = 0;
    break;
  default:
    break;
  }
  return 0;
}

void drawStructureBlip(GameObject* object, float tonnage, const vector_2d& at, int32_t& blipFrame,
                       float& blipTimer, BlipStep step) {
  const SensorBlipShapes* shapes = sensorBlipShapesFor(tonnage);
  const int32_t count = shapes != nullptr ? sensorBlipShapeCount(*shapes) : 0;
  // Without shapes the caller's frame and timer stay untouched.
  if (count <= 0)
    return;
  if (step == BlipStep::byOne) {
    ++blipFrame;
  } else if (step == BlipStep::byTimer) {
    blipTimer += frameLength;
    // The whole time gathered turns into shapes at once, so a slow frame skips some: 0.2 s x 14.93
    // rounds to 3. The rest is dropped with the timer.
    if (blipTimer > sensorBlipFrameTime) {
      blipFrame += static_cast<int32_t>(std::lround(blipTimer * blipShapesPerSecond));
      blipTimer = 0.0f;
    }
  }
  // Also checked on hold, since a frame kept from a longer shape table could lie past the end of
  // this one.
  if (blipFrame >= count) {
    blipFrame = 0;
    playDigitalSample(blipSound, 1, object, 0, 1);
  }
  drawSensorBlip(*shapes, at, blipFrame);
}
