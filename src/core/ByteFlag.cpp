/*
 * Keeps one byte per cell and fills circles and ellipses into the map row by row. Shapes go
 * through one path: a circle is an ellipse with equal radii, each ellipse row becomes a span, and
 * the span is clipped to the map's columns before it is written. Memory comes from a heap manager
 * the map owns; before init and after destroy the map is empty and drawing does nothing.
 */
#include "core/ByteFlag.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "core/HeapManager.h"

namespace {

// Largest w with w * w <= value.
uint64_t wholeSquareRoot(uint64_t value) {
  // The floating-point root may be off for large values, so the loops below correct it with exact
  // whole numbers. Their products are 128 bits wide so they cannot wrap.
  uint64_t root = static_cast<uint64_t>(std::sqrt(static_cast<double>(value)));
  while (root > 0 && static_cast<unsigned __int128>(root) * root > value)
    --root;
  while (static_cast<unsigned __int128>(root + 1) * (root + 1) <= value)
    ++root;
  return root;
}

} // namespace

int32_t ByteFlag::init(int32_t rows, int32_t columns, int32_t initial) {
  destroy();
  if (rows <= 0 || columns <= 0 || static_cast<int64_t>(rows) * columns > INT32_MAX)
    return flagBadSize;

  flagHeap = new (std::nothrow) HeapManager;
  if (flagHeap == nullptr)
    return flagNoManager;
  const uint32_t bytes = static_cast<uint32_t>(rows) * static_cast<uint32_t>(columns);
  int32_t result = flagHeap->createHeap(bytes);
  if (result == 0)
    result = flagHeap->commitHeap(bytes);
  if (result == 0 && flagHeap->getHeapPtr() == nullptr)
    result = flagNoManager;
  if (result != 0) {
    // Also resets the sizes, so a failed init leaves an empty map.
    destroy();
    return result;
  }

  flagData = flagHeap->getHeapPtr();
  numRows = rows;
  numColumns = columns;
  totalFlags = bytes;
  totalBytes = bytes;
  resetAll(initial);
  return 0;
}

void ByteFlag::resetAll(int32_t value) {
  if (flagData != nullptr)
    std::memset(flagData, value != 0 ? setValue : 0, totalBytes);
}

bool ByteFlag::getFlag(int32_t row, int32_t column) const {
  return inside(row, column) && flagData[row * numColumns + column] == setValue;
}

void ByteFlag::setFlag(int32_t row, int32_t column, int32_t value) {
  if (inside(row, column))
    flagData[row * numColumns + column] = value != 0 ? setValue : 0;
}

void ByteFlag::setCircle(int32_t x, int32_t y, int32_t radius) {
  fillEllipse(x, y, radius, radius);
}

void ByteFlag::fillEllipse(int32_t x, int32_t y, int32_t radiusX, int32_t radiusY) {
  if (flagData == nullptr || radiusX < 0 || radiusY < 0)
    return;
  // Only the rows of the ellipse that lie in the map are visited, so a huge radius costs no
  // more than the map's height.
  const int64_t firstRow = std::max<int64_t>(0, static_cast<int64_t>(y) - radiusY);
  // If the ellipse lies wholly above or below the map, the last row comes before the first and the
  // loop does not run.
  const int64_t lastRow = std::min<int64_t>(numRows - 1, static_cast<int64_t>(y) + radiusY);
  const uint64_t rx = static_cast<uint64_t>(radiusX);
  const uint64_t ry = static_cast<uint64_t>(radiusY);
  for (int64_t row = firstRow; row <= lastRow; ++row) {
    uint64_t halfWidth = rx;
    // With a vertical radius of 0 there is one row at full width, and the division is avoided.
    if (ry > 0) {
      const uint64_t dy = static_cast<uint64_t>(row >= y ? row - y : y - row);
      // (w / rx)^2 + (dy / ry)^2 <= 1  <=>  w^2 <= rx^2 (ry^2 - dy^2) / ry^2, exact in 128 bits.
      const unsigned __int128 inner =
          static_cast<unsigned __int128>(rx) * rx * (ry * ry - dy * dy) / (ry * ry);
      // With both radii 5 and dy 3, inner is 25 * 16 / 25 = 16, so the row reaches 4 cells to each
      // side. Inner never exceeds rx squared, so it fits in 64 bits.
      halfWidth = wholeSquareRoot(static_cast<uint64_t>(inner));
    }
    const int64_t span = static_cast<int64_t>(halfWidth);
    fillSpan(row, static_cast<int64_t>(x) - span, static_cast<int64_t>(x) + span);
  }
}

// Clips columns only; the caller has already limited the row.
void ByteFlag::fillSpan(int64_t row, int64_t left, int64_t right) {
  left = std::max<int64_t>(left, 0);
  right = std::min<int64_t>(right, numColumns - 1);
  if (left > right)
    return;
  // Both ends are included, hence the 1 added to the length.
  std::memset(flagData + row * numColumns + left, setValue, static_cast<size_t>(right - left + 1));
}

void ByteFlag::destroy() {
  if (flagHeap != nullptr) {
    flagHeap->destroy();
    delete flagHeap;
  }
  flagHeap = nullptr;
  flagData = nullptr;
  numRows = 0;
  numColumns = 0;
  totalFlags = 0;
  totalBytes = 0;
}
