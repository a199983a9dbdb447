// The multiplayer session screen's art in data/art/logart: the background "ses_bk00.tga"
// (640 x 480, with the team slots, the unassigned column, the map square and the description
// box drawn in), the map and begin buttons (94 x 19, "ses_bh_" normal and under the mouse,
// "ses_bg_" pressed, "ses_bn_" gray), the points spinners "rpup" and "rpdn" (9 x 7), the
// technology-base toggles "qy" and "kesh" (39 x 14) and the players' colour stripes
// "ses_p1-6.tga" (18 x 14). The player lights: the frame "lsc_p0.tga", the numbered lights
// "lsc_p1-6.tga" (12 x 16), the ready overlay "lsc_ph.tga" and the two checked-in overlays
// "lsc_pg.tga" and "lsc_pg1.tga" (12 x 12). The texts the session screen and its dialogs show.

#include <cstdint>
#include <string>
#include <vector>

#include "DataFolder.h"
#include "FlatPicture.h"
#include "Generators.h"
#include "SamplePalette.h"
#include "SpriteFiles.h"

namespace {

constexpr uint8_t grey(int step) { return uint8_t(greyRamp + step); }

// The players' colours, by player number.
constexpr uint8_t playerColours[6] = {uint8_t(redRamp + 20),    uint8_t(blueRamp + 20),
                                      uint8_t(greenRamp + 20),  uint8_t(yellowRamp + 20),
                                      uint8_t(purpleRamp + 10), uint8_t(tealRamp + 10)};

FlatPicture background() {
  FlatPicture picture(640, 480, grey(6));
  picture.frame(0, 0, 639, 479, grey(20), grey(2));
  // The two team panels with their three slots each.
  for (int32_t left : {243, 437}) {
    picture.frame(left, 260, left + 170, 372, grey(18), grey(3));
    for (int32_t slot = 0; slot < 3; ++slot) {
      const int32_t top = 306 + 22 * slot;
      picture.fill(left + 4, top, left + 166, top + 18, grey(9));
    }
    // The points box beside the spinners.
    picture.frame(left + 26, 386, left + 96, 403, grey(18), grey(3));
  }
  picture.frame(241, 48, 378, 185, grey(22), grey(2));
  picture.frame(381, 51, 605, 185, grey(22), grey(2));
  picture.frame(9, 350, 200, 470, grey(18), grey(3));
  return picture;
}

FlatPicture button(int32_t width, int32_t height, int state, uint8_t mark) {
  // 0 normal, 1 pressed, 2 gray.
  FlatPicture picture(width, height, state == 2 ? grey(8) : state == 1 ? grey(12) : grey(16));
  if (state == 1)
    picture.frame(0, 0, width - 1, height - 1, grey(4), grey(24));
  else
    picture.frame(0, 0, width - 1, height - 1, grey(26), grey(4));
  if (state != 2)
    picture.fill(width / 2 - 2, height / 2 - 1, width / 2 + 2, height / 2 + 1, mark);
  return picture;
}

FlatPicture light(int number) {
  FlatPicture picture(12, 16, grey(4));
  picture.frame(0, 0, 11, 15, grey(14), grey(2));
  picture.fill(3, 3, 8, 12, playerColours[(number - 1) % 6]);
  // Its number as that many dots.
  for (int i = 0; i < number; ++i)
    picture.set(2 + i, 14, grey(28));
  return picture;
}

// An overlay: the transparent colour around a mark of its colour.
FlatPicture overlay(uint8_t colour) {
  FlatPicture picture(12, 12, 255);
  picture.fill(2, 2, 9, 9, colour);
  return picture;
}

} // namespace

void writeSessionArt(const std::string& folder) {
  const std::string art = folder + "/data/art/logart/";
  makeFolder(art);
  background().writeTga(art + "ses_bk00.tga");
  const char* prefixes[3] = {"ses_bh_", "ses_bg_", "ses_bn_"};
  for (int state = 0; state < 3; ++state) {
    button(94, 19, state, uint8_t(greenRamp + 24)).writeTga(art + prefixes[state] + "map.tga");
    button(94, 19, state, uint8_t(yellowRamp + 24)).writeTga(art + prefixes[state] + "begin.tga");
    button(9, 7, state, grey(28)).writeTga(art + prefixes[state] + "rpup.tga");
    button(9, 7, state, grey(28)).writeTga(art + prefixes[state] + "rpdn.tga");
  }
  for (int state = 0; state < 2; ++state) {
    button(39, 14, state, uint8_t(blueRamp + 24)).writeTga(art + prefixes[state] + "qy.tga");
    button(39, 14, state, uint8_t(redRamp + 24)).writeTga(art + prefixes[state] + "kesh.tga");
  }
  for (int number = 1; number <= 6; ++number) {
    FlatPicture stripe(18, 14, playerColours[number - 1]);
    stripe.frame(0, 0, 17, 13, grey(26), grey(2));
    stripe.writeTga(art + "ses_p" + std::to_string(number) + ".tga");
    light(number).writeTga(art + "lsc_p" + std::to_string(number) + ".tga");
  }
  FlatPicture frame(82, 16, grey(3));
  frame.frame(0, 0, 81, 15, grey(16), grey(1));
  frame.writeTga(art + "lsc_p0.tga");
  overlay(uint8_t(greenRamp + 28)).writeTga(art + "lsc_ph.tga");
  overlay(uint8_t(yellowRamp + 30)).writeTga(art + "lsc_pg.tga");
  overlay(uint8_t(yellowRamp + 12)).writeTga(art + "lsc_pg1.tga");
}

NumberedTexts sessionStrings() {
  return {{171, "The following players don't have the game file: "},
          {172, "Checking for game file on all machines..."},
          {173, "Error loading file %s."},
          {176, "All other players have disconnected. Exiting session screen."},
          {184, "Waiting for all players to return"},
          {186, "All other players have disconnected. Exiting to game lobby."},
          {863, "has left the game.  Returning you to the main screen. "},
          {869, "has left the game.  Returning you to the game lobby."},
          {873, "Sorry.  Your network connection to this game has been lost. "},
          {895, "NONE"}};
}

void writeSessionMissionFuzzSeeds(const std::string& seeds) {
  const std::string target = seeds + "/SessionMission/";
  makeFolder(target);
  const auto bytes = [](const std::string& text) {
    return std::vector<uint8_t>(text.begin(), text.end());
  };
  const std::string text = "VAReza\r\n[Multiplayer]\r\nst LongMissionName=\"Iron Ridge\"\r\n"
                           "st LongMapName=\"Ridge Valley\"\r\nst MapFileName=\"mp1\"\r\n"
                           "ul MissionTime=900\r\n[ResourcePoints]\r\nl Team1Points=50000\r\n"
                           "l numPoints=40000\r\n[Lock]\r\nOVTend\r\n";
  const std::string description = "Hold the ridge.\r\nBoth teams start in the valley.\r\n";
  writePacketFile(target + "whole.mpk", 2, {{0, bytes(text)}, {1, bytes(description)}});
  writePacketFile(target + "no-description.mpk", 1, {{0, bytes(text)}});
  const std::vector<uint8_t> whole = readWholeFile(target + "whole.mpk");
  writeWholeFile(target + "half.mpk",
                 std::vector<uint8_t>(whole.begin(), whole.begin() + whole.size() / 2));
}
