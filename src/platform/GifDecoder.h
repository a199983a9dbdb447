#pragma once
// Reads the first image of a GIF file held in memory.
//
// Format (as far as it matters here): the "GIF87a"/"GIF89a" signature, a logical screen
// descriptor and an optional global colour table, then blocks: extensions (skipped), image
// descriptors (left, top, width, height as little-endian 16-bit words, a flag byte with the
// interlace bit and an optional local colour table) each followed by LZW-coded pixel indices,
// and a trailer. Only the first image is read; its indices are returned raw, rows top to
// bottom (an interlaced image is put back in row order), its position on the screen ignored.
// A width x height above gifMaxPixels is refused before anything is allocated for it.

#include <cstddef>
#include <cstdint>
#include <vector>

inline constexpr int32_t gifNotReadable = static_cast<int32_t>(0xD7A10001u); // no GIF header
inline constexpr int32_t gifTooLarge = static_cast<int32_t>(0xD7A10002u);    // over the cap
inline constexpr int32_t gifBadData = static_cast<int32_t>(0xD7A10003u);     // no image, bad code
inline constexpr uint64_t gifMaxPixels = uint64_t(1) << 24;

struct GifPicture {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> pixels; // width * height indices
};

// Size of the first image without decoding it. Returns 0 or one of the codes above.
int32_t gifFirstImageSize(const uint8_t* data, size_t length, int32_t& width, int32_t& height);

// Decodes the first image. Returns 0 or one of the codes above; picture is empty on failure.
int32_t gifDecodeFirstImage(const uint8_t* data, size_t length, GifPicture& picture);
