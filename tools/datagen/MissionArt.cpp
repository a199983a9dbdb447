// The pictures of mission play, procedural and deterministic: the results screen's backgrounds
// (data/art/mr_bkgd.tga with the captions of its points, loss counts, objectives, pilots and
// salvage, and mrm_bkgd.tga, the multiplayer one), the result banners (mr_ms00.tga success,
// mr_mf00.tga failure, mrm_ms00.tga a multiplayer victory), the move-on buttons (mr_ms01/02.tga,
// mr_mf01/02.tga, up and down, 107 x 18), the pilot switch (mrm_bkgd00/01.tga, 328 x 11), the
// objective marks (guimr08.tga done, guimr07.tga failed), the salvage list's scroll arrows
// (mfddbg04/05.tga, 11 x 11) and the feature screen (features.tga, 640 x 480): 8-bit TGAs in
// the game palette, captions in the sample fonts. Also the loading picture "connect.shp" and
// the six sensor contact marks ("contacts.pak") in the sprites folder, and the tactical map's
// picture of the sample terrain (data/terrain/sampletac.gif).

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "DataFolder.h"
#include "FlatPicture.h"
#include "Generators.h"
#include "GifWriter.h"
#include "LabelFont.h"
#include "SamplePalette.h"
#include "ScenarioBlocks.h"
#include "core/PacketFile.h"
#include "draw/ShapeScan.h"
#include "draw/Tga.h"
#include "gui/FontFile.h"

namespace {

// The palette's background and the pictures' clear colour.
constexpr uint8_t background = 16;
constexpr uint8_t clear = 255;

class Art : public FlatPicture {
public:
  using FlatPicture::FlatPicture;

