// The tactical map panel's pictures, procedural and deterministic, as 8-bit TGAs of data/art in
// the game palette: the view backgrounds (mfdmwn00 the panel with its map frame, mfdmwn01 the
// video window, mfddwn00..03 the data view and the pieces it copies at (6, 93), mfdbwn00,
// mfdswn01), the buttons in their up (h), down (g) and disabled (n) pictures (mfdtb strikes,
// mfdmb scroll and zoom, mfddb data modes, mfdcb orders and mfdcbn07a), the command palette
// (mfdcwn00..03) and the tab strips of each view (mfdmts, mfddts, mfdbts, mfdsts) with their
// four tab regions, the current view's region lit, the chat blinkers and the chat entry's
// team switch (mfdsb).

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "DataFolder.h"
#include "FlatPicture.h"
#include "Generators.h"
#include "SamplePalette.h"
#include "draw/Tga.h"

namespace {

constexpr uint8_t background = 16;
constexpr uint8_t clear = 255;

class Picture : public FlatPicture {
public:
  using FlatPicture::FlatPicture;

  // A 3 x 5 mark per row of `rows` ('#' set), each pixel scale x scale.
  void mark(int32_t x, int32_t y, const std::vector<std::string>& rows, uint8_t c,
            int32_t scale = 1) {
    for (size_t r = 0; r < rows.size(); ++r)
      for (size_t k = 0; k < rows[r].size(); ++k)
        if (rows[r][k] == '#')
          fill(x + static_cast<int32_t>(k) * scale, y + static_cast<int32_t>(r) * scale,
               x + static_cast<int32_t>(k + 1) * scale - 1,
               y + static_cast<int32_t>(r + 1) * scale - 1, c);
  }
  void write(const std::string& folder, const std::string& name) const {
    writeTga(folder + "/data/art/" + name + ".tga");
  }
};

// The three looks of a button: up (raised, bright mark), down (sunken, mark shifted by one)
// and disabled (flat, grey mark).
enum class Look { up, down, gray };

char lookLetter(Look look) { return look == Look::up ? 'h' : look == Look::down ? 'g' : 'n'; }

Picture button(int32_t w, int32_t h, Look look, const std::vector<std::string>& glyph,
               uint8_t colour, int32_t scale = 1) {
  Picture p(w, h, greyRamp + (look == Look::down ? 3 : 6));
  if (look == Look::up)
    p.frame(0, 0, w - 1, h - 1, greyRamp + 14, greyRamp + 2);
  else if (look == Look::down)
    p.frame(0, 0, w - 1, h - 1, greyRamp + 2, greyRamp + 14);
  else
    p.frame(0, 0, w - 1, h - 1, greyRamp + 8, greyRamp + 8);
  const int32_t gw = glyph.empty() ? 0 : static_cast<int32_t>(glyph[0].size()) * scale;
  const int32_t gh = static_cast<int32_t>(glyph.size()) * scale;
  const int32_t shift = look == Look::down ? 1 : 0;
  p.mark((w - gw) / 2 + shift, (h - gh) / 2 + shift, glyph,
         look == Look::gray ? static_cast<uint8_t>(greyRamp + 10) : colour, scale);
  return p;
}

void writeButtonSet(const std::string& folder, const std::string& prefix, int32_t number, int32_t w,
                    int32_t h, const std::vector<std::string>& glyph, uint8_t colour,
                    int32_t scale = 1) {
  char suffix[8];
  std::snprintf(suffix, sizeof suffix, "%02d", number);
  for (Look look : {Look::up, Look::down, Look::gray})
    button(w, h, look, glyph, colour, scale).write(folder, prefix + lookLetter(look) + suffix);
}

// Strike buttons: the count is written over the lower middle, so the mark sits at the top.
void writeStrikeButtons(const std::string& folder) {
  const std::vector<std::vector<std::string>> glyphs = {
      {"#.#", ".#.", "#.#"},       // small strike: a cross
      {"#.#.#", ".###.", "#.#.#"}, // large strike: a wide burst
      {".#.", "###", ".#."},       // sensor probe: a plus
      {"###", "#.#", "###"},       // camera drone: a box
  };
  for (int32_t k = 0; k < 4; ++k)
    for (Look look : {Look::up, Look::down, Look::gray}) {
      Picture p(31, 22, greyRamp + (look == Look::down ? 3 : 6));
      p.frame(0, 0, 30, 21, look == Look::down ? greyRamp + 2 : greyRamp + 14,
              look == Look::down ? greyRamp + 14 : greyRamp + 2);
      p.mark(3, 3 + (look == Look::down ? 1 : 0), glyphs[k],
             look == Look::gray ? static_cast<uint8_t>(greyRamp + 10)
                                : static_cast<uint8_t>(redRamp + 20));
      char name[16];
      std::snprintf(name, sizeof name, "mfdtb%c%02d", lookLetter(look), k);
      p.write(folder, name);
    }
}

// Scroll arrows 0..3 (up, "left" which points right, down, "right" which points left), 13 x 11;
// zoom out (04) and zoom in (05), 13 x 13.
void writeMapButtons(const std::string& folder) {
  const uint8_t c = blueRamp + 24;
  writeButtonSet(folder, "mfdmb", 0, 13, 11, {"..#..", ".###.", "#####"}, c);
  writeButtonSet(folder, "mfdmb", 1, 13, 11, {"#..", "##.", "###", "##.", "#.."}, c);
  writeButtonSet(folder, "mfdmb", 2, 13, 11, {"#####", ".###.", "..#.."}, c);
  writeButtonSet(folder, "mfdmb", 3, 13, 11, {"..#", ".##", "###", ".##", "..#"}, c);
  writeButtonSet(folder, "mfdmb", 4, 13, 13, {"#####"}, c);
  writeButtonSet(folder, "mfdmb", 5, 13, 13, {"..#..", "..#..", "#####", "..#..", "..#.."}, c);
}

// Data mode buttons, 32 x 12: 01 front (F), 02 payload (P), 03 rear (R); 00 unused but present.
void writeDataButtons(const std::string& folder) {
  const uint8_t c = greenRamp + 24;
  writeButtonSet(folder, "mfddb", 0, 32, 12, {"###", "#.#", "###"}, c);
  writeButtonSet(folder, "mfddb", 1, 32, 12, {"###", "#..", "##.", "#..", "#.."}, c);
  writeButtonSet(folder, "mfddb", 2, 32, 12, {"###", "#.#", "###", "#..", "#.."}, c);
  writeButtonSet(folder, "mfddb", 3, 32, 12, {"##.", "#.#", "##.", "#.#", "#.#"}, c);
}

// Order buttons, 31 x 22, one mark each: attack from position, short, medium, long, guard,
// jump, run, zoom.
void writeOrderButtons(const std::string& folder) {
  const std::vector<std::vector<std::string>> glyphs = {
      {"#...#", ".#.#.", "..#..", ".#.#.", "#...#"}, // C: hold and fire
      {"###", "#..", "###", "..#", "###"},           // S
      {"#...#", "##.##", "#.#.#", "#...#", "#...#"}, // M
      {"#..", "#..", "#..", "#..", "###"},           // L
      {"###", "#..", "#.#", "#.#", "###"},           // G
      {"..#", "..#", "..#", "#.#", "###"},           // J
      {"#....", "##...", "###..", "####.", "#####"}, // run: a ramp
      {".###.", "#...#", "#.#.#", "#...#", ".###."}, // zoom: a lens
  };
  for (int32_t k = 0; k < 8; ++k)
    writeButtonSet(folder, "mfdcb", k, 31, 22, glyphs[static_cast<size_t>(k)], yellowRamp + 24, 2);
  // The zoom button where zooming is not offered: the lens struck through.
  Picture off = button(31, 22, Look::gray, glyphs[7], 0, 2);
  for (int32_t i = 0; i < 18; ++i)
    off.set(6 + i, 20 - i, redRamp + 16);
  off.write(folder, "mfdcbn07a");
}

// The palette (140 x 53), its see-through overlay and the toggle's up and down pictures.
void writePalette(const std::string& folder) {
  Picture palette(140, 53, greyRamp + 4);
  palette.frame(0, 0, 139, 52, greyRamp + 12, greyRamp + 2);
  palette.write(folder, "mfdcwn00");
  Picture overlay(140, 53, clear);
  overlay.frame(2, 0, 137, 50, greyRamp + 8, greyRamp + 8);
  overlay.write(folder, "mfdcwn01");
  Picture up = button(9, 9, Look::up, {"..#..", ".###.", "#####"}, yellowRamp + 24);
  up.write(folder, "mfdcwn02");
  Picture down = button(9, 9, Look::down, {"#####", ".###.", "..#.."}, yellowRamp + 24);
  down.write(folder, "mfdcwn03");
}

// The panel: the strike row, the map frame round (6, 34)-(135, 163), the help line's well and
// the palette toggle's place; the tab strip beyond x 140 is its own picture.
void writeBackgrounds(const std::string& folder) {
  Picture map(140, 239, greyRamp + 4);
  map.frame(0, 0, 139, 238, greyRamp + 12, greyRamp + 2);
  map.frame(5, 33, 136, 164, greyRamp + 2, greyRamp + 12);
  map.fill(6, 34, 135, 163, background);
  map.frame(5, 169, 55, 219, greyRamp + 2, greyRamp + 12);
  map.fill(20, 225, 136, 233, background);
  map.write(folder, "mfdmwn00");

  Picture video(48, 48, background);
  video.fill(0, 0, 47, 10, greyRamp + 8);
  video.frame(0, 0, 47, 47, greyRamp + 12, greyRamp + 2);
  video.write(folder, "mfdmwn01");

  Picture data(140, 239, greyRamp + 4);
  data.frame(0, 0, 139, 238, greyRamp + 12, greyRamp + 2);
  data.fill(6, 34, 136, 200, background);
  data.fill(20, 225, 136, 233, background);
  data.write(folder, "mfddwn00");
  // The pieces the data view copies at (6, 93): armour field (own, enemy) and payload field.
  for (const auto& [name, tint] :
       {std::pair{"mfddwn01", greenRamp + 4}, std::pair{"mfddwn02", greyRamp + 2},
        std::pair{"mfddwn03", redRamp + 4}}) {
    Picture piece(131, 108, background);
    piece.frame(0, 0, 130, 107, static_cast<uint8_t>(tint + 8), static_cast<uint8_t>(tint));
    piece.write(folder, name);
  }

  Picture mission(140, 239, greyRamp + 4);
  mission.frame(0, 0, 139, 238, greyRamp + 12, greyRamp + 2);
  mission.fill(5, 34, 136, 218, background);
  mission.fill(20, 225, 136, 233, background);
  mission.write(folder, "mfdbwn00");

  Picture salvage(140, 239, greyRamp + 4);
  salvage.frame(0, 0, 139, 238, greyRamp + 12, greyRamp + 2);
  salvage.fill(6, 34, 135, 186, background);
  salvage.fill(6, 190, 135, 218, background);
  salvage.fill(20, 225, 136, 233, background);
  salvage.write(folder, "mfdswn01");
}

// The tab strip (12 x 231 from the panel's y 4): the slide grip over strip rows 0-27, then the
// map (28-75), data (76-115), mission (116-173) and salvage or chat (174-226) tabs, each with
// its letter; `lit` is the current view's tab. The top and bottom caps are 12 x 4.
void writeTabs(const std::string& folder, const std::string& prefix, int32_t lit) {
  const struct {
    int32_t top, bottom;
    std::vector<std::string> letter;
  } tabs[4] = {
      {28, 75, {"#...#", "##.##", "#.#.#", "#...#", "#...#"}},
      {76, 115, {"##.", "#.#", "#.#", "#.#", "##."}},
      {116, 173, {"###", "#.#", "#.#", "#.#", "###"}}, // O: objectives
      {174, 226, {"###", "#..", "###", "..#", "###"}},
  };
  for (bool chat : {false, true}) {
    Picture strip(12, 231, greyRamp + 4);
    strip.fill(0, 0, 11, 27, greyRamp + 8);
    for (int32_t y = 4; y < 26; y += 3)
      strip.fill(3, y, 8, y, greyRamp + 14);
    for (int32_t k = 0; k < 4; ++k) {
      const uint8_t face = k == lit ? static_cast<uint8_t>(blueRamp + 10) : greyRamp + 6;
      strip.fill(0, tabs[k].top, 11, tabs[k].bottom, face);
      strip.frame(0, tabs[k].top, 11, tabs[k].bottom, greyRamp + 14, greyRamp + 2);
      std::vector<std::string> letter = tabs[k].letter;
      if (k == 3 && chat) // the chat tab: C
        letter = {"###", "#..", "#..", "#..", "###"};
      const int32_t w = static_cast<int32_t>(letter[0].size());
      strip.mark((12 - w) / 2, (tabs[k].top + tabs[k].bottom) / 2 - 2, letter,
                 k == lit ? static_cast<uint8_t>(yellowRamp + 28) : greyRamp + 14);
    }
    strip.write(folder, prefix + (chat ? "03" : "01"));
  }
  Picture top(12, 4, greyRamp + 8);
  top.fill(0, 0, 11, 0, greyRamp + 14);
  if (prefix == "mfdmts")
    top.write(folder, prefix + "00");
  Picture bottom(12, 4, lit == 3 ? static_cast<uint8_t>(blueRamp + 10) : greyRamp + 6);
  bottom.fill(0, 3, 11, 3, greyRamp + 2);
  bottom.write(folder, prefix + "02");
}

// The chat entry's team switch (12 x 26): a T for "my team only".
void writeChatTeamButton(const std::string& folder) {
  writeButtonSet(folder, "mfdsb", 0, 12, 26, {"###", ".#.", ".#.", ".#.", ".#."}, tealRamp + 12);
}

// The chat blinkers: bright bars over the bottom 58 rows of the strip.
void writeBlinkers(const std::string& folder) {
  Picture one(10, 58, yellowRamp + 28);
  one.frame(0, 0, 9, 57, yellowRamp + 31, yellowRamp + 16);
  one.write(folder, "mfdsts05");
  Picture two(10, 58, orangeRamp + 12);
  two.frame(0, 0, 9, 57, orangeRamp + 15, orangeRamp + 4);
  two.write(folder, "mfdsts04");
}

} // namespace

void writeTacticalPanelArt(const std::string& folder) {
  writeBackgrounds(folder);
  writeStrikeButtons(folder);
  writeMapButtons(folder);
  writeDataButtons(folder);
  writeOrderButtons(folder);
  writePalette(folder);
  writeTabs(folder, "mfdmts", 0);
  writeTabs(folder, "mfddts", 1);
  writeTabs(folder, "mfdbts", 2);
  writeTabs(folder, "mfdsts", 3);
  writeBlinkers(folder);
  writeChatTeamButton(folder);
}
