/*
 * Packs yes-or-no cells eight to a byte in memory taken from a heap manager that each map owns. A
 * successful init sets the sizes and the data pointer that the other methods work from; destroy
 * returns everything to the empty state, in which reads give 0 and writes do nothing.
 */
#include "core/BitFlag.h"

#include <cstring>
#include <new>

#include "core/HeapManager.h"

int32_t BitFlag::init(int32_t rows, int32_t columns, int32_t initial) {
  destroy();
  // Widened before multiplying, so the test itself cannot overflow.
  if (rows <= 0 || columns <= 0 || columns % 8 != 0 ||
      static_cast<int64_t>(rows) * columns > INT32_MAX)
    return flagBadSize;

  flagHeap = new (std::nothrow) HeapManager;
  if (flagHeap == nullptr)
    return flagNoManager;
  // For example, 16 rows of 24 columns need 48 bytes.
  const uint32_t bytes = static_cast<uint32_t>(rows) * static_cast<uint32_t>(columns) / 8;
  int32_t result = flagHeap->createHeap(bytes);
  if (result == 0)
    result = flagHeap->commitHeap(bytes);
  if (result == 0 && flagHeap->getHeapPtr() == nullptr)
    result = flagNoManager;
  if (result != 0) {
    destroy();
    return result;
  }

  flagData = flagHeap->getHeapPtr();
  numRows = rows;
  numColumns = columns;
  bytesPerRow = columns / bitsPerByte;
  totalFlags = static_cast<uint32_t>(rows) * static_cast<uint32_t>(columns);
  totalBytes = bytes;
  // Needs the data pointer and byte count set above.
  resetAll(initial);
  return 0;
}

void BitFlag::resetAll(int32_t value) {
  if (flagData != nullptr)
    std::memset(flagData, value != 0 ? 0xFF : 0, totalBytes);
}

int32_t BitFlag::getFlag(int32_t row, int32_t column) const {
  if (!inside(row, column))
    return 0;
  // Column 13 lies in byte 1 of its row, at bit 5.
  const uint8_t byte = flagData[row * bytesPerRow + column / bitsPerByte];
  return (byte >> (column % bitsPerByte)) & maskValue;
}

void BitFlag::setFlag(int32_t row, int32_t column, int32_t value) {
  if (!inside(row, column))
    return;
  uint8_t& byte = flagData[row * bytesPerRow + column / bitsPerByte];
  const uint8_t bit = static_cast<uint8_t>(maskValue << (column % bitsPerByte));
  if (value != 0)
    byte |= bit;
  else
    byte &= static_cast<uint8_t>(~bit);
}

void BitFlag::destroy() {
  if (flagHeap != nullptr) {
    flagHeap->destroy();
    delete flagHeap;
  }
  flagHeap = nullptr;
  flagData = nullptr;
  numRows = 0;
  numColumns = 0;
  bytesPerRow = 0;
  totalFlags = 0;
  totalBytes = 0;
}
