#pragma once
// The blend table of the palette. An 8-bit palette cannot mix colours arithmetically, so for a
// source colour (or effect row) s and a destination colour d, AlphaTable[s][d] is the palette
// entry that best shows s laid over d. Rows 0 and 255 leave the destination unchanged; a row
// that AlphaPal.ini does not describe replaces the destination with its own low byte; rows
// above 255 are effect rows (264 darkens the status-bar frame, 265 and 266 are the selection
// rectangle's fills).
//
// AlphaPal.ini is text, one row description a line (at most 255 characters are taken per
// line; a longer line continues as the next one): "index r g b a k". Lines starting with '#',
// ';' or a line feed, and empty lines, are skipped; a CR before the line feed is dropped;
// values missing at the end of a line stay 0; the first line without any number ends the
// file. r, g, b are the source colour (0..255); when a and k are both 0 the row brightens the
// destination towards the source, otherwise it is source * a + destination * k.
//
// Every error of the file ends the program through Fatal (code 0) or Assert, as the failure
// report expects: missing file, index outside 0..279 (a line that starts with no number at
// all counts as a bad index), and a brightening row with a channel of 255.

#include <cstddef>
#include <cstdint>

#include "draw/KitTypes.h"

inline constexpr int32_t alphaTableRows = 280;
inline constexpr char alphaPalFileName[] = "AlphaPal.ini";

// Effect rows named by the system.
inline constexpr int32_t alphaRowBarFrame = 264;
inline constexpr int32_t alphaRowSelection = 265;
inline constexpr int32_t alphaRowSelectionRedraw = 266;

extern uint8_t AlphaTable[alphaTableRows][256];
// 1 for every row AlphaPal.ini describes; the ellipses blend exactly those colours.
extern uint8_t SpecialColor[alphaTableRows];

// One row's description as read from AlphaPal.ini; all 0 until the file gives a value.
struct AlphaBlend {
  float r = 0;
  float g = 0;
  float b = 0;
  float a = 0;
  float k = 0;
};
extern AlphaBlend alphaBlends[alphaTableRows];

// Reads AlphaPal.ini from the working folder (through File, so the path resolver and the
// archives apply) into SpecialColor and alphaBlends, then builds AlphaTable for palette: 256
// entries of 6-bit (0..63) red, green and blue.
void InitAlphaLookup(const VFX_RGB* palette);

// The two halves of InitAlphaLookup. readAlphaPal parses an AlphaPal.ini image held in memory
// (it clears SpecialColor and alphaBlends first); loadAlphaPal opens the file and parses it.
void readAlphaPal(const char* text, size_t length);
void loadAlphaPal();
void buildAlphaTable(const VFX_RGB* palette);

// Clears every description and builds the table without blend rows (no palette needed). The
// table starts out this way.
void resetAlphaTable();

// The index from 10 to 245 whose colour is nearest to the 6-bit (r, g, b), weighting the
// squared differences 39, 51 and 10; the lower index wins a tie.
int32_t FindClosest(const VFX_RGB* palette, int32_t r, int32_t g, int32_t b);
