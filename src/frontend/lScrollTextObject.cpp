/*
 * Keeps coloured lines packed in one buffer and shows a window onto them. Print and PrintWrapped
 * append to the buffer and, for a scrolling list, enlarge the port; neither paints, so a draw has
 * to follow. draw paints the lines from the top of the port without regard to scrolling, and
 * display copies out the part that starts at scrollOffset. The tab and the offset drive each
 * other: PositionScrollTab derives the tab from the offset, while dragging goes the other way
 * through CalcFirstPixel. tabDragging keeps the two from working at once.
 */
#include "frontend/lScrollTextObject.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "campaign/LogisticsError.h"
#include "campaign/LogisticsHeap.h"
#include "draw/KitPane.h"
#include "frontend/lPort.h"
#include "gui/GuiInput.h"
#include "gui/aEvent.h"
#include "gui/aFont.h"
#include "gui/aTextFonts.h"

namespace {

constexpr uint8_t listBackground = 16;
constexpr uint8_t firstLineColour = 31;
constexpr int32_t textX = 2;
constexpr int32_t textY = 2;
// The tab's track leaves 15 pixels above and below it.
constexpr int32_t trackMargin = 15;
// Without a font (nothing loaded) lines are still spaced as the small font would space them.
constexpr int32_t fallbackFontHeight = 10;

// One stored line: its colour and text (not NUL-terminated).
struct StoredLine {
  uint8_t colour;
  // Points into the list's buffer, so it holds only until the lines are next changed.
  const char* text;
  int32_t length;
};

// Calls `visit(index, line)` for each line in order.
template <typename Visit> void forEachLine(const char* buffer, int32_t used, Visit visit) {
  int32_t at = 0;
  for (int32_t index = 0; at < used; ++index) {
    // The colour is taken before the search for the line feed, so a colour byte equal to '\n' (10)
    // does not end the line. An empty line is just the colour and the line feed, and gives length
    // 0.
    const uint8_t colour = uint8_t(buffer[at]);
    const int32_t start = at + 1;
    int32_t end = start;
    while (end < used && buffer[end] != '\n')
      ++end;
    if (!visit(index, StoredLine{colour, buffer + start, end - start}))
      return;
    at = end + 1;
  }
}

} // namespace

// Colours without a case of their own fall back to the dim row, so an unknown colour byte still
// selects a row.
int32_t scrollTextFontRow(uint8_t colour) {
  switch (colour) {
  case 16:
    return fontRowBlack;
  case 239:
    return fontRowRed;
  case 242:
    return fontRowYellow;
  case 11:
    return fontRowGreen;
  case 12:
    return fontRowBlue;
  case 25:
    return fontRowGrey;
  case 31:
    return fontRowWhite;
  default:
    return fontRowDim;
  }
}

lScrollTextObject::~lScrollTextObject() { lScrollTextObject::destroy(); }

// The null parent port gives the list a port of its own, which scrolling relies on. The tab is
// placed 2 pixels right of the list's width, outside the text area.
int32_t lScrollTextObject::init(int32_t x, int32_t y, int32_t width, int32_t height,
                                const char* text) {
  if (int32_t status = lObject::init(x, y, width, height, nullptr, nullptr); status != 0)
    return status;
  scrollTab = new lObject;
  if (scrollTab == nullptr ||
      scrollTab->init(width + 2, trackMargin, scrollTabWidth, std::max(1, height - 2 * trackMargin),
                      nullptr, nullptr) != 0)
    return logisticsFail(logisticsNoMemory, "Not enough memory for scrollbar tab.");
  addChild(scrollTab);
  scrollTab->setDepth(1);
  scrollTab->setPaintRoutine(LogPaintScrollTab);
  scrollTab->setEventRoutine(LogScrollTabEventHandler);
  textBuffer = static_cast<char*>(logMalloc(scrollTextBufferSize + 1));
  if (textBuffer == nullptr)
    return logisticsFail(logisticsNoMemory, "Not enough memory for text.");
  std::memset(textBuffer, 0, scrollTextBufferSize + 1);
  fontSize = 0;
  lineCount = 0;
  textLength = 0;
  scrollOffset = 0;
  tabDragging = false;
  clearHighlights();
  // Must be set before Print, because growPort does nothing for a list that does not scroll.
  scrolling = true;
  if (text != nullptr)
    Print(text, firstLineColour);
  else
    scrolling = false;
  tabStop = -1;
  PositionScrollTab();
  return 0;
}

