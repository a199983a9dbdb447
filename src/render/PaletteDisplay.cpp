/*
 * Routes palettes to the display, either at once or through a one-palette waiting buffer. A
 * non-null paletteRgb is the sole sign that a palette waits, and globalFirst and globalEntries
 * describe its contents. fadeForPendingPalette only reads that state, while setPendingPalette
 * consumes it, so the fade has to be called first. Palette entries leave through tweakDDPalette,
 * whose flag tells 6-bit colours from 8-bit ones.
 */
#include "render/PaletteDisplay.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/Failure.h"
#include "core/File.h"
#include "core/FullPathFileName.h"
#include "draw/AlphaTable.h"
#include "draw/Tga.h"
#include "gui/GuiGlobals.h"
#include "gui/GuiHeap.h"
#include "platform/Clock.h"
#include "platform/Display.h"
#include "platform/PaletteLookup.h"
#include "render/PaletteBlock.h"

DisplayPalette displayPalette;

namespace {

// The display update waits this long after showing a frame before a new palette goes out.
constexpr int64_t pendingPaletteDelayMs = 17;

} // namespace

DisplayPalette::~DisplayPalette() {
  guiFree(paletteRgb);
  paletteRgb = nullptr;
}

// Passing the stored level on here lets a brightness chosen before any display existed take
// effect.
void DisplayPalette::attach(Display* display) {
  screen = display;
  if (screen != nullptr)
    screen->setGammaLevel(level);
}

void DisplayPalette::activatePalette(const uint8_t* colours, int32_t first, int32_t count) {
  if (colours == nullptr || first < 0 || first >= paletteEntries || count <= 0)
    return;
  // Cuts the run at the last entry: first 250 with count 16 becomes 6 entries.
  count = std::min(count, paletteEntries - first);
  if (first != 0) {
    // The source is indexed by palette entry, so first 216 starts reading at byte 648.
    tweakDDPalette(first, count, colours + 3 * first, true);
    return;
  }
  if (paletteRgb == nullptr) {
    // Sized for 256 entries even when count is smaller, so a longer palette arriving before the
    // display update fits the same buffer.
    paletteRgb = static_cast<uint8_t*>(guiMalloc(paletteColorBytes));
    // Without room to hold it the palette cannot wait for the frame: it goes out at once.
    if (paletteRgb == nullptr) {
      tweakDDPalette(0, count, colours, true);
      return;
    }
  }
  std::memcpy(paletteRgb, colours, static_cast<size_t>(count) * 3);
  globalFirst = 0;
  globalEntries = count;
}

int32_t DisplayPalette::tweakDDPalette(int32_t first, int32_t count, const uint8_t* colours,
                                       bool sixBit) {
  if (screen == nullptr || !screen->ready())
    return 0;
  if (sixBit)
    screen->setPaletteEntries(first, count, colours);
  else
    screen->setPaletteEntries8(first, count, colours);
  return screen->fullScreen() ? 1 : -1;
}

void DisplayPalette::gammaCorrectCurrentPalette(int32_t newLevel) {
  // A level from the preferences beyond 3 would only repeat the brightening further.
  level = std::clamp(newLevel, 0, maxGammaLevel);
  if (screen != nullptr)
    screen->setGammaLevel(level);
}

void DisplayPalette::gammaCorrectCurrentPalette() {
  gammaCorrectCurrentPalette(level >= maxGammaLevel ? 0 : level + 1);
}

void DisplayPalette::activatePaletteFromTGA(const char* name) {
  if (name == nullptr)
    name = "";
  FullPathFileName artName;
  artName.init(artPath, name);
  File file;
  // Follows whichever path was opened last, so the error message names the fallback when both
  // attempts fail.
  const char* tried = artName.path != nullptr ? artName.path : name;
  int32_t result = file.open(tried);
  if (result != 0) {
    tried = name;
    result = file.open(tried);
  }
  char message[failureTextLimit];
  std::snprintf(message, sizeof message, "Error reading '%s'", tried);
  const int32_t length = result == 0 ? file.getLength() : 0;
  if (result != 0 || length <= 0) {
    GeneralMsg(message);
    return;
  }
  uint8_t* image = static_cast<uint8_t*>(guiMalloc(static_cast<size_t>(length)));
  VFX_RGB palette[paletteEntries];
  // The order of the tests matters: the read needs the buffer, and the picture is parsed only
  // after all its bytes have arrived.
  const bool read = image != nullptr && file.read(image, length) == length &&
                    readTGAPalette(image, length, palette) == 0;
  guiFree(image);
  file.close();
  if (!read) {
    GeneralMsg(message);
    return;
  }
  uint8_t colours[paletteColorBytes];
  for (int32_t i = 0; i < paletteEntries; ++i) {
    colours[i * 3] = palette[i].r;
    colours[i * 3 + 1] = palette[i].g;
    colours[i * 3 + 2] = palette[i].b;
  }
  activatePalette(colours, 0, paletteEntries);
  // The blend table is rebuilt now, although the colours themselves normally wait for the display
  // update.
  InitAlphaLookup(palette);
}

// Bypasses the waiting buffer: a palette already pending stays there and goes out at the next
// setPendingPalette.
void DisplayPalette::activateSmackerPalette(const uint8_t* colours) {
  tweakDDPalette(0, paletteEntries, colours, false);
}

void DisplayPalette::fadeForPendingPalette() {
  if (palettePending())
    fadeDownCurrentPalette();
}

void DisplayPalette::setPendingPalette(bool sixteenBitDevice) {
  if (!palettePending())
    return;
  clockSleep(pendingPaletteDelayMs);
  if (!sixteenBitDevice)
    tweakDDPalette(globalFirst, globalEntries, paletteRgb, true);
  // Dropped even when it was not sent. The null pointer ends the pending state, so the next
  // display update neither fades nor sleeps.
  guiFree(paletteRgb);
  paletteRgb = nullptr;
  globalFirst = 0;
  globalEntries = 0;
}
