#pragma once
// Loading the map view's pictures: the overview TGA of the terrain folder and the revealed-map
// GIF. Both survive arbitrary bytes: a picture that cannot be used is refused with a code.

#include <cstdint>
#include <string>

class aPort;

// The overview file is missing, unreadable or empty.
inline constexpr int32_t tacMapNoPicture = static_cast<int32_t>(0xFA7A0001u);
// It holds no 8-bit picture of a usable size (0 wide or high, short pixels).
inline constexpr int32_t tacMapBadPicture = static_cast<int32_t>(0xFA7A0002u);
// There is no visibility map of the map's size to lay fogPort over.
inline constexpr int32_t tacMapNoVisibilityMap = static_cast<int32_t>(0xFA7A0003u);

// Header and colour map of the 8-bit TGA files the panel reads.
inline constexpr size_t tgaPictureHeader = 18;
// No picture file of the panel is larger than this.
inline constexpr uint32_t tacMapPictureFileLimit = 1u << 24;

// Reads the TGA file at `path` into `picture`: 0 or one of the codes above.
int32_t loadTacMapPicture(aPort& picture, const std::string& path);
