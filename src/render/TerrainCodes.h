#pragma once
// Status codes of the terrain (beside the settings reader's, the heaps' and the files').

#include <cstdint>

// Tile cache: no memory for the cache table / a packet file object / the tile heap object.
inline constexpr int32_t terrainTilesNoTable = static_cast<int32_t>(0xBAAA0001u);
inline constexpr int32_t terrainTilesNoFile = static_cast<int32_t>(0xBAAA0002u);
inline constexpr int32_t terrainTilesNoHeap = static_cast<int32_t>(0xBAAA0003u);
// A window's vertex list / quad list does not exist; the elevation file object cannot be made.
inline constexpr int32_t terrainNoVertexList = static_cast<int32_t>(0xBAAA000Eu);
inline constexpr int32_t terrainNoQuadList = static_cast<int32_t>(0xBAAA000Fu);
// No memory for the terrain heap, a visibility map or a record taken from the terrain heap.
inline constexpr int32_t terrainNoMemory = static_cast<int32_t>(0xBAAA0010u);
// The terrain settings describe a map this system cannot hold: VerticesBlockSide other than
// 20, BlocksMapSide outside 1..64, VisibleVerticesPerSide outside 2..128, NumberOfWindows
// outside 1..8, MetersPerVertex not positive and finite, MetersPerElevLevel not finite.
inline constexpr int32_t terrainBadSettings = static_cast<int32_t>(0xBAAA0011u);
// The elevation file has fewer packets than the map's blocks and the filler, or a packet
// does not unpack to exactly one block of vertices.
inline constexpr int32_t terrainBadElevation = static_cast<int32_t>(0xBAAA0012u);
