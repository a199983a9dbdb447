// The repair blocks' art in data/art/logart, procedural 8-bit TGAs in the game palette:
//   "lsrupm00.tga" (410 x 112) the Ready Area row of a walking machine, "lsrupv00.tga" the
//     row of a vehicle; "lsbbkm00.tga" and "lsbbkv00.tga" (427 x 111) the briefing box's;
//   the buttons (65 x 15): "Replace all" normal "lsrupm03", pressed "lsrupm01", disabled
//     "lsrupm04"; "Repair all" normal "lsrupm02", pressed "lsrupm06", disabled "lsrupm07";
//   "lsrupm05.tga" (8 x 9) the slider knob, "lsrupm11/12/13.tga" (65 x 6) the armour,
//     structure and engine tracks, "lsrupm08.tga" a spare plain strip;
//   "lsrupm09.tga" (9 x 86) the well of the battle-rating bar, "lsrupm10.tga" (94 x 75) the
//     empty pilot box;
//   "lscflm%02d.tga" (120 x 12) the name plate of each walking machine by name index (0-17)
//     and by name index + 18 x (variant + 1) (18-71), "lscflv%02d.tga" a vehicle's (0-28);
//   "lscdsm%02d.tga" (18 x 100) the outline beside the damage diagram, by name index.
// Texts 52-64 (help lines), 83, 87 and 111.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "DataFolder.h"
#include "FlatPicture.h"
#include "Generators.h"
#include "LabelFont.h"
#include "SamplePalette.h"
#include "gui/FontFile.h"

namespace {

constexpr uint8_t grey(int step) { return uint8_t(greyRamp + step); }
constexpr uint8_t light = grey(22);
constexpr uint8_t face = grey(9);
constexpr uint8_t shade = grey(4);
constexpr uint8_t well = grey(1);
constexpr uint8_t clear = 255;

class Art : public FlatPicture {
public:
  using FlatPicture::FlatPicture;

  void text(const LabelFont& font, int32_t x, int32_t y, const std::string& line, uint8_t ink) {
    drawLabel(*this, font, x, y, line, ink);
  }
  void centred(const LabelFont& font, const std::string& line, int32_t shift, uint8_t ink) {
    text(font, (width - font.width(line)) / 2 + shift, (height - font.height()) / 2 + shift, line,
         ink);
  }
  void bevel(bool pressed) {
    fill(0, 0, width - 1, height - 1, pressed ? shade : face);
    frame(0, 0, width - 1, height - 1, pressed ? well : light, pressed ? light : well);
  }
};

// The button in its three states: raised, pressed in, and greyed out.
void button(const LabelFont& font, const std::string& label, int32_t state,
            const std::string& path) {
  Art art(65, 15, face);
  art.bevel(state == 1);
  art.centred(font, label, state == 1 ? 1 : 0, state == 2 ? grey(14) : grey(30));
  art.writeTga(path);
}

// A row background: a dark panel with wells where the pilot box, the diagram, the controls
// and the component list sit.
void rowBackground(int32_t w, int32_t h, bool vorn, int32_t shift, const std::string& path) {
  Art art(w, h, grey(5));
  art.frame(0, 0, w - 1, h - 1, grey(12), well);
  art.fill(1, 29, 99, h - 4, well);
  art.frame(1, 29, 99, h - 4, shade, grey(10));
  if (vorn) {
    art.fill(136 + shift / 2, 8, 210 + shift / 2, 107, well);
    art.fill(309 + shift, 6, 406 + shift, 106, well);
    art.frame(232 + shift, 52, 301 + shift, 106, shade, grey(10));
  } else {
    art.fill(140, 20, 280, 106, well);
    art.fill(285 + shift, 8, 360 + shift, 107, well);
  }
  art.writeTga(path);
}

// A name plate: a teal bar with a notch per name index, so each unit's plate differs.
void namePlate(int32_t index, uint8_t tone, const std::string& path) {
  Art art(120, 12, clear);
  art.fill(0, 0, 119, 11, uint8_t(tealRamp + 2));
  art.frame(0, 0, 119, 11, uint8_t(tealRamp + 8), uint8_t(tealRamp));
  for (int32_t bit = 0; bit < 7; ++bit)
    if ((index >> bit) & 1)
      art.fill(100 - bit * 5, 3, 102 - bit * 5, 8, tone);
  art.writeTga(path);
}

// A walking machine's outline: head, torso, arms and legs, wider for heavier name indexes.
void outline(int32_t index, const std::string& path) {
  Art art(18, 100, clear);
  const uint8_t ink = uint8_t(tealRamp + 6);
  const int32_t bulk = 3 + index % 4;
  art.frame(7, 4, 10, 12, ink, ink);
  art.frame(9 - bulk, 14, 8 + bulk, 50, ink, ink);
  art.frame(1, 16, 8 - bulk, 48, ink, ink);
  art.frame(9 + bulk, 16, 16, 48, ink, ink);
  art.frame(9 - bulk, 52, 8, 96, ink, ink);
  art.frame(9, 52, 8 + bulk, 96, ink, ink);
  art.writeTga(path);
}

} // namespace

