/*
 * Two steps put a structure on the map: takeRecordPosition turns the record's floats into whole
 * numbers, and placeStructure turns those into a world position, row and column.
 */
#include "world/StructurePlace.h"

#include "core/Failure.h"
#include "world/GameObject.h"

void takeRecordPosition(const vector_2d& offsets, const vector_2d& vertexAndBlock, int32_t baseX,
                        int32_t baseY, int32_t& offsetX, int32_t& offsetY, int32_t& vertex,
                        int32_t& block) {
  // The casts cut toward zero, so -2.7 becomes -2. A base offset of zero counts as not given.
  offsetX = baseX != 0 ? baseX : static_cast<int32_t>(offsets.x);
  offsetY = baseY != 0 ? baseY : static_cast<int32_t>(offsets.y);
  vertex = static_cast<int32_t>(vertexAndBlock.x);
  block = static_cast<int32_t>(vertexAndBlock.y);
}

void placeStructure(GameObject& structure, int32_t block, int32_t vertex, int32_t offsetX,
                    int32_t offsetY, int32_t& row, int32_t& column) {
  const VertexPlace at =
      placeOnVertex(block, vertex, static_cast<float>(offsetX), static_cast<float>(offsetY));
  // Row and column are handed back even for a vertex off the map.
  row = at.vertexRow;
  column = at.vertexColumn;
  if (!at.onMap)
    Assert(0, 0, " tbldg MapTile Out of Bounds ");
  structure.position = at.position;
}
