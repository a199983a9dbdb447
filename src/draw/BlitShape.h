#pragma once
// The system's own shape-table blitters (see ShapeTable.h for the format). Every draw takes
// the table's length and reads nothing past it; a shape number outside the table draws
// nothing. Every pixel is clipped to the pane (clamped to its window) on all four sides.
//
// Placement: the draws put the shape's hot spot at (x, y) in WINDOW coordinates and clip to
// the pane; the transform draws and CopySprite take PANE coordinates (relative to the clamped
// pane's top-left corner).
//
// Blended shapes (first packet a one-pixel literal of colour 0) are drawn through AlphaTable:
// each pixel p over d becomes AlphaTable[p][d]. They are placed exactly like plain shapes, and
// every row down to the pane's last one is drawn, by the plain and the translated draw alike.

#include <cstddef>
#include <cstdint>

#include "draw/Pane.h"

// The colour translation table of the translate draws (256 entries), kept until the next
// AG_shape_lookaside. While it is null the translate draws draw untranslated.
extern const uint8_t* lookaside;
void AG_shape_lookaside(const uint8_t* table);

// Plain shapes are copied; blended ones blended.
void AG_shape_draw(const _pane* pane, const uint8_t* table, size_t length, int32_t n, int32_t x,
                   int32_t y);
// The same with every colour c first mapped to lookaside[c] (a mapped 255 is written like any
// colour; blended shapes blend AlphaTable[lookaside[p]][d]).
void AG_shape_translate_draw(const _pane* pane, const uint8_t* table, size_t length, int32_t n,
                             int32_t x, int32_t y);
// Every pixel written as stored (or through lookaside), never blended: decoding into a buffer.
void AG_shape_fill(const _pane* pane, const uint8_t* table, size_t length, int32_t n, int32_t x,
                   int32_t y);
void AG_shape_translate_fill(const _pane* pane, const uint8_t* table, size_t length, int32_t n,
                             int32_t x, int32_t y);

// Size of the scratch buffer the transform draws decode into (360 x 360).
inline constexpr uint32_t shapeScratchSize = 129600;

// Decodes shape n into scratch (shapeScratchSize bytes; boxes of more pixels are not drawn)
// and copies it to the pane, mirrored and/or halved (fullSize 0), with its hot spot at (x, y)
// in pane coordinates. The scratch is cleared to 255, the colour that means none; a plain
// shape keeps its colour-0 pixels (as AG_shape_draw draws them), while a blended shape is
// copied through the blend table like CopySprite.
void AG_shape_transform(const _pane* pane, const uint8_t* table, size_t length, int32_t n,
                        int32_t x, int32_t y, uint8_t* scratch, int32_t mirror, int32_t fullSize);
void AG_shape_translate_transform(const _pane* pane, const uint8_t* table, size_t length, int32_t n,
                                  int32_t x, int32_t y, uint8_t* scratch, int32_t mirror,
                                  int32_t fullSize);
