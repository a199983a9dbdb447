/*
 * Keeps a log of coloured lines in one fixed buffer and shows a scrolled part of it. Print and
 * PrintWrapped append records, dropping the oldest when space runs out, then fit the port to the
 * line count and place the tab. They do not call draw, which paints the text into the port;
 * display copies the part from firstPixel on to the screen pane, so a drag of the tab needs no
 * repaint. CalcFirstPixel turns a tab place into firstPixel, and PositionScrollTab does the
 * reverse.
 */
#include "gui/aTextScroll.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "core/Failure.h"
#include "draw/KitLine.h"
#include "draw/KitPane.h"
#include "gui/GuiHeap.h"
#include "gui/GuiInput.h"
#include "gui/aFont.h"
#include "gui/aPort.h"
#include "gui/aTextFonts.h"
#include "gui/aTitlePieces.h"

namespace {

constexpr uint8_t logBackground = 16;

// Colour bytes of the lines and the font row each picks; any other byte draws dim.
struct ColorRow {
  uint8_t color;
  int32_t row;
};
constexpr ColorRow colorRows[] = {
    {16, fontRowBlack}, {239, fontRowRed}, {242, fontRowYellow}, {11, fontRowGreen},
    {12, fontRowBlue},  {25, fontRowGrey}, {31, fontRowWhite},
};

} // namespace

aScrollTextObject::~aScrollTextObject() { aScrollTextObject::destroy(); }

int32_t aScrollTextObject::init(int32_t x, int32_t y, int32_t width, int32_t height,
                                const char* text) {
  // A repeated init first releases the tab and buffer of the earlier one, whose pointers are
  // overwritten below.
  aScrollTextObject::destroy();
  initFailed = 0;
  if (int32_t status = aObject::init(x, y, width, height); status != 0) {
    initFailed = -1;
    return status;
  }
  // The port grows with the text: its pixels live on the standard heap.
  delete objectPort;
  // Cleared before the allocation, so that a failure leaves null and not the deleted port.
  objectPort = nullptr;
  try {
    objectPort = new aScrollPort;
  } catch (const std::bad_alloc&) {
    initFailed = -1;
    return portNoMemory;
  }
  if (int32_t status = objectPort->init(width, height); status != 0) {
    initFailed = -1;
    return status;
  }

  scrollTab = new aObject;
  if (scrollTab == nullptr) {
    Fatal(0, "Not enough memory for scrollbar tab.");
    initFailed = -1;
    return aObjectNoMemory;
  }
  if (int32_t status = scrollTab->init(0, 0, scrollTabWidth, height - 2 * scrollTabMargin);
      status != 0) {
    delete scrollTab;
    scrollTab = nullptr;
    initFailed = -1;
    return status;
  }
  // The tab stands outside the text, two pixels past its right edge: at x 202 for a log 200 wide.
  scrollTab->moveTo(width + 2, scrollTabMargin, 0);
  scrollTab->setDepth(100);
  addChild(scrollTab);
  scrollTab->ShowGUIWindow(-1);
  scrollTab->setEventRoutine(ScrollTabEventHandler);
  scrollTab->setPaintRoutine(PaintScrollTab);
  scrollTab->setDepth(1);

  // appendLine fills at most scrollTextCapacity bytes, so the extra one stays 0.
  textBuffer = static_cast<char*>(guiMalloc(scrollTextCapacity + 1));
  if (textBuffer == nullptr) {
    Fatal(0, "Not enough memory for text.");
    initFailed = -1;
    return aObjectNoMemory;
  }
  std::memset(textBuffer, 0, scrollTextCapacity + 1);
  lineCount = 0;
  textLength = 0;
  firstPixel = 0;
  fontSize = 0;
  for (int32_t i = 0; i < scrollTextMarkCount; ++i) {
    markLines[i] = -1;
    markColors[i] = 255;
  }
  if (text != nullptr)
    Print(text, scrollTextWhite);
  return 0;
}

