#pragma once
// The shape encoder: cuts one shape (header and rows, not a table) out of a pane's pixels.
// See ShapeTable.h for the layout it writes.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "draw/Pane.h"

inline constexpr int32_t shapeScanBadWindow = -1; // window's last column or row is negative
inline constexpr int32_t shapeScanEmptyPane = -2; // pane clipped to its window is empty
inline constexpr int32_t shapeScanNoRoom = -3;    // out cannot hold the shape; nothing written

// Encodes the pane's rectangle, clipped to its window, with the hot spot at (hotX, hotY) in
// the pane's (unclipped) coordinates; pixels of colour transparent are left out. With out null
// it only measures. Returns the shape's length in bytes, or a code above. A pane with no
// pixel other than transparent gives the 24-byte header alone with an empty box
// (xmax = xmin - 1, ymax = ymin - 1), which the draws treat as nothing to draw.
int32_t VFX_shape_scan(const _pane* pane, uint8_t transparent, int32_t hotX, int32_t hotY,
                       uint8_t* out, size_t outCapacity);

// A whole table ("1.10", count, directory, shapes) from already encoded shapes; returns its
// bytes. Used by tools and tests that make shape files.
std::vector<uint8_t> makeShapeTable(const std::vector<std::vector<uint8_t>>& shapes);
