/*
 * Lends the shared lineFont to the help tag and the start-up window through function pointers. The
 * help tag must get true from its ready hook before it measures or prints, since those functions
 * use lineFont unchecked. The start-up functions test the font themselves and set the scale on
 * each call.
 */
#include "app/LineFontHooks.h"

#include "gui/aHelpTag.h"
#include "gui/aStartupWindow.h"
#include "render/VectorFont.h"

namespace {

// Resets the scale as well as testing the font, because the start-up functions leave their own
// scale behind in the shared lineFont.
bool helpFontReady() {
  if (lineFont == nullptr)
    return false;
  lineFont->scale = 1.0f;
  lineFont->scaled = 0;
  return true;
}

int32_t helpTextWidth(const char* text) { return lineFont->printWidth(text, true); }

int32_t helpFontHeight() { return lineFont->getHeight(); }

void helpPrintLine(int32_t x, int32_t y, const char* text, int32_t colour, const _pane* pane) {
  lineFont->printToNewline(x, y, text, colour, pane);
}

int32_t startupTextWidth(const char* text, float scale, int32_t scaled) {
  if (lineFont == nullptr)
    return 0;
  lineFont->scale = scale;
  lineFont->scaled = scaled;
  return lineFont->printWidth(text, false);
}

void startupPrintText(const _pane* pane, int32_t x, int32_t y, const char* text, int32_t colour,
                      float scale, int32_t scaled) {
  if (lineFont == nullptr)
    return;
  lineFont->scale = scale;
  lineFont->scaled = scaled;
  lineFont->print(x, y, text, colour, pane);
}

} // namespace

void installLineFontHooks() {
  floatHelpHooks.lineFontReady = helpFontReady;
  floatHelpHooks.lineFontWidth = helpTextWidth;
  floatHelpHooks.lineFontHeight = helpFontHeight;
  floatHelpHooks.lineFontPrintLine = helpPrintLine;
  startupHooks.textWidth = startupTextWidth;
  startupHooks.printText = startupPrintText;
}

void removeLineFontHooks() {
  floatHelpHooks.lineFontReady = nullptr;
  floatHelpHooks.lineFontWidth = nullptr;
  floatHelpHooks.lineFontHeight = nullptr;
  floatHelpHooks.lineFontPrintLine = nullptr;
  startupHooks.textWidth = nullptr;
  startupHooks.printText = nullptr;
}
