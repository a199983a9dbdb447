// The art of the logistics dialogs, procedural 8-bit TGAs in the game palette with labels in
// the sample fonts.
//   data/art: the message box's pieces "dbox_top.tga", "dbox_middle.tga", "dbox_bottom.tga"
//     (202 wide: its buttons sit at x 35 and 104, 63 wide; the top band is where the text
//     starts, a middle piece holds two text lines, the bottom holds the buttons 23 above the
//     box's bottom edge) and its button pictures "bh_okay.tga", "bg_okay.tga", "bh_cancl.tga",
//     "bg_cancl.tga" (63 x 14, up and pressed).
//   data/art/logart: the quantity dialog's frame "lspcb00.tga" (181 x 156), its OK and Cancel
//     pictures "lspcb01/02.tga" and their pressed forms "lspcb03/04.tga" (48 x 14 at (63, 130)
//     and (118, 130)), the spinner arrows "lspcb05/06.tga" and pressed "lspcb07/08/09.tga"
//     (9 x 8 at (146, 83) and (146, 91)), and the title bars of the eight kinds "lspcbm00/01",
//     "lspcbp00/01", "lspcbc00/01", "lspcbv00/01" (175 x 20 at (3, 3)).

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
constexpr uint8_t clear = 255;
constexpr uint8_t light = greyRamp + 22;
constexpr uint8_t face = greyRamp + 9;
constexpr uint8_t shade = greyRamp + 3;
constexpr uint8_t well = greyRamp + 1;

class Art : public FlatPicture {
public:
  using FlatPicture::FlatPicture;

  void text(const LabelFont& font, int32_t x, int32_t y, const std::string& line) {
    drawLabel(*this, font, x, y, line);
  }
  // Centred in the picture, vertically too.
  void centred(const LabelFont& font, const std::string& line, int32_t dy = 0) {
    text(font, (width - font.width(line)) / 2 + dy, (height - font.height()) / 2 + dy, line);
  }
  // A raised (or, pressed, sunken) bevel round the whole picture.
  void bevel(bool pressed) {
    fill(0, 0, width - 1, height - 1, pressed ? shade : face);
    frame(0, 0, width - 1, height - 1, pressed ? well : light, pressed ? light : well);
  }
};

void button(const LabelFont& font, int32_t w, int32_t h, const std::string& label, bool pressed,
            const std::string& path) {
  Art art(w, h, face);
  art.bevel(pressed);
  art.centred(font, label, pressed ? 1 : 0);
  art.writeTga(path);
}

// An arrow of the spinner pointing up or down.
void arrow(bool up, bool pressed, const std::string& path) {
  Art art(9, 8, face);
  art.bevel(pressed);
  const uint8_t ink = pressed ? light : well;
  for (int32_t row = 0; row < 3; ++row) {
    const int32_t y = up ? 2 + row : 5 - row;
    art.fill(4 - row, y, 4 + row, y, ink);
  }
  art.writeTga(path);
}

// The message box: a top band, a middle piece repeated for each two lines, the bottom with
// room for the buttons; one frame runs down the three.
void messageBoxPieces(const std::string& art) {
  constexpr int32_t boxWidth = 202;
  Art top(boxWidth, 24, face);
  top.fill(0, 0, boxWidth - 1, 0, light);
  top.fill(0, 0, 0, 23, light);
  top.fill(boxWidth - 1, 0, boxWidth - 1, 23, well);
  top.fill(6, 6, boxWidth - 7, 23, shade);
  top.fill(6, 6, boxWidth - 7, 6, well);
  top.writeTga(art + "dbox_top.tga");
  Art middle(boxWidth, 32, face);
  middle.fill(0, 0, 0, 31, light);
  middle.fill(boxWidth - 1, 0, boxWidth - 1, 31, well);
  middle.fill(6, 0, boxWidth - 7, 31, shade);
  middle.writeTga(art + "dbox_middle.tga");
  Art bottom(boxWidth, 30, face);
  bottom.fill(0, 0, 0, 29, light);
  bottom.fill(boxWidth - 1, 0, boxWidth - 1, 29, well);
  bottom.fill(0, 29, boxWidth - 1, 29, well);
  bottom.fill(6, 0, boxWidth - 7, 3, shade);
  bottom.fill(6, 4, boxWidth - 7, 4, light);
  bottom.writeTga(art + "dbox_bottom.tga");
}

// The quantity dialog's frame: the title band, the text lines, the price, quantity and
// remaining rows with the quantity's well, and the buttons' row.
void purchaseFrame(const std::string& path) {
  Art art(181, 156, face);
  art.frame(0, 0, 180, 155, light, well);
  art.frame(1, 1, 179, 154, light, well);
  art.fill(8, 25, 172, 62, shade);
  art.frame(8, 25, 172, 62, well, light);
  art.fill(16, 67, 166, 122, shade);
  art.frame(16, 67, 166, 122, well, light);
  art.fill(124, 82, 144, 99, well);
  art.fill(20, 103, 162, 103, light);
  art.fill(145, 82, 155, 98, background);
  art.writeTga(path);
}

} // namespace

void writeLogisticsDialogArt(const std::string& folder) {
  const std::string art = folder + "/data/art/";
  const std::string logart = art + "logart/";
  makeFolder(art);
  makeFolder(logart);
  const LabelFont small(folder, "white.fnt");
  const LabelFont medium(folder, "white10.fnt");

  messageBoxPieces(art);
  button(small, 63, 14, "OK", false, art + "bh_okay.tga");
  button(small, 63, 14, "OK", true, art + "bg_okay.tga");
  button(small, 63, 14, "Cancel", false, art + "bh_cancl.tga");
  button(small, 63, 14, "Cancel", true, art + "bg_cancl.tga");

  purchaseFrame(logart + "lspcb00.tga");
  button(small, 48, 14, "OK", false, logart + "lspcb01.tga");
  button(small, 48, 14, "Cancel", false, logart + "lspcb02.tga");
  button(small, 48, 14, "OK", true, logart + "lspcb03.tga");
  button(small, 48, 14, "Cancel", true, logart + "lspcb04.tga");
  arrow(true, false, logart + "lspcb05.tga");
  arrow(false, false, logart + "lspcb06.tga");
  arrow(true, true, logart + "lspcb07.tga");
  arrow(false, true, logart + "lspcb08.tga");
  arrow(false, true, logart + "lspcb09.tga");

  struct Title {
    const char* file;
    const char* label;
  };
  const Title titles[] = {{"lspcbm00", "Buy 'Vorn"},     {"lspcbm01", "Sell 'Vorn"},
                          {"lspcbp00", "Hire Pilot"},    {"lspcbp01", "Dismiss Pilot"},
                          {"lspcbc00", "Buy Component"}, {"lspcbc01", "Sell Component"},
                          {"lspcbv00", "Buy Vehicle"},   {"lspcbv01", "Sell Vehicle"}};
  for (const Title& title : titles) {
    Art bar(175, 20, shade);
    bar.frame(0, 0, 174, 19, light, well);
    bar.centred(medium, title.label);
    bar.writeTga(logart + title.file + ".tga");
  }
}