  // Text with its top-left corner at (x, y), each font pixel a scale x scale block; the
  // glyphs' own colours, or `colour` when it is not the clear colour.
  void text(const LabelFont& font, int32_t x, int32_t y, const std::string& line, int32_t scale = 1,
            uint8_t colour = clear) {
    drawLabel(*this, font, x, y, line, colour == clear ? -1 : colour, scale);
  }
  void centredText(const LabelFont& font, int32_t y, const std::string& line, int32_t scale = 1,
                   uint8_t colour = clear) {
    text(font, (width - font.width(line, scale)) / 2, y, line, scale, colour);
  }
  // One shape of the picture, clear pixels left out.
  std::vector<uint8_t> shape(int32_t hotX, int32_t hotY) {
    _window window{pixels.data(), width - 1, height - 1};
    _pane pane{&window, 0, 0, width - 1, height - 1};
    const int32_t size = VFX_shape_scan(&pane, clear, hotX, hotY, nullptr, 0);
    std::vector<uint8_t> out(static_cast<size_t>(size > 0 ? size : 0));
    if (size <= 0 || VFX_shape_scan(&pane, clear, hotX, hotY, out.data(), out.size()) != size)
      generatorFailed("cannot scan a mission shape", size);
    return out;
  }
};

struct Fonts {
  LabelFont small, medium, large, grey, green, red, blue;
  explicit Fonts(const std::string& folder)
      : small(folder, "white.fnt"), medium(folder, "white10.fnt"), large(folder, "white12.fnt"),
        grey(folder, "gryfnt.fnt"), green(folder, "green12.fnt"), red(folder, "red12.fnt"),
        blue(folder, "blue10.fnt") {}
};

// A panel of the results screen: a sunken frame round a darker field.
void panel(Art& art, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  art.fill(x0, y0, x1, y1, greyRamp + 1);
  art.frame(x0, y0, x1, y1, greyRamp + 4, greyRamp + 12);
}

// The window's own frame and the plate it is drawn on.
Art resultsPlate() {
  Art art(560, 444, background);
  art.frame(0, 0, 559, 443, greyRamp + 14, greyRamp + 3);
  art.frame(1, 1, 558, 442, greyRamp + 10, greyRamp + 2);
  return art;
}

// Single player: the result banner at (4, 4), the points at (330, 10), the five loss counts at
// x 204 from y 51, 13 apart, the objectives from y 146, the salvage list at (10, 347) with its
// arrows at x 207, and twelve pilot slots of 160 x 62 from (232, 44), 66 apart, two columns.
void writeResultsBackground(const Fonts& fonts, const std::string& path) {
  Art art = resultsPlate();
  art.text(fonts.grey, 234, 10, "Resource Points");
  art.frame(327, 7, 391, 22, greyRamp + 4, greyRamp + 12);
  panel(art, 6, 44, 226, 118);
  const char* const losses[5] = {"Enemy Units Destroyed", "Enemy Machines Destroyed",
                                 "Enemy Pilots Killed", "Friendly Units Lost",
                                 "Friendly Machines Lost"};
  for (int32_t i = 0; i < 5; ++i)
    art.text(fonts.small, 12, 51 + 13 * i, losses[i]);
  panel(art, 6, 124, 226, 340);
  art.text(fonts.blue, 15, 130, "Primary Objectives");
  panel(art, 6, 344, 226, 438);
  art.frame(206, 346, 219, 435, greyRamp + 12, greyRamp + 4);
  for (int32_t k = 0; k < 12; ++k) {
    const int32_t x = k < 6 ? 232 : 394, y = 44 + 66 * (k % 6);
    panel(art, x, y, x + 159, y + 61);
    art.frame(x + 3, y + 15, x + 52, y + 58, greyRamp + 12, greyRamp + 4);
    const char* const skills[4] = {"GUN", "PIL", "JMP", "SEN"};
    for (int32_t r = 0; r < 4; ++r)
      art.text(fonts.grey, x + 60, y + 22 + 9 * r, skills[r]);
  }
  art.text(fonts.grey, 236, 30, "Pilots");
  art.writeTga(path);
}

// Multiplayer: the best pilot at (112, 64), the loss counts at x 204 from y 100, 12 apart, the
// mission time at (184, 160), the score lines from y 190, the pilot switch at (228, 30) and the
// objectives from y 285.
void writeMultiplayerBackground(const Fonts& fonts, const std::string& path) {
  Art art = resultsPlate();
  panel(art, 6, 44, 226, 90);
  art.text(fonts.grey, 64, 48, "Best Pilot");
  art.frame(10, 46, 59, 89, greyRamp + 12, greyRamp + 4);
  const char* const losses[5] = {"Enemy Units Destroyed", "Enemy Machines Destroyed",
                                 "Enemy Pilots Killed", "Friendly Units Lost",
                                 "Friendly Machines Lost"};
  panel(art, 6, 96, 226, 174);
  for (int32_t i = 0; i < 5; ++i)
    art.text(fonts.small, 12, 100 + 12 * i, losses[i]);
  art.text(fonts.small, 12, 160, "Mission Time");
  panel(art, 6, 178, 226, 266);
  art.text(fonts.blue, 15, 179, "Scores");
  panel(art, 6, 270, 226, 438);
  art.text(fonts.blue, 15, 273, "Objectives");
  for (int32_t k = 0; k < 12; ++k) {
    const int32_t x = k < 6 ? 232 : 394, y = 44 + 66 * (k % 6);
    panel(art, x, y, x + 159, y + 61);
  }
  art.writeTga(path);
}

// A result banner: 220 x 36 at the window's (4, 4).
void writeBanner(const LabelFont& font, const std::string& text, uint8_t edge,
                 const std::string& path) {
  Art art(220, 36, background);
  art.frame(0, 0, 219, 35, edge, edge);
  art.frame(2, 2, 217, 33, greyRamp + 8, greyRamp + 3);
  art.centredText(font, (36 - font.height()) / 2, text);
  art.writeTga(path);
}

// A 107 x 18 button, raised when up and sunken (its text a pixel lower) when down; the
// corners are clear.
void writeButton(const LabelFont& font, const std::string& text, int32_t ramp, bool down,
                 const std::string& path) {
  Art art(107, 18, static_cast<uint8_t>(ramp + (down ? 6 : 10)));
  art.frame(0, 0, 106, 17, static_cast<uint8_t>(ramp + (down ? 2 : 20)),
            static_cast<uint8_t>(ramp + (down ? 20 : 2)));
  for (const auto& [x, y] :
       {std::pair{0, 0}, std::pair{106, 0}, std::pair{0, 17}, std::pair{106, 17}})
    art.set(x, y, clear);
  art.text(font, (107 - font.width(text)) / 2 + (down ? 1 : 0),
           (18 - font.height()) / 2 + 1 + (down ? 1 : 0), text);
  art.writeTga(path);
}

// The multiplayer pilot switch, 328 x 11: which side's pilots the panel shows.
void writePilotSwitch(const LabelFont& font, bool down, const std::string& path) {
  Art art(328, 11, static_cast<uint8_t>(blueRamp + (down ? 4 : 8)));
  art.frame(0, 0, 327, 10, blueRamp + (down ? 2 : 16), blueRamp + (down ? 16 : 2));
  art.centredText(font, 1, down ? "Enemy Pilots" : "Friendly Pilots");
  art.writeTga(path);
}

// Objective marks, 9 x 9: a tick (done) and a cross (failed).
void writeMark(bool done, const std::string& path) {
  Art art(9, 9, clear);
  const uint8_t c = done ? nearestColour(40, 200, 60) : nearestColour(220, 40, 30);
  for (int32_t i = 0; i < 9; ++i) {
    if (done) {
      // A short stroke down to (3, 6), then a long one up to the top right.
      const int32_t y = i <= 3 ? 3 + i : 6 - (i - 3);
      art.set(i, y, c);
      art.set(i, y + 1, c);
    } else {
      art.set(i, i, c);
      art.set(8 - i, i, c);
    }
  }
  art.writeTga(path);
}

// Scroll arrows, 11 x 11, pointing up or down.
void writeArrow(bool up, const std::string& path) {
  Art art(11, 11, greyRamp + 6);
  art.frame(0, 0, 10, 10, greyRamp + 14, greyRamp + 2);
  for (int32_t row = 0; row < 4; ++row)
    art.fill(5 - row, up ? 3 + row : 7 - row, 5 + row, up ? 3 + row : 7 - row, greyRamp + 20);
  art.writeTga(path);
}

// The feature screen: a dusk sky over a ridge line, the title and a line under it.
void writeFeatureScreen(const Fonts& fonts, const std::string& path) {
  Art art(640, 480, background);
  for (int32_t y = 0; y < 480; ++y)
    for (int32_t x = 0; x < 640; ++x) {
      const double ridge = 330 + 30 * std::sin(x / 53.0) + 14 * std::sin(x / 17.0 + 1.0);
      uint8_t c;
      if (y > ridge)
        c = static_cast<uint8_t>(brownRamp + 2 + ((x * 7 + y * 3) % 5 == 0 ? 1 : 0));
      else
        c = static_cast<uint8_t>(blueRamp + std::min(longRampLength - 1, 4 + y / 16));
      art.set(x, y, c);
    }
  art.centredText(fonts.large, 120, "IRONVALE", 6, nearestColour(240, 220, 40));
  art.centredText(fonts.medium, 230, "Thank you for playing the sample campaign", 2);
  art.centredText(fonts.small, 440, "Press any key");
  art.writeTga(path);
}

// The loading picture: a framed plate with its caption, the hot spot at its centre.
std::vector<uint8_t> connectShape(const Fonts& fonts) {
  Art art(240, 64, clear);
  art.fill(0, 0, 239, 63, greyRamp + 2);
  art.frame(0, 0, 239, 63, greyRamp + 16, greyRamp + 6);
  art.frame(3, 3, 236, 60, greyRamp + 6, greyRamp + 16);
  art.centredText(fonts.large, 14, "Establishing Link", 1);
  for (int32_t i = 0; i < 12; ++i)
    art.fill(42 + 14 * i, 40, 51 + 14 * i, 47, static_cast<uint8_t>(greenRamp + 8 + i));
  return makeShapeTable({art.shape(120, 32)});
}

// The sensor contact marks: three kinds (a ring, a diamond, a cross), large then small.
std::vector<uint8_t> contactShape(int32_t packet) {
  const int32_t size = packet < 3 ? 15 : 9, half = size / 2;
  Art art(size, size, clear);
  const uint8_t c = nearestColour(255, 200, 40);
  for (int32_t y = 0; y < size; ++y)
    for (int32_t x = 0; x < size; ++x) {
      const int32_t dx = x - half, dy = y - half;
      bool on = false;
      switch (packet % 3) {
      case 0:
        on = std::abs(std::hypot(dx, dy) - (half - 0.5)) < 0.75;
        break;
      case 1:
        on = std::abs(dx) + std::abs(dy) == half;
        break;
      default:
        on = dx == 0 || dy == 0;
        break;
      }
      if (on)
        art.set(x, y, c);
    }
  return makeShapeTable({art.shape(half, half)});
}

void writeContactShapes(const std::string& path) {
  PacketFile file;
  int32_t result = file.create(path.c_str());
  if (result == 0)
    result = file.reserve(6);
  if (result != 0)
    generatorFailed("cannot create " + path, result);
  for (int32_t p = 0; p < 6; ++p) {
    const std::vector<uint8_t> table = contactShape(p);
    if (file.writePacket(p, table.data(), static_cast<int32_t>(table.size()), packetEmpty) <= 0)
      generatorFailed("cannot write a packet of " + path, p);
  }
  file.close();
}

// The tactical map's revealed part of the sample terrain, decoded straight into the home side's
// visibility map at the start: one pixel a vertex (120 x 120), 0xFF (seen) along the wall
// (vertex row 60) and the river (vertex column 104), two vertices either side, 0 elsewhere.
std::vector<uint8_t> tacticalMapPicture() {
  const int32_t side = 120;
  std::vector<uint8_t> pixels(static_cast<size_t>(side * side), 0);
  for (int32_t row = 0; row < side; ++row)
    for (int32_t column = 0; column < side; ++column)
      if (std::abs(row - 60) <= 2 || std::abs(column - 104) <= 2)
        pixels[static_cast<size_t>(row * side + column)] = 0xFF;
  return encodeGif(pixels, side, side);
}

} // namespace

