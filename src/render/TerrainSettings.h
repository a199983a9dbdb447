#pragma once
// The terrain settings file (terrainFolder + name + ".ovt"): block TerrainData (l
// VerticesBlockSide, l BlocksMapSide, f MetersPerElevLevel, f MetersPerVertex, l
// VisibleVerticesPerSide, l NumberOfWindows, ul TerrainHeapSize) and block TileData (ul
// TerrainTileHeapSize, st TerrainTileFile of at most 79 characters). Every key is required.

#include <cstdint>

class VarEzaFile;

// The block side every map is made with: part ids of static map objects count 3,200 per
// block (20 x 20 x 8) and the window's square start is laid out for it.
inline constexpr int32_t requiredVerticesBlockSide = 20;
inline constexpr int32_t maxBlocksMapSide = 64;
inline constexpr int32_t minVisibleVerticesPerSide = 2;
inline constexpr int32_t maxVisibleVerticesPerSide = 128;
inline constexpr int32_t maxTerrainWindows = 8;
inline constexpr int32_t terrainTileFileSize = 80;

struct TerrainSettings {
  int32_t verticesBlockSide = 0;
  int32_t blocksMapSide = 0;
  float metersPerElevLevel = 0.0f;
  float metersPerVertex = 0.0f;
  int32_t visibleVerticesPerSide = 0;
  int32_t numberOfWindows = 0;
  uint32_t terrainHeapSize = 0;
  uint32_t terrainTileHeapSize = 0;
  char terrainTileFile[terrainTileFileSize] = {};
};

// Reads both blocks: 0 or the reader's error.
int32_t readTerrainSettings(VarEzaFile& file, TerrainSettings& settings);
// 0, or terrainBadSettings for a map outside the limits above or a tile heap larger than
// any heap may be (maxUserHeapSize).
int32_t checkTerrainSettings(const TerrainSettings& settings);
// The terrain heap's size: TerrainHeapSize / 100 plus the screen position tables and block
// offsets, plus room for the records the terrain takes from it (windows, per-window arrays)
// with their bookkeeping. In 64 bits; the checked settings keep it far below 4 GB.
uint64_t terrainHeapBytes(const TerrainSettings& settings);
