// Contact sheets of the rendered art, for a person to look at: 8-bit TGAs in the game palette
// drawn by the drawing layer's blitters from the written files, and a manifest of what each
// cell shows.
//
// walkers-<type>.tga: rows are 16 facings (-180 to 157.5), columns the frames of walking,
// running, raising the arms and falling forward; each cell is the machine composed from its
// shadow and the parts the game's sprite tree picks (SheetLookups), hot spot marked; the
// manifest lists each part's shape number and mirror flag.
// tiles-full.tga and tiles-half.tga: every terrain kind (rows) in every slope shape (columns).

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "DataFolder.h"
#include "Generators.h"
#include "SamplePalette.h"
#include "SheetLookups.h"
#include "UnitData.h"
#include "WalkerPartFiles.h"
#include "core/PacketFile.h"
#include "draw/AlphaTable.h"
#include "draw/BlitContext.h"
#include "draw/BlitSprite.h"
#include "draw/BlitTile.h"
#include "draw/Pane.h"
#include "draw/Tga.h"
#include "model/SampleTypes.h"
#include "model/TerrainArt.h"
#include "model/WalkerArt.h"

namespace {

// The shape number and mirror flag of each part, as the manifest lists them.
std::string pictureText(const WalkerPicture& p) {
  std::string text;
  const char* names[] = {" legs ", " torso ", " left arm ", " right arm "};
  for (int32_t part = 0; part < 4; ++part)
    text += names[part] + std::to_string(p.number[part]) + (p.mirror[part] ? " mirrored" : "");
  return text;
}

struct Column {
  int32_t gesture, frame;
};

void walkerSheet(const std::string& game, const std::string& out, int32_t partFile,
                 const WalkerType& type, SpriteTree& tree, std::string& manifest) {
  const std::string sprites = game + "/data/sprites/";
  WalkerPartFile legs, torso, rightArm, leftArm;
  legs.open(sprites + "legs90.pak", partFile);
  torso.open(sprites + "torsos90.pak", partFile);
  rightArm.open(sprites + "rArms90.pak", partFile);
  leftArm.open(sprites + "lArms90.pak", partFile);
  PacketFile shadowFile;
  if (shadowFile.open((sprites + "shadow.pak").c_str()) != 0)
    generatorFailed("cannot open shadow.pak for the contact sheet", 0);
  std::vector<uint8_t> shadow = packetBytes(shadowFile, 0);

  std::vector<Column> columns;
  for (const int32_t g : {4, 7, 27, 15})
    for (int32_t f = 0; f < walkerGesture(type, g).frames; ++f)
      columns.push_back({g, f});
  const int32_t cellW = 130, cellH = 150, rows = 16;
  const int32_t width = cellW * static_cast<int32_t>(columns.size()), height = cellH * rows;
  std::vector<uint8_t> pixels(static_cast<size_t>(width * height), 16);
  _window window{pixels.data(), width - 1, height - 1};
  _pane pane{&window, 0, 0, width - 1, height - 1};
  blitContext.pane = &pane;
  blitContext.zoomLevel = 0;

  for (int32_t row = 0; row < rows; ++row) {
    const double facing = -180.0 + 22.5 * row;
    for (size_t c = 0; c < columns.size(); ++c) {
      const Column col = columns[c];
      const int32_t x = static_cast<int32_t>(c) * cellW + cellW / 2, y = row * cellH + 115;
      // The shadow: rotation floor(angle x 33 / 360) of the wrapped angle.
      double a = facing < 0 ? facing + 360 : facing;
      const int32_t shadowRotation = std::min(31, static_cast<int32_t>(std::floor(a * 33 / 360)));
      scaleDraw(shadow.data(), shadow.size(), shadowRotation, x, y, 0, nullptr);
      const WalkerPicture p = walkerPicture(tree, col.gesture, facing);
      // A mirrored arm shows the other side: the right arm's place takes the left arm's picture
      // and the other way round.
      const struct {
        PacketFile* file;
        int32_t part;
      } drawn[] = {{&legs.nested, sheetLegs},
                   {&torso.nested, sheetTorso},
                   {p.mirror[sheetRightArm] ? &leftArm.nested : &rightArm.nested, sheetRightArm},
                   {p.mirror[sheetLeftArm] ? &rightArm.nested : &leftArm.nested, sheetLeftArm}};
      for (const auto& d : drawn) {
        const std::vector<uint8_t> table = packetBytes(*d.file, p.number[d.part]);
        scaleDraw(table.data(), table.size(), col.frame, x, y, p.mirror[d.part], nullptr);
      }
      for (int32_t d = -2; d <= 2; ++d) {
        pixels[static_cast<size_t>(y * width + x + d)] = 249;
        pixels[static_cast<size_t>((y + d) * width + x)] = 249;
      }
      manifest += out + " row " + std::to_string(row) + " column " + std::to_string(c) +
                  ": facing " + std::to_string(facing) + " gesture " + std::to_string(col.gesture) +
                  " frame " + std::to_string(col.frame) + pictureText(p) + "\n";
    }
  }
  blitContext.pane = nullptr;
  writeTGA8Bit(out.c_str(), pixels.data(), static_cast<uint32_t>(width),
               static_cast<uint32_t>(height), samplePalette());
}

void tileSheet(const std::string& out, const TileGeometry& g, std::string& manifest) {
  const int32_t cellW = 2 * g.dx + 8, cellH = 2 * g.dy + 4 * g.e + 8;
  const int32_t width = cellW * slopeShapes / 3, height = cellH * terrainKinds * 3;
  std::vector<uint8_t> pixels(static_cast<size_t>(width * height), 16);
  _window window{pixels.data(), width - 1, height - 1};
  _pane pane{&window, 0, 0, width - 1, height - 1};
  for (int32_t kind = 0; kind < terrainKinds; ++kind)
    for (int32_t code = 0; code < slopeShapes; ++code) {
      const std::vector<uint8_t> tile = terrainTile(static_cast<TerrainKind>(kind), code, g);
      const int32_t column = code % (slopeShapes / 3), row = kind * 3 + code / (slopeShapes / 3);
      _VFX_nTile_draw(&pane, tile.data(), tile.size(), column * cellW + cellW / 2,
                      row * cellH + 2 * g.e + 4, nullptr);
      manifest += out + " row " + std::to_string(row) + " column " + std::to_string(column) +
                  ": kind " + std::to_string(kind) + " slope " + std::to_string(code) + "\n";
    }
  writeTGA8Bit(out.c_str(), pixels.data(), static_cast<uint32_t>(width),
               static_cast<uint32_t>(height), samplePalette());
}

} // namespace

void writeContactSheets(const std::string& folder, const std::string& game) {
  makeFolder(folder);
  const std::vector<uint8_t> ini = readWholeFile(game + "/AlphaPal.ini");
  readAlphaPal(reinterpret_cast<const char*>(ini.data()), ini.size());
  buildAlphaTable(samplePalette());
  std::string manifest;
  {
    SheetLookups lookups(game);
    walkerSheet(game, folder + "/walkers-light.tga", 0, lightWalker,
                lookups.walker(lightWalkerType), manifest);
    walkerSheet(game, folder + "/walkers-heavy.tga", 1, heavyWalker,
                lookups.walker(heavyWalkerType), manifest);
  }
  tileSheet(folder + "/tiles-full.tga", fullSizeTiles, manifest);
  tileSheet(folder + "/tiles-half.tga", halfSizeTiles, manifest);
  writeSceneryContactSheets(folder, game, manifest);
  writeUnitSheets(folder, game, manifest);
  writeGroundSheets(folder, game, manifest);
  writeTeamSheets(folder, game, manifest);
  writeWholeFile(folder + "/manifest.txt", std::vector<uint8_t>(manifest.begin(), manifest.end()));
}
