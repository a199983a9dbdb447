#pragma once
// The whole elevation file of the terrain in memory: one block of verticesBlockSide x
// verticesBlockSide vertices per map block, plus the filler block that stands for everything
// outside the map. For each terrain window it finds the square of vertices around the camera
// and fills the window's vertex and quad lists; it also answers the ground height, normal and
// slope questions from the game map.
//
// Elevation file (terrainFolder + name + ".elv"): a packet file of totalBlocks + 1 packets,
// packet b holding block b's vertices row by row (8 bytes each: elevation level, unused byte,
// unused 16 bits, terrain tile s16, overlay tile s16, little-endian), the last one the filler.

#include <cstdint>

#include "core/HeapManager.h"
#include "core/Vector3d.h"
#include "render/TerrainLists.h"

class PacketFile;

// Where a window's square of vertices starts, in whole-map vertex rows and columns (negative
// or beyond the map where the square reaches past an edge).
struct SquareStart {
  int32_t row = 0;
  int32_t column = 0;
};

// The square's first vertex for a camera standing on map vertex (row, column): half the
// visible side north-west of it. Works for any block side and square.
SquareStart squareStart(int32_t cameraRow, int32_t cameraColumn, int32_t visibleVerticesPerSide);
// The same as the stored form computes it for 20-vertex blocks and squares of 30 or 31, from
// the camera's block and the fixed numbers 20 and 14 (kept to show the two agree).
SquareStart squareStartFixed(int32_t cameraRow, int32_t cameraColumn,
                             int32_t visibleVerticesPerSide, int32_t verticesBlockSide);

class MapBlockManager : public HeapManager {
public:
  MapBlockManager() = default;
  ~MapBlockManager() override;

  // Loads terrainFolder + name + ".elv": blockCount blocks of bytesPerBlock bytes and the
  // filler. windows is the number of terrain windows it keeps a square for. 0,
  // terrainNoVertexList when the file object cannot be made, the file's open error,
  // terrainBadElevation, terrainNoMemory, or the range's reserve or commit error.
  int32_t init(const char* name, int32_t blockCount, int32_t bytesPerBlock, int32_t windows);
  void destroy();

  // The vertices of a block; a number outside the map gives the filler block.
  PrecompVertex* blockPtr(int32_t block) const;
  // Elevation of vertex 0 of block 0 in metres (0 before a file is loaded).
  float getTopLeftElevation() const;

  // Finds the window's square around the camera position. Returns 0.
  int32_t update(const vector_3d& cameraPosition, int32_t window);
  // Fills a window's lists from its square: visibleVerticesPerSide² vertices and the
  // (visibleVerticesPerSide - 1)² quads between them. Returns 0.
  int32_t makeLists(Vertex* vertices, int32_t& vertexCount, TerrainBlock* blocks,
                    int32_t& blockCount, int32_t window);
  // The world position of the window's first vertex (its top-left corner).
  vector_2d topLeft(int32_t window) const;
  SquareStart start(int32_t window) const;

  // Overlay tile of a vertex of a map block; -1 for a block or vertex outside the map.
  int32_t getOverlayTile(int32_t block, int32_t vertex) const;
  // Adds delta to it (16-bit); nothing outside the map.
  void setOverlayTile(int32_t block, int32_t vertex, int32_t delta);

  float terrainElevation(const vector_3d& position) const;
  vector_3d terrainNormal(const vector_3d& position) const;
  float terrainAngle(const vector_3d& position, vector_3d* normal) const;

  void markSeen() {}
  // Every vertex of the block: base level (low byte), 0, terrain and overlay tile 41.
  void generateRandomBlock(int32_t block);

  bool loaded() const { return blockTable != nullptr; }

private:
  bool windowValid(int32_t window) const { return window >= 0 && window < windowCount; }

  PrecompVertex** blockTable = nullptr; // totalBlocks + 1 entries; the last is the filler
  int32_t blockTableCount = 0;
  int32_t windowCount = 0;
  SquareStart* squareStarts = nullptr;
  vector_2d* topLefts = nullptr;
  PacketFile* elevationFile = nullptr;
};
