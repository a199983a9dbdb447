#pragma once
// Fast shapes ("DNAH" tables): the pictures of terrain overlay tiles and mine markers.
//
// Table (little-endian): 0 "DNAH" | 4 unread word | 8 + 4i offset of shape i from the table
// start. The table holds no count: an entry is valid when it and its shape lie inside the
// table's length.
// Shape: 0 unread word | 4 hot-spot x (s16) | 6 hot-spot y (s16) | 8 rows (u16) | 10 last
// column (u16, pixels a row - 1) | 12 rows x u16 offsets of each row's data from the shape
// start. A row holds last column + 1 pixels as packets: b >= 128 a literal of b - 128 colour
// bytes; b < 128 a run of b pixels of the next byte's colour. A shape whose first row starts
// with the bytes 1, 0 (a one-pixel run of colour 0) is blended.
//
// Drawing never reads past the table's length: a row whose offset or packets leave the table
// stops there, and packets giving more pixels than the row holds are cut at its end.

#include <cstddef>
#include <cstdint>

#include "draw/Pane.h"

inline constexpr char fastShapeTag[4] = {'D', 'N', 'A', 'H'};

// True when the table starts with "DNAH".
bool isFastShapeTable(const uint8_t* table, size_t length);

// Draws fast shape n with its hot spot at (x, y) in pane coordinates, clipped to the pane on
// every side; pixels cut at an edge shift nothing. Per pixel p over destination d:
//   plain, no table:    literal writes p; a run of 255 leaves d, else writes p
//   plain, table t:     t[p] = 255 leaves d, else writes t[p]
//   blended, no table:  literal AlphaTable[p][d]; a run of 255 leaves d, else AlphaTable[p][d]
//   blended, table t:   t[p] = 255 leaves d, else AlphaTable[t[p]][d]
// Returns 0.
int32_t fastShapeDraw(const _pane* pane, const uint8_t* table, size_t length, int32_t n, int32_t x,
                      int32_t y, const uint8_t* translation, int32_t unused = 0);
