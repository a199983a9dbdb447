#pragma once
// Pictures cut into run-length shapes: the canvas passes the scaled blitter's bounds checks,
// the hot spot is the picture's, and a blended picture (shadows, glows) gets the one-pixel
// colour-0 marker as the first packet of its first row.

#include <cstdint>
#include <string>
#include <vector>

#include "Canvas.h"

// Whether a canvas of that size passes the scaled blitter's checks: both fields of the bounds
// word 1..400, differing by at most 256, their product at most 129,599.
bool boundsDrawable(int32_t width, int32_t height);

// One shape (header and rows). Blended pictures get the marker one row above their top-left
// pixel, which the canvas must leave room for.
std::vector<uint8_t> cutShape(const Picture& picture, bool blended);
// A "1.10" shape table of the shapes, in order.
std::vector<uint8_t> shapeTable(const std::vector<std::vector<uint8_t>>& shapes);
// A "DNAH" fast-shape table of one picture (every row its full width; 255 stays clear).
std::vector<uint8_t> fastShapeTable(const Picture& picture);
