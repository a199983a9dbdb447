#pragma once
// Status codes of the palette system (returned as int32_t by Palette's loaders and init).
// A file that cannot be opened returns the open's own code (2: found neither on disk nor in
// an archive); a settings key or block that is missing returns the settings reader's code.

#include <cstdint>

// No memory for the palette file image or its colours.
inline constexpr int32_t paletteNoMemory = static_cast<int32_t>(0xABDA0001u);
// No memory for the fade working copy of the palette.
inline constexpr int32_t paletteNoFadeMemory = static_cast<int32_t>(0xABDA0002u);
// No memory for the black-and-white palette.
inline constexpr int32_t paletteNoBWMemory = static_cast<int32_t>(0xABDA0003u);
// The depth table file is not exactly tables x entries x 4 bytes.
inline constexpr int32_t paletteDepthWrongSize = static_cast<int32_t>(0xABDA0004u);
// No memory for the depth tables.
inline constexpr int32_t paletteNoDepthMemory = static_cast<int32_t>(0xABDA0005u);
// No memory for the fade or all-fade tables.
inline constexpr int32_t paletteNoTableMemory = static_cast<int32_t>(0xABDA0006u);
// No memory for the extra palettes.
inline constexpr int32_t paletteNoExtraMemory = static_cast<int32_t>(0xABDA0007u);
// A palette file shorter than its header or its count of triplets, with a count outside
// 1..256 or a first index outside 0..255; or a file that could not be read whole.
inline constexpr int32_t paletteBadFile = static_cast<int32_t>(0xABDA0008u);
// The fade table file holds fewer than the 2 x "NumBitmapHazeLevels" haze and darkening
// tables.
inline constexpr int32_t paletteFewFadeTables = static_cast<int32_t>(0xABDA0009u);
// A number of the settings file outside what the tables can be built from: a negative count,
// a shift of more than 30, no depth table, or more colour ranges than the file has blocks.
inline constexpr int32_t paletteBadSetting = static_cast<int32_t>(0xABDA000Au);
