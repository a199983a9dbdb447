#pragma once
// The marks the crater file holds, drawn by the model renderer: footprints of growing size
// (kinds 0-5), a crater (6) and a blended scorch (7), each in 16 rotations.

#include <cstdint>
#include <vector>

inline constexpr int32_t craterKinds = 8;
inline constexpr int32_t craterRotations = 16;

// Whether a kind is drawn through the blend table (its shapes carry the colour-0 marker).
bool craterBlended(int32_t kind);
// Rotation r of a kind as one run-length shape, hot spot on the mark's middle; scale 1 full
// size, 0.5 half size.
std::vector<uint8_t> craterMark(int32_t kind, int32_t rotation, double scale);
