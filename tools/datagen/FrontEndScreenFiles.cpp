// The main menu's screen files in data/art ("mainScreen.ovt", "loadScreen.ovt",
// "saveScreen.ovt", "prefScreen.ovt") and their art in data/art/logart, 8-bit TGAs in the
// sample palette with labels in the sample fonts:
//   "mnbk00.tga" the menu background (640 x 480) the main, load and save screens share;
//   "mnbk01.tga" the preferences background with its four slider tracks and their labels;
//   "mnbt%02d{u,g,p,o}.tga" each menu button's normal, gray, pressed and rollover art
//     (160 x 24);
//   "mntt00.tga", "mntt01.tga" the load and save screens' titles (240 x 24);
//   "mnsl00.tga" a slider track (212 x 20), also drawn into the preferences background.
// Element roles: the main screen's buttons 1 to 8 are New Campaign, Save, Load, Preferences,
// Multiplayer, Replay Cinema, Return to Game, Quit; the load and save screens have the file
// list as element 1 and the action, delete and cancel buttons as 2 to 4; the preferences
// screen has OK and Cancel as 1 and 2 and the brightness, music, radio and effects sliders as
// 3 to 6. Fuzz seeds for the screen-file reader: the four files, and damaged forms of them.

#include <cstdint>
#include <string>
#include <vector>

#include "DataFolder.h"
#include "FlatPicture.h"
#include "Generators.h"
#include "LabelFont.h"
#include "OvtText.h"
#include "SamplePalette.h"

namespace {

constexpr uint8_t light = greyRamp + 22;
constexpr uint8_t face = greyRamp + 9;
constexpr uint8_t shade = greyRamp + 3;
constexpr uint8_t well = greyRamp + 1;
constexpr uint8_t accent = blueRamp + 12;
constexpr uint8_t accentLight = blueRamp + 22;
constexpr uint8_t ink = yellowRamp + 24;

constexpr int32_t buttonWidth = 160;
constexpr int32_t buttonHeight = 24;
constexpr int32_t trackWidth = 212;
constexpr int32_t trackHeight = 20;
constexpr int32_t sliderX = 300;
constexpr int32_t sliderY[4] = {150, 200, 250, 300};

class Art : public FlatPicture {
public:
  using FlatPicture::FlatPicture;

