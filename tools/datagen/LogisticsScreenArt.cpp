// The purchase and repair screens' own art, procedural 8-bit TGAs in the logistics palette with
// labels in the sample fonts.
//   data/art/logart: the screens "lspbk00.tga" (purchase) and "lsrbk00.tga" (repair), 640 x 480,
//     with the help box at (2, 2), the screen buttons' column at x 2, the inventory pane's frame
//     round (8, 107, 184 x 269), the tab strip at (194, 101), the information block at
//     (2, 394), the resource points at (521, 2) and the clock at (588, 2); the right pane's
//     background "lsrbk01.tga" (426 x 460); the screen buttons "lscbn/lscbh/lscbg00-03.tga"
//     (206 x 17: main menu, briefing, purchase, repair; normal, highlighted, selected); the
//     information blocks "lsciim/p/c/v.tga" (206 x 84) and the tab strip with one tab pressed
//     "lscdwm/p/c/v.tga" (14 x 280).
//   data/art: the multiplayer exit button "bn_exit/bh_exit/bg_exit.tga", the session screen's
//     switch button "bn_session/bh_session/bg_session.tga" and the chat window's frame
//     "lsbdw04.tga" (191 x 40, the input line's well at (6, 7)).

#include <cstdint>
#include <string>
#include <vector>

#include "DataFolder.h"
#include "FlatPicture.h"
#include "Generators.h"
#include "LabelFont.h"
#include "SamplePalette.h"
#include "gui/FontFile.h"

namespace {

constexpr uint8_t background = 16;
constexpr uint8_t helpBox = 237;
constexpr uint8_t light = greyRamp + 22;
constexpr uint8_t face = greyRamp + 9;
constexpr uint8_t shade = greyRamp + 3;
constexpr uint8_t well = greyRamp + 1;
constexpr uint8_t accent = blueRamp + 12;
constexpr uint8_t accentLight = blueRamp + 22;
constexpr uint8_t glow = yellowRamp + 20;

// Tab bands of the strip (its own rows) by tab, as the screens' tab buttons take clicks.
constexpr int32_t tabTop[4] = {2, 49, 141, 220};
constexpr int32_t tabBottom[4] = {48, 140, 219, 279};

class Art : public FlatPicture {
public:
  using FlatPicture::FlatPicture;

  void text(const LabelFont& font, int32_t x, int32_t y, const std::string& line) {
    drawLabel(*this, font, x, y, line);
  }
  void centred(const LabelFont& font, const std::string& line, int32_t x0, int32_t y0, int32_t w,
               int32_t h) {
    text(font, x0 + (w - font.width(line)) / 2, y0 + (h - font.height()) / 2, line);
  }
  // A sunken well with its inside cleared.
  void sunken(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t inside) {
    fill(x0, y0, x1, y1, inside);
    frame(x0 - 1, y0 - 1, x1 + 1, y1 + 1, well, light);
  }
  // Diagonal stripes of a panel face, so the screens are not flat.
  void brushed(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    for (int32_t y = y0; y <= y1; ++y)
      for (int32_t x = x0; x <= x1; ++x)
        set(x, y, ((x + y) / 3) % 5 == 0 ? shade : face);
  }
};

// The tab strip with tab `pressed` sunk (-1: none).
void tabStrip(Art& art, int32_t x0, int32_t y0, int32_t pressed) {
  art.fill(x0, y0, x0 + 13, y0 + 279, shade);
  for (int32_t tab = 0; tab < 4; ++tab) {
    const bool down = tab == pressed;
    const int32_t top = y0 + tabTop[tab];
    const int32_t bottom = y0 + tabBottom[tab];
    art.fill(x0 + 1, top, x0 + 12, bottom, down ? accent : face);
    art.frame(x0 + 1, top, x0 + 12, bottom, down ? well : light, down ? light : well);
    // A mark per tab: one to four pips.
    for (int32_t pip = 0; pip <= tab; ++pip)
      art.fill(x0 + 5, top + 6 + pip * 6, x0 + 8, top + 8 + pip * 6, down ? glow : accentLight);
  }
}

void screen(const LabelFont& font, bool repair, const std::string& path) {
  Art art(640, 480, face);
  art.brushed(0, 0, 639, 479);
  art.frame(0, 0, 639, 479, light, well);
  art.sunken(2, 2, 207, 12, helpBox);
  art.fill(2, 15, 208, 88, shade);
  art.sunken(7, 106, 192, 375, background);
  tabStrip(art, 196, 101, -1);
  art.sunken(2, 394, 207, 477, background);
  art.sunken(211, 16, 637, 477, background);
  art.sunken(521, 2, 581, 13, background);
  art.sunken(588, 2, 637, 13, background);
  art.text(font, repair ? 430 : 440, 3, repair ? "Resource Points" : "Resources");
  art.text(font, 10, 92, repair ? "Repair Bay" : "Battalion Inventory");
  art.writeTga(path);
}

void paneBackground(const std::string& path) {
  Art art(426, 460, background);
  for (int32_t y = 0; y < 460; y += 112)
    art.fill(0, y, 425, y, well);
  for (int32_t y = 0; y < 460; ++y)
    for (int32_t x = (y % 8 == 0 ? 0 : 4); x < 413; x += 8)
      art.set(x, y, shade);
  art.writeTga(path);
}

void screenButton(const LabelFont& font, const std::string& label, int32_t state,
                  const std::string& path) {
  const uint8_t faces[3] = {face, accentLight, accent};
  Art art(206, 17, faces[state]);
  art.frame(0, 0, 205, 16, state == 2 ? well : light, state == 2 ? light : well);
  art.centred(font, label, state == 2 ? 1 : 0, state == 2 ? 1 : 0, 206, 17);
  art.writeTga(path);
}

void infoBlock(const LabelFont& font, const std::string& label, int32_t tab,
               const std::string& path) {
  Art art(206, 84, background);
  art.frame(0, 0, 205, 83, well, light);
  for (int32_t pip = 0; pip <= tab; ++pip)
    art.fill(8 + pip * 8, 8, 12 + pip * 8, 12, accentLight);
  art.centred(font, label, 0, 0, 206, 84);
  art.writeTga(path);
}

void pressedTabs(int32_t tab, const std::string& path) {
  Art art(14, 280, shade);
  tabStrip(art, 0, 0, tab);
  art.writeTga(path);
}

void chatFrame(const std::string& path) {
  Art art(191, 40, face);
  art.frame(0, 0, 190, 39, light, well);
  art.sunken(6, 7, 189, 32, background);
  art.writeTga(path);
}

} // namespace

