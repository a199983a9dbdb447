// The walking machines' gaits: a planted foot moves back with the ground at the gesture's
// speed, and the legs of frame k mirrored are the legs of frame k + N/2.

#include <gtest/gtest.h>

#include <cmath>

#include "model/PaletteRules.h"
#include "model/SpriteRender.h"
#include "model/WalkerArt.h"

namespace {

TEST(WalkerGait, APlantedFootMovesWithTheGroundAtTheGesturesSpeed) {
  for (const WalkerType* type : {&lightWalker, &heavyWalker}) {
    const Model model = walkerModel(*type);
    for (const int32_t gesture : {4, 7, 11}) {
      const WalkerGesture g = walkerGesture(*type, gesture);
      const double step = g.startVelocity / std::abs(g.frameRate);
      // The left foot is planted over the first half of the cycle, the right over the second.
      for (int32_t k = 0; k + 1 <= g.frames / 2; ++k)
        for (const bool left : {true, false}) {
          const int32_t a = left ? k : (k + g.frames / 2) % g.frames;
          const int32_t b = left ? k + 1 : (k + 1 + g.frames / 2) % g.frames;
          if (!left && b == 0)
            continue; // the wrap of the cycle
          const char* foot = left ? "lFoot" : "rFoot";
          const Vec3 p = model.point(foot, walkerPose(*type, model, gesture, a));
          const Vec3 q = model.point(foot, walkerPose(*type, model, gesture, b));
          EXPECT_NEAR(p.x - q.x, step, 1.0)
              << type->name << " gesture " << gesture << " frame " << a;
          EXPECT_NEAR(p.z, 0.0, 1.0);
          EXPECT_NEAR(q.z, 0.0, 1.0);
        }
    }
  }
}

TEST(WalkerGait, LegsMirroredAtFrameKAreTheLegsOfFrameKPlusHalfTheCycle) {
  const SpriteFrame frame{200, 200, 100, 150, 1.0};
  const Model model = walkerModel(lightWalker);
  for (const int32_t gesture : {4, 7}) {
    const int32_t n = walkerGesture(lightWalker, gesture).frames;
    for (int32_t k = 0; k < n / 2; ++k) {
      const Picture a =
          renderSprite(model, walkerPose(lightWalker, model, gesture, k), walkerLegs, 0, frame);
      const Picture b = renderSprite(model, walkerPose(lightWalker, model, gesture, k + n / 2),
                                     walkerLegs, 0, frame);
      int32_t drawn = 0, differing = 0;
      for (int32_t y = 0; y < frame.height; ++y)
        for (int32_t x = 0; x < frame.width; ++x) {
          const bool p = a.at(x, y) != clearColour;
          const bool q = b.at(2 * frame.hotX - 1 - x, y) != clearColour;
          drawn += p;
          differing += p != q;
        }
      EXPECT_GT(drawn, 300);
      EXPECT_LE(differing, drawn / 50) << "gesture " << gesture << " frame " << k;
    }
  }
}

} // namespace
