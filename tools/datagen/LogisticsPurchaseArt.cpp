// The art of the purchase rows, procedural 8-bit TGAs in the game palette, in data/art/logart:
//   the row backgrounds "lspbim00" (walking machines), "lspbip00" (pilots), "lspbic00"
//     (components), "lspbiv00" (vehicles), 410 x 112, with the wells the rows draw into;
//   the variant buttons "lspbim01-03" (A, W, J available), "lspbim04-06" (chosen) and
//     "lspbim07-09" (none left), 17 x 16 at (154, 5), (172, 5), (190, 5) of a row;
//   the offer frames (148 x 26 at (5, 4), transparent inside): "lspflm%02d" and the faded
//     "lspfdm%02d" by name index (0-17) and by name index + 18 x (variant + 1) (the variant's
//     tab, drawn over the model's frame), "lspflv/lspfdv%02d" by vehicle name index (0-28),
//     "lspflc/lspfdc%02d" by component picture number (0-38), "lspflp%02d" by pilot name
//     index (0-19);
//   the component pictures "lspilc%02d" and faded "lspidc%02d" (75 x 100, 0-38);
//   the vehicle diagram masks "vmask%02d" (75 x 100, 0-28).

#include <cstdint>
#include <cstdio>
#include <string>

#include "DataFolder.h"
#include "FlatPicture.h"
#include "Generators.h"
#include "SamplePalette.h"

namespace {

constexpr uint8_t clear = 255;
constexpr uint8_t background = 16;
constexpr uint8_t panel = greyRamp + 5;
constexpr uint8_t light = greyRamp + 14;
constexpr uint8_t dark = greyRamp + 1;
constexpr uint8_t well = greyRamp + 2;

constexpr int32_t modelNameIndexes = 18;
constexpr int32_t vehicleNameIndexes = 29;
constexpr int32_t componentPictures = 39;
constexpr int32_t pilotNameIndexes = 20;

std::string numbered(const std::string& folder, const char* stem, int32_t n) {
  char name[32];
  std::snprintf(name, sizeof name, "%s%02d.tga", stem, n);
  return folder + name;
}

// A hue that tells one number's pictures from the next.
uint8_t hueOf(int32_t n, int32_t shade) {
  static constexpr int ramps[] = {redRamp, yellowRamp, greenRamp, blueRamp, brownRamp, tealRamp};
  const int ramp = ramps[n % 6];
  return uint8_t(ramp + (ramp == tealRamp ? shade / 3 : shade));
}

// A 3 x 5 letter ('#' on, row by row), scaled by two.
void letter(FlatPicture& art, char c, int32_t x, int32_t y, uint8_t ink) {
  const char* mask = c == 'A'   ? ".#.#.####.##.#."
                     : c == 'W' ? "#.##.########.#"
                                : "..#..#..##.#.#.";
  for (int32_t i = 0; i < 15; ++i)
    if (mask[i] == '#')
      art.fill(x + (i % 3) * 2, y + (i / 3) * 2, x + (i % 3) * 2 + 1, y + (i / 3) * 2 + 1, ink);
}

void rowBackground(uint8_t stripe, const std::string& path) {
  FlatPicture art(410, 112, panel);
  art.frame(0, 0, 409, 111, light, dark);
  art.fill(1, 1, 408, 2, stripe);
  // The description box, the unit picture's well and the equipment list.
  art.fill(5, 66, 205, 107, well);
  art.frame(5, 66, 205, 107, dark, light);
  art.fill(236, 4, 313, 107, background);
  art.frame(235, 3, 314, 108, dark, light);
  art.fill(328, 3, 406, 108, well);
  art.frame(328, 3, 406, 108, dark, light);
  art.writeTga(path);
}

void variantButton(char name, int32_t state, const std::string& path) {
  // 0 available, 1 chosen, 2 none left.
  const uint8_t face = state == 1 ? uint8_t(yellowRamp + 20) : state == 0 ? light : well;
  const uint8_t ink = state == 2 ? uint8_t(greyRamp + 6) : dark;
  FlatPicture art(17, 16, face);
  art.frame(0, 0, 16, 15, state == 1 ? dark : uint8_t(greyRamp + 24), dark);
  letter(art, name, 5, 3, ink);
  art.writeTga(path);
}

// A frame of an offer, clear inside; `tab` marks a variant's frame (1-3) at its right end.
void offerFrame(int32_t n, int32_t tab, bool faded, const std::string& path) {
  FlatPicture art(148, 26, clear);
  const uint8_t hue = faded ? uint8_t(greyRamp + 8) : hueOf(n, 16);
  if (tab == 0) {
    art.frame(0, 0, 147, 25, hue, dark);
    art.fill(1, 1, 146, 2, hue);
  } else {
    const int32_t x = 100 + 14 * (tab - 1);
    art.fill(x, 3, x + 11, 8, faded ? uint8_t(greyRamp + 6) : hueOf(tab + 2, 20));
  }
  art.writeTga(path);
}

// A component: a body, a barrel or dish by number, lit or faded.
void componentPicture(int32_t n, bool faded, const std::string& path) {
  FlatPicture art(75, 100, background);
  const uint8_t body = faded ? uint8_t(greyRamp + 6) : hueOf(n, 14);
  const uint8_t edge = faded ? uint8_t(greyRamp + 10) : hueOf(n, 24);
  art.fill(14, 40, 60, 70, body);
  art.frame(14, 40, 60, 70, edge, dark);
  if (n % 3 == 0) {
    art.fill(30, 10 + n % 7, 44, 39, body);
    art.frame(30, 10 + n % 7, 44, 39, edge, dark);
  } else if (n % 3 == 1) {
    for (int32_t r = 0; r < 12; ++r)
      art.fill(37 - r, 28 - r / 2, 37 + r, 28 - r / 2, edge);
  } else {
    art.fill(20, 72, 26, 90, edge);
    art.fill(48, 72, 54, 90, edge);
  }
  art.writeTga(path);
}

// The silhouette a vehicle's diagram is drawn over: hull, tracks and a turret ring.
void vehicleMask(int32_t n, const std::string& path) {
  FlatPicture art(75, 100, background);
  const uint8_t shade = uint8_t(greyRamp + 4 + n % 4);
  art.fill(12, 20, 62, 85, shade);
  art.fill(6, 16, 11, 90, dark);
  art.fill(63, 16, 68, 90, dark);
  art.frame(27, 40, 47, 62, uint8_t(greyRamp + 10), dark);
  art.writeTga(path);
}

} // namespace

