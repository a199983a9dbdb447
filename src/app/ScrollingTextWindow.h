#pragma once
// A pane of text lines that scrolls up as lines are added: the script debugger's output and the
// start-up's game-system window. Lines are 10 pixels high, written with the system font; the
// newest is the bottom row. Main thread only.

#include <cstdint>

#include "gui/aObject.h"

class ScrollingTextWindow : public aObject {
public:
  ScrollingTextWindow() = default;
  // aObject::init; columns and rows from the size; the port cleared to the back colour.
  int32_t init(int32_t x, int32_t y, int32_t width, int32_t height,
               const char* name = nullptr) override;
  int32_t resize(int32_t width, int32_t height) override;
  void draw() override;
  void handleEvent(aEvent* event) override;
  // Empty: no columns and rows (the window's contents stay).
  virtual void init();
  // Scrolls the port up one row and writes the text (up to a line feed) on the last row.
  virtual void print(const char* text);

  int32_t columns() const { return columnCount; }
  int32_t rows() const { return rowCount; }

  static constexpr int32_t rowHeight = 10;

private:
  void clear();
  int32_t columnCount = 0;
  int32_t rowCount = 0;
};