// The grab is given up first, while the tab still exists. Clearing textBuffer makes a later Print,
// draw or getTextLine skip the text, and the destructor may run this again after an explicit call.
void lScrollTextObject::destroy() {
  if (tabDragging)
    guiRelease();
  tabDragging = false;
  // The tab is a child: lObject::destroy deletes it.
  scrollTab = nullptr;
  logFree(textBuffer);
  textBuffer = nullptr;
  lineCount = textLength = 0;
  lObject::destroy();
}

void lScrollTextObject::clearHighlights() {
  for (int32_t k = 0; k < scrollTextHighlights; ++k) {
    highlightColours[k] = 255;
    highlightLines[k] = -1;
  }
}

// `line` counts from 0, unlike getTextLine's n, and a negative line switches the band off. A band
// out of range is ignored. The change shows at the next draw.
void lScrollTextObject::setHighlight(int32_t band, int32_t line, int32_t colour) {
  if (band < 0 || band >= scrollTextHighlights)
    return;
  highlightLines[band] = line;
  highlightColours[band] = uint8_t(colour);
}

aFont* lScrollTextObject::fontFor(uint8_t colour) const {
  return aTableFont(scrollTextFontRow(colour), std::clamp(fontSize, 0, fontColumnCount - 1));
}

// Measured on the white row whatever colours the lines have, so that all lines share one step. The
// 4 extra pixels leave room for textY above the text and as much below it; without a font the step
// is 10 + 4 = 14.
int32_t lScrollTextObject::lineHeight() const {
  const aFont* font = aTableFont(fontRowWhite, std::clamp(fontSize, 0, fontColumnCount - 1));
  return (font != nullptr ? font->height() : fallbackFontHeight) + 4;
}

int32_t lScrollTextObject::portHeight() const {
  return ownPort != nullptr ? ownPort->height() : objectHeight;
}

void lScrollTextObject::growPort() {
  if (!scrolling || ownPort == nullptr)
    return;
  // With a step of 14, 20 lines want 280 pixels. Resizing drops the old pixels, so the text must
  // be drawn again.
  const int32_t wanted = lineCount * lineHeight();
  if (wanted > ownPort->height())
    ownPort->resize(objectWidth, wanted);
}

void lScrollTextObject::Print(const char* text, int32_t colour) {
  // A line needs at least its colour, one character and the line feed. When fewer than 3 bytes are
  // left the line is dropped whole.
  if (textBuffer == nullptr || scrollTextBufferSize - textLength < 3)
    return;
  textBuffer[textLength++] = char(uint8_t(colour));
  // One byte is held back for the line feed, so long text is cut to fit. A full buffer ends with
  // textLength at 4096, and the terminating NUL then uses the extra byte allocated in init.
  const int32_t room = scrollTextBufferSize - textLength - 1;
  const int32_t length = text != nullptr ? int32_t(std::strlen(text)) : 0;
  const int32_t kept = std::min(length, room);
  for (int32_t i = 0; i < kept; ++i) {
    // A line feed inside the text would split the line it belongs to.
    const char c = text[i];
    textBuffer[textLength++] = c == '\n' || c == '\r' ? ' ' : c;
  }
  textBuffer[textLength++] = '\n';
  textBuffer[textLength] = '\0';
  ++lineCount;
  growPort();
  PositionScrollTab();
}

void lScrollTextObject::PrintWrapped(const char* text, int32_t colour, int32_t width) {
  // A null text adds one empty line, whereas an empty string adds none, since the loop below never
  // starts.
  if (text == nullptr) {
    Print(nullptr, colour);
    return;
  }
  const int32_t limit = (width == -1 ? objectWidth : width) - 6;
  const aFont* font = fontFor(uint8_t(colour));
  std::string rest = text;
  while (!rest.empty()) {
    // The longest part ending before a blank that fits; a part without one goes whole.
    size_t cut = std::string::npos;
    // Tries each blank in turn and remembers the last one that fits. Without a font, at 6 pixels a
    // character and a width of 66, the limit is 60: "alpha beta gamma" fits up to the blank at 10,
    // so "alpha beta" is printed and "gamma" follows on its own line.
    for (size_t blank = rest.find(' '); blank != std::string::npos;
         blank = rest.find(' ', blank + 1)) {
      const int32_t wide = font != nullptr ? font->width(rest.c_str(), blank) : int32_t(blank) * 6;
      if (wide > limit)
        break;
      cut = blank;
    }
    const int32_t whole = font != nullptr ? font->width(rest.c_str()) : int32_t(rest.size()) * 6;
    if (whole <= limit || cut == std::string::npos) {
      // Even the first word is too wide. It is printed unbroken up to its blank and the wrapping
      // resumes after it; with no blank left, the remainder goes out as one line.
      if (cut == std::string::npos && whole > limit) {
        const size_t blank = rest.find(' ');
        if (blank != std::string::npos) {
          Print(rest.substr(0, blank).c_str(), colour);
          rest.erase(0, blank + 1);
          continue;
        }
      }
      Print(rest.c_str(), colour);
      return;
    }
    Print(rest.substr(0, cut).c_str(), colour);
    // The blank at the break is dropped along with the printed part.
    rest.erase(0, cut + 1);
  }
}

