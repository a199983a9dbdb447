#pragma once
// A rows x columns map of one-byte cells (the terrain's visible-now maps), kept in an address
// range of its own. Row r, column c is byte r * columns + c; a set cell holds 0xFF.
//
// The cells are laid out as an 8-bit picture, width = columns and height = rows, one byte
// per pixel, rows packed without padding: cells(), width() and height() are all a drawing
// pane needs to be laid over the map, so a drawing layer can draw into it directly.

#include <cstdint>

#include "core/BitFlag.h" // flagNoManager, flagBadSize

class HeapManager;

class ByteFlag {
public:
  static constexpr uint8_t setValue = 0xFF;

  ByteFlag() = default;
  ByteFlag(const ByteFlag&) = delete;
  ByteFlag& operator=(const ByteFlag&) = delete;
  ~ByteFlag() { destroy(); }

  // Sizes must be positive and rows x columns must fit in 31 bits. Any earlier map is
  // released first. Every cell starts as initial (0xFF for non-zero, else 0).
  int32_t init(int32_t rows, int32_t columns, int32_t initial);
  // Every cell 0xFF (non-zero value) or 0.
  void resetAll(int32_t value);
  // Whether the cell holds 0xFF; false outside the map.
  bool getFlag(int32_t row, int32_t column) const;
  // The cell becomes 0xFF (non-zero value) or 0; outside the map nothing happens.
  void setFlag(int32_t row, int32_t column, int32_t value);

  // Sets the filled circle of that radius (in cells) around column x, row y.
  void setCircle(int32_t x, int32_t y, int32_t radius);
  // Sets the filled ellipse with horizontal radius radiusX and vertical radius radiusY
  // around column x, row y, clipped to the map; the centre may lie outside it.
  // Scan-line fill: for each row offset dy with |dy| <= radiusY the row gets the cells
  // x - w .. x + w, where w is the largest whole number with
  //   (w / radiusX)^2 + (dy / radiusY)^2 <= 1,
  // so a radius of 0 gives a single cell, a circle of radius 1 a plus of five cells and
  // its extreme rows and columns a single cell each. A negative radius draws nothing;
  // one radius of 0 gives a line along the other axis.
  void fillEllipse(int32_t x, int32_t y, int32_t radiusX, int32_t radiusY);

  void destroy();

  int32_t rows() const { return numRows; }
  int32_t columns() const { return numColumns; }
  uint8_t* cells() const { return flagData; }
  int32_t width() const { return numColumns; }
  int32_t height() const { return numRows; }
  uint32_t byteCount() const { return totalBytes; }

private:
  bool inside(int32_t row, int32_t column) const {
    return row >= 0 && row < numRows && column >= 0 && column < numColumns;
  }
  void fillSpan(int64_t row, int64_t left, int64_t right);

  HeapManager* flagHeap = nullptr;
  uint8_t* flagData = nullptr;
  int32_t numRows = 0;
  int32_t numColumns = 0;
  uint32_t totalFlags = 0;
  uint32_t totalBytes = 0;
};
