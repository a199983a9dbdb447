#pragma once
// Sprite copies through the blend table, and the zoom-aware shape draw of the battlefield.

#include <cstddef>
#include <cstdint>

#include "draw/Pane.h"

// Copies a width x height buffer (width bytes a row) to (x, y) in pane coordinates: each
// destination pixel d under source pixel s becomes AlphaTable[s][d], so colours 0 and 255
// leave the destination, a colour without a blend row is copied and a blend colour blended.
// Mirrored, source column i lands on x + width - 1 - i. At half size (fullSize 0) the
// destination is width / 2 x height / 2 and pixel (i, j) takes source (2i, 2j), or mirrored
// (width - 1 - 2i, 2j + 1). Clipping never changes which source pixel a destination takes.
void CopySprite(const _pane* pane, const uint8_t* buffer, int32_t x, int32_t y, int32_t width,
                int32_t height, int32_t mirror, int32_t fullSize);

// The shared scratch of the transform draws: shapeScratchSize bytes from systemHeap, taken by
// the first scaleDraw that passes its checks and kept until freeTempBuffer (the scenario's end).
extern uint8_t* tempBuffer;
// tempBuffer, taking it first when needed; null when no memory is left.
uint8_t* reserveTempBuffer();
void freeTempBuffer();

// Draws shape n of a "1.10" table onto blitContext.pane at the camera's zoom: at zoom level 1
// or mirrored through the transform draws (x, y then pane coordinates), else through the
// plain draws (x, y window coordinates); through translation when it is given (it becomes the
// lookaside). A shape number beyond the table is lowered to the last shape. Returns the
// shape's stored bounds word, or -1 when nothing is drawn: no "1.10" table, no shapes, a
// negative shape number, no pane, no scratch memory, or bounds fields (width - 1, height - 1)
// of which one is 0, that differ by more than 256, with a width field above 400 or a height
// field above 400, or whose product is above 129,599 (such a sprite is skipped).
int32_t scaleDraw(const uint8_t* table, size_t length, int32_t n, int32_t x, int32_t y,
                  int32_t mirror, const uint8_t* translation, int32_t unused = 0);