// Resets the offset before the tab is placed, as the tab's position is computed from it. The port
// keeps its size here.
void lScrollTextObject::Clear() {
  scrollOffset = 0;
  lineCount = 0;
  textLength = 0;
  if (textBuffer != nullptr)
    textBuffer[0] = '\0';
  clearHighlights();
  PositionScrollTab();
  draw();
}

int32_t lScrollTextObject::getTextLine(int32_t n, char* buffer, int32_t size) const {
  if (n < 1 || textBuffer == nullptr)
    return 0;
  int32_t found = 0;
  // The walk counts from 0 and stops at the wanted line. The copy leaves out the colour byte, is
  // cut to size - 1 characters and is always terminated; a null buffer only asks whether the line
  // exists.
  forEachLine(textBuffer, textLength, [&](int32_t index, const StoredLine& line) {
    if (index != n - 1)
      return true;
    found = -1;
    if (buffer != nullptr && size > 0) {
      const int32_t kept = std::min(line.length, size - 1);
      std::memcpy(buffer, line.text, size_t(kept));
      buffer[kept] = '\0';
    }
    return false;
  });
  return found;
}

void lScrollTextObject::draw() {
  if (ownPort == nullptr || ownPort->frame() == nullptr || ownPort->bits() == nullptr)
    return;
  VFX_pane_wipe(ownPort->frame(), listBackground);
  const int32_t step = lineHeight();
  for (int32_t k = 0; k < scrollTextHighlights; ++k)
    if (highlightLines[k] >= 0)
      FillBox(0, int16_t(std::min(highlightLines[k] * step, 32767)), int16_t(objectWidth - 1),
              int16_t(std::min((highlightLines[k] + 1) * step - 1, 32767)), highlightColours[k]);
  if (textBuffer != nullptr) {
    _pane* target = ownPort->frame();
    const int32_t bottom = ownPort->height();
    forEachLine(textBuffer, textLength, [&](int32_t index, const StoredLine& line) {
      const int32_t y = textY + index * step;
      if (y >= bottom)
        return false;
      // A missing font skips only this line, as other colours may still have theirs.
      aFont* font = fontFor(line.colour);
      if (font == nullptr)
        return true;
      std::string text(line.text, size_t(line.length));
      const size_t tab = text.find('\t');
      // Only the first tab splits the line, and only when a tab stop is set. Otherwise tabs are
      // written as blanks.
      if (tab != std::string::npos && tabStop >= 0) {
        font->writeString(target, textX, y, text.substr(0, tab).c_str());
        font->writeString(target, tabStop, y, text.substr(tab + 1).c_str());
      } else {
        std::replace(text.begin(), text.end(), '\t', ' ');
        font->writeString(target, textX, y, text.c_str());
      }
      return true;
    });
  }
  for (int32_t i = 0; i < childCount; ++i)
    childList[i]->draw();
}

void lScrollTextObject::display() {
  if (showingFlag == 0 || ownPort == nullptr || frame() == nullptr)
    return;
  // Scrolling only changes the source row of this copy, so a new offset needs no repainting of the
  // text.
  VFX_pane_copy(ownPort->frame(), 0, scrolling ? scrollOffset : 0, frame(), 0, 0, kitOpaque);
  for (int32_t i = 0; i < childCount; ++i)
    childList[i]->display();
}

int32_t lScrollTextObject::resize(int32_t width, int32_t height) {
  if (width < 1 || height < 1 || (width == objectWidth && height == objectHeight))
    return 0;
  if (int32_t status = lObject::resize(width, height); status != 0)
    return status;
  if (scrolling)
    ResetPortSize();
  // Moved here as well, because PositionScrollTab leaves a hidden or dragged tab where it is.
  if (scrollTab != nullptr)
    scrollTab->moveTo(width + 2, scrollTab->y(), 0);
  PositionScrollTab();
  return 0;
}

// Unlike growPort this can also shrink the port, though never below the list's own height. The
// pixels are lost, so a draw must follow.
void lScrollTextObject::ResetPortSize() {
  if (!scrolling || ownPort == nullptr)
    return;
  ownPort->resize(objectWidth, std::max(objectHeight, lineCount * lineHeight()));
}

