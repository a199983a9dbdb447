#pragma once
// The palette system: the 256 current colours (6-bit red, green, blue), the palette files they
// come from, and the tables that map colour indices to other indices. Everything on the screen
// is drawn in 8-bit indices, so haze, darkening and paint schemes are translation tables of
// 256 bytes that the blitters apply while drawing.
//
// A palette is described by a settings file in the palette folder (name + ".ovt"):
//   [Palette]  l HazeShift, l NumBitmapHazeLevels, l NumDepthHazeEntriesShift,
//              l NumDepthAtHazeLevelTables, l AltitudeShift,
//              st PaletteFileName (at most 7 characters),
//              st BWPaletteFileName, st ExPaletteFileName (optional)
//   [Ranges]   l NumColorRanges, then [Range0], [Range1] ... each with the byte keys
//              BaseColorIndex, MaxLitColor, MaxHazedColor, BaseRed, BaseGreen, BaseBlue,
//              LightSourceFlag, DepthCueFlag, CalcLightSource, CalcDepthCue
//   [Tables]   st FadeTableFile, st DepthTableFile, st AllFadeTableFile
// and the files it names, in the same folder:
//   name.pal   palette file (PaletteBlock.h); the extra palette file is a run of 772-byte
//              records of that layout
//   fade .tbl  256-byte tables: N haze tables (levels 1..N), N darkening tables (levels
//              -1..-N), then one per paint scheme (N = NumBitmapHazeLevels)
//   all-fade   256-byte tables, kept
//   depth .tbl NumDepthAtHazeLevelTables tables of 2^NumDepthHazeEntriesShift signed 32-bit
//              little-endian depths each; exactly that size
//
// gamePalette is the start-up palette, replaced by a scenario's own while a mission runs.

#include <cstdint>
#include <string>

#include "render/PaletteBlock.h"
#include "render/PaletteCodes.h"

class VarEzaFile;
class Palette;

// The folder the palette files are read from, spelled as the data spells folders; start-up
// puts the configured palette folder here.
extern std::string paletteFolder;

inline constexpr int32_t paletteNameSize = 8; // file names of at most 7 characters
inline constexpr int32_t paletteTableSize = 256;
inline constexpr int32_t extraPaletteRecordSize = paletteFileHeaderSize + paletteColorBytes;

// One colour ramp of the palette; loaded and kept, read by nothing else in the system.
struct ColorRange {
  Palette* palette = nullptr;
  int32_t lightSourceFlag = 0;
  int32_t depthCueFlag = 0;
  int32_t calcLightSource = 0;
  int32_t calcDepthCue = 0;
  int32_t baseColorIndex = 0;
  uint8_t baseRed = 0;
  uint8_t baseGreen = 0;
  uint8_t baseBlue = 0;
  int32_t maxLitColor = 0; // offsets from baseColorIndex
  int32_t maxHazedColor = 0;
};

class Palette : public PaletteBlock {
public:
  Palette() = default;
  ~Palette() override { destroy(); }

  // Frees anything loaded and clears every pointer and number. Returns 0.
  int32_t init();
  // Opens the settings file paletteFolder + name + ".ovt", finds its "Palette" block and
  // loads everything (init(file)). 0, or the first error met.
  int32_t init(const char* name);
  // Loads from a settings file whose "Palette" block is current: the block's numbers, the
  // palette file, the black-and-white and extra palettes (their failures ignored), the
  // colour ranges, the table files; then selects depth table 0. Anything loaded before is
  // freed first. 0, or the first error met; what was loaded stays until destroy().
  int32_t init(VarEzaFile& file);

  int32_t loadPalette(VarEzaFile& file);
  int32_t loadBWPalette(VarEzaFile& file);
  int32_t loadExtractPalette(VarEzaFile& file);
  int32_t loadColorRanges(VarEzaFile& file);
  // Depth tables, fade tables, all-fade tables, in that order, by the names already read.
  int32_t loadTables();

  // The current depth table becomes altitude >> AltitudeShift, the last one from
  // NumDepthAtHazeLevelTables << AltitudeShift up, the first one for a negative altitude.
  void recalculateDepthVsHazeInfo(int32_t altitude);

  // The translation table of a haze level: null for 0; haze table min(level, N) for a positive
  // level, darkening table min(-level, N) for a negative one. Null when N is 0.
  const uint8_t* getHazePalette(int32_t level) const;
  // The translation table of a body painted in scheme k (fade table 2N + k); null for -1 and
  // for a scheme the fade file has no table for.
  const uint8_t* getPaintSchemeTable(int32_t scheme) const;
  int32_t numPaintSchemes() const;

  // Shows the current colours, entries 0 to 255 (the arguments are 0 from every caller).
  void activate(int32_t unused1 = 0, int32_t unused2 = 0);
  // Shows entries first .. first + count - 1 of the current colours.
  void animate(int32_t first, int32_t count);
  // Copies count triplets into gamePalette's current colours from entry first on (entry
  // numbers modulo 256); nothing is shown until animate or activate.
  static void tweakPalette(int32_t first, int32_t count, const uint8_t* colours);

  // Frees every buffer and clears the numbers.
  void destroy();

  // In the order the rest of the system knows them.
  int32_t paletteFileSize = 0;
  uint8_t* bwPalette = nullptr; // whole file image, or null
  int32_t bwPaletteSize = 0;
  uint8_t* extraPalettes = nullptr; // whole file image, or null
  int32_t* depthTables = nullptr;   // all tables, decoded
  const int32_t* currentDepthTable = nullptr;
  int32_t entriesPerDepthTable = 0; // 2^NumDepthHazeEntriesShift
  int32_t depthEntryShift = 0;
  int32_t hazeLevelsTimes256 = 0;
  char paletteFileName[paletteNameSize] = {};
  char exPaletteFileName[paletteNameSize] = {};
  char bwPaletteFileName[paletteNameSize] = {};
  char depthTableFileName[paletteNameSize] = {};
  char fadeTableFileName[paletteNameSize] = {};
  char allFadeTableFileName[paletteNameSize] = {};
  uint8_t* loadedPalette = nullptr; // whole palette file image
  uint8_t* fadePalette = nullptr;   // working copy of the same size for fades
  int32_t numBitmapHazeLevels = 0;
  int32_t numColorRanges = 0;
  ColorRange* colorRanges = nullptr;
  int32_t numExtraPalettes = 0;
  int32_t numAllFadeTables = 0;
  int32_t numFadeTables = 0;
  uint8_t* fadeTables = nullptr;
  uint8_t* allFadeTables = nullptr;
  int32_t hazeShift = 0;
  int32_t hazeRange = 0; // 2^HazeShift
  int32_t halfHazeRange = 0;
  int32_t firstDepth = 0; // of the current depth table
  int32_t lastDepth = 0;
  int32_t altitudeShift = 0;
  int32_t numDepthTables = 0;
  int64_t maxAltitude = 0; // NumDepthAtHazeLevelTables x 2^AltitudeShift

private:
  int32_t readNumbers(VarEzaFile& file);
};

extern Palette* gamePalette;
