// Contact sheets of the scenery, drawn from the written shape files.
//
// scenery.tga: a row per type, clip and stored rotation, a column per frame (a delta type's
// frames are its base picture with the frame's delta over it, as the game draws them); each
// row shows the shape the game's own type lookup picks at the rotation's facing.
// buildings.tga: per building a row of its ground tiles and a row of its damage pictures over
// ground tile 0; the half-size pictures (frame 1) beside the full-size ones.

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "DataFolder.h"
#include "Generators.h"
#include "SamplePalette.h"
#include "SheetLookups.h"
#include "SpriteFiles.h"
#include "draw/BlitContext.h"
#include "draw/BlitShape.h"
#include "draw/BlitSprite.h"
#include "draw/Pane.h"
#include "draw/Tga.h"
#include "model/SampleTypes.h"
#include "model/SceneryArt.h"
#include "render/AnimatedSprite.h"
#include "render/RotatingSprite.h"

namespace {

using ShapeMap = std::map<int32_t, std::vector<uint8_t>>;

// The shape tables of one type packet of a shape file.
ShapeMap typeShapes(const std::string& file, uint32_t id, const std::string& scratch) {
  // The low 24 bits of a type id are its packet number and the top byte its class: 0x06000012 is
  // packet 18 of class 6.
  const std::vector<std::vector<uint8_t>> outer = readPacketFile(file);
  const size_t packet = id & 0xFFFFFF;
  // The code below indexes the packet without another test, so it relies on generatorFailed not
  // returning.
  if (packet >= outer.size() || outer[packet].empty())
    generatorFailed("no shapes in " + file + " for the contact sheet",
                    static_cast<int32_t>(packet));
  // The packet is itself a packet file, but the reader takes a path, so the bytes go through a
  // scratch file that is removed once read.
  writeWholeFile(scratch, outer[packet]);
  const std::vector<std::vector<uint8_t>> inner = readPacketFile(scratch);
  std::remove(scratch.c_str());
  ShapeMap shapes;
  // Shapes keep their packet index as the key. Empty packets leave gaps in the map, so callers
  // must look a number up and not count through the entries.
  for (size_t i = 0; i < inner.size(); ++i)
    if (!inner[i].empty())
      shapes.emplace(static_cast<int32_t>(i), inner[i]);
  return shapes;
}

// An 8-bit page of palette indices with the window and pane the drawing routines need. The window
// points into the pixels and the pane at the window of the same object, so a copied or moved Sheet
// would still draw through the old one. The members are initialised in declaration order, which
// must stay pixels, window, pane. Right and bottom edges are inclusive, hence w - 1 and h - 1, and
// index 16 fills the page with a dark grey.
struct Sheet {
  int32_t width, height;
  std::vector<uint8_t> pixels;
  _window window;
  _pane pane;

  Sheet(int32_t w, int32_t h)
      : width(w), height(h),
        pixels(static_cast<size_t>(w * h), 16), window{pixels.data(), w - 1, h - 1}, pane{&window,
                                                                                          0, 0,
                                                                                          w - 1,
                                                                                          h - 1} {}

