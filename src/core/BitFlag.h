#pragma once
// A rows x columns map of one-bit cells (the terrain's seen-ever maps), kept in an address
// range of its own. Row r, column c is bit c % 8 of byte r * (columns / 8) + c / 8.

#include <cstdint>

class HeapManager;

// Results of init shared by the two flag maps, beside the address range's own codes.
inline constexpr int32_t flagNoManager = -0x60000; // the address-range manager could not be made
inline constexpr int32_t flagBadSize = -0x60001;   // sizes not positive, too large, or columns
                                                   // not a multiple of 8 (bit map only)

class BitFlag {
public:
  BitFlag() = default;
  BitFlag(const BitFlag&) = delete;
  BitFlag& operator=(const BitFlag&) = delete;
  ~BitFlag() { destroy(); }

  // Columns must be a multiple of 8 and rows x columns must fit in 31 bits. Any earlier
  // map is released first. Every cell starts as initial (set for non-zero).
  int32_t init(int32_t rows, int32_t columns, int32_t initial);
  // Every cell set (non-zero value) or cleared.
  void resetAll(int32_t value);
  // 0 or 1; a cell outside the map reads 0.
  int32_t getFlag(int32_t row, int32_t column) const;
  // Sets (non-zero value) or clears one cell; outside the map nothing happens.
  void setFlag(int32_t row, int32_t column, int32_t value);
  void destroy();

  int32_t rows() const { return numRows; }
  int32_t columns() const { return numColumns; }
  uint8_t* data() const { return flagData; }
  uint32_t byteCount() const { return totalBytes; }

private:
  bool inside(int32_t row, int32_t column) const {
    return row >= 0 && row < numRows && column >= 0 && column < numColumns;
  }

  HeapManager* flagHeap = nullptr;
  uint8_t* flagData = nullptr;
  int32_t numRows = 0;
  int32_t numColumns = 0;
  int32_t maskValue = 1;
  int32_t bitsPerByte = 8;
  int32_t bytesPerRow = 0;
  uint32_t totalFlags = 0;
  uint32_t totalBytes = 0;
};
