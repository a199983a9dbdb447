// From the terrain's projected vertices to the screen and back.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "render/Camera.h"
#include "render/Terrain.h"
#include "render/TerrainLists.h"
#include "render/TerrainMath.h"
#include "render/TerrainWindow.h"

namespace {

// Marks a vertex in Terrain::screenPosX that has no screen position.
constexpr int32_t notProjected = 0x11111111;
constexpr double radiansToDegrees = 57.2957795132;
constexpr double sixtyDegrees = 1.047197551194;

// Limits the result to the signed 16-bit range: 40000 becomes 32767.
int32_t cutTo16(double value) {
  return std::clamp(saturatedFloor(value), static_cast<int32_t>(INT16_MIN),
                    static_cast<int32_t>(INT16_MAX));
}

// The angle in degrees (0 to 360) of the direction from the point to a corner.
double cornerAngle(int32_t px, int32_t py, const Vertex* corner) {
  vector_3d direction(static_cast<float>(corner->screenX - px),
                      static_cast<float>(corner->screenY - py), 0.0f);
  direction.normalize();
  // The arc cosine covers only 0 to 180 degrees, so the sign of y picks the half turn. With y
  // growing downward, right is 0, down 90, left 180 and up 270.
  double angle = my_acos(direction.x) * radiansToDegrees;
  if (direction.y < 0.0f)
    angle = 360.0 - angle;
  return angle;
}

bool containsPoint(const TerrainBlock& quad, int32_t px, int32_t py) {
  const double angles[4] = {
      cornerAngle(px, py, quad.northWest), cornerAngle(px, py, quad.northEast),
      cornerAngle(px, py, quad.southEast), cornerAngle(px, py, quad.southWest)};
  // Going round the corners north-west, north-east, south-east, south-west turns clockwise on
  // the screen, where y grows downward: from a point inside, each next corner lies at most
  // half a turn further round.
  for (int32_t i = 0; i < 4; ++i) {
    // Adding 360 handles the step across zero: from 350 to 80 gives -270, then 90, which passes.
    // From 10 to 350 gives 340, so the point lies outside. Exactly 180, a point on an edge, still
    // counts as inside.
    double difference = angles[(i + 1) % 4] - angles[i];
    if (difference < 0.0)
      difference += 360.0;
    if (difference > 180.0)
      return false;
  }
  return true;
}

} // namespace

// Looks the position up instead of computing it, so it reflects the last terrain projection.
// Returns 1, or 0 with (10000, 10000) when there is none. Block and vertex numbers out of range
// are clamped, not refused.
int32_t Camera::vertexProject(int32_t block, int32_t vertex, vector_2d& out) const {
  if (Terrain::screenPosX == nullptr || Terrain::totalBlocks <= 0 || Terrain::totalVertices <= 0) {
    out = vector_2d(10000.0f, 10000.0f);
    return 0;
  }
  block = std::clamp(block, 0, Terrain::totalBlocks - 1);
  vertex = std::clamp(vertex, 0, Terrain::totalVertices - 1);
  const int32_t at = Terrain::blockOffsets[block] + vertex;
  if (Terrain::screenPosX[at] == notProjected) {
    out = vector_2d(10000.0f, 10000.0f);
    return 0;
  }
  out = vector_2d(static_cast<float>(Terrain::screenPosX[at]),
                  static_cast<float>(Terrain::screenPosY[at]));
  return 1;
}

// Finds the projected vertex nearest to the screen point, then a quad around that vertex
// containing the point, and turns the offset from the quad's north-west corner into world
// distances. Returns 0 whether or not a quad was found.
int32_t Camera::inverseProject(const vector_2d& screen, vector_3d& world) const {
  const TerrainWindow* terrain = terrainWindow;
  // These values stay when no quad is found: the huge d then puts the result about 10,000,000
  // units east and south of the terrain window's origin, with height 0.
  double t = 0.0, d = 10000000.0;
  int32_t reference = 0;
  const TerrainBlock* found = nullptr;
  if (terrain != nullptr && terrain->vertexCount > 0) {
    const int32_t px = cutTo16(screen.x);
    const int32_t py = cutTo16(screen.y);
    // The square of 32768: a vertex that far away or farther is not taken, and if none is nearer
    // the quad search is skipped.
    int64_t best = 0x40000000;
    int32_t nearest = -1;
    for (int32_t i = 0; i < terrain->vertexCount; ++i) {
      const int64_t ex = static_cast<int64_t>(terrain->vertexList[i].screenX) - px;
      const int64_t ey = static_cast<int64_t>(terrain->vertexList[i].screenY) - py;
      const int64_t distance = ex * ex + ey * ey;
      if (distance < best) {
        best = distance;
        nearest = i;
      }
    }
    const Vertex* near = nearest >= 0 ? &terrain->vertexList[nearest] : nullptr;
    for (int32_t q = 0; near != nullptr && q < terrain->quadCount; ++q) {
      const TerrainBlock& quad = terrain->quadList[q];
      if (quad.northWest != near && quad.northEast != near && quad.southEast != near &&
          quad.southWest != near)
        continue;
      if (!containsPoint(quad, px, py))
        continue;
      found = &quad;
      reference = static_cast<int32_t>(quad.northWest - terrain->vertexList);
      double dx = px - quad.northWest->screenX;
      double dy = py - quad.northWest->screenY;
      // At half size a pixel spans two world units, so the offset is doubled to full-size scale.
      if (zoom == cameraZoomedOut) {
        dx *= 2.0;
        dy *= 2.0;
      }
      t = dy == 0.0 ? 90.0 : std::atan(dx / dy) * radiansToDegrees;
      d = std::sqrt(dx * dx + dy * dy);
      break;
    }
  }
  // Kept at 1 or more because it divides below. Vertices are stored row by row: with 10 per side,
  // index 23 is row 2, column 3.
  const int32_t n = std::max(Terrain::visibleVerticesPerSide, 1);
  const int32_t r = reference / n;
  const int32_t c = reference % n;
  // East runs down-right and south down-left on the screen, each 60 degrees from straight down.
  // The offset is split along these slanted axes, a east and q south. For dx = 0, dy = 32 at full
  // size, t is 0, d is 32 and u is 60 degrees, giving q = 32 and a = 16 + 16 = 32.
  const double u = (60.0 - t) / radiansToDegrees;
  const double q = d * std::sin(u) / std::sin(sixtyDegrees);
  const double a = q * std::cos(sixtyDegrees) + d * std::cos(u);
  const double originX = terrain != nullptr ? terrain->topLeftX : 0.0;
  const double originY = terrain != nullptr ? terrain->topLeftY : 0.0;
  world.x = static_cast<float>(a + c * static_cast<double>(Terrain::metersPerVertex) + originX);
  world.y = static_cast<float>(originY - r * static_cast<double>(Terrain::metersPerVertex) - q);
  // Height comes from the north-west corner alone, without interpolating across the quad.
  world.z = found != nullptr ? static_cast<float>(found->northWest->data->elevation) *
                                   Terrain::metersPerElevLevel
                             : 0.0f;
  return 0;
}
