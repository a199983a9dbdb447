// The briefing screen's art in data/art/logart, procedural 8-bit TGAs in the logistics palette:
//   "lsbbk00.tga" (640 x 480) the screen: help box, screen buttons' column, resource points,
//     the operation picture's well at (12, 111), the page tab strip at (196, 101), the three
//     force groups' slots, the map's square (345, 26)-(627, 308), the deploy pane's well at
//     (7, 350) and the unit box's at (211, 367); "lsbbk01.tga" (185 x 219) the mission pane;
//   "lsbdf00.tga" / "lsbdf00a.tga" / "lsbdf01.tga" (93 x 18) the start button ready, greyed
//     and pressed; "lsbdf02-04.tga" (106 x 14) the force groups' labels; "lsbdf05.tga"
//     (149 x 14) the drop-weight bar's fill; "lsbdf06.tga" (50 x 44) a slot not offered;
//     "lsbdf07.tga" (156 x 38) the drop-weight bar's frame;
//   "lsbdw00-03.tga" (14 x 230) the page tabs (operation, mission; chat, mission of
//     multiplayer), "lsbdw08.tga" the chat tab lit;
//   "lsb_op0-6.tga" (175 x 211) the operation pictures (0 the default, 6 after the movie).
// And per mission map the top-down picture data/terrain/<map>.log.tga (256 x 256), turned as
// the briefing's zone marks are: from the sample terrain's heights and kinds.
// Texts 32-36, 38-40 (help lines), 883 and 889.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "DataFolder.h"
#include "FlatPicture.h"
#include "Generators.h"
#include "LabelFont.h"
#include "SamplePalette.h"

namespace {

constexpr uint8_t grey(int step) { return uint8_t(greyRamp + step); }
constexpr uint8_t light = grey(22);
constexpr uint8_t face = grey(9);
constexpr uint8_t shade = grey(4);
constexpr uint8_t well = grey(1);
constexpr uint8_t background = 16;
constexpr uint8_t accent = blueRamp + 12;
constexpr uint8_t glow = yellowRamp + 20;

class Art : public FlatPicture {
public:
  using FlatPicture::FlatPicture;

