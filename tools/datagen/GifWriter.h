#pragma once
// Encodes an 8-bit picture of palette indices as a GIF, the format of the art package's
// pictures. The colour map is a fixed ramp: the game reads the raw indices, not the colours.

#include <cstdint>
#include <vector>

std::vector<uint8_t> encodeGif(const std::vector<uint8_t>& pixels, int width, int height,
                               bool interlaced = false);