void writeLogisticsScreenArt(const std::string& folder) {
  const std::string art = folder + "/data/art/";
  const std::string logart = art + "logart/";
  makeFolder(art);
  makeFolder(logart);
  const LabelFont small(folder, "white.fnt");
  const LabelFont medium(folder, "white10.fnt");

  screen(small, false, logart + "lspbk00.tga");
  screen(small, true, logart + "lsrbk00.tga");
  paneBackground(logart + "lsrbk01.tga");

  const char* const buttonLabels[4] = {"Main Menu", "Briefing", "Purchase", "Repair"};
  const char* const states[3] = {"lscbn", "lscbh", "lscbg"};
  for (int32_t button = 0; button < 4; ++button)
    for (int32_t state = 0; state < 3; ++state)
      screenButton(medium, buttonLabels[button], state,
                   logart + states[state] + "0" + std::to_string(button) + ".tga");
  const char* const exitNames[3] = {"bn_exit.tga", "bh_exit.tga", "bg_exit.tga"};
  for (int32_t state = 0; state < 3; ++state)
    screenButton(medium, "Exit", state, art + exitNames[state]);
  // The multiplayer session screen's own switch button.
  const char* const sessionNames[3] = {"bn_session.tga", "bh_session.tga", "bg_session.tga"};
  for (int32_t state = 0; state < 3; ++state)
    screenButton(medium, "Session", state, art + sessionNames[state]);

  const char* const letters = "mpcv";
  const char* const tabLabels[4] = {"BattleVorns", "Pilots", "Components", "Vehicles"};
  for (int32_t tab = 0; tab < 4; ++tab) {
    infoBlock(medium, tabLabels[tab], tab, logart + "lscii" + letters[tab] + ".tga");
    pressedTabs(tab, logart + "lscdw" + letters[tab] + ".tga");
  }
  chatFrame(art + "lsbdw04.tga");
}

NumberedTexts logisticsScreenStrings() {
  return {{29, "Interface help information is displayed here."},
          {30, "View mission briefing and deploy units."},
          {31, "Current Resource Points"},
          {41, "View BattleVorns in Inventory."},
          {42, "View Pilots in Roster."},
          {43, "View BattleVorn Components in Inventory."},
          {44, "View support Vehicles in Inventory."},
          {47, "Click on bar to scroll inventory list."},
          {48, "Drag to current inventory to buy."},
          {65, "Purchase from Battalion Inventory."},
          {66, "Outfit and repair units."},
          {67, "Drag units into Ready Area to perpare for Deployment."},
          {646, "Exit To Main Menu."}};
}
