#pragma once
// Polygons over KitVertex corners (KitTypes.h). Vertices are pixel centres in pane
// coordinates; every pixel whose centre lies inside or on the outline is drawn once, so the
// rectangle from (0, 0) to (w - 1, h - 1) covers all w x h pixels. Each row is filled from
// its leftmost to its rightmost edge crossing: polygons are meant to be convex, and a concave
// outline fills its rows' full extent. One vertex draws a point, two a line.
//
// Shading choices:
//   Gouraud      the vertices' colour words (16.16) are interpolated linearly along the edges
//                and across each row; a pixel takes the interpolated index rounded down and
//                held to 0..255.
//   translate    every covered pixel d becomes table[d] (the 256-byte table given).
//   map          the vertices' u, v (16.16 texel positions) are interpolated affinely (w is not
//                used); a pixel takes texel (floor(u), floor(v)) of the texture window, with u
//                and v held to the texture's edges so no read leaves it.
//                Flag mapTranslate maps each texel through the table set by VFX_map_lookaside;
//                flag mapTransparent skips texels of colour 255 (tested before translation).

#include <cstdint>

#include "draw/KitTypes.h"
#include "draw/Pane.h"

inline constexpr int32_t mapTranslate = 1;
inline constexpr int32_t mapTransparent = 2;

// Each returns 0, kitNoPane, or kitBadArgument (count below 1, no vertex list, no table,
// no texture, unknown flags, mapTranslate without a lookaside).
int32_t VFX_flat_polygon(const _pane* pane, int32_t count, const KitVertex* list, int32_t colour);
int32_t VFX_Gouraud_polygon(const _pane* pane, int32_t count, const KitVertex* list);
int32_t VFX_translate_polygon(const _pane* pane, int32_t count, const KitVertex* list,
                              const uint8_t* table);

// Sets the 256-byte table used by VFX_map_polygon with mapTranslate; null clears it. The
// table is kept by pointer until the next call.
void VFX_map_lookaside(const uint8_t* table);
int32_t VFX_map_polygon(const _pane* pane, int32_t count, const KitVertex* list,
                        const _window* texture, int32_t flags);
