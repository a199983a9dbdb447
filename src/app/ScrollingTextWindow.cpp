/*
 * Keeps its text as pixels in the window's port, not as strings, so lines lost to a clear or a
 * resize cannot be drawn again. init and resize derive the row count from the height, and print
 * uses it to place the newest line.
 */
#include "app/ScrollingTextWindow.h"

#include <cstring>

#include "app/AppFonts.h"
#include "draw/KitPane.h"
#include "gui/aFont.h"
#include "gui/aPort.h"

int32_t ScrollingTextWindow::init(int32_t x, int32_t y, int32_t width, int32_t height,
                                  const char* name) {
  int32_t status = aObject::init(x, y, width, height, name);
  // A window of 250 by 300 gets 25 columns and 30 rows.
  columnCount = width / rowHeight;
  rowCount = height / rowHeight;
  clear();
  return status;
}

void ScrollingTextWindow::init() {
  columnCount = 0;
  rowCount = 0;
}

int32_t ScrollingTextWindow::resize(int32_t width, int32_t height) {
  columnCount = width / rowHeight;
  rowCount = height / rowHeight;
  int32_t status = aObject::resize(width, height);
  clear();
  return status;
}

void ScrollingTextWindow::draw() { aObject::draw(); }

void ScrollingTextWindow::handleEvent(aEvent* event) { aObject::handleEvent(event); }

void ScrollingTextWindow::clear() {
  if (aPort* own = port(); own && own->frame())
    VFX_pane_wipe(own->frame(), backColor());
}

void ScrollingTextWindow::print(const char* text) {
  aPort* own = port();
  uint8_t* bits = own ? own->bits() : nullptr;
  if (!bits || rowCount <= 0 || own->width() <= 0)
    return;
  const size_t width = static_cast<size_t>(own->width());
  const size_t height = static_cast<size_t>(own->height());
  const size_t step = static_cast<size_t>(rowHeight) * width;
  const auto fill = static_cast<uint8_t>(backColor());
  // With 250 by 300 pixels, 290 pixel rows move up by 2500 bytes and the last 2500 are filled. A
  // port no higher than one row has nothing to keep.
  if (height > static_cast<size_t>(rowHeight)) {
    std::memmove(bits, bits + step, (height - rowHeight) * width);
    std::memset(bits + (height - rowHeight) * width, fill, step);
  } else {
    std::memset(bits, fill, height * width);
  }
  if (systemFont && text)
    systemFont->writeStringToNewline(own->frame(), 2, rowCount * rowHeight - rowHeight, text);
}
