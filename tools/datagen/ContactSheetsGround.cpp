// Contact sheets of what lies on the ground: ground-full.tga and ground-half.tga show every
// mine marker on a grass tile of its slope (tile numbers 3793 on), the overlays on flat grass,
// and every crater mark (rows) in its 16 rotations, drawn from the written files.

#include <string>
#include <vector>

#include "DataFolder.h"
#include "Generators.h"
#include "SamplePalette.h"
#include "core/PacketFile.h"
#include "draw/BlitContext.h"
#include "draw/BlitSprite.h"
#include "draw/BlitTile.h"
#include "draw/FastShape.h"
#include "draw/Pane.h"
#include "draw/Tga.h"
#include "model/TerrainArt.h"

namespace {

// The overlays' tile numbers start right after the terrain tiles, which take one number for each
// kind and slope shape.
constexpr int32_t firstOverlay = terrainKinds * slopeShapes;
constexpr int32_t overlays = 4;
constexpr int32_t firstMarker = 3793;
constexpr int32_t markers = 81;
constexpr int32_t markKinds = 8;
constexpr int32_t markRotations = 16;

// Returns an empty vector when the seek fails, the packet has no bytes or the read delivers a
// different length, so a caller sees a bad packet as size 0 and no error is raised.
std::vector<uint8_t> packetOf(PacketFile& file, int32_t index) {
  std::vector<uint8_t> bytes;
  if (file.seekPacket(index) == 0 && file.getPacketSize() > 0) {
    bytes.resize(static_cast<size_t>(file.getPacketSize()));
    if (file.readPacket(index, bytes.data()) != file.getPacketSize())
      bytes.clear();
  }
  return bytes;
}

void groundSheet(const std::string& game, const std::string& out, bool full,
                 std::string& manifest) {
  const TileGeometry g = full ? fullSizeTiles : halfSizeTiles;
  PacketFile tiles, marks;
  const std::string tileFile =
      game + (full ? "/data/tiles/sample90.pak" : "/data/tiles/sample.pak");
  if (tiles.open(tileFile.c_str()) != 0 ||
      marks.open((game + "/data/sprites/craters.pak").c_str()) != 0)
    generatorFailed("cannot open the ground files for the contact sheet", 0);
  // Half-size tiles have their own file but are numbered from 4000 there, while both sizes of
  // crater mark share one file, the half-size set after the full one: half-size kind 3 is packet 8
  // + 3 = 11.
  const int32_t tileOffset = full ? 0 : 4000, markOffset = full ? 0 : markKinds;
  const int32_t cellW = 2 * g.dx + 8, cellH = 2 * g.dy + 4 * g.e + 8, perRow = 17;
  // Rounds up to whole rows: 81 markers and 4 overlays give (85 + 16) / 17 = 5.
  const int32_t tileRows = (markers + overlays + perRow - 1) / perRow;
  const int32_t markCell = full ? 60 : 32;
  // The mark rows lie below the tile rows on the same sheet, so 16 * markCell must not exceed this
  // width; the ground patches are written straight into the pixels, without the pane's clipping.
  const int32_t width = cellW * perRow, height = cellH * tileRows + markCell * markKinds;
  std::vector<uint8_t> pixels(static_cast<size_t>(width * height), 16);
  // Window and pane take the last valid coordinates, not sizes, hence the - 1.
  _window window{pixels.data(), width - 1, height - 1};
  _pane pane{&window, 0, 0, width - 1, height - 1};
  for (int32_t i = 0; i < markers + overlays; ++i) {
    const bool marker = i < markers;
    // Marker i belongs to slope i, so its number also picks the tile beneath it; overlays lie on
    // tile 0.
    const int32_t code = marker ? i : 0;
    const int32_t picture = marker ? firstMarker + i : firstOverlay + i - markers;
    // Cell 81, the first overlay, lands in column 81 % 17 = 13 of row 81 / 17 = 4.
    const int32_t x = i % perRow * cellW + cellW / 2, y = i / perRow * cellH + 2 * g.e + 4;
    const std::vector<uint8_t> tile = packetOf(tiles, tileOffset + code);
    _VFX_nTile_draw(&pane, tile.data(), tile.size(), x, y, nullptr);
    const std::vector<uint8_t> shape = packetOf(tiles, tileOffset + picture);
    fastShapeDraw(&pane, shape.data(), shape.size(), 0, x, y, nullptr);
    manifest += out + " cell " + std::to_string(i) + ": tile " + std::to_string(picture) +
                " on slope " + std::to_string(code) + "\n";
  }
  // scaleDraw takes no pane argument, so its target goes through this shared context.
  blitContext.pane = &pane;
  blitContext.zoomLevel = 0;
  for (int32_t kind = 0; kind < markKinds; ++kind) {
    const std::vector<uint8_t> table = packetOf(marks, markOffset + kind);
    for (int32_t r = 0; r < markRotations; ++r) {
      const int32_t x = r * markCell + markCell / 2;
      const int32_t y = tileRows * cellH + kind * markCell + markCell / 2;
      // A patch of ground under the mark, so blended marks show what they darken.
      for (int32_t py = y - markCell / 2 + 1; py < y + markCell / 2 - 1; ++py)
        for (int32_t px = x - markCell / 2 + 1; px < x + markCell / 2 - 1; ++px)
          pixels[static_cast<size_t>(py * width + px)] = 106 + 12;
      // One table holds all rotations of a kind, and r picks the shape in it.
      scaleDraw(table.data(), table.size(), r, x, y, 0, nullptr);
      manifest += out + " mark row " + std::to_string(kind) + " column " + std::to_string(r) +
                  ": crater kind " + std::to_string(kind) + " rotation " + std::to_string(r) + "\n";
    }
  }
  // The pane is a local, so the shared context must drop its pointer before this function returns.
  blitContext.pane = nullptr;
  writeTGA8Bit(out.c_str(), pixels.data(), static_cast<uint32_t>(width),
               static_cast<uint32_t>(height), samplePalette());
}

} // namespace

void writeGroundSheets(const std::string& folder, const std::string& game, std::string& manifest) {
  groundSheet(game, folder + "/ground-full.tga", true, manifest);
  groundSheet(game, folder + "/ground-half.tga", false, manifest);
}
