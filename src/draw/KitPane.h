#pragma once
// Whole-pane operations: wipe, copy between panes, scroll in place.

#include <cstdint>

#include "draw/Pane.h"

// No transparent colour: every source pixel is copied.
inline constexpr int32_t kitOpaque = -1;

// Fills the pane with colour (its low byte). Returns 0 or kitNoPane.
int32_t VFX_pane_wipe(const _pane* pane, int32_t colour);

// Copies the source pane's pixels from (sx, sy) on, up to its bottom-right corner, so that
// source pixel (sx, sy) lands on target pixel (tx, ty); both points are pane coordinates and
// may be negative. The copy is clipped by both panes. Source pixels equal to transparent
// (0..255) leave the target as it was; kitOpaque copies every pixel. Source and target may
// share a window and overlap: the result is as if the source were read whole first.
// Returns 0, kitNoPane, or kitBadArgument for a transparent colour outside -1..255.
int32_t VFX_pane_copy(const _pane* source, int32_t sx, int32_t sy, const _pane* target, int32_t tx,
                      int32_t ty, int32_t transparent);

// Moves the pane's pixels by (dx, dy) (positive is right and down). The strip that is
// uncovered is filled with fill (0..255), or left as it was with kitOpaque. A move of the
// pane's size or more uncovers everything. Returns 0, kitNoPane or kitBadArgument.
int32_t VFX_pane_scroll(const _pane* pane, int32_t dx, int32_t dy, int32_t fill);
