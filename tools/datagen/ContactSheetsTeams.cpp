// Contact sheets of the walking machines in each paint scheme: teams-light.tga and
// teams-heavy.tga, a row per scheme of the palette's fade file (table 2N + k, N the palette's
// haze levels), columns 8 facings standing and then 8 with the arms raised, each machine
// composed from its shadow and the parts the game's sprite tree picks, the body through the
// scheme's translation table.

#include <cmath>
#include <string>
#include <vector>

#include "DataFolder.h"
#include "Generators.h"
#include "SamplePalette.h"
#include "SheetLookups.h"
#include "WalkerPartFiles.h"
#include "core/PacketFile.h"
#include "core/VarEzaFile.h"
#include "draw/BlitContext.h"
#include "draw/BlitSprite.h"
#include "draw/Pane.h"
#include "draw/Tga.h"
#include "model/SampleTypes.h"
#include "model/WalkerArt.h"

namespace {

// The paint scheme tables of the palette's fade file: they follow the 2N haze and darkening
// tables.
std::vector<std::vector<uint8_t>> paintSchemes(const std::string& game) {
  VarEzaFile settings;
  int32_t levels = 0;
  if (settings.open((game + "/data/palette/palette.ovt").c_str()) != 0 ||
      settings.seekBlock("Palette") != 0 || settings.readIdLong("NumBitmapHazeLevels", levels) != 0)
    generatorFailed("cannot read the palette settings for the team sheet", levels);
  settings.close();
  const std::vector<uint8_t> fade = readWholeFile(game + "/data/palette/fade.tbl");
  std::vector<std::vector<uint8_t>> schemes;
  for (size_t at = static_cast<size_t>(2 * levels) * 256; at + 256 <= fade.size(); at += 256)
    schemes.emplace_back(fade.begin() + static_cast<std::ptrdiff_t>(at),
                         fade.begin() + static_cast<std::ptrdiff_t>(at + 256));
  if (schemes.empty())
    generatorFailed("the fade file has no paint schemes", static_cast<int32_t>(fade.size()));
  return schemes;
}

void teamSheet(const std::string& game, const std::string& out, int32_t partFile, SpriteTree& tree,
               std::string& manifest) {
  const std::string sprites = game + "/data/sprites/";
  WalkerPartFile legs, torso, rightArm, leftArm;
  legs.open(sprites + "legs90.pak", partFile);
  torso.open(sprites + "torsos90.pak", partFile);
  rightArm.open(sprites + "rArms90.pak", partFile);
  leftArm.open(sprites + "lArms90.pak", partFile);
  PacketFile shadowFile;
  if (shadowFile.open((sprites + "shadow.pak").c_str()) != 0)
    generatorFailed("cannot open shadow.pak for the team sheet", 0);
  const std::vector<uint8_t> shadow = packetBytes(shadowFile, 0);
  const std::vector<std::vector<uint8_t>> schemes = paintSchemes(game);

  const int32_t cellW = 130, cellH = 150, facings = 8, columns = 2 * facings;
  const int32_t rows = static_cast<int32_t>(schemes.size());
  const int32_t width = cellW * columns, height = cellH * rows;
  std::vector<uint8_t> pixels(static_cast<size_t>(width * height), 16);
  _window window{pixels.data(), width - 1, height - 1};
  _pane pane{&window, 0, 0, width - 1, height - 1};
  blitContext.pane = &pane;
  blitContext.zoomLevel = 0;
  for (int32_t row = 0; row < rows; ++row)
    for (int32_t column = 0; column < columns; ++column) {
      const int32_t gesture = column < facings ? 2 : 26;
      const double facing = -180.0 + 45.0 * (column % facings) + 22.5;
      const int32_t x = column * cellW + cellW / 2, y = row * cellH + 115;
      const uint8_t* table = schemes[static_cast<size_t>(row)].data();
      const double wrapped = facing < 0 ? facing + 360 : facing;
      const int32_t shadowRotation =
          std::min(31, static_cast<int32_t>(std::floor(wrapped * 33 / 360)));
      scaleDraw(shadow.data(), shadow.size(), shadowRotation, x, y, 0, nullptr);
      const WalkerPicture p = walkerPicture(tree, gesture, facing);
      // Mirrored, the right arm's place shows the left arm's picture and the other way round.
      const struct {
        PacketFile* file;
        int32_t part;
      } drawn[] = {{&legs.nested, sheetLegs},
                   {&torso.nested, sheetTorso},
                   {p.mirror[sheetRightArm] ? &leftArm.nested : &rightArm.nested, sheetRightArm},
                   {p.mirror[sheetLeftArm] ? &rightArm.nested : &leftArm.nested, sheetLeftArm}};
      for (const auto& d : drawn) {
        const std::vector<uint8_t> shape = packetBytes(*d.file, p.number[d.part]);
        scaleDraw(shape.data(), shape.size(), 0, x, y, p.mirror[d.part], table);
      }
      manifest += out + " row " + std::to_string(row) + " column " + std::to_string(column) +
                  ": paint scheme " + std::to_string(row) + " facing " + std::to_string(facing) +
                  " gesture " + std::to_string(gesture) + " frame 0\n";
    }
  blitContext.pane = nullptr;
  writeTGA8Bit(out.c_str(), pixels.data(), static_cast<uint32_t>(width),
               static_cast<uint32_t>(height), samplePalette());
}

} // namespace

void writeTeamSheets(const std::string& folder, const std::string& game, std::string& manifest) {
  SheetLookups lookups(game);
  teamSheet(game, folder + "/teams-light.tga", 0, lookups.walker(lightWalkerType), manifest);
  teamSheet(game, folder + "/teams-heavy.tga", 1, lookups.walker(heavyWalkerType), manifest);
}