  void centred(const LabelFont& font, const std::string& line, int32_t x0, int32_t y0, int32_t w,
               int32_t h, int32_t colour = -1) {
    drawLabel(*this, font, x0 + (w - font.width(line)) / 2, y0 + (h - font.height()) / 2, line,
              colour);
  }
  void brushed() {
    for (int32_t y = 0; y < height; ++y)
      for (int32_t x = 0; x < width; ++x)
        set(x, y, ((x + 2 * y) / 5) % 7 == 0 ? shade : face);
  }
};

struct MenuButton {
  const char* label;
  int32_t callback;
};

// The art names of button `n` in its four states.
std::string buttonArt(int32_t n, char state) {
  char name[32];
  std::snprintf(name, sizeof name, "logart\\mnbt%02d%c.tga", n, state);
  return name;
}

// Normal raised, gray flat and dim, pressed sunken, rollover lit.
void writeButton(const LabelFont& font, const std::string& art, int32_t n,
                 const std::string& label) {
  const char states[4] = {'u', 'g', 'p', 'o'};
  const uint8_t faces[4] = {face, shade, accent, accentLight};
  for (int32_t s = 0; s < 4; ++s) {
    Art button(buttonWidth, buttonHeight, faces[s]);
    const bool pressed = s == 2;
    button.frame(0, 0, buttonWidth - 1, buttonHeight - 1, pressed ? well : light,
                 pressed ? light : well);
    const int32_t shift = pressed ? 1 : 0;
    button.centred(font, label, shift, shift, buttonWidth, buttonHeight,
                   s == 1 ? int32_t(well + 4) : -1);
    std::string name = buttonArt(n, states[s]);
    name.replace(name.find('\\'), 1, "/");
    button.writeTga(art + name);
  }
}

void track(Art& art, int32_t x0, int32_t y0) {
  art.fill(x0, y0, x0 + trackWidth - 1, y0 + trackHeight - 1, shade);
  art.frame(x0, y0, x0 + trackWidth - 1, y0 + trackHeight - 1, well, light);
  art.fill(x0 + 6, y0 + 9, x0 + trackWidth - 7, y0 + 10, well);
  for (int32_t tick = 0; tick <= 10; ++tick)
    art.fill(x0 + 6 + tick * (trackWidth - 13) / 10, y0 + 3, x0 + 6 + tick * (trackWidth - 13) / 10,
             y0 + 5, light);
}

void writeArt(const std::string& folder, const std::vector<MenuButton>& buttons,
              const std::vector<std::string>& extraLabels) {
  const std::string art = folder + "/data/art/";
  makeFolder(art + "logart");
  const LabelFont small(folder, "white.fnt");
  const LabelFont medium(folder, "white10.fnt");

  Art menu(640, 480, face);
  menu.brushed();
  menu.frame(0, 0, 639, 479, light, well);
  menu.fill(200, 40, 439, 88, shade);
  menu.frame(200, 40, 439, 88, well, light);
  menu.centred(medium, "IRONVALE", 200, 40, 240, 49, ink);
  menu.fill(220, 110, 419, 400, shade);
  menu.frame(220, 110, 419, 400, well, light);
  menu.writeTga(art + "logart/mnbk00.tga");

  Art prefs(640, 480, face);
  prefs.brushed();
  prefs.frame(0, 0, 639, 479, light, well);
  prefs.fill(100, 100, 539, 400, shade);
  prefs.frame(100, 100, 539, 400, well, light);
  prefs.centred(medium, "Preferences", 100, 104, 440, 30, ink);
  const char* const sliderLabels[4] = {"Brightness", "Music", "Radio", "Effects"};
  for (int32_t k = 0; k < 4; ++k) {
    drawLabel(prefs, small, 130, sliderY[k] + (trackHeight - small.height()) / 2, sliderLabels[k]);
    track(prefs, sliderX, sliderY[k]);
  }
  prefs.writeTga(art + "logart/mnbk01.tga");

  Art single(trackWidth, trackHeight, shade);
  track(single, 0, 0);
  single.writeTga(art + "logart/mnsl00.tga");

  for (size_t n = 0; n < buttons.size(); ++n)
    writeButton(small, art, int32_t(n), buttons[n].label);
  for (size_t t = 0; t < extraLabels.size(); ++t) {
    Art title(240, 24, shade);
    title.frame(0, 0, 239, 23, well, light);
    title.centred(medium, extraLabels[t], 0, 0, 240, 24, ink);
    title.writeTga(art + "logart/mntt0" + std::to_string(t) + ".tga");
  }
}

// The menu's buttons by art number.
const std::vector<MenuButton>& menuButtons() {
  static const std::vector<MenuButton> buttons = {
      {"New Campaign", 0}, {"Save Game", 1},     {"Load Game", 2},      {"Preferences", 3},
      {"Multiplayer", 4},  {"Replay Cinema", 5}, {"Return to Game", 6}, {"Quit", 7},
      {"Load", 8},         {"Save", 9},          {"Delete", 10},        {"Cancel", 11},
      {"OK", 36},          {"Cancel", 35}};
  return buttons;
}

void element(OvtText& ovt, int32_t index, int32_t type, int32_t left, int32_t top, int32_t width,
             int32_t height, const std::string& art) {
  ovt.block("Element" + std::to_string(index));
  ovt.whole("ElementType", type);
  ovt.whole("Left", left);
  ovt.whole("Top", top);
  ovt.whole("Width", width);
  ovt.whole("Height", height);
  ovt.string("NormalArt", art);
}

void background(OvtText& ovt, const std::string& art, bool usePalette) {
  element(ovt, 0, 0, 0, 0, 640, 480, art);
  ovt.flag("UseBackPalette", usePalette);
}

// Button `index` of the screen showing menu button `n`.
void button(OvtText& ovt, int32_t index, int32_t n, int32_t left, int32_t top) {
  element(ovt, index, 1, left, top, buttonWidth, buttonHeight, buttonArt(n, 'u'));
  ovt.string("GreyArt", buttonArt(n, 'g'));
  ovt.string("PressArt", buttonArt(n, 'p'));
  ovt.string("OverArt", buttonArt(n, 'o'));
  ovt.whole("OverSFX", -1);
  ovt.whole("PressSFX", 15);
  ovt.whole("Callback", menuButtons()[size_t(n)].callback);
}

void elementCount(OvtText& ovt, int32_t count) {
  ovt.block("Elements");
  ovt.whole("NumElements", count);
}

std::vector<uint8_t> mainScreen() {
  OvtText ovt;
  elementCount(ovt, 9);
  background(ovt, "logart\\mnbk00.tga", true);
  for (int32_t n = 0; n < 8; ++n)
    button(ovt, n + 1, n, 240, 122 + n * 34);
  return ovt.finish();
}

std::vector<uint8_t> fileScreen(bool save) {
  OvtText ovt;
  elementCount(ovt, 6);
  background(ovt, "logart\\mnbk00.tga", true);
  element(ovt, 1, 5, 230, 130, 180, 220, "NONE");
  ovt.flag("SavePane", save);
  button(ovt, 2, save ? 9 : 8, 60, 360);
  button(ovt, 3, 10, 240, 360);
  button(ovt, 4, 11, 420, 360);
  element(ovt, 5, 6, 200, 96, 240, 24, save ? "logart\\mntt01.tga" : "logart\\mntt00.tga");
  return ovt.finish();
}

std::vector<uint8_t> prefScreen() {
  OvtText ovt;
  elementCount(ovt, 7);
  background(ovt, "logart\\mnbk01.tga", true);
  button(ovt, 1, 12, 150, 350);
  button(ovt, 2, 13, 330, 350);
  const int32_t ranges[4] = {3, 127, 127, 127};
  for (int32_t k = 0; k < 4; ++k) {
    element(ovt, 3 + k, 9, sliderX, sliderY[k], trackWidth, trackHeight, "logart\\mnsl00.tga");
    ovt.whole("MinValue", 0);
    ovt.whole("MaxValue", ranges[k]);
    ovt.whole("Callback", 26 + k);
  }
  return ovt.finish();
}

} // namespace