  // Draws a red plus sign, five pixels each way, on a picture's hot spot. Nothing is clipped: x
  // and y must be at least 2 pixels inside the sheet, which the hot spots of both sheets are.
  void mark(int32_t x, int32_t y) {
    for (int32_t d = -2; d <= 2; ++d) {
      pixels[static_cast<size_t>(y * width + x + d)] = 249;
      pixels[static_cast<size_t>((y + d) * width + x)] = 249;
    }
  }
  void write(const std::string& path) {
    writeTGA8Bit(path.c_str(), pixels.data(), static_cast<uint32_t>(width),
                 static_cast<uint32_t>(height), samplePalette());
  }
};

// The shape the game shows for rotation r of a clip, at the facing that rotation is drawn for,
// through the type's own lookup; the generator fails when there is none.
int32_t shownShape(SheetLookups& lookups, const SceneryType& type, const SceneryClip& clip,
                   int32_t r, int32_t& mirror) {
  const int32_t angle = static_cast<int32_t>(sceneryFacing(r, clip.rotations));
  int32_t number = -1;
  // Class 6 types are asked through the rotating lookup, all others through the animated one. Both
  // set the mirror, and a negative number means no shape was found.
  if (type.id >> 24 == 6) {
    number = lookups.rotating(type.id).shapeNumber(angle, mirror);
  } else {
    float rate = 0;
    // A negative sub marks a clip of a main state. State 2 with sub -1 asks for state 2 and
    // noSubState; a clip with sub 3 asks for state 0 and sub state 3.
    const int32_t state = clip.sub < 0 ? clip.state : 0;
    const uint8_t sub = clip.sub < 0 ? noSubState : static_cast<uint8_t>(clip.sub);
    number = lookups.animated(type.id).shapeNumber(state, sub, angle, false, rate, mirror);
  }
  if (number < 0)
    generatorFailed(std::string("the game finds no scenery picture for the sheet: ") + type.name,
                    r);
  return number;
}

void scenerySheet(SheetLookups& lookups, const std::string& game, const std::string& out,
                  std::string& manifest) {
  const std::string file = game + "/data/sprites/" + sampleShapeFile + "90.pak";
  constexpr int32_t cellW = 150, cellH = 120, hotX = 75, hotY = 95, columns = 9;
  // The rows are counted first because the sheet's size is fixed when it is built. The drawing
  // loops below must visit the same types, clips and rotations, or rows would run past the end.
  int32_t rows = 0;
  for (const SceneryType& type : sceneryTypes())
    for (const SceneryClip& clip : type.clips)
      rows += storedRotations(type, clip);
  Sheet sheet(cellW * columns, cellH * rows);
  // scaleDraw takes no pane and draws into the one set here, so this must come before the loops.
  // Zoom level 0 goes with the full-size shape file.
  blitContext.pane = &sheet.pane;
  blitContext.zoomLevel = 0;
  int32_t row = 0;
  for (const SceneryType& type : sceneryTypes()) {
    const ShapeMap shapes = typeShapes(file, type.id, out + ".part");
    for (const SceneryClip& clip : type.clips)
      for (int32_t r = 0; r < storedRotations(type, clip); ++r, ++row) {
        int32_t mirror = 0;
        // The lookup also fills in the mirror that scaleDraw needs further down, so it has to run
        // before the frames are drawn.
        const auto table = shapes.find(shownShape(lookups, type, clip, r, mirror));
        if (table == shapes.end())
          generatorFailed("a scenery shape is missing from " + file, row);
        const std::vector<uint8_t>& t = table->second;
        // Frames beyond the ninth have no column and are left out.
        for (int32_t f = 0; f < clip.frames && f < columns; ++f) {
          const int32_t x = f * cellW + hotX, y = row * cellH + hotY;
          // A delta type's table starts with its base picture, so the change for frame f is entry
          // f + 1: column 0 draws entries 0 and 1, column 1 entries 0 and 2.
          if (type.delta) {
            AG_shape_draw(&sheet.pane, t.data(), t.size(), 0, x, y);
            AG_shape_draw(&sheet.pane, t.data(), t.size(), f + 1, x, y);
          } else {
            scaleDraw(t.data(), t.size(), f, x, y, mirror, nullptr);
          }
          // Marked after drawing, so the picture does not cover the cross.
          sheet.mark(x, y);
          manifest += out + " row " + std::to_string(row) + " column " + std::to_string(f) + ": " +
                      type.name + " state " + std::to_string(clip.state) + " sub " +
                      std::to_string(clip.sub) + " rotation " + std::to_string(r) + " of " +
                      std::to_string(clip.rotations) + " frame " + std::to_string(f) + "\n";
        }
      }
  }
  // The pane belongs to the local sheet, so the shared pointer is cleared before that sheet goes
  // away.
  blitContext.pane = nullptr;
  sheet.write(out);
}

void buildingSheet(const std::string& game, const std::string& out, std::string& manifest) {
  const std::string file = game + "/data/sprites/" + sampleShapeFile + "90.pak";
  constexpr int32_t cellW = 240, cellH = 170, hotX = 120, hotY = 110;
  // Each tile takes two columns, full size then half size: column 5 is tile 2, frame 1.
  const int32_t columns = 2 * buildingTiles;
  Sheet sheet(cellW * columns, cellH * 2 * static_cast<int32_t>(buildingTypes().size()));
  int32_t row = 0;
  for (const BuildingType& type : buildingTypes()) {
    const ShapeMap shapes = typeShapes(file, type.id, out + ".part");
    // Tile 0 is kept at hand as the ground under every damage picture. A missing shape makes at()
    // throw instead of reaching generatorFailed.
    const std::vector<uint8_t>& ground = shapes.at(0);
    for (int32_t c = 0; c < columns; ++c) {
      const int32_t frame = c % 2, x = c * cellW + hotX;
      const int32_t tile = c / 2;
      const std::vector<uint8_t>& t = shapes.at(tile);
      AG_shape_draw(&sheet.pane, t.data(), t.size(), frame, x, row * cellH + hotY);
      sheet.mark(x, row * cellH + hotY);
      manifest += out + " row " + std::to_string(row) + " column " + std::to_string(c) + ": " +
                  type.name + " tile " + std::to_string(tile) + " frame " + std::to_string(frame) +
                  "\n";
      // Damage picture k shares its columns with tile k, one row lower. A building with fewer
      // damage pictures than tiles leaves the rest of that row blank.
      if (tile >= type.damageFrames)
        continue;
      const std::vector<uint8_t>& b = shapes.at(firstDamageShape + tile);
      const int32_t y = (row + 1) * cellH + hotY;
      // The ground goes first so that the damage picture lies over it, both at the same size and
      // hot spot.
      AG_shape_draw(&sheet.pane, ground.data(), ground.size(), frame, x, y);
      AG_shape_draw(&sheet.pane, b.data(), b.size(), frame, x, y);
      sheet.mark(x, y);
      manifest += out + " row " + std::to_string(row + 1) + " column " + std::to_string(c) + ": " +
                  type.name + " damage " + std::to_string(tile) + " over tile 0, frame " +
                  std::to_string(frame) + "\n";
    }
    // Two rows per building, matching the factor 2 in the sheet's height.
    row += 2;
  }
  sheet.write(out);
}

} // namespace

// Needs the game folder's shape files to be written already, as both sheets read them back. Each
// sheet appends its cells to the manifest, scenery first, without clearing what the caller put
// there.
void writeSceneryContactSheets(const std::string& folder, const std::string& game,
                               std::string& manifest) {
  SheetLookups lookups(game);
  scenerySheet(lookups, game, folder + "/scenery.tga", manifest);
  buildingSheet(game, folder + "/buildings.tga", manifest);
}
