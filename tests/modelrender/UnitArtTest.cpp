// The unit kinds' pictures: each kind's lookup finds every picture at the facing it was drawn
// for, the lookups give the appearance kinds' rotations, pictures keep the palette rules and
// their canvases, and a turret's pictures land where the vehicle appearance places them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "model/PaletteRules.h"
#include "model/Projection.h"
#include "model/UnitSprites.h"

namespace {

TEST(UnitArt, LookupsGiveTheKindsRotations) {
  bool mirror = false;
  // A vehicle with 8 rotations snaps 50 degrees to 45 on its own grid: rotation 1.
  EXPECT_EQ(vehicleBodyRotation(FacingRule::ownAngle, 50, 8), 1);
  EXPECT_DOUBLE_EQ(vehicleBodyAngle(FacingRule::ownAngle, 50, 8), 45);
  // A drone facing 45 is drawn as if facing -135, one facing -134 as if facing 45.
  EXPECT_EQ(vehicleBodyRotation(FacingRule::drone, 45.5, 8),
            vehicleBodyRotation(FacingRule::ownAngle, -135, 8));
  EXPECT_EQ(vehicleBodyRotation(FacingRule::drone, -134.2, 8),
            vehicleBodyRotation(FacingRule::ownAngle, 45, 8));
  EXPECT_NE(vehicleBodyRotation(FacingRule::ownAngle, 45, 8),
            vehicleBodyRotation(FacingRule::ownAngle, -135, 8));
  // Rotating sprites: -90 mirrored when symmetrical, else the rotation of 270.
  EXPECT_EQ(rotatingRotation(-90, 31, true, mirror), 8);
  EXPECT_TRUE(mirror);
  EXPECT_EQ(rotatingRotation(-90, 31, false, mirror), 24);
  EXPECT_FALSE(mirror);
  EXPECT_EQ(rotatingRotation(180, 31, true, mirror), 16);
  // Infantry with 8 rotations at 359 degrees use rotation 7.
  EXPECT_EQ(infantryRotation(359, 8), 7);
  EXPECT_EQ(infantryRotation(-1, 8), 7);
  EXPECT_EQ(infantryRotation(39.9, 8), 0);
}

TEST(UnitArt, MiddleFacingIsTheMiddleOfTheLongestRun) {
  const auto sixteen = [](double f) {
    return static_cast<int32_t>(std::floor((f < 0 ? f + 360 : f) * 16 / 360)) % 16;
  };
  struct Case {
    int32_t rotation;
    double middle;
  };
  for (const Case c : {Case{0, 11.25}, Case{7, 168.75}, Case{8, -168.75}, Case{15, -11.25}})
    EXPECT_NEAR(middleFacing(sixteen, c.rotation), c.middle, 0.1) << c.rotation;
  // A lone facing shown elsewhere (the drone's swap) is left out of its own rotation's run
  // and does not pull the other's.
  const auto swapped = [&](double f) { return f >= 45 && f < 46 ? 7 : sixteen(f); };
  EXPECT_NEAR(middleFacing(swapped, 2), (46 + 67.5) / 2, 0.1);
  EXPECT_NEAR(middleFacing(swapped, 7), 168.75, 0.1);
  EXPECT_EQ(middleFacing([](double) { return 0; }, 0), 0);
}

// Every packet of every type is the picture its kind's lookup picks at the facing it shows.
TEST(UnitArt, EveryPictureIsFoundAtItsFacing) {
  for (const UnitType& type : unitTypes()) {
    const int32_t count = unitShapeCount(type);
    for (const UnitPacket& p : unitPackets(type)) {
      const UnitState& state = type.states[static_cast<size_t>(p.state)];
      bool mirror = true;
      EXPECT_EQ(unitPicture(type, state, p.group, p.facing, p.scale < 1, mirror), p.packet)
          << type.name << " state " << state.value << " facing " << p.facing;
      EXPECT_FALSE(mirror) << type.name;
      EXPECT_LT(p.packet, count);
    }
  }
}

// Every rotation of every state is drawn, and facings of rotating sprites on the left half
// mirror a drawn picture.
TEST(UnitArt, EveryFacingFindsADrawnPicture) {
  for (const UnitType& type : unitTypes()) {
    const std::vector<UnitPacket> packets = unitPackets(type);
    for (const UnitState& state : type.states)
      for (double f = -179.5; f <= 180; f += 1.0)
        for (const uint32_t group : {unitBody, unitTurret}) {
          bool mirror = false;
          const int32_t packet = unitPicture(type, state, group, f, false, mirror);
          if (packet < 0)
            continue;
          bool found = false;
          for (const UnitPacket& p : packets)
            found = found || (p.packet == packet && p.group == group);
          EXPECT_TRUE(found) << type.name << " state " << state.value << " facing " << f;
        }
  }
}

// Pictures keep the palette rules (team surfaces only and always in the team ramp on painted
// kinds) and lie inside their canvas at both sizes.
TEST(UnitArt, PicturesKeepThePaletteRulesInsideTheirCanvas) {
  for (const UnitType& type : unitTypes()) {
    bool teamSeen = false;
    for (const UnitPacket& p : unitPackets(type)) {
      if (p.rotation % 5 != 0)
        continue; // a sample of the rotations and frames keeps the test quick
      const UnitState& state = type.states[static_cast<size_t>(p.state)];
      for (int32_t f = 0; f < state.frames; f += std::max(1, state.frames - 1)) {
        const Model model = unitModel(type.look, state.value, f, state.frames);
        Pose pose;
        if (p.group == unitTurret)
          pose.rootMove = {-turretPivot(type.look).x, -turretPivot(type.look).y, 0};
        for (const double size : {1.0, 0.5}) {
          const double s = p.scale * size;
          const SpriteFrame frame{static_cast<int32_t>(std::lround(type.frame.width * s)),
                                  static_cast<int32_t>(std::lround(type.frame.height * s)),
                                  static_cast<int32_t>(std::lround(type.frame.hotX * s)),
                                  static_cast<int32_t>(std::lround(type.frame.hotY * s)), s};
          const Picture picture = renderSprite(model, pose, p.group, p.facing, frame);
          const std::string where = std::string(type.name) + " packet " + std::to_string(p.packet) +
                                    " frame " + std::to_string(f);
          ASSERT_EQ(paletteViolation(picture.pixels, picture.team, paintedLook(type.look), false),
                    "")
              << where;
          for (int32_t y = 0; y < picture.height; ++y)
            for (int32_t x = 0; x < picture.width; ++x) {
              const bool edge =
                  x <= 1 || y <= 1 || x >= picture.width - 2 || y >= picture.height - 2;
              ASSERT_FALSE(edge && picture.at(x, y) != clearColour) << where << " clipped";
              teamSeen = teamSeen || picture.team[static_cast<size_t>(y * picture.width + x)];
            }
        }
      }
    }
    EXPECT_EQ(teamSeen, paintedLook(type.look)) << type.name;
  }
}

// The vehicle appearance draws a turret at (x - L sin b, y - L cos b / 2), L = turret offset
// in world units, b the body angle: the pivot of the body's model lands there within a pixel
// and a half at every body rotation.
TEST(UnitArt, TurretPivotLandsWhereTheVehicleDrawsTheTurret) {
  for (const UnitType& type : unitTypes()) {
    if (type.parts != 2)
      continue;
    const Vec3 pivot = turretPivot(type.look);
    const double length = type.turretOffset * sampleWorldUnitsPerMeter;
    for (const UnitPacket& p : unitPackets(type)) {
      if (p.group != unitBody)
        continue;
      const UnitState& state = type.states[static_cast<size_t>(p.state)];
      const ScreenPoint at = Projection{1.0, p.facing}.project({pivot.x, pivot.y, 0});
      const double b = vehicleBodyAngle(type.rule, p.facing, state.rotations) * degrees;
      EXPECT_NEAR(at.x, -length * std::sin(b), 1.5) << type.name << " facing " << p.facing;
      EXPECT_NEAR(at.y, -0.5 * length * std::cos(b), 1.5) << type.name << " facing " << p.facing;
    }
  }
}

} // namespace
