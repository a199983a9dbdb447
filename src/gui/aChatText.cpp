#include "gui/aChatText.h"

#include <cstring>
#include <vector>

#include "gui/aFont.h"
#include "gui/aPort.h"
#include "gui/aTextFonts.h"

namespace {

// One character to draw and the font it is drawn with.
struct Cell {
  unsigned char c;
  aFont* font;
};

aFont* colourFont(int32_t colour, aFont* fallback) {
  aFont* font = aTableFont(colour, fontSizePlain);
  return font != nullptr && font->isLoaded() ? font : fallback;
}

// The text with its codes taken out, each character with the font of its colour.
std::vector<Cell> parse(const unsigned char* text, aFont* white) {
  std::vector<Cell> cells;
  aFont* font = white;
  for (size_t i = 0; text[i] != 0; ++i) {
    if (text[i] == '%' && text[i + 1] == '%') {
      cells.push_back({'%', font});
      ++i;
    } else if (text[i] == '%' && text[i + 1] == 'f' && text[i + 2] == 'c' && text[i + 3] >= '0' &&
               text[i + 3] <= '9') {
      font = colourFont(text[i + 3] - '0', white);
      i += 3;
    } else {
      cells.push_back({text[i], font});
    }
  }
  return cells;
}

} // namespace

bool chatCharacterAllowed(unsigned char c) {
  return c != '%' && ((c >= 32 && c <= 126) || (c >= 191 && c <= 253));
}

size_t chatMakeSafe(const char* text, char* safe) {
  size_t out = 0;
  const size_t length = text != nullptr ? strnlen(text, chatTextLimit) : 0;
  for (size_t i = 0; i < length; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '%') {
      safe[out++] = '%';
      safe[out++] = '%';
    } else if (chatCharacterAllowed(c)) {
      safe[out++] = char(c);
    }
  }
  safe[out] = '\0';
  return out;
}

int32_t chatPlainRender(unsigned char* text, aPort* port, int32_t width, int32_t y) {
  aFont* white = colourFont(fontRowWhite, nullptr);
  if (white == nullptr || text == nullptr)
    return 0;
  const int32_t lineHeight = white->height() + 1;
  const std::vector<Cell> cells = parse(text, white);
  _pane* pane = port != nullptr ? port->frame() : nullptr;

  int32_t lines = 0;
  size_t start = 0;
  // An empty text still takes one line, as a blank chat line does in the log.
  do {
    // The longest run from start that fits; always at least one character.
    size_t end = start;
    int32_t used = 0;
    while (end < cells.size() && used + cells[end].font->width(cells[end].c) <= width) {
      used += cells[end].font->width(cells[end].c);
      ++end;
    }
    if (end == start && end < cells.size())
      ++end;
    size_t next = end;
    if (end < cells.size()) {
      // Break at the last blank of the run, the blank itself dropped.
      for (size_t k = end; k > start; --k)
        if (cells[k].c == ' ') {
          end = k;
          next = k + 1;
          break;
        }
    }
    if (pane != nullptr) {
      int32_t x = 0;
      for (size_t i = start; i < end; ++i) {
        cells[i].font->writeChar(pane, x, y + lines * lineHeight, cells[i].c);
        x += cells[i].font->width(cells[i].c);
      }
    }
    ++lines;
    start = next;
  } while (start < cells.size());
  return lines * lineHeight;
}
