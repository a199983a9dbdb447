#pragma once
// The formatted text renderer of the logistics screens: briefings, descriptions and chat lines
// carry inline codes for colour, size, new lines, centred runs and tabs. process() draws a
// text into a port, wrapping words to the port's width, or only measures it when no port is
// given, and answers the height it took, so callers size a port first and draw second.
//
// Texts come from files and, in a multiplayer game, from other players: any bytes are
// accepted, and nothing drawn ever lands outside the port (every write goes through the
// port's clipping pane; positions are kept in 64 bits so no code can wrap them around).
//
// Codes (the letter after "%" and after "%f" in either case):
//   "%%" a literal "%"          "%n" new line            "%c" centre the following run
//   "%fc" and a digit: colour   "%fl" "%fm" "%fs": large, medium, small size
//   "%t" and decimal digits: move the pen right by that many pixels (at most the line width)
//   "%" and any other character: both are printed.
// There is one renderer (smuti); main thread only, one process at a time.

#include <cstddef>
#include <cstdint>

class aFont;
class aPort;

// init: the text file cannot be opened or read.
inline constexpr int32_t smutiNoFile = static_cast<int32_t>(0xCA3E0201u);
// init: no room on the logistics heap for the file's text.
inline constexpr int32_t smutiNoMemory = static_cast<int32_t>(0xCA3E0202u);

inline constexpr size_t smutiPendingSize = 256;
// The longest centred run, in characters.
inline constexpr size_t smutiCentredRunLimit = 80;
// Colour and size at the start of every text: small green.
inline constexpr int32_t smutiStartColour = 3;
inline constexpr int32_t smutiStartSize = 0;

class SMUTI {
public:
  // Renders (port given; the line is the port's width) or measures (no port; the line is
  // `width`) the text with the top of its first line at `y`. Returns the y below the last
  // line: that line's top plus the height of the font in use at the end, so with y 0 the
  // text's height.
  int32_t process(const char* text, aPort* port, int32_t width, int32_t y);
  int32_t process(const char* text, size_t length, aPort* port, int32_t width, int32_t y);

  // The text of a file (path as given) through process at y 0; the line end closing the
  // file is not part of the text. 0 with *height set, smutiNoFile or smutiNoMemory through
  // the logistics failure path.
  int32_t init(const char* path, aPort* port, int32_t width, int32_t* height);

private:
  void start(aPort* target, int32_t width, int64_t y);
  void useFont();
  int32_t charWidth(unsigned char c) const;
  int64_t textWidth(const unsigned char* text, size_t length) const;
  int32_t fontHeight() const;
  void write(int64_t x, int64_t y, const unsigned char* text, size_t length) const;

  // A plain character: wrap when it does not fit, then it joins the pending text.
  void putChar(unsigned char c);
  void checkWrap(unsigned char c);
  void wrapLine();
  // Writes the pending text at segmentX and empties it; the next segment starts at the pen.
  void flushSegment();
  void newLine();
  // The run after "%c"; returns how many characters of `text` it took.
  size_t centredRun(const unsigned char* text, size_t length);

  aFont* font = nullptr;
  aPort* port = nullptr;
  int64_t lineWidth = 0;
  int64_t penX = 0;
  int64_t penY = 0;
  int64_t segmentX = 0;
  int32_t sizeIndex = smutiStartSize;
  int32_t colourIndex = smutiStartColour;
  unsigned char pending[smutiPendingSize] = {};
  size_t pendingCount = 0;
  bool centred = false;
};

extern SMUTI smuti;

// The font of a colour (0 to 9) and size (0 small, 1 medium, 2 large) from the application's
// table. Sizes a colour has no font for (the drop-shadow colours 8 and 9 in large) use the
// medium size; null without a table.
aFont* smutiFont(int32_t colour, int32_t size);