// Reached from init, from callers and from the destructor, so pointers and counts are reset to
// make a repeated call find an empty log.
void aScrollTextObject::destroy() {
  titleDropPiece(scrollTab);
  scrollTab = nullptr;
  guiFree(textBuffer);
  textBuffer = nullptr;
  lineCount = 0;
  textLength = 0;
  aObject::destroy();
}

// The black font's height stands for every colour, plus two pixels between lines: a font 10 high
// gives 12. Without a font the result is 2.
int32_t aScrollTextObject::lineHeight() {
  const aFont* font = aTableFont(fontRowBlack, fontSize);
  return (font != nullptr ? font->height() : 0) + 2;
}

int32_t aScrollTextObject::portHeight() { return objectPort != nullptr ? objectPort->height() : 0; }

// The port is never lower than the view. With lines of 12 and a log 100 high, 5 lines need 60 and
// get 100, while 20 lines get 240.
int32_t aScrollTextObject::neededPortHeight() {
  return std::max(height(), int32_t(lineCount) * lineHeight());
}

void aScrollTextObject::sizePort(int32_t newHeight) {
  if (objectPort == nullptr)
    return;
  if (objectPort->width() == width() && objectPort->height() == newHeight)
    return;
  // After a failed resize the clamp below still works, because it asks the port for its actual
  // height. With a port of 240 and a view of 100, firstPixel stays within 0 to 140.
  if (objectPort->resize(width(), newHeight) != 0)
    initFailed = -1;
  // The view stays inside the text.
  firstPixel = std::clamp(firstPixel, 0, std::max(0, portHeight() - height()));
}

void aScrollTextObject::ResetPortSize() { sizePort(neededPortHeight()); }

void aScrollTextObject::dropOldestLine() {
  // The search starts after the line's colour byte, which may itself be 10.
  const void* end =
      textLength > 1 ? std::memchr(textBuffer + 1, '\n', size_t(textLength - 1)) : nullptr;
  // The cut takes the line feed along: with the first one at index 3, four bytes go and the rest
  // moves to the front. Without a line feed the whole text goes.
  const int32_t cut =
      end != nullptr ? int32_t(static_cast<const char*>(end) - textBuffer) + 1 : textLength;
  std::memmove(textBuffer, textBuffer + cut, size_t(textLength - cut));
  std::memset(textBuffer + textLength - cut, 0, size_t(cut));
  textLength -= cut;
  if (lineCount > 0)
    --lineCount;
  for (int32_t& line : markLines) {
    if (line == 0)
      line = -1;
    else if (line > 0)
      --line;
  }
  // The text moved up by one line, so the view does too and keeps showing the same lines.
  firstPixel = std::max(0, firstPixel - lineHeight());
}

// Stores one record: colour byte, characters, line feed. "Hi" takes 4 bytes. The characters must
// not contain a line feed, since draw ends the record there and reads the next byte as a colour.
void aScrollTextObject::appendLine(const char* characters, size_t length, uint8_t color) {
  if (textBuffer == nullptr)
    return;
  // A line takes its colour byte and its line feed besides its characters; one longer than the
  // whole buffer keeps its beginning.
  length = std::min(length, size_t(scrollTextCapacity - 2));
  const int32_t needed = int32_t(length) + 2;
  // Ends at the latest with an empty buffer, where the shortened record is sure to fit.
  while (textLength > 0 && textLength + needed > scrollTextCapacity)
    dropOldestLine();
  textBuffer[textLength++] = char(color);
  if (length > 0)
    std::memcpy(textBuffer + textLength, characters, length);
  textLength += int32_t(length);
  textBuffer[textLength++] = '\n';
  ++lineCount;
  // The port comes first, because PositionScrollTab computes from its new height. The view does
  // not jump to the new line.
  ResetPortSize();
  PositionScrollTab();
}

// A null text stores an empty line.
void aScrollTextObject::Print(const char* text, uint8_t color) {
  appendLine(text, text != nullptr ? std::strlen(text) : 0, color);
}

