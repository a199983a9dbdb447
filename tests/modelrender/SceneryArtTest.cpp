// The scenery pictures: types marked symmetrical really are (facing -f is facing f mirrored), a
// fall ends on the lying picture the next state shows, and buildings stand inside their tiles.

#include <gtest/gtest.h>

#include <algorithm>

#include "model/PaletteRules.h"
#include "model/SceneryArt.h"

namespace {

// Drawn pixels of a, and how many of them differ from b (b mirrored about the hot spot when
// asked).
struct Overlap {
  // drawn counts the first picture alone, while differing counts a pixel that is drawn in either
  // picture but not in both.
  int32_t drawn = 0, differing = 0;
};

// Compares cover, not colour, and walks only a's area, so pixels of b beyond it go uncounted. Rows
// are not range-checked against b, which must be at least as high as a.
Overlap compare(const Picture& a, const Picture& b, bool mirrored) {
  Overlap o;
  for (int32_t y = 0; y < a.height; ++y)
    for (int32_t x = 0; x < a.width; ++x) {
      // Columns pair up around the line left of the hot spot: with hotX 40, column 40 meets 39.
      // When the hot spot is off centre the partner can fall outside b, and it then counts as
      // clear.
      const int32_t bx = mirrored ? 2 * a.hotX - 1 - x : x;
      const bool p = a.at(x, y) != clearColour;
      const bool q = bx >= 0 && bx < b.width && b.at(bx, y) != clearColour;
      o.drawn += p;
      o.differing += p != q;
    }
  return o;
}

// Uses the same frame setting for all calls, so that compare can lay two results over each other.
Picture picture(SceneryLook look, int32_t motion, int32_t frame, int32_t frames, double facing) {
  return sceneryPicture(look, motion, frame, frames, facing, sceneryFrame(false)).picture;
}

TEST(SceneryArt, SymmetricalLooksMirrorAcrossTheFacing) {
  struct Case {
    SceneryLook look;
    int32_t motion, frame, frames;
  };
  const Case cases[] = {{SceneryLook::conifer, treeFall, 3, 6},
                        {SceneryLook::conifer, treeBurntFallen, 0, 1},
                        {SceneryLook::searchlight, beamOn, 0, 3},
                        {SceneryLook::lamp, lampOff, -1, 2}};
  // These facings avoid 0 and 180, where f and -f are the same direction and the mirror would
  // prove less.
  for (const Case& c : cases)
    for (const double facing : {22.5, 67.5, 112.5, 157.5}) {
      const Overlap o = compare(picture(c.look, c.motion, c.frame, c.frames, facing),
                                picture(c.look, c.motion, c.frame, c.frames, -facing), true);
      EXPECT_GT(o.drawn, 100);
      // Allows 2.5 percent: 400 drawn pixels may have 10 that differ.
      EXPECT_LE(o.differing, o.drawn / 40)
          << static_cast<int32_t>(c.look) << " motion " << c.motion << " facing " << facing;
    }
}

TEST(SceneryArt, AFallEndsOnTheLyingPicture) {
  struct Case {
    int32_t fall, lying;
  };
  for (const SceneryLook look : {SceneryLook::conifer, SceneryLook::broadleaf})
    for (const Case c : {Case{treeFall, treeFallen}, Case{treeBurntFall, treeBurntFallen}})
      for (const double facing : {22.5, 112.5}) {
        // Frame 5 is the last of the fall's six; the lying state has a single frame. Nothing is
        // mirrored here, so the limit is a tighter 1 percent.
        const Overlap o = compare(picture(look, c.fall, 5, 6, facing),
                                  picture(look, c.lying, 0, 1, facing), false);
        EXPECT_GT(o.drawn, 100);
        EXPECT_LE(o.differing, o.drawn / 100) << static_cast<int32_t>(look) << " " << c.fall;
      }
}

TEST(SceneryArt, BuildingsStandInsideTheirGroundTiles) {
  struct Box {
    // Starts inside out, so the first drawn pixel sets all four sides. A blank picture keeps right
    // at -1, which the check on the tile relies on.
    int32_t left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  };
  auto extent = [](const Picture& p) {
    Box b;
    for (int32_t y = 0; y < p.height; ++y)
      for (int32_t x = 0; x < p.width; ++x)
        if (p.at(x, y) != clearColour) {
          b.left = std::min(b.left, x);
          b.right = std::max(b.right, x);
          b.top = std::min(b.top, y);
          b.bottom = std::max(b.bottom, y);
        }
    return b;
  };
  for (const BuildingType& type : buildingTypes())
    for (const bool half : {false, true}) {
      const Box tile = extent(buildingTile(type.look, 0, buildingFrame(half)));
      ASSERT_GE(tile.right, 0);
      // At most the first three damage pictures are tested: a type with four skips its last, a
      // type with two has both tested.
      for (int32_t k = 0; k < std::min(type.damageFrames, 3); ++k) {
        // Rubble may spill over; the standing building's foot stays on the tile.
        const Box building = extent(buildingPicture(type.look, k, buildingFrame(half)));
        // Left, right and bottom are checked but not top, since a building rises above its tile.
        EXPECT_GE(building.left, tile.left) << type.name << " damage " << k;
        EXPECT_LE(building.right, tile.right) << type.name << " damage " << k;
        EXPECT_LE(building.bottom, tile.bottom) << type.name << " damage " << k;
      }
    }
}

} // namespace
