#include "core/Lzw.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstdint>
#include <cstring>

namespace {

constexpr size_t resultLimit = INT32_MAX;

uint64_t loadLittle64(const uint8_t* p) {
  uint64_t value;
  std::memcpy(&value, p, sizeof value);
  if constexpr (std::endian::native == std::endian::big) {
    value = __builtin_bswap64(value);
  }
  return value;
}

void storeLittle32(uint8_t* p, uint32_t value) {
  if constexpr (std::endian::native == std::endian::big) {
    value = __builtin_bswap32(value);
  }
  std::memcpy(p, &value, sizeof value);
}

// Packs codes least significant bit first and never writes past the capacity.
class CodeWriter {
public:
  CodeWriter(uint8_t* dest, size_t capacity) : dest_(dest), capacity_(capacity) {}

  bool put(uint32_t code, uint32_t width) {
    pending_ |= static_cast<uint64_t>(code) << pendingBits_;
    pendingBits_ += width;
    if (pendingBits_ < 32) {
      return true;
    }
    if (capacity_ - written_ < 4) {
      return false;
    }
    storeLittle32(dest_ + written_, static_cast<uint32_t>(pending_));
    written_ += 4;
    pending_ >>= 32;
    pendingBits_ -= 32;
    return true;
  }

  // Writes the bits still pending, the last byte padded with zero bits.
  bool finish() {
    while (pendingBits_ > 0) {
      if (written_ == capacity_) {
        return false;
      }
      dest_[written_++] = static_cast<uint8_t>(pending_);
      pending_ >>= 8;
      pendingBits_ = pendingBits_ > 8 ? pendingBits_ - 8 : 0;
    }
    return true;
  }

  size_t written() const { return written_; }

private:
  uint8_t* dest_;
  size_t capacity_;
  size_t written_ = 0;
  uint64_t pending_ = 0;
  uint32_t pendingBits_ = 0;
};

// The compressor's string tree: node n is the string of code n; its children are the
// strings one byte longer, chained through their siblings.
struct EncoderTree {
  int16_t firstChild[LZTableSize];
  int16_t nextSibling[LZTableSize];
  uint8_t lastByte[LZTableSize];

  void reset() { std::fill_n(firstChild, 256, int16_t{-1}); }

  int32_t findChild(uint32_t parent, uint8_t byte) const {
    int32_t child = firstChild[parent];
    while (child >= 0 && lastByte[child] != byte) {
      child = nextSibling[child];
    }
    return child;
  }

  // The order of siblings does not show in the stream; the newest goes first, where the
  // next search is most likely to want it.
  void add(uint32_t code, uint32_t parent, uint8_t byte) {
    firstChild[code] = -1;
    lastByte[code] = byte;
    nextSibling[code] = firstChild[parent];
    firstChild[parent] = static_cast<int16_t>(code);
  }
};

// A string to copy: `length` bytes at `from`. Single bytes point into `byteValues`; longer
// strings point at their first occurrence in the output.
struct DecoderEntry {
  const uint8_t* from;
  uint32_t length;
};

// Every byte value, padded so a whole-word copy of the last one stays inside.
constexpr auto byteValues = [] {
  std::array<uint8_t, 256 + 8> values{};
  for (int i = 0; i < 256; ++i) {
    values[i] = static_cast<uint8_t>(i);
  }
  return values;
}();

// Copies a string to `out`. The ranges overlap only when the string repeats its own start
// (a code equal to the next free entry), and then by less than a word.
inline void copyString(uint8_t* out, const uint8_t* from, size_t length, size_t room) {
  const uintptr_t distance = reinterpret_cast<uintptr_t>(out) - reinterpret_cast<uintptr_t>(from);
  if (distance >= 8 && length + 8 <= room) {
    // Whole words, possibly writing a few bytes past the string that later output replaces.
    for (size_t i = 0; i < length; i += 8) {
      std::memcpy(out + i, from + i, 8);
    }
    return;
  }
  for (size_t i = 0; i < length; ++i) {
    out[i] = from[i];
  }
}

} // namespace

