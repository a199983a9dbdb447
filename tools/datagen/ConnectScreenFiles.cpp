// The multiplayer connect screens' files in data/art ("mpscreen.ovt", "lanscreen.ovt",
// "modem.ovt", "serial.ovt", "readyroom.ovt") and their art in data/art/logart:
//   "mpbk00.tga" to "mpbk04.tga" the five backgrounds (640 x 480) with their titles and the
//     labels of their fields and lists;
//   "mpbt%02d{u,g,p,o}.tga" each button's normal, gray, pressed and rollover art (160 x 24).
// Element roles: mpscreen 1 Cancel, 2 modem, 3 serial cable, 4 LAN, 5 internet service;
// lanscreen 1 back, 2 session list, 3 player list, 4 player name, 5 host, 6 join, 7 create,
// 8 back to the join page, 10 game name, 11 maximum players, block 0 the join page and block 1
// the host page; modem 1 back, 2 answer, 3 dial page, 4 player name, 5 number, 6 dial, 10 the
// modem list; serial 1 back, 2 host, 3 join, 4 player name, 5 port; readyroom 1 leave, 2 GO,
// 3 player list. The texts the screens' callbacks show are strings 166-187 and 850-887.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "DataFolder.h"
#include "FlatPicture.h"
#include "Generators.h"
#include "LabelFont.h"
#include "OvtText.h"
#include "SamplePalette.h"

namespace {

// Colours are palette indexes: the start of a ramp plus a step within it. They depend on the ramp
// layout of the sample palette.
constexpr uint8_t light = greyRamp + 22;
constexpr uint8_t face = greyRamp + 9;
constexpr uint8_t shade = greyRamp + 3;
constexpr uint8_t well = greyRamp + 1;
constexpr uint8_t accent = blueRamp + 12;
constexpr uint8_t accentLight = blueRamp + 22;
constexpr uint8_t ink = yellowRamp + 24;

// Used both for the pictures and for the element rectangles in the screen files, so the art and
// its place on screen keep the same size.
constexpr int32_t buttonWidth = 160;
constexpr int32_t buttonHeight = 24;

struct ConnectButton {
  const char* label;
  // Written as the button's Callback key in the screen file.
  int32_t callback;
};

// Buttons by art number.
const std::vector<ConnectButton>& connectButtons() {
  // The position in this list is the art number, used in the file names and by the screen
  // functions below. Add new buttons at the end: an insertion would shift the numbers after it.
  // The two Back entries look alike but differ in callback, 16 and 17, while Leave shares 16 with
  // the first.
  static const std::vector<ConnectButton> buttons = {
      {"Cancel", 11},   {"Modem", 12}, {"Serial Cable", 13}, {"LAN (TCP/IP)", 14},
      {"Internet", 15}, {"Back", 16},  {"Host Game", 18},    {"Join Game", 19},
      {"Create", 20},   {"Back", 17},  {"Answer", 23},       {"Dial Page", 24},
      {"Dial", 25},     {"Host", 37},  {"Join", 38},         {"GO", 21},
      {"Leave", 16}};
  return buttons;
}

// Gives the path as the screen files spell it, with a backslash: 5 and 'g' make
// logart\mpbt05g.tga. With a two-digit number that is 18 characters, well within the buffer.
std::string buttonArt(int32_t n, char state) {
  char name[32];
  std::snprintf(name, sizeof name, "logart\\mpbt%02d%c.tga", n, state);
  return name;
}

class Art : public FlatPicture {
public:
  using FlatPicture::FlatPicture;
  void centred(const LabelFont& font, const std::string& line, int32_t x0, int32_t y0, int32_t w,
               int32_t h, int32_t colour = -1) {
    drawLabel(*this, font, x0 + (w - font.width(line)) / 2, y0 + (h - font.height()) / 2, line,
              colour);
  }
};

void writeButtons(const LabelFont& font, const std::string& art) {
  // The two arrays run in parallel, and the tests on s below rely on this order: 1 is gray, 2 is
  // pressed.
  const char states[4] = {'u', 'g', 'p', 'o'};
  const uint8_t faces[4] = {face, shade, accent, accentLight};
  for (size_t n = 0; n < connectButtons().size(); ++n)
    for (int32_t s = 0; s < 4; ++s) {
      Art button(buttonWidth, buttonHeight, faces[s]);
      const bool pressed = s == 2;
      // The pressed picture swaps the two edge colours so the button looks pushed in, and its
      // label moves one pixel right and down to match.
      button.frame(0, 0, buttonWidth - 1, buttonHeight - 1, pressed ? well : light,
                   pressed ? light : well);
      // The gray label is greyRamp + 5 on a face of greyRamp + 3, just two steps apart, so it
      // looks faded.
      button.centred(font, connectButtons()[n].label, pressed ? 1 : 0, pressed ? 1 : 0, buttonWidth,
                     buttonHeight, s == 1 ? int32_t(well + 4) : -1);
      // The name holds a single backslash, so one replacement makes it a path for the file system.
      std::string name = buttonArt(int32_t(n), states[s]);
      name.replace(name.find('\\'), 1, "/");
      button.writeTga(art + name);
    }
}

struct Label {
  int32_t x, y;
  const char* text;
};

// A background with its title and the labels beside its fields and lists.
void writeBackground(const LabelFont& small, const LabelFont& medium, const std::string& path,
                     const char* title, const std::vector<Label>& labels) {
  Art back(640, 480, face);
  back.frame(0, 0, 639, 479, light, well);
  // Corners are inclusive: 160 to 479 is 320 pixels and 30 to 70 is 41, the box the title is
  // centred in below.
  back.fill(160, 30, 479, 70, shade);
  back.frame(160, 30, 479, 70, well, light);
  back.centred(medium, title, 160, 30, 320, 41, ink);
  for (const Label& label : labels)
    drawLabel(back, small, label.x, label.y, label.text);
  back.writeTga(path);
}

// Opens the element's block and leaves it current, so keys a caller writes right after this call
// belong to the same element.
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

// Element 0 is the background, and count includes it: a screen with five more elements passes 6.
// The count is written before the elements exist, so it must be kept equal to what the caller
// adds.
void start(OvtText& ovt, int32_t count, int32_t background) {
  ovt.block("Elements");
  ovt.whole("NumElements", count);
  element(ovt, 0, 0, 0, 0, 640, 480, "logart\\mpbk0" + std::to_string(background) + ".tga");
  ovt.flag("UseBackPalette", true);
}

// index is the element's number on its screen, n the art number, which must be a valid position in
// connectButtons. The two often differ.
void button(OvtText& ovt, int32_t index, int32_t n, int32_t left, int32_t top) {
  element(ovt, index, 1, left, top, buttonWidth, buttonHeight, buttonArt(n, 'u'));
  ovt.string("GreyArt", buttonArt(n, 'g'));
  ovt.string("PressArt", buttonArt(n, 'p'));
  ovt.string("OverArt", buttonArt(n, 'o'));
  ovt.whole("OverSFX", -1);
  ovt.whole("PressSFX", 15);
  ovt.whole("Callback", connectButtons()[size_t(n)].callback);
}

// The height is fixed at 18. The labels painted on the backgrounds sit 3 pixels below a field's
// top, such as 363 for a field at 360, so move both together.
void field(OvtText& ovt, int32_t index, int32_t left, int32_t top, int32_t width) {
  element(ovt, index, 4, left, top, width, 18, "NONE");
}

void textList(OvtText& ovt, int32_t index, int32_t left, int32_t top, int32_t width, int32_t height,
              bool scrolling) {
  element(ovt, index, 7, left, top, width, height, "NONE");
  ovt.flag("Scrolling", scrolling);
}

// Fills an unused number with a one-pixel element, so that the element numbers run on without a
// gap.
void reserved(OvtText& ovt, int32_t index) { element(ovt, index, 2, 0, 0, 1, 1, "NONE"); }

// Each page is a list with one entry per element: the element's own number where it belongs to the
// page, 0 where it doesn't. The lists must be as long as the element count given to start.
void blocks(OvtText& ovt, const std::vector<std::vector<int32_t>>& pages) {
  ovt.block("Blocks");
  ovt.whole("Block Count", int32_t(pages.size()));
  for (size_t b = 0; b < pages.size(); ++b)
    ovt.bytes("Block" + std::to_string(b), pages[b]);
}

} // namespace

