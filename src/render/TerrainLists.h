#pragma once
// The records of the terrain's vertex square: the stored vertex of the elevation file, the
// per-window projected vertex and the quad between four of them; and the two managers that
// hold one array of each per terrain window.

#include <cstdint>

#include "core/HeapManager.h"

// One terrain vertex as stored in the elevation file and kept in memory (8 bytes, read field
// by field from the file's little-endian bytes).
struct PrecompVertex {
  uint8_t elevation = 0; // level; height = level x metersPerElevLevel
  uint8_t unused1 = 0;
  uint16_t unused2 = 0;
  int16_t terrainTile = -1; // negative: no tile
  int16_t overlayTile = -1; // negative: no overlay
};
static_assert(sizeof(PrecompVertex) == 8);
inline constexpr int32_t precompVertexBytes = 8;

// One vertex of a window's square.
struct Vertex {
  PrecompVertex* data = nullptr;
  int32_t screenX = 0;
  int32_t screenY = 0;
  // The map block holding the vertex, or -1 for a vertex outside the map (it shows the filler
  // block and is never stored in the map's tables).
  int16_t blockNumber = -1;
  int16_t vertexNumber = 0; // row x verticesBlockSide + column within the block
  int32_t mapPosition = 0;  // map row << 16 | map column (low half unsigned)
  uint8_t offScreen = 0;
  uint8_t redraw = 0;

  bool onMap() const { return blockNumber >= 0; }
  int32_t mapRow() const { return mapPosition >> 16; }
  int32_t mapColumn() const { return static_cast<int32_t>(mapPosition & 0xFFFF); }
};

class TerrainTileEntry;

// One quad of the square, between four vertices (on screen: the top, right, bottom and left
// corners of a diamond).
class TerrainBlock {
public:
  int32_t init(Vertex* nw, Vertex* ne, Vertex* se, Vertex* sw);
  void draw(int32_t haze, int32_t flag);
  void drawOverlay(int32_t haze, int32_t flag);
  void drawLine(int32_t colour, int32_t unused);
  void drawHaze(int32_t, int32_t) {}

  Vertex* northWest = nullptr;
  Vertex* northEast = nullptr;
  Vertex* southEast = nullptr;
  Vertex* southWest = nullptr;
  TerrainTileEntry* terrainTile = nullptr;
  TerrainTileEntry* overlayTile = nullptr;
  uint8_t visibleCorners = 0;

private:
  bool allOffScreen() const;
  // The table to draw through (null: as stored, tileFogTable: colour 16) and the count of
  // visible corners; false when the quad is skipped.
  bool fogAndHaze(int32_t haze, const uint8_t*& table, int32_t& visible) const;
  // Draws a fast-shape tile; false when its data is not a fast-shape table.
  bool drawShapeTile(int32_t number, const uint8_t* table);
  void drawMines(const uint8_t* table);
};

// NumberOfWindows arrays of `perWindow` records, laid out in one committed range after a table
// of their addresses (the arrays in window order).
template <typename Record> class WindowArrays : public HeapManager {
public:
  // 0, or the range's reserve or commit error; a manager already made is left unchanged.
  int32_t init(int32_t windows, int32_t perWindow);
  Record* array(int32_t window) const {
    return window >= 0 && window < windowCount ? table[window] : nullptr;
  }
  int32_t perWindowCount() const { return perWindow_; }

private:
  Record** table = nullptr;
  int32_t windowCount = 0;
  int32_t perWindow_ = 0;
};

using VertexManager = WindowArrays<Vertex>;
using TerrainTileManager = WindowArrays<TerrainBlock>;
