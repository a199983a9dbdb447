// The save list's own scroll bar in data/art/logart: the track tile "splashscroll.tga" and the
// arrows "splashsupbup.tga" and "splashsdnbup.tga", 13 pixels wide like every scroll bar,
// drawn in the palette's blues so the list matches the main menu's screens. Fuzz seeds for
// the summary reader of one saved game.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "DataFolder.h"
#include "FlatPicture.h"
#include "Generators.h"
#include "SamplePalette.h"

namespace {

constexpr int32_t barWidth = 13;
constexpr int32_t arrowHeight = 15;
constexpr int32_t trackTileHeight = 6;

constexpr uint8_t blue(int step) { return uint8_t(blueRamp + step); }

// A raised button with a chevron pointing up or down.
FlatPicture arrowButton(bool up) {
  FlatPicture picture(barWidth, arrowHeight, blue(14));
  picture.frame(0, 0, barWidth - 1, arrowHeight - 1, blue(26), blue(4));
  picture.frame(1, 1, barWidth - 2, arrowHeight - 2, blue(20), blue(8));
  for (int32_t row = 0; row < 4; ++row) {
    const int32_t y = up ? 5 + row : 9 - row;
    // Two pixels of ink each side of the tip: a chevron, not a solid triangle.
    picture.fill(6 - row, y, 7 - row, y, blue(30));
    picture.fill(5 + row, y, 6 + row, y, blue(30));
  }
  return picture;
}

// A dark channel with a lit rib down its middle and a notch every tile.
FlatPicture trackTile() {
  FlatPicture picture(barWidth, trackTileHeight, blue(5));
  picture.fill(0, 0, 0, trackTileHeight - 1, blue(2));
  picture.fill(barWidth - 1, 0, barWidth - 1, trackTileHeight - 1, blue(16));
  picture.fill(6, 0, 6, trackTileHeight - 1, blue(11));
  picture.fill(4, 0, 8, 0, blue(9));
  return picture;
}

} // namespace

void writeFileListArt(const std::string& folder) {
  const std::string logart = folder + "/data/art/logart/";
  makeFolder(folder + "/data/art");
  makeFolder(logart);
  trackTile().writeTga(logart + "splashscroll.tga");
  arrowButton(true).writeTga(logart + "splashsupbup.tga");
  arrowButton(false).writeTga(logart + "splashsdnbup.tga");
}

NumberedTexts fileListStrings() { return {}; }

void writeSaveSummaryFuzzSeeds(const std::string& seeds) {
  const std::string target = seeds + "/SaveSummary/";
  makeFolder(target);
  // The sample start file has the same packets as a saved game.
  const std::vector<uint8_t> start = readWholeFile(seeds + "/game/data/save/start0.pkk");
  writeWholeFile(target + "start.sav", start);
  writeWholeFile(
      target + "header-only.sav",
      std::vector<uint8_t>(start.begin(), start.begin() + std::min<size_t>(start.size(), 24)));
  writeWholeFile(target + "half.sav",
                 std::vector<uint8_t>(start.begin(), start.begin() + start.size() / 2));
  writeWholeFile(target + "empty.sav", {});
}
