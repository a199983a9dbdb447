// The walking machines' named points and jump track: every point lies on the machine's own
// picture in every facing and frame, and the jump's height track puts the feet on the ground
// until take-off and after landing, with the flight where the actor's scan finds it.

#include <gtest/gtest.h>

#include <cmath>

#include "model/PaletteRules.h"
#include "model/SpriteRender.h"
#include "model/WalkerPoints.h"
#include "render/JumpTrack.h"

namespace {

constexpr SpriteFrame frame{200, 200, 100, 150, 1.0};

// Tells whether something is drawn within two pixels of an offset from the hot spot, which absorbs
// rounding and thin parts. With the hot spot at (100, 150), the offset (10.4, -20.6) rounds to
// pixel (110, 129), and columns 108 to 112 of rows 127 to 131 are searched.
bool drawnNear(const Picture& picture, double x, double y) {
  const int32_t cx = picture.hotX + static_cast<int32_t>(std::lround(x));
  const int32_t cy = picture.hotY + static_cast<int32_t>(std::lround(y));
  for (int32_t dy = -2; dy <= 2; ++dy)
    for (int32_t dx = -2; dx <= 2; ++dx) {
      const int32_t px = cx + dx, py = cy + dy;
      // The bounds are tested before the pixel is read, so a point off the picture yields false
      // instead of an access outside it.
      if (px >= 0 && py >= 0 && px < picture.width && py < picture.height &&
          picture.at(px, py) != clearColour)
        return true;
    }
  return false;
}

TEST(WalkerPoints, EveryPointLiesOnTheMachinesPicture) {
  for (const WalkerType* type : {&lightWalker, &heavyWalker}) {
    const Model model = walkerModel(*type);
    EXPECT_EQ(model.joint("torso") >= 0, true);
    EXPECT_EQ(model.points.size(), type->heavy ? 5u : 7u) << "jets only on the jumping machine";
    for (const int32_t gesture : {2, 4, 7, 15, jumpGesture, 26}) {
      const std::vector<PointTrack> tracks = walkerPointTracks(*type, model, gesture);
      // The facings mix right angles with an oblique and a negative one, so a point that is turned
      // differently from the picture shows up.
      for (const double facing : {0.0, 67.5, 90.0, 180.0, -135.0})
        for (int32_t f = 0; f < walkerGesture(*type, gesture).frames; ++f) {
          const Picture picture =
              renderSprite(model, walkerPose(*type, model, gesture, f), ~0u, facing, frame);
          for (const PointTrack& track : tracks) {
            // Fatal because the next line indexes the track by f, and a shorter track would be
            // read past its end.
            ASSERT_EQ(track.frames.size(),
                      static_cast<size_t>(walkerGesture(*type, gesture).frames));
            // The point is turned by the same facing as the picture, so both can be compared in
            // picture coordinates.
            const ScreenPoint p = pointOnPicture(track.frames[static_cast<size_t>(f)], facing, 1.0);
            EXPECT_TRUE(drawnNear(picture, p.x, p.y))
                << type->name << " " << track.name << " gesture " << gesture << " frame " << f
                << " facing " << facing;
          }
        }
    }
  }
}

TEST(WalkerPoints, MuzzlesFollowTheRaisedArms) {
  const Model model = walkerModel(lightWalker);
  // The track is picked by position, so this relies on walkerPointTracks listing the same point
  // first for both gestures.
  const Vec3 lowered = walkerPointTracks(lightWalker, model, 2)[0].frames[0];
  const Vec3 raised = walkerPointTracks(lightWalker, model, 26)[0].frames[0];
  EXPECT_GT(raised.z, lowered.z + 10);
}

TEST(WalkerJump, TheHeightTrackKeepsTheFeetOnTheGroundAndTheFlightWhereTheActorFindsIt) {
  const WalkerType& type = lightWalker;
  const Model model = walkerModel(type);
  const std::vector<float> track = walkerJumpTrack(type);
  const int32_t frames = walkerGesture(type, jumpGesture).frames;
  ASSERT_EQ(track.size(), static_cast<size_t>(frames));
  // The actor's scan: after the first fall, the first frame not falling starts the flight and
  // the next falling frame ends it.
  int32_t first = -1, last = -1;
  bool fell = false;
  for (int32_t i = 0; i < frames && last < 0; ++i) {
    // Frame 0 has no predecessor, so its change counts as 0 and cannot start the first fall.
    const float d =
        i == 0 ? 0.0f : track[static_cast<size_t>(i)] - track[static_cast<size_t>(i - 1)];
    // At most one step of the scan is taken per frame. Heights of 0, -1, -2, 5, 8, 4 set fell at
    // frame 1, first at frame 3 and last at frame 5, where the loop ends.
    if (!fell)
      fell = d < 0;
    else if (first < 0 && d >= 0)
      first = i;
    else if (first >= 0 && d < 0)
      last = i;
  }
  EXPECT_EQ(first, 3);
  EXPECT_EQ(last, frames - 3);
  const std::vector<PointTrack> points = walkerPointTracks(type, model, jumpGesture);
  for (int32_t f = 0; f < frames; ++f) {
    // The track is stored in its own unit, so it is scaled before being added to the heights of
    // the points.
    const double lift = track[static_cast<size_t>(f)] * jumpHeightUnit;
    for (const PointTrack& foot : points) {
      if (foot.name != "lFoot" && foot.name != "rFoot")
        continue;
      // The pose gives the foot's height relative to the machine and the track moves the whole
      // machine. In a crouch the two must cancel: a lift of -5 needs the foot at 5 to stay on the
      // ground.
      const double ground = foot.frames[static_cast<size_t>(f)].z + lift;
      // With the bounds checked above, frames 0 to 2 and the last two stand on the ground. The
      // frames first and last themselves already count as flight.
      if (f < first || f > last)
        EXPECT_NEAR(ground, 0.0, 0.5) << foot.name << " frame " << f;
      else
        EXPECT_GT(ground, 3.0) << foot.name << " frame " << f;
    }
  }
}

} // namespace
