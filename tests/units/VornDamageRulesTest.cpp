/*
 * Checks the damage rules as plain functions: rolls, angles and table rows are passed in directly,
 * so no unit, random generator or fixture is involved. Most tests walk a table of inputs and
 * expected results, with values chosen on both sides of each limit, and print the input when a
 * case fails.
 */
#include <gtest/gtest.h>

#include "units/VornDamageRules.h"

namespace {

TEST(VornDamageRules, AspectOfBearingSplitsAtTheQuarterLines) {
  struct Case {
    float bearing;
    int32_t aspect;
  };
  // The front owns both of its edges, 45 and -45, and the rear owns 135 and -135. The sides get
  // what lies strictly between, positive bearings to the right.
  const Case cases[] = {
      {0.0f, vornAspectFront},   {45.0f, vornAspectFront},  {-45.0f, vornAspectFront},
      {45.5f, vornAspectRight},  {134.9f, vornAspectRight}, {135.0f, vornAspectRear},
      {-135.0f, vornAspectRear}, {-134.5f, vornAspectLeft}, {-45.5f, vornAspectLeft},
      {180.0f, vornAspectRear},  {-180.0f, vornAspectRear}};
  for (const Case& c : cases)
    EXPECT_EQ(vornAspectOfBearing(c.bearing), c.aspect) << c.bearing;
}

TEST(VornDamageRules, EveryAngleIsEitherInFrontOrBehind) {
  struct Case {
    float angle;
    bool front;
  };
  // Angles beyond half a turn are brought back first: 270 is -90 and in front, -630 + 720 is 90
  // and in front, 200 is -160 and behind. The values at 90.5 make sure no gap is left between 90
  // and 91.
  const Case cases[] = {{0.0f, true},    {90.0f, true},   {-90.0f, true},  {90.5f, false},
                        {-90.5f, false}, {91.0f, false},  {-91.0f, false}, {180.0f, false},
                        {270.0f, true},  {-270.0f, true}, {450.0f, true},  {-630.0f, true},
                        {360.0f, true},  {200.0f, false}};
  for (const Case& c : cases)
    EXPECT_EQ(vornHitFromFront(c.angle), c.front) << c.angle;
}

TEST(VornDamageRules, HitLocationWalksTheRowAndFallsBackInsideTheArmor) {
  // The entries are chances added up along the row, and the first sum above the roll wins. Roll 19
  // is below 20 and stays in the first filled entry; roll 20 needs the next sum, 40.
  const int8_t middleFront[11] = {0, 20, 20, 20, 20, 20, 0, 0, 0, 0, 0};
  EXPECT_EQ(vornPickHitLocation(middleFront, 0), vornCenterTorso);
  EXPECT_EQ(vornPickHitLocation(middleFront, 19), vornCenterTorso);
  EXPECT_EQ(vornPickHitLocation(middleFront, 20), vornLeftTorso);
  EXPECT_EQ(vornPickHitLocation(middleFront, 99), vornRightArm);
  const int8_t lowLeft[11] = {0, 0, 0, 0, 0, 0, 100, 0, 0, 0, 0};
  EXPECT_EQ(vornPickHitLocation(lowLeft, 99), vornLeftLeg);
  // A row short of 100 never gives a location past the armor.
  const int8_t shortRow[11] = {10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(vornPickHitLocation(shortRow, 50), vornCenterTorso);
  // An entry below zero must not catch the roll of 0; the walk goes on to the last location.
  const int8_t negative[11] = {-50, 0, 0, 0, 0, 0, 0, 0, 0, 0, 100};
  EXPECT_EQ(vornPickHitLocation(negative, 0), vornRearRightTorso);
}

TEST(VornDamageRules, CriticalCountsAndSpaces) {
  // The count is the number of thresholds the roll has reached: 82 has passed 58 alone, 83 reaches
  // the second. A roll of 99 never reaches 100, so three is the most.
  const int8_t table[4] = {58, 83, 97, 100};
  const int32_t counts[][2] = {{0, 0},  {57, 0}, {58, 1}, {82, 1},
                               {83, 2}, {96, 2}, {97, 3}, {99, 3}};
  for (const auto& c : counts)
    EXPECT_EQ(vornCriticalHitCount(table, c[0]), c[1]) << c[0];
  // Three spaces of one component, an empty one, then a single-space item.
  const int32_t weights[5] = {3, 3, 3, 0, 1};
  EXPECT_EQ(vornPickCriticalSpace(weights, 5, 0), 0);
  // Rolls 0 to 2 fall to the first space, 3 to 5 to the second and 6 to 8 to the third. The empty
  // space weighs 0 and is skipped, 9 gives the last one, and 10 equals the total and finds
  // nothing.
  EXPECT_EQ(vornPickCriticalSpace(weights, 5, 3), 1);
  EXPECT_EQ(vornPickCriticalSpace(weights, 5, 9), 4);
  EXPECT_EQ(vornPickCriticalSpace(weights, 5, 10), -1);
}

TEST(VornDamageRules, ReceivedCriticalBytesAreChecked) {
  const uint8_t items[12] = {0, 0, 255, 7, 1, 255, 255, 255, 255, 255, 255, 255};
  struct Case {
    uint8_t byte;
    int32_t itemCount;
    VornCriticalCheck check;
  };
  // The location sits in the upper four bits and the space in the lower four, so 0x80 names
  // location 8, one past the last. Space 15 passes even where there are six spaces, and 255 in the
  // items marks an empty space.
  const Case cases[] = {
      {vornCriticalByte(1, 0), 12, vornCriticalGood},
      {vornCriticalByte(1, 15), 12, vornCriticalGood},
      {vornCriticalByte(6, 15), 6, vornCriticalGood},
      {0x80, 12, vornCriticalBadLocation},
      {0xF0, 12, vornCriticalBadLocation},
      {vornCriticalByte(6, 6), 6, vornCriticalBadSpace}, // legs have six spaces
      {vornCriticalByte(1, 12), 12, vornCriticalBadSpace},
      {vornCriticalByte(1, 2), 12, vornCriticalEmptySpace},
      {vornCriticalByte(1, 3), 12, vornCriticalBadItem}, // item 7 of a 5-item inventory
  };
  for (const Case& c : cases)
    EXPECT_EQ(vornCheckCriticalByte(c.byte, items, c.itemCount, 5), c.check) << int(c.byte);
  // With a count of 0 the space is refused before the null list is read.
  EXPECT_EQ(vornCheckCriticalByte(vornCriticalByte(1, 0), nullptr, 0, 5), vornCriticalBadSpace);
}

TEST(VornDamageRules, StatusTargetTypes) {
  // Pairs of object class and expected type. Class 26 gives 0 between 25 and 27, so the classes
  // are picked one by one and not as a range; unknown and negative ones give 0 too.
  const int32_t cases[][2] = {{1, 2},  {16, 2}, {19, 2}, {21, 2}, {25, 2}, {27, 2}, {30, 2},
                              {32, 2}, {2, 1},  {3, 1},  {4, 1},  {28, 3}, {29, 3}, {0, 0},
                              {5, 0},  {20, 0}, {26, 0}, {33, 0}, {-1, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(vornStatusTargetTypeOfClass(c[0]), c[1]) << c[0];
}

TEST(VornDamageRules, FixedTables) {
  EXPECT_EQ(vornRearArmorOf(vornHead), vornRearCenterTorso);
  EXPECT_EQ(vornRearArmorOf(vornLeftArm), vornRearLeftTorso);
  EXPECT_EQ(vornRearArmorOf(vornRightLeg), vornRearRightTorso);
  // Body locations run from 0 to 7, so 8 has no rear armor and gets -1.
  EXPECT_EQ(vornRearArmorOf(8), -1);
  EXPECT_EQ(vornBodyStateOfGesture(15), 7);
  EXPECT_EQ(vornBodyStateOfGesture(24), 8);
  EXPECT_EQ(vornBodyStateOfGesture(25), 0);
  EXPECT_EQ(vornHitSection(vornHitFromBelow), 2);
  EXPECT_EQ(vornHitSection(vornHitFromAbove), 0);
  EXPECT_EQ(vornHitSection(9), 1);
}

} // namespace