int32_t LZCompress(uint8_t* dest, size_t destCapacity, const uint8_t* src, size_t length) {
  CodeWriter writer(dest, std::min(destCapacity, resultLimit));
  EncoderTree tree;
  tree.reset();
  uint32_t width = LZMinimumBits;
  uint32_t limit = 1u << LZMinimumBits;
  uint32_t nextFree = LZFirstFreeCode;

  bool room = writer.put(LZClearCode, width);
  if (length > 0) {
    uint32_t current = src[0];
    for (size_t i = 1; i < length && room; ++i) {
      const uint8_t byte = src[i];
      const int32_t child = tree.findChild(current, byte);
      if (child >= 0) {
        current = static_cast<uint32_t>(child);
        continue;
      }
      const uint32_t assigned = nextFree;
      if (nextFree < LZTableSize) {
        tree.add(nextFree, current, byte);
        ++nextFree;
      }
      room = writer.put(current, width);
      if (assigned >= limit) {
        if (width < LZMaximumBits) {
          ++width;
          limit <<= 1;
        } else {
          // The table is full: clear it at the full width and start over at 9 bits.
          room = room && writer.put(LZClearCode, width);
          tree.reset();
          width = LZMinimumBits;
          limit = 1u << LZMinimumBits;
          nextFree = LZFirstFreeCode;
        }
      }
      current = byte;
    }
    room = room && writer.put(current, width);
  }
  room = room && writer.put(LZEndCode, width) && writer.finish();
  if (!room) {
    return LZErrorOutputRoom;
  }
  return static_cast<int32_t>(writer.written());
}

int32_t LZDecomp(uint8_t* dest, size_t destCapacity, const uint8_t* src, size_t length) {
  const size_t capacity = std::min(destCapacity, resultLimit);
  DecoderEntry table[LZTableSize];
  for (uint32_t i = 0; i < 256; ++i) {
    table[i] = {&byteValues[i], 1};
  }
  uint32_t width = LZMinimumBits;
  uint32_t mask = (1u << LZMinimumBits) - 1;
  uint32_t nextFree = LZFirstFreeCode;
  size_t bitPosition = 0;
  size_t written = 0;
  // The previous string, as it stands in the output; none right after a clear.
  bool havePrevious = false;
  uint32_t previousOffset = 0;
  uint32_t previousLength = 0;
  bool widthJustGrew = false;
  bool first = true;

  const size_t totalBits = length > SIZE_MAX / 8 ? SIZE_MAX : length * 8;
  for (;;) {
    // A code is read when all its bits are in the stream, so the zero bits that pad the last
    // byte are never taken for a code; the word it is read from is filled up with zero bytes
    // past the end. Should the stream stop before its end code (the compressor may write
    // that one bit narrower than the width read here), what was decoded stands.
    if (bitPosition >= totalBits || totalBits - bitPosition < width) {
      break;
    }
    const size_t bytePosition = bitPosition >> 3;
    uint64_t bits;
    if (length - bytePosition >= 8) {
      bits = loadLittle64(src + bytePosition);
    } else {
      uint8_t tail[8] = {};
      std::memcpy(tail, src + bytePosition, length - bytePosition);
      bits = loadLittle64(tail);
    }
    uint32_t code = static_cast<uint32_t>(bits >> (bitPosition & 7)) & mask;
    bitPosition += width;
    const bool afterGrowth = widthJustGrew;
    widthJustGrew = false;

    if (first) {
      if (code != LZClearCode) {
        return LZErrorNoLeadingClear;
      }
      first = false;
    }
    if (code == LZEndCode) {
      break;
    }
    if (code == LZClearCode) {
      width = LZMinimumBits;
      mask = (1u << LZMinimumBits) - 1;
      nextFree = LZFirstFreeCode;
      havePrevious = false;
      continue;
    }

    if (!havePrevious) {
      // The first code after a clear is a single byte and makes no entry.
      if (code > 255) {
        return LZErrorBadCode;
      }
      if (written == capacity) {
        return LZErrorOutputFull;
      }
      dest[written] = static_cast<uint8_t>(code);
      previousOffset = static_cast<uint32_t>(written);
      previousLength = 1;
      ++written;
      havePrevious = true;
      continue;
    }

    if (code > nextFree) {
      // An end code written just before the compressor would have widened its codes is
      // read here one bit too wide; that bit can only be padding, since no valid code at
      // the new width is above the next free entry.
      if (afterGrowth && (code & (mask >> 1)) == LZEndCode) {
        break;
      }
      return LZErrorBadCode;
    }
    if (nextFree == LZTableSize) {
      return LZErrorTableFull;
    }

    // The new entry is the previous string plus this string's first byte, which is the
    // previous string one byte longer where it stands in the output. Made before the copy
    // so a code equal to the next free entry finds it.
    table[nextFree] = {dest + previousOffset, previousLength + 1};
    ++nextFree;

    const DecoderEntry entry = table[code];
    const size_t room = capacity - written;
    if (entry.length > room) {
      return LZErrorOutputFull;
    }
    copyString(dest + written, entry.from, entry.length, room);
    previousOffset = static_cast<uint32_t>(written);
    previousLength = entry.length;
    written += entry.length;

    if (nextFree == (mask + 1) && width < LZMaximumBits) {
      ++width;
      mask = (mask << 1) | 1;
      widthJustGrew = true;
    }
  }
  return static_cast<int32_t>(written);
}