void writeFrontEndScreenFiles(const std::string& folder) {
  writeArt(folder, menuButtons(), {"Load Game", "Save Game"});
  const std::string art = folder + "/data/art/";
  writeWholeFile(art + "mainScreen.ovt", mainScreen());
  writeWholeFile(art + "loadScreen.ovt", fileScreen(false));
  writeWholeFile(art + "saveScreen.ovt", fileScreen(true));
  writeWholeFile(art + "prefScreen.ovt", prefScreen());
}

// The labels are drawn into the art; the screens show no string-table texts of their own.
NumberedTexts frontEndScreenStrings() { return {}; }

void writeFrontEndFuzzSeeds(const std::string& seeds) {
  const std::string target = seeds + "/ScreenFile";
  makeFolder(target);
  const std::vector<uint8_t> main = mainScreen();
  writeWholeFile(target + "/main.ovt", main);
  writeWholeFile(target + "/load.ovt", fileScreen(false));
  writeWholeFile(target + "/save.ovt", fileScreen(true));
  writeWholeFile(target + "/pref.ovt", prefScreen());
  // Cut inside an element, and a file with blocks naming elements in and out of range.
  writeWholeFile(target + "/cut.ovt", std::vector<uint8_t>(main.begin(), main.begin() + 300));
  OvtText blocks;
  elementCount(blocks, 4);
  blocks.block("Blocks");
  blocks.whole("Block Count", 2);
  blocks.bytes("Block0", {0, 1, 0, 3});
  blocks.bytes("Block1", {0, 2, 9, 0});
  background(blocks, "logart\\mnbk00.tga", false);
  button(blocks, 1, 0, 10, 10);
  element(blocks, 2, 2, 0, 0, 1, 1, "NONE");
  element(blocks, 3, 10, 40, 40, 160, 24, "NONE");
  blocks.string("GreyArt", "NONE");
  blocks.string("PressArt", "NONE");
  blocks.string("OverArt", "NONE");
  blocks.whole("OverSFX", -1);
  blocks.whole("PressSFX", 15);
  writeWholeFile(target + "/blocks.ovt", blocks.finish());
}