void writeLogisticsPurchaseArt(const std::string& folder) {
  const std::string logart = folder + "/data/art/logart/";
  makeFolder(folder + "/data/art");
  makeFolder(logart);

  rowBackground(uint8_t(redRamp + 16), logart + "lspbim00.tga");
  rowBackground(uint8_t(greenRamp + 16), logart + "lspbip00.tga");
  rowBackground(uint8_t(blueRamp + 16), logart + "lspbic00.tga");
  rowBackground(uint8_t(yellowRamp + 16), logart + "lspbiv00.tga");
  const char names[3] = {'A', 'W', 'J'};
  for (int32_t state = 0; state < 3; ++state)
    for (int32_t slot = 0; slot < 3; ++slot)
      variantButton(names[slot], state, numbered(logart, "lspbim", 1 + 3 * state + slot));

  for (int32_t n = 0; n < modelNameIndexes * 4; ++n) {
    offerFrame(n % modelNameIndexes, n / modelNameIndexes, false, numbered(logart, "lspflm", n));
    offerFrame(n % modelNameIndexes, n / modelNameIndexes, true, numbered(logart, "lspfdm", n));
  }
  for (int32_t n = 0; n < vehicleNameIndexes; ++n) {
    offerFrame(n, 0, false, numbered(logart, "lspflv", n));
    offerFrame(n, 0, true, numbered(logart, "lspfdv", n));
    vehicleMask(n, numbered(logart, "vmask", n));
  }
  for (int32_t n = 0; n < componentPictures; ++n) {
    offerFrame(n, 0, false, numbered(logart, "lspflc", n));
    offerFrame(n, 0, true, numbered(logart, "lspfdc", n));
    componentPicture(n, false, numbered(logart, "lspilc", n));
    componentPicture(n, true, numbered(logart, "lspidc", n));
  }
  for (int32_t n = 0; n < pilotNameIndexes; ++n)
    offerFrame(n, 0, false, numbered(logart, "lspflp", n));
}

NumberedTexts logisticsPurchaseStrings() {
  return {
      {68, "View Heavy Armor BattleVorn Variant."},
      {69, "View Heavy Weapon Load BattleVorn Variant."},
      {70, "View Jump Capable BattleVorn Variant."},
      {77, "You do not have enough resource points to purchase this item."},
      {103, "Devastating"},
      {104, "Very Fast"},
      {105, "Fast"},
      {106, "Slow"},
      {107, "Very Slow"},
      {882, "Current inventory of 'Vorns and Vehicles is %d. Maximum is %d.  You must sell back "
            "units or risk losing future salvage."},
      {884, "Inventory of 'Vorns and Vehicles is at maximum.  Until you sell back units, you may "
            "not purchase new units and you will lose all future salvage."},
  };
}