void writeMissionArt(const std::string& folder) {
  const Fonts fonts(folder);
  const std::string art = folder + "/data/art/";
  makeFolder(art);
  writeResultsBackground(fonts, art + "mr_bkgd.tga");
  writeMultiplayerBackground(fonts, art + "mrm_bkgd.tga");
  writeBanner(fonts.green, "MISSION SUCCESSFUL", nearestColour(40, 200, 60), art + "mr_ms00.tga");
  writeBanner(fonts.red, "MISSION FAILED", nearestColour(220, 40, 30), art + "mr_mf00.tga");
  writeBanner(fonts.green, "VICTORY", nearestColour(40, 200, 60), art + "mrm_ms00.tga");
  writeButton(fonts.small, "Continue", greenRamp, false, art + "mr_ms01.tga");
  writeButton(fonts.small, "Continue", greenRamp, true, art + "mr_ms02.tga");
  writeButton(fonts.small, "Continue", redRamp, false, art + "mr_mf01.tga");
  writeButton(fonts.small, "Continue", redRamp, true, art + "mr_mf02.tga");
  writePilotSwitch(fonts.small, false, art + "mrm_bkgd00.tga");
  writePilotSwitch(fonts.small, true, art + "mrm_bkgd01.tga");
  writeMark(true, art + "guimr08.tga");
  writeMark(false, art + "guimr07.tga");
  writeArrow(true, art + "mfddbg04.tga");
  writeArrow(false, art + "mfddbg05.tga");
  writeFeatureScreen(fonts, art + "features.tga");
  const std::string sprites = folder + "/data/sprites/";
  makeFolder(sprites);
  writeWholeFile(sprites + "connect.shp", connectShape(fonts));
  writeContactShapes(sprites + sampleSensorShapeFile + ".pak");
  makeFolder(folder + "/data/terrain");
  writeWholeFile(folder + "/data/terrain/" + sampleTacMapName + ".gif", tacticalMapPicture());
}
