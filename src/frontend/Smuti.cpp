#include "frontend/Smuti.h"

#include <algorithm>

#include "gui/aFont.h"
#include "gui/aPort.h"
#include "gui/aTextFonts.h"

SMUTI smuti;

namespace {

bool isLetter(unsigned char c, char lower) { return c == lower || c == lower - 'a' + 'A'; }

// Coordinates beyond these are off every port; clamping keeps them in the font's 32 bits.
constexpr int64_t coordinateLimit = int64_t(1) << 30;

int32_t clampToInt32(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

} // namespace

aFont* smutiFont(int32_t colour, int32_t size) {
  aFont* found = aTableFont(colour, size);
  if (found == nullptr && size != fontSizeMedium)
    found = aTableFont(colour, fontSizeMedium);
  return found;
}

void SMUTI::start(aPort* target, int32_t width, int64_t y) {
  port = target;
  lineWidth = target != nullptr ? target->width() : width;
  penX = 0;
  penY = y;
  segmentX = 0;
  colourIndex = smutiStartColour;
  sizeIndex = smutiStartSize;
  pendingCount = 0;
  centred = false;
  useFont();
}

void SMUTI::useFont() { font = smutiFont(colourIndex, sizeIndex); }

int32_t SMUTI::charWidth(unsigned char c) const { return font != nullptr ? font->width(c) : 0; }

int64_t SMUTI::textWidth(const unsigned char* text, size_t length) const {
  int64_t sum = 0;
  for (size_t i = 0; i < length; ++i)
    sum += charWidth(text[i]);
  return sum;
}

int32_t SMUTI::fontHeight() const { return font != nullptr ? font->height() : 0; }

void SMUTI::write(int64_t x, int64_t y, const unsigned char* text, size_t length) const {
  if (port == nullptr || font == nullptr || port->frame() == nullptr || length == 0)
    return;
  // Whatever lies wholly off the port draws nothing; what remains the pane clips.
  if (x >= port->width() || y >= port->height() || y + fontHeight() <= 0 ||
      x + textWidth(text, length) <= 0)
    return;
  font->writeString(port->frame(), static_cast<int32_t>(std::max(x, -coordinateLimit)),
                    static_cast<int32_t>(y), reinterpret_cast<const char*>(text), length, -1);
}

void SMUTI::flushSegment() {
  write(segmentX, penY, pending, pendingCount);
  pendingCount = 0;
  segmentX = penX;
}

void SMUTI::newLine() {
  penX = 0;
  segmentX = 0;
  penY += fontHeight() + 1;
}

void SMUTI::wrapLine() {
  if (pendingCount == 0) {
    newLine();
    return;
  }
  // The last blank after the first character, else just before the last character.
  size_t cut = pendingCount - 1;
  size_t resume = cut;
  for (size_t i = pendingCount - 1; i > 0; --i) {
    if (pending[i] == ' ') {
      cut = i;
      resume = i + 1;
      break;
    }
  }
  write(segmentX, penY, pending, cut);
  std::copy(pending + resume, pending + pendingCount, pending);
  pendingCount -= resume;
  newLine();
  penX = textWidth(pending, pendingCount);
}

void SMUTI::checkWrap(unsigned char c) {
  if (penX + charWidth(c) < lineWidth)
    return;
  wrapLine();
}

void SMUTI::putChar(unsigned char c) {
  checkWrap(c);
  // A run without a wrap (a wide measure, glyphs of no width) would overrun the buffer: the
  // segment so far is written and the text goes on after it.
  if (pendingCount == smutiPendingSize)
    flushSegment();
  pending[pendingCount++] = c;
  penX += charWidth(c);
}

size_t SMUTI::centredRun(const unsigned char* text, size_t length) {
  // Text before the code keeps its own line, and the run starts one of its own.
  if (pendingCount > 0)
    flushSegment();
  if (penX > 0) {
    penX = 0;
    penY += fontHeight();
  }
  size_t count = 0;
  int64_t width = 0;
  while (count < length && count < smutiCentredRunLimit && text[count] != '%') {
    width += charWidth(text[count]);
    ++count;
    if (width >= lineWidth)
      break;
  }
  // Line ends in the run are skipped as everywhere else.
  unsigned char run[smutiCentredRunLimit];
  size_t kept = 0;
  for (size_t i = 0; i < count; ++i)
    if (text[i] >= 32)
      run[kept++] = text[i];
  width = textWidth(run, kept);
  if (width <= lineWidth) {
    const int64_t x = (lineWidth - width) / 2;
    write(x, penY, run, kept);
    penX = x + width;
  } else {
    // Wider than the line: from the left edge, wrapping between characters.
    size_t first = 0;
    int64_t x = 0;
    for (size_t i = 0; i < kept; ++i) {
      const int32_t w = charWidth(run[i]);
      if (x > 0 && x + w > lineWidth) {
        write(0, penY, run + first, i - first);
        penY += fontHeight() + 1;
        first = i;
        x = 0;
      }
      x += w;
    }
    write(0, penY, run + first, kept - first);
    penX = x;
  }
  // What follows the run goes on after it, not over it.
  segmentX = penX;
  centred = true;
  return count;
}

int32_t SMUTI::process(const char* text, aPort* target, int32_t width, int32_t y) {
  size_t length = 0;
  if (text != nullptr)
    while (text[length] != 0)
      ++length;
  return process(text, length, target, width, y);
}

int32_t SMUTI::process(const char* source, size_t length, aPort* target, int32_t width, int32_t y) {
  start(target, width, y);
  const auto* text = reinterpret_cast<const unsigned char*>(source);
  size_t at = 0;
  while (text != nullptr && at < length) {
    const unsigned char c = text[at++];
    centred = false;
    if (c != '%') {
      if (c >= 32)
        putChar(c);
      continue;
    }
    if (at == length)
      break;
    const unsigned char code = text[at++];
    if (code == '%') {
      putChar('%');
    } else if (isLetter(code, 'n')) {
      if (pendingCount > 0)
        write(segmentX, penY, pending, pendingCount);
      pendingCount = 0;
      newLine();
    } else if (isLetter(code, 'f')) {
      if (at == length)
        break;
      const unsigned char kind = text[at++];
      if (isLetter(kind, 'c')) {
        if (at == length)
          break;
        const unsigned char digit = text[at++];
        // Only 0 to 9 name a colour; any other character drops the whole code.
        if (digit >= '0' && digit <= '9') {
          if (pendingCount > 0)
            flushSegment();
          segmentX = penX;
          colourIndex = digit - '0';
          useFont();
        }
      } else if (isLetter(kind, 'l') || isLetter(kind, 'm') || isLetter(kind, 's')) {
        sizeIndex = isLetter(kind, 'l')   ? fontSizeLarge
                    : isLetter(kind, 'm') ? fontSizeMedium
                                          : fontSizePlain;
        useFont();
      }
    } else if (isLetter(code, 't')) {
      // Digits past the line width change nothing more: the step is clamped to it.
      int64_t step = 0;
      while (at < length && text[at] >= '0' && text[at] <= '9') {
        step = std::min<int64_t>(step * 10 + (text[at] - '0'), std::max<int64_t>(lineWidth, 0));
        ++at;
      }
      penX += step;
      segmentX += step;
      if (penX >= lineWidth)
        wrapLine();
    } else if (isLetter(code, 'c')) {
      at += centredRun(text + at, length - at);
    } else {
      putChar('%');
      if (code >= 32)
        putChar(code);
    }
    if (penY > coordinateLimit || penY < -coordinateLimit)
      penY = std::clamp(penY, -coordinateLimit, coordinateLimit);
  }
  if (pendingCount > 0 && !centred)
    write(segmentX, penY, pending, pendingCount);
  pendingCount = 0;
  const int32_t bottom = clampToInt32(penY + fontHeight());
  port = nullptr;
  return bottom;
}