std::vector<uint8_t> connectScreenFile() {
  OvtText ovt;
  start(ovt, 6, 0);
  button(ovt, 1, 0, 240, 380);
  // Element 2 + k takes art 1 + k, at heights 140, 190, 240 and 290. A left edge of 240 centres a
  // 160 pixel button on the 640 pixel screen.
  for (int32_t k = 0; k < 4; ++k)
    button(ovt, 2 + k, 1 + k, 240, 140 + k * 50);
  return ovt.finish();
}

std::vector<uint8_t> lanScreenFile() {
  OvtText ovt;
  start(ovt, 12, 1);
  // Only the player name, element 4, is on both pages. That lets elements 5 and 7, and likewise 6
  // and 8, share a place, and fields 10 and 11 lie within the session list's area. The host page
  // has its own Back button, element 8, with a different callback.
  blocks(ovt, {{0, 1, 2, 3, 4, 5, 6, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 4, 0, 0, 7, 8, 0, 10, 11}});
  button(ovt, 1, 5, 60, 420);
  element(ovt, 2, 8, 60, 120, 250, 220, "NONE");
  textList(ovt, 3, 360, 120, 200, 220, true);
  field(ovt, 4, 160, 360, 150);
  button(ovt, 5, 6, 240, 420);
  button(ovt, 6, 7, 420, 420);
  button(ovt, 7, 8, 240, 420);
  button(ovt, 8, 9, 420, 420);
  reserved(ovt, 9);
  field(ovt, 10, 160, 160, 200);
  field(ovt, 11, 160, 200, 20);
  return ovt.finish();
}

