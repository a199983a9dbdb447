// Which of its eight neighbours each cell of the window may step onto, worked out once per
// search over the whole window: the search then tests one bit per neighbour instead of reading
// the neighbour and its two flanks, and the window's edge needs no tests of its own.

#include "ai/MoveMap.h"

#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// A byte of 1 in every lane of a word.
constexpr uint64_t lanes = 0x0101010101010101u;

// Eight bytes from any address.
uint64_t word(const uint8_t* at) {
  uint64_t value = 0;
  std::memcpy(&value, at, sizeof(value));
  return value;
}

} // namespace

void MoveMap::markStepBytes(int32_t r, int32_t c) {
  const MoveMapCell& here = cell(r, c);
  const uint8_t in = here.cost < moveCellBlocked ? moveStepEnter : 0;
  const uint8_t open = (here.flags & (moveCellOccupied | moveCellWarned)) == 0 ? moveStepFlank : 0;
  stepBytes[static_cast<size_t>(r + 1) * static_cast<size_t>(cellWidth + 2) + c + 1] =
      in != 0 ? static_cast<uint8_t>(in | open) : 0;
}

void MoveMap::markNearSteps(int32_t offsets) {
  const int32_t rows = cellHeight;
  const int32_t cols = cellWidth;
  const int32_t padded = cols + 2;
  const uint8_t* const bytes = stepBytes.data();
  // Steps past the offsets in use are never taken.
  const uint64_t used = (offsets >= 8 ? 0xffu : (1u << offsets) - 1u) * lanes;
  // Eight or sixteen cells at a time, a byte each: shifted and masked, each cell's bits stay
  // within its own byte. A row's last word may run past the window's columns (into the border
  // and the slack past it); its extra bytes land in the next row, which is written after, or
  // in the slack past the last.
  for (int32_t r = 0; r < rows; ++r) {
    // The rows above, at and below r, each from the column left of c.
    const uint8_t* const n = bytes + r * padded;
    const uint8_t* const h = n + padded;
    const uint8_t* const s = h + padded;
    uint8_t* const out = &nearSteps[static_cast<size_t>(r) * static_cast<size_t>(rowStride)];
    int32_t c = 0;
#if defined(__SSE2__)
    // Sixteen cells at a time: the same steps on bytes, shifted within 16-bit lanes, which
    // keeps each bit in its byte as the words below do.
    const __m128i one = _mm_set1_epi8(1);
    const __m128i usedBytes = _mm_set1_epi8(static_cast<char>(used & 0xffu));
    auto load = [](const uint8_t* at) {
      return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    };
    for (; c < cols; c += 16) {
      const __m128i north = load(n + c + 1), east = load(h + c + 2), south = load(s + c + 1),
                    west = load(h + c);
      auto enter = [&](__m128i w) { return _mm_and_si128(w, one); };
      auto flank = [&](__m128i a, __m128i b) {
        return _mm_and_si128(_mm_srli_epi16(_mm_or_si128(a, b), 1), one);
      };
      auto step = [&](__m128i w, int32_t k) { return _mm_slli_epi16(w, k); };
      __m128i bits =
          _mm_or_si128(enter(north), step(_mm_and_si128(load(n + c + 2), flank(north, east)), 1));
      bits = _mm_or_si128(bits, step(enter(east), 2));
      bits = _mm_or_si128(bits, step(_mm_and_si128(load(s + c + 2), flank(east, south)), 3));
      bits = _mm_or_si128(bits, step(enter(south), 4));
      bits = _mm_or_si128(bits, step(_mm_and_si128(load(s + c), flank(south, west)), 5));
      bits = _mm_or_si128(bits, step(enter(west), 6));
      bits = _mm_or_si128(bits, step(_mm_and_si128(load(n + c), flank(west, north)), 7));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + c), _mm_and_si128(bits, usedBytes));
    }
#endif
    for (; c < cols; c += 8) {
      const uint64_t north = word(n + c + 1), east = word(h + c + 2), south = word(s + c + 1),
                     west = word(h + c);
      auto enter = [](uint64_t w) { return w & lanes; };
      // Either of two cells an open flank.
      auto flank = [](uint64_t a, uint64_t b) { return ((a | b) >> 1) & lanes; };
      // Bit K: direction K (north, then clockwise); a diagonal needs one of its flanks open.
      const uint64_t bits = enter(north) | (word(n + c + 2) & flank(north, east)) << 1 |
                            enter(east) << 2 | (word(s + c + 2) & flank(east, south)) << 3 |
                            enter(south) << 4 | (word(s + c) & flank(south, west)) << 5 |
                            enter(west) << 6 | (word(n + c) & flank(west, north)) << 7;
      const uint64_t masked = bits & used;
      std::memcpy(out + c, &masked, sizeof(masked));
    }
  }
}
