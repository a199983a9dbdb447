#pragma once
// Terrain tiles: the picture of one diamond of the terrain.
//
// Layout: 0 hot-spot x (u8) | 1 hot-spot y (u8) | 2 rows (u8) | 3 width in pixels (u8) |
// 4 rows + 1 little-endian 32-bit offsets from the tile start (entry `rows` marks the end of
// the last row) | row r at offset[r]: its start column, then offset[r + 1] - offset[r] - 1
// pixel bytes.
//
// The offsets and start columns are checked: a row whose bytes leave the tile or whose offsets
// fall is not drawn, and pixels beyond the tile's width are cut.

#include <cstddef>
#include <cstdint>

#include "draw/Pane.h"

inline constexpr int32_t tileOutsidePane = static_cast<int32_t>(0xCDCF0001u);
// The tile is shorter than its own header and offset table.
inline constexpr int32_t tileBadData = static_cast<int32_t>(0xCDCF0002u);

// The table argument that fills the tile's pixels with colour 16 (terrain nobody sees).
inline const uint8_t* const tileFogTable = reinterpret_cast<const uint8_t*>(~uintptr_t{0});
inline constexpr uint8_t tileFogColour = 16;

// Draws the tile with its hot spot at (x, y) in pane coordinates, clipped to the pane on every
// side: through table (t[p] written, nothing transparent), as stored when table is null, or
// colour 16 with tileFogTable. Returns 0, tileOutsidePane when no part of the tile's box lies
// in the pane, or tileBadData.
int32_t _VFX_nTile_draw(const _pane* pane, const uint8_t* tile, size_t length, int32_t x, int32_t y,
                        const uint8_t* table);