void writeLogisticsRepairArt(const std::string& folder) {
  const std::string logart = folder + "/data/art/logart/";
  makeFolder(folder + "/data/art/");
  makeFolder(logart);
  const LabelFont small(folder, "white.fnt");

  rowBackground(410, 112, true, 0, logart + "lsrupm00.tga");
  rowBackground(410, 112, false, 0, logart + "lsrupv00.tga");
  rowBackground(427, 111, true, 14, logart + "lsbbkm00.tga");
  rowBackground(427, 111, false, 7, logart + "lsbbkv00.tga");

  button(small, "Replace all", 0, logart + "lsrupm03.tga");
  button(small, "Replace all", 1, logart + "lsrupm01.tga");
  button(small, "Replace all", 2, logart + "lsrupm04.tga");
  button(small, "Repair all", 0, logart + "lsrupm02.tga");
  button(small, "Repair all", 1, logart + "lsrupm06.tga");
  button(small, "Repair all", 2, logart + "lsrupm07.tga");

  Art knob(8, 9, clear);
  knob.fill(1, 0, 6, 8, grey(20));
  knob.frame(1, 0, 6, 8, grey(28), grey(8));
  knob.fill(3, 2, 4, 6, grey(12));
  knob.writeTga(logart + "lsrupm05.tga");
  Art spare(65, 6, shade);
  spare.writeTga(logart + "lsrupm08.tga");
  const uint8_t trackTone[3] = {uint8_t(blueRamp + 10), uint8_t(orangeRamp + 6),
                                uint8_t(redRamp + 12)};
  for (int32_t track = 0; track < 3; ++track) {
    Art art(65, 6, well);
    art.frame(0, 0, 64, 5, grey(3), grey(14));
    for (int32_t tick = 1; tick < 64; tick += 20)
      art.fill(tick, 5, tick, 5, trackTone[track]);
    art.writeTga(logart + "lsrupm" + std::to_string(11 + track) + ".tga");
  }
  Art rating(9, 86, well);
  rating.frame(0, 0, 8, 85, shade, grey(12));
  rating.writeTga(logart + "lsrupm09.tga");
  Art noPilot(94, 75, well);
  noPilot.frame(0, 0, 93, 74, shade, grey(10));
  noPilot.frame(5, 5, 36, 36, grey(6), grey(6));
  noPilot.text(small, 42, 30, "No pilot", grey(14));
  noPilot.writeTga(logart + "lsrupm10.tga");

  char name[24];
  for (int32_t index = 0; index < 4 * 18; ++index) {
    std::snprintf(name, sizeof name, "lscflm%02d.tga", index);
    namePlate(index % 18, uint8_t(yellowRamp + 20 + 3 * (index / 18)), logart + name);
  }
  for (int32_t index = 0; index < 29; ++index) {
    std::snprintf(name, sizeof name, "lscflv%02d.tga", index);
    namePlate(index, uint8_t(greenRamp + 22), logart + name);
  }
  for (int32_t index = 0; index < 18; ++index) {
    std::snprintf(name, sizeof name, "lscdsm%02d.tga", index);
    outline(index, logart + name);
  }
}

NumberedTexts logisticsRepairStrings() {
  return {
      {52, "Drag to current inventory to remove Vehicle."},
      {53, "Drag pilot from current inventory to assign."},
      {54, "Drag the pilot's picture to current inventory to remove."},
      {55, "Combat Effectiveness of unit."},
      {56, "Overall status of unit."},
      {57, "Replace all damaged or destroyed components."},
      {58, "Repair all damaged systems."},
      {59, "Slide right to repair armor."},
      {60, "Slide right to repair internal structure."},
      {61, "Slide right to repair engine."},
      {62, "Current component load of BattleVorn."},
      {63, "Drag into current inventory to remove."},
      {64, "Drag to current inventory to un-deploy 'Vorn."},
      {83, "%.0f Ton %s Vehicle"},
      {87, "You do not have enough Resource Points to fully repair this BattleVorn. "},
      {111, "Sensor"},
  };
}
