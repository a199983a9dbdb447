#pragma once
// aScrollTextObject: a scrolling log of coloured lines. The lines are kept as text in a 4 KB
// buffer and drawn into a port that grows with them; the object shows the part of the port
// that its draggable scroll tab selects (the tab sits right of the object, outside its
// rectangle). Lines carry a colour byte that picks the font and may carry one tab; up to four
// lines can be marked with a coloured band.
//
// The buffer holds lines one after another, each a colour byte, the characters and a line
// feed, and ends with zero bytes. When a new line does not fit, the oldest lines go to make
// room (marks on them are freed, the others follow their lines), so the log always shows the
// latest lines; a single line longer than the whole buffer keeps its beginning and still ends
// with its line feed. Drawing never changes the stored text. Main thread only.

#include <cstdint>

#include "gui/aObject.h"

class aFont;

// Bytes of text the buffer holds (it has one more, always 0).
inline constexpr int32_t scrollTextCapacity = 4096;
inline constexpr int32_t scrollTextMarkCount = 4;
// The tab's track leaves this many pixels free above and below.
inline constexpr int32_t scrollTabMargin = 16;
inline constexpr int32_t scrollTabWidth = 9;
// The colour byte of a line printed by init.
inline constexpr uint8_t scrollTextWhite = 31;

class aScrollTextObject : public aObject {
public:
  aScrollTextObject() = default;
  ~aScrollTextObject() override;

  // The object with a scroll port of its size, the tab (9 x height - 32 at (width + 2, 16)),
  // an empty buffer and, for a text, that text as a first white line. 0, or the status of a
  // failing port or tab (initFailed is then set).
  int32_t init(int32_t x, int32_t y, int32_t width, int32_t height,
               const char* text = nullptr) override;
  // Deletes the tab, frees the buffer, then aObject::destroy. Safe more than once.
  void destroy() override;
  // Ignored for a side below 1 or the same size; the port follows (at least the text's
  // height) and the tab its right edge.
  int32_t resize(int32_t width, int32_t height) override;
  // The port wiped with 16, the marks' bands, every line in its colour's font, then the tab.
  void draw() override;
  // The port from row firstPixel on over the object's place, then the tab.
  void display() override;

  // Appends one line (null: an empty line); the oldest lines make room when needed.
  virtual void Print(const char* text, uint8_t color);
  // Prints the text as several lines cut at blanks to fit width - 6 (width -1: the object's
  // width); a part without a blank that fits is printed whole.
  virtual void PrintWrapped(const char* text, uint8_t color, int32_t width);
  // Empties the log and frees the marks (their colours kept), then draws.
  virtual void Clear();

  // The port to the object's width by the larger of its height and the lines' height.
  void ResetPortSize();
  // Sets firstPixel from the tab's offset on its track and returns it (the object's height
  // when the track or the text is too short to scroll).
  int32_t CalcFirstPixel(int32_t tabTop);
  // Sizes and places the tab for the text's height and firstPixel, or hides it when all the
  // text shows. Nothing while the tab is being dragged.
  void PositionScrollTab();
  // where -1: a line up; 1: a line down; 0: a click on the track at height y pages towards it.
  void ReceiveClick(int32_t where, int32_t y);

  // Height of a line: the plain black font's of the size, + 2.
  int32_t lineHeight();
  int32_t lines() const { return lineCount; }
  int32_t bytesUsed() const { return textLength; }
  // The buffer (scrollTextCapacity + 1 bytes, lines as described above); null before init.
  const char* text() const { return textBuffer; }
  int32_t firstVisiblePixel() const { return firstPixel; }
  void setFirstVisiblePixel(int32_t pixel) { firstPixel = pixel; }
  // Mark `index` (0..3) bands line `line` (-1: free) with the colour.
  void setMark(int32_t index, int32_t line, uint8_t colour);
  int32_t markLine(int32_t index) const;
  uint8_t markColor(int32_t index) const;
  // Pixel x at which the part of a line after its tab is drawn; negative (the start value)
  // shows tabs as blanks.
  void setTabColumn(int32_t column) { tabColumn = column; }
  int32_t getTabColumn() const { return tabColumn; }
  // The size column of the font table (0 plain, 1 medium, 2 large); other values are refused.
  void setFontSize(int32_t size);
  int32_t getFontSize() const { return fontSize; }
  aObject* tab() const { return scrollTab; }
  int32_t failed() const { return initFailed; }

private:
  void appendLine(const char* characters, size_t length, uint8_t color);
  void dropOldestLine();
  // The port height the lines need: at least the object's height.
  int32_t neededPortHeight();
  void sizePort(int32_t height);
  void drawLine(const char* characters, size_t length, uint8_t color, int32_t y);
  aFont* fontForColor(uint8_t color) const;
  int32_t portHeight();

  int32_t firstPixel = 0;
  uint8_t markColors[scrollTextMarkCount] = {255, 255, 255, 255};
  int32_t markLines[scrollTextMarkCount] = {-1, -1, -1, -1};
  char* textBuffer = nullptr;
  aObject* scrollTab = nullptr;
  int16_t lineCount = 0;
  int32_t textLength = 0;
  int32_t initFailed = 0;
  int32_t tabColumn = -1;
  int32_t fontSize = 0;
};

// Event routine of the scroll tab: press starts a drag, moves slide the tab along its track
// and scroll the text, the release ends the drag.
void ScrollTabEventHandler(aObject* tab, aEvent* event);
// Paint routine of the scroll tab: a raised block.
void PaintScrollTab(aObject* tab);

// For start-up, hot keys and debug code: a new scrolling log initialised with that place, size
// and first line and added to parent (none: left out of the tree). Null when it cannot be made.
aScrollTextObject* aMakeScrollTextObject(aObject* parent, int32_t x, int32_t y, int32_t width,
                                         int32_t height, const char* text);