void aScrollTextObject::PrintWrapped(const char* text, uint8_t color, int32_t width) {
  if (text == nullptr) {
    Print(nullptr, color);
    return;
  }
  // A width of -1 stands for the log's own width.
  if (width == -1)
    width = this->width();
  const aFont* font = aTableFont(fontRowBlack, fontSize);
  const int32_t room = width - 6;
  size_t rest = std::strlen(text);
  // Without a font nothing can be measured, and the text is stored as one line.
  while (font != nullptr && font->width(text, rest) > room) {
    const int32_t fit = font->charactersToWidth(text, rest, room, 1);
    // No place to cut was found: the rest goes out unwrapped below.
    if (fit < 0)
      break;
    appendLine(text, size_t(fit), color);
    // Printing goes on after the blank the line was cut at.
    text += fit + 1;
    // Takes off the printed part and the blank: "alpha beta" cut at 5 stores "alpha" and leaves 10
    // - 6 = 4 characters, "beta".
    rest -= size_t(fit) + 1;
  }
  appendLine(text, rest, color);
}

void aScrollTextObject::Clear() {
  firstPixel = 0;
  textLength = 0;
  lineCount = 0;
  if (textBuffer != nullptr)
    std::memset(textBuffer, 0, scrollTextCapacity + 1);
  // A line of -1 alone switches a mark off, so the colours can stay.
  for (int32_t& line : markLines)
    line = -1;
  draw();
}

// The line is not checked against the text; draw skips a mark that is negative or starts below the
// port.
void aScrollTextObject::setMark(int32_t index, int32_t line, uint8_t colour) {
  if (index < 0 || index >= scrollTextMarkCount)
    return;
  markLines[index] = line;
  markColors[index] = colour;
}

int32_t aScrollTextObject::markLine(int32_t index) const {
  return index >= 0 && index < scrollTextMarkCount ? markLines[index] : -1;
}

uint8_t aScrollTextObject::markColor(int32_t index) const {
  return index >= 0 && index < scrollTextMarkCount ? markColors[index] : 255;
}

// A size outside the three columns is ignored. The port is not refitted here; the new line height
// counts from the next ResetPortSize.
void aScrollTextObject::setFontSize(int32_t size) {
  if (size >= fontSizePlain && size <= fontSizeLarge)
    fontSize = size;
}

aFont* aScrollTextObject::fontForColor(uint8_t color) const {
  int32_t row = fontRowDim;
  for (const ColorRow& entry : colorRows)
    if (entry.color == color)
      row = entry.row;
  return aTableFont(row, fontSize);
}

void aScrollTextObject::drawLine(const char* characters, size_t length, uint8_t color, int32_t y) {
  const aFont* font = fontForColor(color);
  if (font == nullptr)
    return;
  _pane* pane = objectPort->frame();
  const void* found = std::memchr(characters, '\t', length);
  if (found == nullptr) {
    font->writeString(pane, 2, y, characters, length, -1);
    return;
  }
  const size_t tab = size_t(static_cast<const char*>(found) - characters);
  // Only the first tab splits the line. With tabColumn 80, "HP", a tab and "40" puts "HP" at 2 and
  // "40" at 80.
  if (tabColumn >= 0) {
    font->writeString(pane, 2, y, characters, tab, -1);
    font->writeString(pane, tabColumn, y, characters + tab + 1, length - tab - 1, -1);
    return;
  }
  // The tab shows as a blank; the stored line keeps its tab.
  std::string line(characters, length);
  line[tab] = ' ';
  font->writeString(pane, 2, y, line.data(), line.size(), -1);
}

