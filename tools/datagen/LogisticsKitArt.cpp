// The logistics widget kit's art in data/art: the slider knob "prefs_02.tga" (12 x 20) and the
// chat input's team button "lsbdw05.tga" (normal), "lsbdw06.tga" (under the mouse) and
// "lsbdw07.tga" (on: chat to the team only), each 12 x 26. Bevelled greys of the sample
// palette; the team button carries two small figures, lit when on. Fuzz seeds for the art
// reader: small good pictures and cut ones.

#include <cstdint>
#include <string>
#include <vector>

#include "DataFolder.h"
#include "FlatPicture.h"
#include "Generators.h"
#include "SamplePalette.h"

namespace {

constexpr uint8_t grey(int step) { return uint8_t(greyRamp + step); }

// The knob: a raised grey block with a groove down its middle.
FlatPicture sliderKnob() {
  FlatPicture knob(12, 20, grey(16));
  knob.frame(0, 0, 11, 19, grey(26), grey(6));
  knob.frame(1, 1, 10, 18, grey(22), grey(10));
  knob.fill(5, 4, 5, 15, grey(8));
  knob.fill(6, 4, 6, 15, grey(24));
  return knob;
}

// Two figures side by side: a head and a body each.
void figures(FlatPicture& picture, uint8_t colour) {
  for (int32_t x0 : {2, 7}) {
    picture.fill(x0 + 1, 7, x0 + 2, 8, colour);
    picture.fill(x0, 10, x0 + 3, 17, colour);
  }
}

// The team button in one of its states: raised (normal, lighter under the mouse) or pressed
// in with bright figures (on).
FlatPicture teamButton(int state) {
  const bool on = state == 2;
  FlatPicture button(12, 26, on ? grey(8) : state == 1 ? grey(18) : grey(14));
  if (on)
    button.frame(0, 0, 11, 25, grey(4), grey(24));
  else
    button.frame(0, 0, 11, 25, grey(26), grey(4));
  figures(button, on ? uint8_t(yellowRamp + 24) : grey(state == 1 ? 28 : 24));
  return button;
}

// The bytes of a written picture, for the seeds.
std::vector<uint8_t> bytesOf(const FlatPicture& picture, const std::string& scratch) {
  picture.writeTga(scratch);
  return readWholeFile(scratch);
}

} // namespace

void writeLogisticsKitArt(const std::string& folder) {
  const std::string art = folder + "/data/art/";
  makeFolder(art);
  sliderKnob().writeTga(art + "prefs_02.tga");
  for (int state = 0; state < 3; ++state)
    teamButton(state).writeTga(art + "lsbdw0" + std::to_string(5 + state) + ".tga");
}

void writeLogisticsArtFuzzSeeds(const std::string& seeds) {
  const std::string target = seeds + "/LogisticsArt";
  makeFolder(target);
  const std::vector<uint8_t> knob = bytesOf(sliderKnob(), target + "/knob.tga");
  bytesOf(teamButton(2), target + "/team.tga");
  bytesOf(FlatPicture(1, 1, grey(3)), target + "/dot.tga");
  // Cut inside the pixels and inside the palette: the reader must refuse both.
  writeWholeFile(target + "/cut-pixels.tga", std::vector<uint8_t>(knob.begin(), knob.end() - 7));
  writeWholeFile(target + "/cut-palette.tga",
                 std::vector<uint8_t>(knob.begin(), knob.begin() + 400));
}