std::vector<uint8_t> modemScreenFile() {
  OvtText ovt;
  start(ovt, 11, 2);
  // Back and the player name are on both pages. Dial Page and Dial, elements 3 and 6, take the
  // same place on different pages.
  blocks(ovt, {{0, 1, 2, 3, 4, 0, 0, 0, 0, 0, 10}, {0, 1, 0, 0, 4, 5, 6, 0, 0, 0, 0}});
  button(ovt, 1, 5, 60, 420);
  button(ovt, 2, 10, 240, 420);
  button(ovt, 3, 11, 420, 420);
  field(ovt, 4, 160, 360, 150);
  field(ovt, 5, 160, 160, 200);
  button(ovt, 6, 12, 420, 420);
  // Keeps the modem list at number 10, the number the page list above uses for it.
  for (int32_t i = 7; i < 10; ++i)
    reserved(ovt, i);
  textList(ovt, 10, 60, 120, 400, 200, false);
  return ovt.finish();
}

std::vector<uint8_t> serialScreenFile() {
  OvtText ovt;
  start(ovt, 6, 3);
  button(ovt, 1, 5, 60, 420);
  button(ovt, 2, 13, 240, 420);
  button(ovt, 3, 14, 420, 420);
  field(ovt, 4, 160, 160, 150);
  field(ovt, 5, 160, 200, 20);
  return ovt.finish();
}

std::vector<uint8_t> readyRoomFile() {
  OvtText ovt;
  start(ovt, 4, 4);
  // Art numbers run against the element numbers here: Leave is art 16 and GO is art 15.
  button(ovt, 1, 16, 60, 420);
  button(ovt, 2, 15, 420, 420);
  textList(ovt, 3, 160, 120, 300, 250, true);
  return ovt.finish();
}

// The logart folder is made before any picture is written into it. The background numbers must
// match those the screen functions pass to start, 0 to 4 in the same order as the files.
void writeConnectScreenFiles(const std::string& folder) {
  const std::string art = folder + "/data/art/";
  makeFolder(art + "logart");
  const LabelFont small(folder, "white.fnt");
  const LabelFont medium(folder, "white10.fnt");
  writeButtons(small, art);
  writeBackground(small, medium, art + "logart/mpbk00.tga", "Multiplayer", {});
  writeBackground(small, medium, art + "logart/mpbk01.tga", "LAN Game",
                  {{60, 104, "Sessions"},
                   {360, 104, "Players"},
                   {60, 363, "Your name"},
                   {60, 163, "Game name"},
                   {60, 203, "Max players"}});
  writeBackground(small, medium, art + "logart/mpbk02.tga", "Modem Game",
                  {{60, 363, "Your name"}, {60, 163, "Number"}});
  writeBackground(small, medium, art + "logart/mpbk03.tga", "Serial Cable Game",
                  {{60, 163, "Your name"}, {60, 203, "Port"}});
  writeBackground(small, medium, art + "logart/mpbk04.tga", "Ready Room", {{160, 104, "Players"}});
  writeWholeFile(art + "mpscreen.ovt", connectScreenFile());
  writeWholeFile(art + "lanscreen.ovt", lanScreenFile());
  writeWholeFile(art + "modem.ovt", modemScreenFile());
  writeWholeFile(art + "serial.ovt", serialScreenFile());
  writeWholeFile(art + "readyroom.ovt", readyRoomFile());
}

// Pairs of string number and text; the numbers have gaps. Text 887 has a %s to be filled in, so
// keep exactly one when changing it.
NumberedTexts connectScreenStrings() {
  return {
      {166, "Do you want an IPX or a TCP connection?"},
      {167, "Sorry, can't join game"},
      {177, "Attempting Serial Connection..."},
      {178, "Attempting Modem Connection"},
      {179, "Error dialing or connecting"},
      {187, "Other player(s) left before you started the game."},
      {850, "Leave for the internet game service?"},
      {851, "The internet game service could not be started."},
      {878, "Connecting through TCP/IP. IPX is not installed."},
      {879, "Connecting through IPX.  TCP/IP is not installed."},
      {881, "You should have at least 32Mb of RAM for multiplayer.  Expect serious frame hits."},
      {887, "%s' game"},
  };
}

// Calls the same functions as writeConnectScreenFiles, so these seeds follow each change to the
// screens.
void writeConnectFuzzSeeds(const std::string& seeds) {
  const std::string target = seeds + "/ScreenFile";
  makeFolder(target);
  writeWholeFile(target + "/mpscreen.ovt", connectScreenFile());
  writeWholeFile(target + "/lanscreen.ovt", lanScreenFile());
  writeWholeFile(target + "/modem.ovt", modemScreenFile());
  writeWholeFile(target + "/serial.ovt", serialScreenFile());
  writeWholeFile(target + "/readyroom.ovt", readyRoomFile());
  // A text list without its Scrolling key.
  OvtText missing;
  // Two elements: the background and the list. The list is written through element directly,
  // because textList would add the Scrolling key.
  start(missing, 2, 4);
  element(missing, 1, 7, 10, 10, 100, 100, "NONE");
  writeWholeFile(target + "/noscrolling.ovt", missing.finish());
}