void aScrollTextObject::draw() {
  if (objectPort == nullptr || objectPort->frame() == nullptr)
    return;
  _pane* pane = objectPort->frame();
  VFX_pane_wipe(pane, logBackground);
  const int32_t lh = lineHeight();
  const int64_t rows = portHeight();
  for (int32_t i = 0; i < scrollTextMarkCount; ++i) {
    const int64_t line = markLines[i];
    if (line < 0 || line * lh + 1 >= rows)
      continue;
    const int64_t bottom = std::min<int64_t>((line + 1) * lh - 1, rows - 1);
    FillBox(1, int16_t(line * lh + 1), int16_t(width() - 3), int16_t(bottom), markColors[i]);
  }
  if (textBuffer != nullptr) {
    int32_t y = 2;
    int32_t position = 0;
    // Walks the records from the oldest and stops at the end of the text or of the port, whichever
    // comes first.
    while (position < textLength && y < rows) {
      const uint8_t color = uint8_t(textBuffer[position]);
      const int32_t start = position + 1;
      const void* end = std::memchr(textBuffer + start, '\n', size_t(textLength - start));
      const int32_t stop =
          end != nullptr ? int32_t(static_cast<const char*>(end) - textBuffer) : textLength;
      drawLine(textBuffer + start, size_t(stop - start), color, y);
      y += lh;
      position = stop + 1;
    }
  }
  for (int32_t i = 0; i < numberOfChildren(); ++i)
    child(i)->draw();
}

void aScrollTextObject::display() {
  if (IsShowing() == 0 || (IsHidden() != 0 && slideDistance() == 0))
    return;
  // The port is shifted up by firstPixel: at 24, its row 24 lands on the pane's first row.
  if (objectPort != nullptr && objectPort->frame() != nullptr && objectPane != nullptr)
    VFX_pane_copy(objectPort->frame(), 0, 0, objectPane, 0, -firstPixel, kitOpaque);
  for (int32_t i = 0; i < numberOfChildren(); ++i)
    child(i)->display();
}

int32_t aScrollTextObject::resize(int32_t newWidth, int32_t newHeight) {
  if (newWidth < 1 || newHeight < 1 || (newWidth == width() && newHeight == height()))
    return 0;
  // The new size is set before ResetPortSize, which reads it through width and height. Stored
  // lines are not wrapped again.
  objectWidth = newWidth;
  objectHeight = newHeight;
  if (objectPane != nullptr) {
    // Pane edges are inclusive: x0 at 10 and a width of 200 give x1 209.
    objectPane->x1 = objectPane->x0 + newWidth - 1;
    objectPane->y1 = objectPane->y0 + newHeight - 1;
  }
  ResetPortSize();
  if (scrollTab != nullptr)
    scrollTab->moveTo(newWidth + 2, scrollTab->y(), 0);
  PositionScrollTab();
  return 0;
}

// tabTop counts from the upper margin, which the caller has already taken off. When there is
// nothing to scroll or no free track, the view goes to the top and the log's height is returned
// instead of firstPixel.
int32_t aScrollTextObject::CalcFirstPixel(int32_t tabTop) {
  const int32_t t = scrollTab != nullptr ? scrollTab->height() : 0;
  const int32_t h = height();
  const int32_t p = portHeight();
  if (h - t < 2 * scrollTabMargin + 1 || p - h <= 0) {
    firstPixel = 0;
    return h;
  }
  // Scales free track to hidden text: with 50 pixels of track, 140 hidden and tabTop 25,
  // firstPixel is 70. The test above keeps the divisor at 1 or more.
  firstPixel = int32_t(int64_t(tabTop) * (p - h) / (h - t - 2 * scrollTabMargin));
  return firstPixel;
}

void aScrollTextObject::PositionScrollTab() {
  // While the tab is being dragged the pointer decides its place, so lines added meanwhile do not
  // move it.
  if (scrollTab == nullptr || guiInput.grab == scrollTab)
    return;
  const int32_t h = height();
  const int32_t p = portHeight();
  if (p <= h) {
    scrollTab->ShowGUIWindow(0);
    return;
  }
  const int32_t track = h - 2 * scrollTabMargin;
  // The tab's share of the track is the view's share of the text: 100 of 400 pixels on a track of
  // 80 gives 20, and never less than 3.
  const int32_t length = std::max(3, int32_t(float(h) / float(p) * float(track)));
  scrollTab->ShowGUIWindow(-1);
  if (scrollTab->height() != length) {
    scrollTab->resize(scrollTab->width(), length);
    scrollTab->draw();
  }
  // The reverse of CalcFirstPixel: 60 pixels of free track, firstPixel 150 and 300 hidden give 30,
  // plus the margin.
  scrollTab->moveTo(scrollTab->x(),
                    int32_t(int64_t(track - length) * firstPixel / (p - h)) + scrollTabMargin, 0);
}