  void text(const LabelFont& font, int32_t x, int32_t y, const std::string& line,
            int32_t ink = -1) {
    drawLabel(*this, font, x, y, line, ink);
  }
  void centred(const LabelFont& font, const std::string& line, int32_t x0, int32_t y0, int32_t w,
               int32_t h, int32_t ink = -1) {
    text(font, x0 + (w - font.width(line)) / 2, y0 + (h - font.height()) / 2, line, ink);
  }
  void sunken(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t inside) {
    fill(x0, y0, x1, y1, inside);
    frame(x0 - 1, y0 - 1, x1 + 1, y1 + 1, well, light);
  }
  void bevel(bool pressed) {
    fill(0, 0, width - 1, height - 1, pressed ? shade : face);
    frame(0, 0, width - 1, height - 1, pressed ? well : light, pressed ? light : well);
  }
};

constexpr int32_t slotLeft[2] = {223, 277};
constexpr int32_t slotTop[6] = {40, 88, 152, 200, 264, 312};

void screen(const LabelFont& font, const std::string& path) {
  Art art(640, 480, face);
  for (int32_t y = 0; y < 480; ++y)
    for (int32_t x = 0; x < 640; ++x)
      if ((x * 3 + y) % 11 == 0)
        art.set(x, y, shade);
  art.frame(0, 0, 639, 479, light, well);
  art.sunken(2, 2, 207, 12, grey(6));
  art.fill(2, 15, 208, 88, shade);
  art.sunken(521, 2, 581, 13, background);
  art.sunken(588, 2, 637, 13, background);
  art.text(font, 440, 3, "Resources");
  art.sunken(12, 111, 186, 321, background);
  art.fill(196, 101, 209, 330, shade);
  for (int32_t x : slotLeft)
    for (int32_t y : slotTop)
      art.sunken(x, y, x + 51, y + 45, background);
  art.sunken(345, 26, 627, 308, background);
  art.sunken(7, 350, 202, 471, background);
  art.sunken(211, 367, 637, 477, background);
  art.text(font, 10, 92, "Briefing");
  art.writeTga(path);
}

void missionPane(const std::string& path) {
  Art art(185, 219, background);
  for (int32_t y = 0; y < 219; y += 12)
    art.fill(0, y, 171, y, well);
  art.writeTga(path);
}

void button(const LabelFont& font, const std::string& label, int32_t state,
            const std::string& path) {
  Art art(93, 18, state == 0 ? accent : face);
  art.frame(0, 0, 92, 17, state == 2 ? well : light, state == 2 ? light : well);
  art.centred(font, label, state == 2 ? 1 : 0, state == 2 ? 1 : 0, 93, 18,
              state == 1 ? grey(14) : grey(30));
  art.writeTga(path);
}

void groupLabel(const LabelFont& font, int32_t group, const std::string& path) {
  Art art(106, 14, shade);
  art.frame(0, 0, 105, 13, light, well);
  art.text(font, 3, 2, "Force Group " + std::to_string(group), grey(30));
  art.writeTga(path);
}

void barFill(const std::string& path) {
  Art art(149, 14, greenRamp + 14);
  for (int32_t x = 0; x < 149; ++x) {
    art.set(x, 0, greenRamp + 24);
    art.set(x, 13, greenRamp + 6);
    if (x % 10 == 9)
      art.fill(x, 1, x, 12, greenRamp + 8);
  }
  art.writeTga(path);
}

void closedSlot(const std::string& path) {
  Art art(50, 44, grey(3));
  for (int32_t i = 0; i < 44; ++i) {
    art.set(i + 3, i, redRamp + 10);
    art.set(46 - i, i, redRamp + 10);
  }
  art.writeTga(path);
}

void barFrame(const LabelFont& font, const std::string& path) {
  Art art(156, 38, shade);
  art.frame(0, 0, 155, 37, light, well);
  art.text(font, 4, 1, "Max Drop Weight", grey(30));
  art.text(font, 4, 11, "Current Weight", grey(30));
  art.fill(3, 21, 152, 36, well);
  art.writeTga(path);
}

// The page tabs: the upper (operation or chat) and lower (mission) halves, one pressed.
void pageTabs(const LabelFont& font, int32_t pressed, bool chat, bool lit,
              const std::string& path) {
  Art art(14, 230, shade);
  const int32_t top[2] = {2, 123}, bottom[2] = {121, 229};
  for (int32_t tab = 0; tab < 2; ++tab) {
    const bool down = tab == pressed;
    art.fill(1, top[tab], 12, bottom[tab], down ? accent : face);
    art.frame(1, top[tab], 12, bottom[tab], down ? well : light, down ? light : well);
    const int32_t marks = tab == 0 && chat ? 3 : tab + 1;
    for (int32_t m = 0; m < marks; ++m)
      art.fill(5, top[tab] + 8 + m * 6, 8, top[tab] + 10 + m * 6, lit && tab == 0 ? glow : light);
  }
  (void)font;
  art.writeTga(path);
}

void operationPicture(const LabelFont& font, int32_t number, const std::string& path) {
  const uint8_t tint = static_cast<uint8_t>((number % 2 == 0 ? tealRamp : brownRamp) + 4);
  Art art(175, 211, tint);
  for (int32_t y = 0; y < 211; ++y)
    for (int32_t x = 0; x < 175; ++x)
      if (((x + number * 7) / 12 + y / 12) % 2 == 0)
        art.set(x, y, static_cast<uint8_t>(tint + 3));
  // A ring per operation, so each picture is told apart.
  for (int32_t r = 0; r <= number; ++r)
    for (int32_t a = 0; a < 360; ++a) {
      const double t = a * 3.14159265 / 180.0;
      art.set(87 + int32_t(std::lround((20 + 9 * r) * std::cos(t))),
              95 + int32_t(std::lround((20 + 9 * r) * std::sin(t))), glow);
    }
  art.centred(font,
              number == 0   ? "Operation"
              : number == 6 ? "Briefing Over"
                            : "Operation " + std::to_string(number),
              0, 180, 175, 20, grey(30));
  art.writeTga(path);
}

// The sample map from above, turned as the briefing's zone marks place world positions: the
// pixel at (x, y) of the 283-pixel square shows the world point whose mark would fall there.
void mapPicture(const std::string& path) {
  const std::vector<int32_t> levels = sampleTerrainLevels();
  constexpr int32_t side = 120;    // vertices
  constexpr double vertex = 128.0; // metres
  constexpr int32_t size = 256;
  const double scale = std::sqrt(2.0 * side * side) * vertex / 566.0;
  auto level = [&](int32_t row, int32_t column) {
    row = std::clamp(row, 0, side - 1);
    column = std::clamp(column, 0, side - 1);
    return levels[static_cast<size_t>(row * side + column)];
  };
  Art art(size, size, background);
  for (int32_t y = 0; y < size; ++y)
    for (int32_t x = 0; x < size; ++x) {
      const double sx = 345.0 + (x + 0.5) * 283.0 / size;
      const double sy = 26.0 + (y + 0.5) * 283.0 / size;
      const double u = (sx - 490.0) * scale / 0.70710677;
      const double v = (172.0 - sy) * scale / 0.70710677;
      const double worldX = (u - v) / 2, worldY = (u + v) / 2;
      const double half = side * vertex / 2;
      if (std::abs(worldX) >= half || std::abs(worldY) >= half)
        continue;
      const int32_t column = static_cast<int32_t>((worldX + half) / vertex);
      const int32_t row = static_cast<int32_t>((half - worldY) / vertex);
      const int32_t h = level(row, column);
      const int32_t lit = std::clamp(2 * (h - level(row + 1, column + 1)), -4, 4);
      uint8_t colour;
      if (h == 0)
        colour = static_cast<uint8_t>(blueRamp + 14);
      else if (h <= 1)
        colour = static_cast<uint8_t>(yellowRamp + 10 + lit);
      else if (h >= 9)
        colour = static_cast<uint8_t>(greyRamp + 12 + std::min(h, 12) + lit);
      else
        colour = static_cast<uint8_t>(greenRamp + 8 + h + lit);
      art.set(x, y, colour);
    }
  art.writeTga(path);
}

} // namespace

