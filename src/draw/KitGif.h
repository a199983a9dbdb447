#pragma once
// GIF pictures held in memory (format notes in platform/GifDecoder.h). Only the first image
// counts; its raw colour indices are drawn, the colour tables are not used.

#include <cstddef>
#include <cstdint>

#include "draw/Pane.h"

// Width << 16 | height of the first image, or 0 when the data holds no readable image.
uint32_t VFX_GIF_resolution(const uint8_t* gif, size_t length);

// Decodes the first image with its top-left corner on the pane's (0, 0), clipped to the pane.
// Returns 0, kitNoPane, or a GIF code of platform/GifDecoder.h (nothing is drawn then).
int32_t VFX_GIF_draw(const _pane* pane, const uint8_t* gif, size_t length);
