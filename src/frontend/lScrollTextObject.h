#pragma once
// A list of coloured text lines (player lists, the session list, mission descriptions): up to
// four highlighted lines, an optional second column at a tab stop, and a scroll tab beside the
// list. The lines live in one 4 KB buffer, each a colour byte, the text and a line feed; the
// list draws them into a text port that grows with the lines when the list scrolls.

#include <cstdint>

#include "frontend/lObject.h"

class aFont;

inline constexpr int32_t scrollTextBufferSize = 4096;
inline constexpr int32_t scrollTextHighlights = 4;
inline constexpr int32_t scrollTabWidth = 9;

// Event codes a list and its screen send each other in a text-focus event's data1 (the
// focus codes themselves are 7 and 8, so these never look like focus changes).
inline constexpr int32_t listSelectionChanged = 3; // data2: the selected index
inline constexpr int32_t listSelectionLost = 4;    // data2: -1

class lScrollTextObject : public lObject {
public:
  lScrollTextObject() = default;
  ~lScrollTextObject() override;

  using lObject::init;
  // With `text` that line starts the list in white; without it the list does not scroll.
  int32_t init(int32_t x, int32_t y, int32_t width, int32_t height, const char* text) override;
  void destroy() override;
  int32_t resize(int32_t width, int32_t height) override;
  void draw() override;
  void display() override;

  virtual void Print(const char* text, int32_t colour);
  // Lines of at most `width` - 6 pixels broken at blanks; -1 means the list's width.
  virtual void PrintWrapped(const char* text, int32_t colour, int32_t width);
  virtual void Clear();

  // Line n from 1: 0 when it does not exist, else -1 with its text copied when asked.
  int32_t getTextLine(int32_t n, char* buffer, int32_t size) const;
  void ResetPortSize();
  void CalcFirstPixel(int32_t tabTop);
  void PositionScrollTab();
  // -1 a line up, 1 a line down, 0 a page towards the click at `y`.
  void ReceiveClick(int32_t where, int32_t y);

  void setHighlight(int32_t band, int32_t line, int32_t colour);
  void setScrolling(bool on) { scrolling = on; }
  void setTabStop(int32_t x) { tabStop = x; }
  void setFontSize(int32_t size) { fontSize = size; }
  int32_t lineHeight() const;
  int32_t portHeight() const;

  int32_t scrollOffset = 0;
  uint8_t highlightColours[scrollTextHighlights] = {255, 255, 255, 255};
  int32_t highlightLines[scrollTextHighlights] = {-1, -1, -1, -1};
  char* textBuffer = nullptr; // scrollTextBufferSize + 1 bytes
  lObject* scrollTab = nullptr;
  int32_t lineCount = 0;
  int32_t textLength = 0;
  bool scrolling = true;
  int32_t tabStop = -1;
  int32_t fontSize = 0;
  // The scroll tab is being dragged: its grab point below the tab's top.
  bool tabDragging = false;
  int32_t dragOffset = 0;

protected:
  aFont* fontFor(uint8_t colour) const;
  void clearHighlights();
  // Grows the text port to hold every line (scrolling lists only).
  void growPort();
};

// The font table's colour row of a line's colour byte.
int32_t scrollTextFontRow(uint8_t colour);
// The scroll tab's paint and event routines.
void LogPaintScrollTab(aObject* tab);
void LogScrollTabEventHandler(aObject* tab, aEvent* event);
