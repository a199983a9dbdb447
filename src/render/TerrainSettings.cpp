/*
 * Reads the terrain settings, checks them against the engine's limits and works out the heap the
 * terrain needs. The three steps belong in that order: reading does no range checks, and the size
 * sum relies on values that have passed the check.
 */
#include "render/TerrainSettings.h"

#include <cmath>

#include "core/UserHeap.h"
#include "core/VarEzaFile.h"
#include "render/TerrainCodes.h"

// The first error skips all later steps and is returned, so on failure the fields not yet reached
// keep their earlier values. Each seekBlock must come before the keys of its block.
int32_t readTerrainSettings(VarEzaFile& file, TerrainSettings& s) {
  int32_t result = file.seekBlock("TerrainData");
  if (result == 0)
    result = file.readIdLong("VerticesBlockSide", s.verticesBlockSide);
  if (result == 0)
    result = file.readIdLong("BlocksMapSide", s.blocksMapSide);
  if (result == 0)
    result = file.readIdFloat("MetersPerElevLevel", s.metersPerElevLevel);
  if (result == 0)
    result = file.readIdFloat("MetersPerVertex", s.metersPerVertex);
  if (result == 0)
    result = file.readIdLong("VisibleVerticesPerSide", s.visibleVerticesPerSide);
  if (result == 0)
    result = file.readIdLong("NumberOfWindows", s.numberOfWindows);
  if (result == 0)
    result = file.readIdULong("TerrainHeapSize", s.terrainHeapSize);
  if (result == 0)
    result = file.seekBlock("TileData");
  if (result == 0)
    result = file.readIdULong("TerrainTileHeapSize", s.terrainTileHeapSize);
  if (result == 0)
    result = file.readIdString("TerrainTileFile", s.terrainTileFile, terrainTileFileSize);
  return result;
}

int32_t checkTerrainSettings(const TerrainSettings& s) {
  const bool good = s.verticesBlockSide == requiredVerticesBlockSide && s.blocksMapSide >= 1 &&
                    s.blocksMapSide <= maxBlocksMapSide &&
                    s.visibleVerticesPerSide >= minVisibleVerticesPerSide &&
                    s.visibleVerticesPerSide <= maxVisibleVerticesPerSide &&
                    s.numberOfWindows >= 1 && s.numberOfWindows <= maxTerrainWindows &&
                    std::isfinite(s.metersPerVertex) && s.metersPerVertex > 0.0f &&
                    std::isfinite(s.metersPerElevLevel) && s.terrainTileHeapSize <= maxUserHeapSize;
  return good ? 0 : terrainBadSettings;
}

uint64_t terrainHeapBytes(const TerrainSettings& s) {
  const uint64_t blocks = static_cast<uint64_t>(s.blocksMapSide) * s.blocksMapSide;
  const uint64_t vertices = static_cast<uint64_t>(s.verticesBlockSide) * s.verticesBlockSide;
  // At the largest map, 64 blocks a side with 400 vertices each, this is 4 x (4096 + 6 +
  // 3,276,800) = 13,123,608 bytes.
  const uint64_t tables = 4 * (blocks + 6 + 2 * vertices * blocks);
  // Each record taken from the heap costs its tag and rounding; the windows and the map
  // block manager's per-window arrays are a few hundred bytes each.
  const uint64_t records =
      64 * 1024 + static_cast<uint64_t>(s.numberOfWindows) * 1024 + 64 * blocks;
  return s.terrainHeapSize / 100 + tables + records;
}
