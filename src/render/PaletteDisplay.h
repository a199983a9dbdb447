#pragma once
// The application's display palette: how the palette system's colours reach the screen. The
// platform display keeps the colours the game last set (8 bits a component), applies the
// brightness (gamma) level and keeps entries 0-9 and 246-255 as the system has them unless a
// movie plays; this class adds what the game does around it: a whole palette waits for the
// next display update, which first fades the old one to black; single entries (the colour
// cycling) change at once; pictures and movie frames bring palettes of their own.
//
// One instance, `displayPalette`, used by the application object, the display update and
// Palette. Main thread only.

#include <cstdint>

#include "draw/KitTypes.h"

class Display;

class DisplayPalette {
public:
  DisplayPalette() = default;
  ~DisplayPalette();
  DisplayPalette(const DisplayPalette&) = delete;
  DisplayPalette& operator=(const DisplayPalette&) = delete;

  // The display the colours go to (null: none yet, or gone); start-up sets it once the
  // display is open and clears it before the display closes.
  void attach(Display* display);
  Display* display() const { return screen; }

  // colours: 256 triplets of 6-bit values. With first non-zero, entries first .. first +
  // count - 1 are set at once. With first 0, count entries wait for the next display update
  // (a later call before it replaces them).
  void activatePalette(const uint8_t* colours, int32_t first, int32_t count);

  // Sets entries on the display (6-bit colours are multiplied by 4 there). 0 when the display
  // is not ready; otherwise 1 in full screen and -1 in a window.
  int32_t tweakDDPalette(int32_t first, int32_t count, const uint8_t* colours, bool sixBit);

  // Stores the brightness level (0 to 3; others are brought into that range) and recolours
  // entries 10 to 245. Without an argument: the next level, 3 wrapping to 0.
  void gammaCorrectCurrentPalette(int32_t level);
  void gammaCorrectCurrentPalette();
  int32_t gammaLevel() const { return level; }

  // Fades entries 10 to 245 to black in about one second of the platform clock, however long
  // each step takes. Nothing when the display is not ready or entry 10 is already black.
  void fadeDownCurrentPalette();

  // The palette of an 8-bit colour-mapped TGA picture: artPath + name, else name as given.
  // Waits for the next display update like a whole palette and rebuilds the blend table. A
  // file that cannot be opened or read, or is no colour-mapped picture, ends the program
  // with "Error reading '%s'".
  void activatePaletteFromTGA(const char* name);

  // A movie's 256 colours of 8 bits, set at once.
  void activateSmackerPalette(const uint8_t* colours);

  // The display update's two steps around a whole palette change: before composing the
  // frame, fade the old palette out; after showing it, wait 17 ms and set the new one (not
  // when the device runs at 16 bits for a movie) and drop it.
  bool palettePending() const { return paletteRgb != nullptr; }
  void fadeForPendingPalette();
  void setPendingPalette(bool sixteenBitDevice);

  // The palette waiting for the next display update: 6-bit triplets from entry globalFirst.
  uint8_t* paletteRgb = nullptr;
  int32_t globalFirst = 0;
  int32_t globalEntries = 0;

private:
  Display* screen = nullptr;
  int32_t level = 0;
};

extern DisplayPalette displayPalette;