void writeBriefingArt(const std::string& folder) {
  const std::string logart = folder + "/data/art/logart/";
  makeFolder(folder + "/data/art");
  makeFolder(logart);
  const LabelFont small(folder, "white.fnt");
  const LabelFont medium(folder, "white10.fnt");

  screen(small, logart + "lsbbk00.tga");
  missionPane(logart + "lsbbk01.tga");
  button(medium, "Start", 0, logart + "lsbdf00.tga");
  button(medium, "Start", 1, logart + "lsbdf00a.tga");
  button(medium, "Start", 2, logart + "lsbdf01.tga");
  for (int32_t group = 1; group <= 3; ++group)
    groupLabel(small, group, logart + "lsbdf0" + std::to_string(group + 1) + ".tga");
  barFill(logart + "lsbdf05.tga");
  closedSlot(logart + "lsbdf06.tga");
  barFrame(small, logart + "lsbdf07.tga");
  pageTabs(small, 0, false, false, logart + "lsbdw00.tga");
  pageTabs(small, 1, false, false, logart + "lsbdw01.tga");
  pageTabs(small, 0, true, false, logart + "lsbdw02.tga");
  pageTabs(small, 1, true, false, logart + "lsbdw03.tga");
  pageTabs(small, 1, true, true, logart + "lsbdw08.tga");
  for (int32_t number = 0; number <= 6; ++number)
    operationPicture(medium, number, logart + "lsb_op" + std::to_string(number) + ".tga");
  makeFolder(folder + "/data/terrain");
  mapPicture(folder + "/data/terrain/sample.log.tga");
}

NumberedTexts briefingStrings() {
  return {{32, "Drag a unit here from the Ready Area."},
          {33, "Ready to deploy into mission."},
          {34, "Deploy Force Groups into mission."},
          {35, "Displays selected unit's information."},
          {36, "Drag into a Force Group to deploy."},
          {38, "Click to restart video."},
          {39, "Review current operation briefing."},
          {40, "Review current mission briefing."},
          {883, "Current inventory of 'Vorns and Vehicles is %d. Maximum is %d. You must sell "
                "back at least %d units before deployment."},
          {889, "%s has entered the mission."},
          {175, "Exit Multiplayer?"}};
}
