// Which of its eight neighbours each cell of the window may step onto, worked out once per
// search over the whole window: the search then tests one bit per neighbour instead of reading
// the neighbour and its two flanks, and the window's edge needs no tests of its own.

#include "ai/MoveMap.h"

#include <algorithm>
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

void MoveMap::markNearSteps(int32_t offsets) {
  const int32_t rows = cellHeight;
  const int32_t cols = cellWidth;
  // Both per cell, with a border of one cell outside the window that is neither.
  const int32_t padded = cols + 2;
  uint8_t* const enter = canEnter.data();
  uint8_t* const flank = openFlank.data();
  std::fill(enter, enter + padded, uint8_t{0});
  std::fill(flank, flank + padded, uint8_t{0});
  std::fill(enter + (rows + 1) * padded, enter + (rows + 2) * padded, uint8_t{0});
  std::fill(flank + (rows + 1) * padded, flank + (rows + 2) * padded, uint8_t{0});
  for (int32_t r = 0; r < rows; ++r) {
    const MoveMapCell* const row = &cell(r, 0);
    uint8_t* const e = enter + (r + 1) * padded;
    uint8_t* const f = flank + (r + 1) * padded;
    e[0] = f[0] = e[cols + 1] = f[cols + 1] = 0;
    int32_t c = 0;
#if defined(__SSE2__)
    // Eight cells at a time, their costs and flags gathered out of the records by shuffles:
    // cell by cell this pass took as long as the window's fill.
    const __m128i limit = _mm_set1_epi32(moveCellBlocked);
    const __m128i standing = _mm_set1_epi32(moveCellOccupied | moveCellWarned);
    const __m128i ones = _mm_set1_epi8(1);
    for (; c + 8 <= cols; c += 8) {
      __m128i in[2], open[2];
      for (int32_t half = 0; half < 2; ++half) {
        const auto* at = reinterpret_cast<const __m128i*>(row + c + 4 * half);
        // Each record is cost, g, parent, flags.
        const __m128i a = _mm_loadu_si128(at), b = _mm_loadu_si128(at + 1);
        const __m128i d = _mm_loadu_si128(at + 2), e4 = _mm_loadu_si128(at + 3);
        const __m128i costs =
            _mm_unpacklo_epi64(_mm_unpacklo_epi32(a, b), _mm_unpacklo_epi32(d, e4));
        const __m128i flags =
            _mm_unpackhi_epi64(_mm_unpackhi_epi32(a, b), _mm_unpackhi_epi32(d, e4));
        in[half] = _mm_cmplt_epi32(costs, limit);
        open[half] = _mm_and_si128(
            in[half], _mm_cmpeq_epi32(_mm_and_si128(flags, standing), _mm_setzero_si128()));
      }
      // All ones or zero per cell, narrowed to a byte of 1 or 0: enterable, then open flank.
      const __m128i bytes = _mm_and_si128(
          _mm_packs_epi16(_mm_packs_epi32(in[0], in[1]), _mm_packs_epi32(open[0], open[1])), ones);
      _mm_storel_epi64(reinterpret_cast<__m128i*>(e + c + 1), bytes);
      _mm_storel_epi64(reinterpret_cast<__m128i*>(f + c + 1), _mm_unpackhi_epi64(bytes, bytes));
    }
#endif
    for (; c < cols; ++c) {
      const uint8_t in = row[c].cost < moveCellBlocked ? 1 : 0;
      e[c + 1] = in;
      f[c + 1] = in & ((row[c].flags & (moveCellOccupied | moveCellWarned)) == 0 ? 1 : 0);
    }
  }
  // Steps past the offsets in use are never taken.
  const uint64_t used = (offsets >= 8 ? 0xffu : (1u << offsets) - 1u) * lanes;
  // Eight cells at a time, a byte each: every byte above is 0 or 1, so shifting a word shifts
  // each cell's bit within its own byte. A row's last word may run past the window's columns
  // (into the border and the slack past it); its extra bytes land in the next row, which is
  // written after, or in the slack past the last.
  for (int32_t r = 0; r < rows; ++r) {
    // The rows above, at and below r, each from the column left of c.
    const uint8_t* const en = enter + r * padded;
    const uint8_t* const eh = en + padded;
    const uint8_t* const es = eh + padded;
    const uint8_t* const fn = flank + r * padded;
    const uint8_t* const fh = fn + padded;
    const uint8_t* const fs = fh + padded;
    uint8_t* const out = &nearSteps[static_cast<size_t>(r) * static_cast<size_t>(rowStride)];
    for (int32_t c = 0; c < cols; c += 8) {
      // Bit K: direction K (north, then clockwise); a diagonal needs one of its flanks open.
      const uint64_t north = word(en + c + 1), east = word(eh + c + 2), south = word(es + c + 1),
                     west = word(eh + c);
      const uint64_t openN = word(fn + c + 1), openE = word(fh + c + 2), openS = word(fs + c + 1),
                     openW = word(fh + c);
      const uint64_t bits = north | (word(en + c + 2) & (openN | openE)) << 1 | east << 2 |
                            (word(es + c + 2) & (openE | openS)) << 3 | south << 4 |
                            (word(es + c) & (openS | openW)) << 5 | west << 6 |
                            (word(en + c) & (openW | openN)) << 7;
      const uint64_t masked = bits & used;
      std::memcpy(out + c, &masked, sizeof(masked));
    }
  }
}