// where -1 and 1 scroll by a line; 0 scrolls by a whole view, up for a y above the tab and down
// for one below it. A y on the tab changes nothing.
void aScrollTextObject::ReceiveClick(int32_t where, int32_t y) {
  const int32_t h = height();
  const int32_t p = portHeight();
  if (p <= h)
    return;
  const int32_t last = p - h;
  if (where == -1) {
    firstPixel = std::max(0, firstPixel - lineHeight());
  } else if (where == 1) {
    firstPixel = std::min(last, firstPixel + lineHeight());
  } else if (where == 0 && scrollTab != nullptr) {
    if (y < scrollTab->y())
      firstPixel = std::max(0, firstPixel - h);
    else if (y >= scrollTab->y() + scrollTab->height())
      firstPixel = std::min(last, firstPixel + h);
  }
  PositionScrollTab();
  draw();
}

void ScrollTabEventHandler(aObject* tab, aEvent* event) {
  if (tab == nullptr || event == nullptr)
    return;
  switch (event->eventType) {
  case aEventLeftDown:
    guiGrab(tab);
    // Remembers how far down the tab it was seized, so that the first move does not make it jump.
    tab->startDrag(0, event->y - tab->globalY());
    return;
  case aEventLeftUp:
    if (guiInput.grab == tab)
      guiRelease();
    tab->stopDrag();
    return;
  case aEventMouseMove: {
    aObject* owner = tab->parent();
    if (guiInput.grab != tab || owner == nullptr)
      return;
    // The pointer is in screen coordinates: measured from the log's place on the screen.
    int32_t top = event->y - owner->globalY() - tab->dragStartY();
    const int32_t lowest = owner->height() - tab->height() - scrollTabMargin;
    // The margin is applied last and wins when the tab is too tall for its track and lowest falls
    // above it.
    top = std::max(scrollTabMargin, std::min(top, lowest));
    tab->moveTo(tab->x(), top, 0);
    // Changes only firstPixel; the next display shows the new part. Under another kind of owner
    // the tab just moves.
    if (auto* log = dynamic_cast<aScrollTextObject*>(owner); log != nullptr)
      log->CalcFirstPixel(top - scrollTabMargin);
    return;
  }
  default:
    return;
  }
}

void PaintScrollTab(aObject* tab) {
  aPort* port = tab != nullptr ? tab->port() : nullptr;
  if (port == nullptr || port->frame() == nullptr)
    return;
  const _pane* pane = port->frame();
  const int32_t w = tab->width();
  const int32_t h = tab->height();
  VFX_pane_wipe(pane, 26);
  // The first two lines stop one pixel short, leaving the top right and bottom left corners to the
  // second pair.
  VFX_line_draw(pane, 0, 0, w - 2, 0, lineModeDraw, 31);
  VFX_line_draw(pane, 0, 0, 0, h - 2, lineModeDraw, 31);
  VFX_line_draw(pane, w - 1, 0, w - 1, h - 1, lineModeDraw, 22);
  VFX_line_draw(pane, 0, h - 1, w - 1, h - 1, lineModeDraw, 22);
}

aScrollTextObject* aMakeScrollTextObject(aObject* parent, int32_t x, int32_t y, int32_t width,
                                         int32_t height, const char* text) {
  auto* log = new aScrollTextObject;
  if (log == nullptr)
    return nullptr;
  // init runs before addChild, so a log that failed is deleted without having entered the tree.
  if (log->init(x, y, width, height, text) != 0) {
    delete log;
    return nullptr;
  }
  if (parent != nullptr)
    parent->addChild(log);
  return log;
}
