#pragma once
// 8-bit screenshots and their palettes as TGA files.
//
// Layout written (little-endian, 18-byte header):
//   0 id length 0 | 1 colour map type (1, or 0 true colour) | 2 image type (1 colour-mapped,
//   2 true colour) | 3 first map entry 0 | 5 map length (256, or 0) | 7 map entry bits (24,
//   or 0) | 8, 10 origin 0, 0 | 12 width | 14 height | 16 bits per pixel (8 or 24) |
//   17 descriptor 32 (rows top to bottom)
// then the colour map (256 blue, green, red triples) and the pixels row by row. An 8-bit
// 640 x 480 shot is 18 + 768 + 307,200 = 307,986 bytes.
//
// Palettes handed in and out are 256 VFX_RGB entries of 6-bit values (0..63); the files hold
// them times 4.

#include <cstdint>

#include "draw/KitTypes.h"

inline constexpr uint32_t tgaHeaderSize = 18;

// The writers report nothing to the user: a file that cannot be made is simply not written.
// For the caller's sake they return 0, or tgaNotWritten (creation or a write failed, a size
// does not fit the 16-bit fields, no pixels or palette).
inline constexpr int32_t tgaNotWritten = static_cast<int32_t>(0xCDCF0101u);

// The current game palette lives above this layer; the screen update passes it in.
int32_t writeTGA8Bit(const char* fileName, const uint8_t* pixels, uint32_t width, uint32_t height,
                     const VFX_RGB* palette);
// The same pixels as 24-bit true colour, each index looked up in palette.
int32_t writeTGA(const char* fileName, const uint8_t* pixels, uint32_t width, uint32_t height,
                 const VFX_RGB* palette);

// Reading the colour map of an 8-bit colour-mapped TGA image held in memory.
inline constexpr int32_t tgaTooShort = static_cast<int32_t>(0xCDCF0102u); // size < header or map
inline constexpr int32_t tgaNotColourMapped = static_cast<int32_t>(0xCDCF0103u);
inline constexpr int32_t tgaBadColourMap = static_cast<int32_t>(0xCDCF0104u); // size, depth, range

// Accepts colour map type 1, image type 1 or 9 (plain or run-length colour-mapped) at 8 bits a
// pixel, with a map of 24- or 32-bit entries lying inside entries 0..255 and inside the file
// (after the image id). Entries the map does not cover come out 0. palette receives 256
// entries divided by 4. A negative length is refused as too short. Returns 0 or a code above;
// palette is left all 0 on a failure.
int32_t readTGAPalette(const uint8_t* image, int32_t length, VFX_RGB* palette);
