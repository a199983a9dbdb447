// The deploy blocks' art in data/art/logart, procedural 8-bit TGAs in the sample palette:
// "lscupm00.tga" (52 x 46) a walking machine's block: a name band across the top, the wells
// of the readiness bar (left) and the pilot's health (right) on rows 11 and 12, a dark well
// for the damage diagram and a frame where the portrait goes; "lscupv00.tga" (52 x 46) a
// vehicle's: the name band and one wide well for the armour diagram.
// Texts 76, 861 and 868: what refuses a deployment.

#include <cstdint>
#include <string>

#include "DataFolder.h"
#include "FlatPicture.h"
#include "Generators.h"
#include "SamplePalette.h"

namespace {

constexpr uint8_t grey(int step) { return uint8_t(greyRamp + step); }
constexpr uint8_t face = grey(8);
constexpr uint8_t light = grey(20);
constexpr uint8_t dark = grey(3);
constexpr uint8_t well = grey(1);
constexpr uint8_t band = uint8_t(blueRamp + 6);
constexpr uint8_t health = uint8_t(greenRamp + 18);

FlatPicture blockBase() {
  FlatPicture block(52, 46, face);
  block.frame(0, 0, 51, 45, light, dark);
  block.fill(1, 1, 50, 9, band);
  return block;
}

FlatPicture vornBlock() {
  FlatPicture block = blockBase();
  // Readiness and health bars; the block fills them from the unit's state.
  block.fill(3, 11, 25, 12, well);
  block.fill(31, 11, 47, 12, health);
  block.frame(1, 13, 27, 44, dark, light);
  block.fill(2, 14, 26, 43, well);
  block.frame(27, 13, 50, 44, dark, light);
  return block;
}

FlatPicture vehicleBlock() {
  FlatPicture block = blockBase();
  block.frame(11, 12, 40, 44, dark, light);
  block.fill(12, 13, 39, 43, well);
  return block;
}

} // namespace

void writeDeployArt(const std::string& folder) {
  const std::string logart = folder + "/data/art/logart/";
  makeFolder(logart);
  vornBlock().writeTga(logart + "lscupm00.tga");
  vehicleBlock().writeTga(logart + "lscupv00.tga");
}

NumberedTexts deployStrings() {
  return {
      {76, "This unit violates mission deployment restrictions."},
      {861, "'Vorn cannot be deployed with damaged engine. Engine must be repaired in VornBay."},
      {868, "Cannot deploy 'Vorn.  Chassis missing internal structure in key location."},
  };
}