// `tabTop` is measured from the start of the track, not from the top of the list. For a list 230
// high over a port of 460, with a tab of 100, the travel is 100 and 230 pixels are hidden, so a
// tabTop of 50 gives an offset of 115.
void lScrollTextObject::CalcFirstPixel(int32_t tabTop) {
  const int32_t tabHeight = scrollTab != nullptr ? scrollTab->height() : 0;
  const int32_t track = objectHeight - tabHeight - 2 * trackMargin;
  const int32_t hidden = portHeight() - objectHeight;
  // A tab that fills its track gives no travel to divide by: the text stays at its top.
  if (!scrolling || track <= 0 || hidden <= 0) {
    scrollOffset = 0;
    return;
  }
  scrollOffset = int32_t(std::clamp<int64_t>(int64_t(tabTop) * hidden / track, 0, hidden));
}

void lScrollTextObject::PositionScrollTab() {
  // During a drag the event routine places the tab itself, and moving it here would pull it from
  // under the cursor.
  if (scrollTab == nullptr || tabDragging)
    return;
  const int32_t port = portHeight();
  if (!scrolling || port <= objectHeight) {
    scrollTab->ShowGUIWindow(0);
    return;
  }
  const int32_t track = std::max(1, objectHeight - 2 * trackMargin);
  // The tab takes the share of the track that the list shows of the port, but at least 3 pixels. A
  // list of 230 over a port of 460 has a track of 200 and a tab of 100; an offset of 115 then puts
  // it at 100 * 115 / 230 + 15 = 65, the inverse of CalcFirstPixel. The early return above keeps
  // the divisor positive.
  const int32_t tabHeight = std::max(3, int32_t(int64_t(objectHeight) * track / port));
  const int32_t y =
      int32_t(int64_t(track - tabHeight) * scrollOffset / (port - objectHeight)) + trackMargin;
  scrollTab->resize(scrollTabWidth, tabHeight);
  scrollTab->moveTo(objectWidth + 2, y, 0);
  scrollTab->draw();
  scrollTab->ShowGUIWindow(1);
}

void lScrollTextObject::ReceiveClick(int32_t where, int32_t y) {
  const int32_t most = std::max(0, portHeight() - objectHeight);
  if (where == -1)
    scrollOffset -= lineHeight();
  else if (where == 1)
    scrollOffset += lineHeight();
  else if (scrollTab != nullptr)
    scrollOffset += y < scrollTab->y() ? -objectHeight : objectHeight;
  // Steps may overshoot either end: from offset 5, a line up of 14 gives -9, which becomes 0.
  scrollOffset = std::clamp(scrollOffset, 0, most);
  PositionScrollTab();
  draw();
}

void LogPaintScrollTab(aObject* tab) {
  auto* object = static_cast<lObject*>(tab);
  const int32_t right = object->width() - 1;
  const int32_t bottom = object->height() - 1;
  // The order settles the corners: the right and bottom edges are painted last and take the
  // corners they share with the top and left edges.
  object->FillBox(0, 0, int16_t(right), int16_t(bottom), 26);
  object->FillBox(0, 0, int16_t(right), 0, 31);
  object->FillBox(0, 0, 0, int16_t(bottom), 31);
  object->FillBox(int16_t(right), 0, int16_t(right), int16_t(bottom), 22);
  object->FillBox(0, int16_t(bottom), int16_t(right), int16_t(bottom), 22);
}

void LogScrollTabEventHandler(aObject* tab, aEvent* event) {
  if (tab == nullptr || event == nullptr)
    return;
  auto* list = dynamic_cast<lScrollTextObject*>(tab->parent());
  if (list == nullptr)
    return;
  switch (event->eventType) {
  case aEventLeftDown:
    guiGrab(tab);
    list->tabDragging = true;
    // Remembers how far below the tab's top it was gripped, so the tab does not jump to the cursor
    // on the first move. Gripped 5 pixels down, a cursor 50 below the list's top puts the tab at
    // 45.
    list->dragOffset = event->y - tab->globalY();
    break;
  case aEventMouseMove: {
    if (!list->tabDragging)
      break;
    // The upper bound is raised to trackMargin when the list is too short, since std::clamp needs
    // its bounds in order.
    const int32_t lowest = list->height() - tab->height() - 16;
    const int32_t y = std::clamp(event->y - list->globalY() - list->dragOffset, trackMargin,
                                 std::max(trackMargin, lowest));
    tab->moveTo(list->width() + 2, y, 0);
    list->CalcFirstPixel(y - trackMargin);
    break;
  }
  case aEventLeftUp:
    if (list->tabDragging) {
      list->tabDragging = false;
      guiRelease();
    }
    break;
  default:
    break;
  }
}
