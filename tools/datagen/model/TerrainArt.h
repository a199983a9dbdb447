#pragma once
// The pictures of the sample tile set: terrain tiles rasterised from the quad they cover, so
// neighbouring tiles meet without gaps or overlaps, and fast-shape overlays and mine markers.

#include <cstdint>
#include <vector>

// The steps of one vertex on screen at full size (30 degrees, 128 metres a vertex, 8 metres an
// elevation level) and at half size.
struct TileGeometry {
  int32_t dx;
  int32_t dy;
  int32_t e;
};
inline constexpr TileGeometry fullSizeTiles{110, 64, 8};
inline constexpr TileGeometry halfSizeTiles{55, 32, 4};

// Terrain kinds of the sample set, each with 81 slope shapes.
enum class TerrainKind : int32_t { grass = 0, sand = 1, rock = 2, water = 3 };
inline constexpr int32_t terrainKinds = 4;
inline constexpr int32_t slopeShapes = 81;

// Slope code: 27 dNW + 9 dNE + 3 dSE + dSW, each corner 0..2 levels above the lowest.
struct SlopeCorners {
  int32_t nw, ne, se, sw;
};
SlopeCorners slopeCorners(int32_t code);

// A terrain tile: hot spot on the north-west (top) corner.
std::vector<uint8_t> terrainTile(TerrainKind kind, int32_t code, const TileGeometry& geometry);
// Fast-shape tables of one shape each, hot spot on the quad's north-west corner (drawn in
// OverlayArt.cpp): overlay 0-3 (bush, boulder, flowers, stump) on the middle of a flat quad,
// and the mine marker of a slope code; code 80, which no slope has, is a spent mine's mark.
std::vector<uint8_t> overlayShape(int32_t which, const TileGeometry& geometry);
std::vector<uint8_t> mineMarker(int32_t code, const TileGeometry& geometry);

// Whether pixel (x, y), relative to the north-west corner, lies in the quad of that slope: the
// same rule every tile is cut by (exposed for the seam check).
bool quadCovers(int32_t code, const TileGeometry& geometry, int32_t x, int32_t y);
