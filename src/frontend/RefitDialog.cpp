/*
 * Shows a comma-separated list, one item to a line, between a heading and a closing question.
 * Setting the text sizes the dialog and marks its picture as stale; the next draw composes it
 * once, and later draws reuse it.
 */
#include "frontend/RefitDialog.h"

#include <cstring>

#include "app/Strings.h"
#include "app/SystemConfig.h"
#include "campaign/LogisticsHeap.h"
#include "frontend/lPort.h"
#include "gui/aFont.h"

RefitDialog::~RefitDialog() { RefitDialog::destroy(); }

int32_t RefitDialog::init() {
  drawn = false;
  return ReusableDialog::init();
}

void RefitDialog::setText(const char* list) {
  // The old text is freed before the new one is read, so the list must not point into this
  // dialog's own message.
  logFree(message);
  message = logCopyText(list != nullptr ? list : "", 0xFFFF);
  int32_t commas = 0;
  for (const char* at = message; at != nullptr && *at != '\0'; ++at)
    commas += *at == ',' ? 1 : 0;
  // An empty list still counts as one item; "A,B,C" has two commas and gives three.
  items = commas + 1;
  // Room for the heading, the items and the question.
  resizeForPieces((commas + 7) / 2);
  drawn = false;
}

void RefitDialog::draw() {
  const aFont* font = dialogTextFont();
  if (!drawn && ownPort != nullptr && topArt != nullptr && font != nullptr) {
    drawPieces();
    const int32_t step = font->height() + 3;
    char text[256];
    cLoadString(refitHeadingText + languageOffset, text, sizeof text);
    int32_t y = wrapText(text, topArt->height() + 2) + step;
    // The message itself is not changed: each item is written by its length up to the comma. "A,B"
    // writes A, then B, and then ends on null; a trailing comma adds an empty line.
    for (const char* item = message != nullptr ? message : ""; item != nullptr; y += step) {
      const char* comma = std::strchr(item, ',');
      const size_t length = comma != nullptr ? size_t(comma - item) : std::strlen(item);
      font->writeString(ownPort->frame(), 20, y, item, length, -1);
      item = comma != nullptr ? comma + 1 : nullptr;
    }
    cLoadString(refitQuestionText + languageOffset, text, sizeof text);
    wrapText(text, y);
    drawn = true;
  }
  lObject::draw();
}
