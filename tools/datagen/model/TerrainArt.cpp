#include "TerrainArt.h"

#include <algorithm>
#include <cmath>

#include "Canvas.h"
#include "Geometry.h"

namespace {

struct Point {
  int32_t x, y;
};

// Corners of the quad relative to its north-west corner.
void quadCorners(int32_t code, const TileGeometry& g, Point out[4]) {
  const SlopeCorners c = slopeCorners(code);
  out[0] = {0, 0};
  out[1] = {g.dx, g.dy - (c.ne - c.nw) * g.e};
  out[2] = {0, 2 * g.dy - (c.se - c.nw) * g.e};
  out[3] = {-g.dx, g.dy - (c.sw - c.nw) * g.e};
}

// Top-left fill rule on pixel positions: a pixel on an edge shared by two triangles belongs
// to exactly one of them, so tiles that share corners share no pixel and leave none out.
bool edgeIncludes(Point a, Point b, Point p) {
  const int64_t cross =
      static_cast<int64_t>(b.x - a.x) * (p.y - a.y) - static_cast<int64_t>(b.y - a.y) * (p.x - a.x);
  if (cross != 0)
    return cross > 0;
  const int32_t ex = b.x - a.x, ey = b.y - a.y;
  return ey < 0 || (ey == 0 && ex > 0);
}

bool triangleIncludes(Point a, Point b, Point c, Point p) {
  return edgeIncludes(a, b, p) && edgeIncludes(b, c, p) && edgeIncludes(c, a, p);
}

void put(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i)
    out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

uint32_t hash(int32_t x, int32_t y, int32_t salt) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(salt) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

// The light of one of the quad's two triangles: its corners in world metres (east = +x,
// north = +y; 128 m a vertex, 8 m a level), lit by the model renderer's sun.
double triangleLight(const SlopeCorners& s, bool northEast) {
  // Heights are drawn four times steeper than they are, so that gentle hills still read.
  constexpr double m = 128.0, level = 4 * 8.0;
  const Vec3 nw{0, 0, s.nw * level}, ne{m, 0, s.ne * level}, se{m, -m, s.se * level},
      sw{0, -m, s.sw * level};
  const Vec3 normal = northEast ? cross(ne - nw, se - nw) : cross(se - nw, sw - nw);
  return lambert(normal, Projection{});
}

uint8_t kindColour(TerrainKind kind, double light, int32_t x, int32_t y) {
  const uint32_t noise = hash(x, y, static_cast<int32_t>(kind));
  // A little grain so that a flat field is not one dithered colour.
  const double t = light + (static_cast<double>(noise % 64) / 64.0 - 0.5) * 0.12;
  switch (kind) {
  case TerrainKind::water:
    // The water colours cycle: bands of them read as moving waves.
    return static_cast<uint8_t>(216 + ((x / 6 + y / 3 + static_cast<int32_t>(noise % 2)) & 7));
  case TerrainKind::grass:
    return rampEntry(106 + 3, 22, t, x, y);
  case TerrainKind::sand:
    return rampEntry(170 + 8, 20, t, x, y);
  case TerrainKind::rock:
    return rampEntry(10 + 4, 24, t, x, y);
  }
  return 16;
}

} // namespace

SlopeCorners slopeCorners(int32_t code) {
  return SlopeCorners{code / 27 % 3, code / 9 % 3, code / 3 % 3, code % 3};
}

namespace {

bool cornersCover(const Point c[4], int32_t x, int32_t y) {
  const Point p{x, y};
  return triangleIncludes(c[0], c[1], c[2], p) || triangleIncludes(c[0], c[2], c[3], p);
}

} // namespace

bool quadCovers(int32_t code, const TileGeometry& g, int32_t x, int32_t y) {
  Point c[4];
  quadCorners(code, g, c);
  return cornersCover(c, x, y);
}

std::vector<uint8_t> terrainTile(TerrainKind kind, int32_t code, const TileGeometry& g) {
  Point c[4];
  quadCorners(code, g, c);
  const int32_t bottom = std::max({c[1].y, c[2].y, c[3].y});
  const int32_t width = 2 * g.dx + 1;
  const int32_t rows = bottom + 1;
  // Each of the two triangles (split north-west to south-east, as the ground height is) is lit
  // on its own.
  const SlopeCorners s = slopeCorners(code);
  const double lights[2] = {triangleLight(s, true), triangleLight(s, false)};

  std::vector<uint8_t> rowBytes;
  std::vector<uint32_t> offsets;
  const uint32_t start = 4 + 4 * static_cast<uint32_t>(rows + 1);
  for (int32_t y = 0; y < rows; ++y) {
    offsets.push_back(start + static_cast<uint32_t>(rowBytes.size()));
    int32_t first = g.dx + 1, last = -g.dx - 1;
    for (int32_t x = -g.dx; x <= g.dx; ++x)
      if (cornersCover(c, x, y)) {
        first = std::min(first, x);
        last = x;
      }
    if (first > last) {
      rowBytes.push_back(0);
      continue;
    }
    rowBytes.push_back(static_cast<uint8_t>(first + g.dx));
    for (int32_t x = first; x <= last; ++x)
      rowBytes.push_back(
          kindColour(kind, lights[triangleIncludes(c[0], c[1], c[2], Point{x, y}) ? 0 : 1], x, y));
  }
  offsets.push_back(start + static_cast<uint32_t>(rowBytes.size()));
  std::vector<uint8_t> tile = {static_cast<uint8_t>(g.dx), 0, static_cast<uint8_t>(rows),
                               static_cast<uint8_t>(width)};
  for (uint32_t offset : offsets)
    put(tile, offset, 4);
  tile.insert(tile.end(), rowBytes.begin(), rowBytes.end());
  return tile;
}
