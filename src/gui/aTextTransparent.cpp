/*
 * Turns a block of text lines into a one-colour stencil. Setting the text stores a copy, measures
 * it in the large grey font, resizes the object and draws into its own port; display later copies
 * those finished pixels onto blitContext.pane. The value 255 stands for background throughout.
 */
#include "gui/aTextTransparent.h"

#include <algorithm>
#include <cstring>

#include "draw/BlitContext.h"
#include "draw/BlitSprite.h"
#include "draw/KitPane.h"
#include "gui/aFont.h"
#include "gui/aPort.h"
#include "gui/aTextFonts.h"

namespace {

const aFont* blockFont() { return aTableFont(fontRowGrey, fontSizeLarge); }

// Calls visit(start, length) for every line of the text, split at line feeds.
template <typename Visit> int32_t forEachLine(const char* text, int32_t length, Visit visit) {
  int32_t lines = 0;
  int32_t start = 0;
  // Runs one step past the last character so the final line needs no line feed: "A\nB" gives two
  // lines, "A\n" gives "A" and an empty line, an empty text gives one empty line.
  for (int32_t i = 0; i <= length; ++i) {
    if (i == length || text[i] == '\n') {
      visit(text + start, size_t(i - start));
      ++lines;
      start = i + 1;
    }
  }
  return lines;
}

} // namespace

int32_t aTransparentTextObject::init(int32_t x, int32_t y, int32_t width, int32_t height,
                                     const char* initial) {
  if (int32_t status = aObject::init(x, y, width, height); status != 0)
    return status;
  if (port() != nullptr && port()->frame() != nullptr)
    VFX_pane_wipe(port()->frame(), 255);
  std::memset(text, 0, sizeof text);
  textLength = 0;
  textColour = transparentTextColour;
  setText(initial);
  return 0;
}

void aTransparentTextObject::setText(const char* source) {
  // The limit is one below the array size, so the zeroing below leaves an ending zero.
  const size_t length = source != nullptr ? strnlen(source, transparentTextLimit) : 0;
  if (length > 0)
    std::memcpy(text, source, length);
  std::memset(text + length, 0, sizeof text - length);
  textLength = int32_t(length);

  const aFont* font = blockFont();
  int32_t widest = 0;
  const int32_t lines = forEachLine(text, textLength, [&](const char* line, size_t count) {
    if (font != nullptr)
      widest = std::max(widest, font->width(line, count));
  });
  // With a font 12 high, three lines take 3 * 13 = 39 rows. The resize comes before draw, which
  // paints into the port.
  const int32_t lineStep = (font != nullptr ? font->height() : 0) + 1;
  resize(widest, lines * lineStep);
  draw();
}

void aTransparentTextObject::draw() {
  aPort* own = port();
  if (own == nullptr || own->frame() == nullptr)
    return;
  VFX_pane_wipe(own->frame(), 255);
  const aFont* font = blockFont();
  if (font != nullptr) {
    int32_t y = 0;
    forEachLine(text, textLength, [&](const char* line, size_t count) {
      font->writeString(own->frame(), 0, y, line, count, -1);
      y += font->height() + 1;
    });
  }
  uint8_t* pixels = own->bits();
  if (pixels == nullptr)
    return;
  const size_t count = size_t(own->width()) * size_t(own->height());
  // Whatever shades the font wrote become textColour, so a colour given to setColour shows after
  // the next draw.
  for (size_t i = 0; i < count; ++i)
    if (pixels[i] != 255)
      pixels[i] = textColour;
}

void aTransparentTextObject::display() {
  if (IsShowing() == 0)
    return;
  aPort* own = port();
  if (blitContext.pane != nullptr && own != nullptr && own->bits() != nullptr)
    CopySprite(blitContext.pane, own->bits(), x(), y(), own->width(), own->height(), 0, 1);
  for (int32_t i = 0; i < numberOfChildren(); ++i)
    child(i)->display();
}
