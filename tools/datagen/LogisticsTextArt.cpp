// The scroll pane's pieces in data/art/logart: the track tile "scroll.tga", the up and down
// arrows "supbup.tga" and "sdnbup.tga" and their pressed forms "lscsb03.tga" and
// "lscsb04.tga", all 13 pixels wide (the bar's width), bevelled in the palette's greys. And
// fuzz seeds for the formatted text renderer: texts with every kind of code.

#include <string>
#include <utility>
#include <vector>

#include "DataFolder.h"
#include "FlatPicture.h"
#include "Generators.h"
#include "SamplePalette.h"

namespace {

constexpr int32_t barWidth = 13;
constexpr int32_t arrowHeight = 15;
constexpr int32_t trackTileHeight = 8;

constexpr uint8_t greyLight = greyRamp + 26;
constexpr uint8_t greyBody = greyRamp + 17;
constexpr uint8_t greyDark = greyRamp + 7;
constexpr uint8_t greyPressed = greyRamp + 12;
constexpr uint8_t greyTrack = greyRamp + 9;
constexpr uint8_t arrowInk = greyRamp + 1;

// An arrow button: a raised frame (or a sunk one when pressed) and a filled triangle pointing
// up or down, one pixel lower and to the right when pressed.
FlatPicture arrowButton(bool up, bool pressed) {
  FlatPicture picture(barWidth, arrowHeight, pressed ? greyPressed : greyBody);
  if (pressed)
    picture.frame(0, 0, barWidth - 1, arrowHeight - 1, greyDark, greyLight);
  else
    picture.frame(0, 0, barWidth - 1, arrowHeight - 1, greyLight, greyDark);
  const int32_t shift = pressed ? 1 : 0;
  for (int32_t row = 0; row < 5; ++row) {
    const int32_t y = (up ? 5 + row : 9 - row) + shift;
    picture.fill(6 - row + shift, y, 6 + row + shift, y, arrowInk);
  }
  return picture;
}

// The track: a sunk groove between two light edges, tiled down the bar.
FlatPicture trackTile() {
  FlatPicture picture(barWidth, trackTileHeight, greyTrack);
  picture.fill(0, 0, 0, trackTileHeight - 1, greyDark);
  picture.fill(barWidth - 1, 0, barWidth - 1, trackTileHeight - 1, greyLight);
  picture.fill(6, 0, 6, trackTileHeight - 1, greyDark);
  return picture;
}

} // namespace

void writeLogisticsTextArt(const std::string& folder) {
  const std::string logart = folder + "/data/art/logart/";
  makeFolder(folder + "/data/art");
  makeFolder(logart);
  trackTile().writeTga(logart + "scroll.tga");
  arrowButton(true, false).writeTga(logart + "supbup.tga");
  arrowButton(false, false).writeTga(logart + "sdnbup.tga");
  arrowButton(true, true).writeTga(logart + "lscsb03.tga");
  arrowButton(false, true).writeTga(logart + "lscsb04.tga");
}

void writeLogisticsTextFuzzSeeds(const std::string& seeds) {
  const std::string target = seeds + "/Smuti/";
  makeFolder(target);
  const std::vector<std::pair<std::string, std::string>> texts = {
      {"plain.txt", "Destroy the Kesh lance before the ten minutes are up.\r\n"},
      {"colours.txt", "%fc6White %fc1red %fc9drop %fcxnone %fc%fl large%fs small%fm medium"},
      {"centred.txt", "%cBRIEFING%nA line of text under a centred title.%n%cEnd"},
      {"tabs.txt", "Name%t40Value%n%t99999999999999999999wide tab%t%n"},
      {"long-word.txt", "Averyveryveryveryveryveryverylongwordwithoutanyblankatall and more"},
      {"percent.txt", "100%% sure %q odd %"},
      {"wide-centre.txt",
       "%cWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"
       "WWWWWWWWWWWWW%nafter"},
  };
  // The target reads the port's width and height from the first two bytes: 96 x 43 here.
  for (const auto& [name, text] : texts) {
    std::vector<uint8_t> bytes = {95, 42};
    bytes.insert(bytes.end(), text.begin(), text.end());
    writeWholeFile(target + name, bytes);
  }
}
