/*
 * Tests how a walking machine's type turns a gesture, a part and an angle into a picture, and how
 * that picture is loaded, cached and given up. The first fixture works on type packets alone:
 * rotation arithmetic, mirroring, and which packets are refused. The second also writes part files
 * whose shapes encode their own number, so a lookup can be checked by the shape it returns. The
 * later tests follow cached shapes through eviction, removal of their type and preloading, where
 * tables, actors and the shape manager must stay in agreement.
 */
#include "render/SpriteTree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "draw/ShapeTable.h"
#include "render/WalkerTestSupport.h"

using spritetest::WalkerTypeKnobs;
using walkertest::WalkerWorld;

namespace {

class SpriteTrees : public WalkerWorld {};

TEST_F(SpriteTrees, RotationAndMirroring) {
  WalkerTypeKnobs knobs;
  knobs.symmetrical = {{5, 0}, {16, 0}};
  start(knobs);
  SpriteTree* type = tree();
  ASSERT_NE(type, nullptr);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    int32_t gesture, part;
    float angle;
    int32_t rotation, mirror;
  };
  // The fixture's rotation values 15 and 31 are last indices, which makes 16 legs rotations and 32
  // for the other parts to a full turn. An angle of -17 counts as 343, and 343 x 32 / 360 is 30.5,
  // so index 30. A mirrored part uses the positive angle instead: 90 x 32 / 360 = 8.
  const Case cases[] = {
      {2, treePartLegs, -90, 4, 1},                       // 16 legs rotations: floor(16 x 90 / 360)
      {5, treePartTorso, -90, 24, 0},                     // not symmetrical: the rotation of 270
      {2, treePartTorso, -90, 8, 1},                      // symmetrical: mirrored 90
      {2, treePartLeftArm, -45, 4, 1},                    // arms mirror by ArmSymmetrical
      {16, treePartTorso, 80, 8, 0},                      // index 7 of 32 drawn as 8
      {16, treePartTorso, -17, 30, 0},                    // index 30 stays
      {14, treePartLegs, 10, 0, 0},                       // 0 stays 0
      {2, treePartLegs, 540, 8, 0},                       // wrapped with fmod: 180
      {2, treePartLegs, -540, 8, 1},                      // -180: the back, mirrored
      {2, treePartLegs, nan, 0, 0},                       // not a number: 0
      {2, treePartLegs, 3690, 4, 0},                      // ten times round and 90
      {28, treePartLegs, 10, -1, 0},                      // no picture slot
      {-1, treePartLegs, 10, -1, 0},   {2, 4, 10, -1, 0}, // no such part
  };
  for (const Case& c : cases) {
    // Both start at values the lookup must overwrite, even when it refuses the gesture or part and
    // returns -1.
    int32_t mirror = 9;
    float rate = -1;
    EXPECT_EQ(type->setGesture(c.gesture, c.part, c.angle, 0, mirror, rate), c.rotation)
        << c.gesture << " part " << c.part << " at " << c.angle;
    EXPECT_EQ(mirror, c.mirror) << c.gesture << " part " << c.part << " at " << c.angle;
    // None of the gestures here is 9 or 10, so the fixture's rate of 10 comes back unnegated.
    EXPECT_EQ(rate, c.rotation < 0 ? 0.0f : 10.0f);
  }
}

TEST_F(SpriteTrees, RotationCountsBeyondTheTableAreClamped) {
  WalkerTypeKnobs knobs;
  knobs.rotations = "255,255,255,255";
  knobs.symmetrical = {{5, 0}};
  start(knobs);
  SpriteTree* type = tree();
  ASSERT_NE(type, nullptr);
  int32_t mirror = 0;
  float rate = 0;
  // With a count of 255, 179 degrees works out near index 127, far beyond the pictures. The result
  // is held to the last one: 8 for the legs, 16 for a mirrored torso, and 31 for gesture 5, which
  // has the full circle of 32.
  EXPECT_EQ(type->setGesture(2, treePartLegs, 179, 0, mirror, rate), 8);
  EXPECT_EQ(type->setGesture(2, treePartTorso, 179, 0, mirror, rate), 16);
  EXPECT_EQ(type->setGesture(5, treePartTorso, 359, 0, mirror, rate), 31);
}

TEST_F(SpriteTrees, TypePacketsThatLoadAndThatDoNot) {
  std::string table = "[TransitionTable]\r\nc[810] TransitionArray=";
  // Writes 810 entries of -1 with the given value at entry 17, breaking the line after every 40
  // numbers, so the reader must also carry on an array across lines.
  auto transitions = [](int32_t value) {
    std::string t = "[TransitionTable]\r\nc[810] TransitionArray=";
    for (int32_t i = 0; i < 810; ++i)
      t += std::to_string(i == 17 ? value : -1) + (i % 40 == 39 ? ",\r\n" : ",");
    return t + "\r\n";
  };
  struct Case {
    const char* what;
    WalkerTypeKnobs knobs;
    bool loads;
  };
  std::vector<Case> cases;
  cases.push_back({"plain", {}, true});
  WalkerTypeKnobs k;
  // The 28 gestures are 0 to 27, so 27 is the highest transition accepted, and -1 the lowest since
  // the other entries hold it.
  k.extraBlocks = transitions(27);
  cases.push_back({"a transition table", k, true});
  k.extraBlocks = transitions(28);
  cases.push_back({"a transition to gesture 28", k, false});
  k.extraBlocks = transitions(-2);
  cases.push_back({"a transition to -2", k, false});
  // Starting from fresh knobs keeps the refused table of the case before from deciding this one.
  k = {};
  k.gestures = 12;
  // Twelve gestures end at 11, so 12 is refused here although the 28-gesture type would take it.
  k.extraBlocks = transitions(12);
  cases.push_back({"a transition beyond NumGestures", k, false});
  k = {};
  k.numParts = 5;
  // Five rotation values go with the five parts, so the part count is what gets the packet
  // refused.
  k.rotations = "1,1,1,1,1";
  cases.push_back({"five parts", k, false});
  k = {};
  k.dropKey = "NumFrames";
  cases.push_back({"a gesture without NumFrames", k, false});
  k = {};
  k.dropKey = "ArmSymmetrical";
  cases.push_back({"ArmSymmetrical missing", k, true});
  std::vector<std::vector<uint8_t>> packets;
  for (const Case& c : cases)
    packets.push_back(spritetest::walkerTypeText(c.knobs));
  start(packets);
  // Measured before any type is loaded, to be compared once the loaded ones are removed again.
  const uint32_t data = manager.dataRoom();
  for (size_t i = 0; i < cases.size(); ++i) {
    // Packet i is asked for as type i + 1.
    SpriteTree* type = tree(static_cast<uint32_t>(i + 1));
    EXPECT_EQ(type != nullptr, cases[i].loads) << cases[i].what;
    if (type == nullptr)
      continue;
    // The extra blocks of these cases hold a transition table or nothing, so their length tells
    // whether one is expected.
    EXPECT_EQ(type->transitionTable != nullptr, cases[i].knobs.extraBlocks.size() > 0)
        << cases[i].what;
    // Also holds for the case that leaves the key out: arms are symmetrical by default.
    EXPECT_EQ(type->gestures[0].armSymmetrical, 1) << cases[i].what;
    EXPECT_EQ(type->shapeTableSize, spriteTreeShapeSlots);
    list.removeAppearance(type);
  }
  // Every type, loaded or refused, gave its tables back.
  EXPECT_EQ(manager.dataRoom(), data);
}

TEST_F(SpriteTrees, OptionalSpecialKeysTakeTheirDefaults) {
  // The packet leaves out walk_to_w_s_frame, s_w_to_walk_frame and the gun pose keys. Missing
  // frame keys must read as -1, because 0 is a frame number a packet can give, while the missing
  // pose reads as 0.
  start(std::vector<std::vector<uint8_t>>{spritetest::ovtText(
      "[Main Info]\r\nst Name=\"x\"\r\nul legFileNumber=0\r\nul torsoFileNumber=0\r\n"
      "ul rightArmFileNumber=0\r\nul leftArmFileNumber=0\r\n[Parts]\r\nuc NumParts=4\r\n"
      "[SpecialInfo]\r\nf fb_d_xlat=0\r\nul jumpAirborne=1\r\nul jumpHold=1\r\n"
      "f jumpStartLandTime=0\r\nf jumpMaxDistance=0\r\nf jumpGravity=0\r\nf jumpStartVel=0\r\n"
      "ul r_fb_w_fb_frame=0\r\nul r_ff_w_ff_frame=0\r\nul s_fb_w_fb_frame=0\r\n"
      "ul s_ff_w_ff_frame=0\r\nul walk_to_w_r_frame=0\r\nul run_to_r_w_frame=0\r\n"
      "[Gestures]\r\nuc NumGestures=0\r\n")});
  SpriteTree* type = tree();
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(type->special->walk_to_w_s_frame, -1);
  EXPECT_EQ(type->special->s_w_to_walk_frame, -1);
  EXPECT_EQ(type->special->standToGunPose, 0);
  int32_t mirror = 0;
  float rate = 0;
  // With NumGestures at 0 even an ordinary gesture number must give null.
  EXPECT_EQ(type->getGesture(2, treePartLegs, 0, 0, mirror, rate, 0, 0), nullptr);
}

// Part files whose shape k is a block that tells k: width 1 + k % 64, height 1 + k / 64.
class SpriteTreeShapes : public WalkerWorld {
protected:
  // The part files are written before the type starts and are opened after it. The colour is 40 +
  // part in frame 0 and one more in frame 1, which equals the next part's first colour, so just
  // frame 0 identifies the part.
  void startWithParts(const WalkerTypeKnobs& knobs = {}) {
    writeParts([](int32_t part, int32_t k) {
      return spritetest::blockShapes(2, 1 + k % 64, 1 + k / 64, 0, 0,
                                     static_cast<uint8_t>(40 + part));
    });
    start(knobs);
    openParts();
  }
};

// The number and colour of the shape a lookup gave.
std::pair<int32_t, int32_t> numberOf(const Shape* shape) {
  ShapeRef ref;
  if (shape == nullptr || !findShape(shape->data, shape->tableLength(), 0, ref))
    return {-1, -1};
  // The bounds hold width - 1 and height - 1, which are k % 64 and k / 64. Shape 188 is 61 wide
  // and 3 high, so they read 60 and 2, and 60 + 64 x 2 = 188.
  const int32_t w = static_cast<int32_t>(ref.bounds >> 16),
                h = static_cast<int32_t>(ref.bounds & 0xFFFF);
  // The row data begins with the run byte, so the colour is the byte after it.
  return {w + 64 * h, ref.rows[1]};
}

TEST_F(SpriteTreeShapes, LookupsFindTheirPartAndNumber) {
  WalkerTypeKnobs knobs;
  knobs.symmetrical = {{5, 0}};
  startWithParts(knobs);
  SpriteTree* type = tree();
  ASSERT_NE(type, nullptr);
  struct Case {
    int32_t gesture, part;
    float angle;
    int32_t number, colour, entry;
  };
  // A number is picture slot x rotations + rotation, with 9 rotations for the legs, 17 for a
  // mirrored part and 32 for one that is not. The slot can differ from the gesture: 22 uses slot
  // 20, and 27 uses slot 22. The entry in the type's table adds the part's base to the number.
  const Case cases[] = {
      {2, treePartLegs, 90, 2 * 9 + 4, 40, 2 * 9 + 4},
      {22, treePartLegs, 180, 20 * 9 + 8, 40, 20 * 9 + 8},
      {2, treePartTorso, 90, 2 * 17 + 8, 41, spriteTreeTorsoBase + 2 * 17 + 8},
      {5, treePartTorso, 270, 5 * 32 + 24, 41, spriteTreeTorsoBase + 5 * 32 + 24},
      {27, treePartTorso, -1, 22 * 17 + 0, 41, spriteTreeTorsoBase + 22 * 17},
      {2, treePartRightArm, 45, 2 * 17 + 4, 42, spriteTreeRightArmBase + 2 * 17 + 4},
      {2, treePartLeftArm, 45, 2 * 17 + 4, 43, spriteTreeLeftArmBase + 2 * 17 + 4},
      {9, treePartLegs, 0, 4 * 9, 40, 4 * 9}, // 9 shares the pictures of 4
  };
  for (const Case& c : cases) {
    int32_t mirror = 0;
    float rate = 0;
    Shape* shape = type->getGesture(c.gesture, c.part, c.angle, 0, mirror, rate, 0, 0);
    EXPECT_EQ(numberOf(shape), std::make_pair(c.number, c.colour)) << c.gesture << "/" << c.part;
    // The type must keep the same pointer in its table, since later lookups are answered from
    // there.
    EXPECT_EQ(type->shapes[c.entry], shape);
  }
  // A hit stamps the turn.
  worldTurn = 77;
  int32_t mirror = 0;
  float rate = 0;
  // The first case above already loaded this shape, so the new turn can only come from a lookup
  // that found it in the table.
  Shape* again = type->getGesture(2, treePartLegs, 90, 0, mirror, rate, 0, 0);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->lastTurn, 77);
}

TEST_F(SpriteTreeShapes, EvictedShapesLeaveTablesAndActors) {
  startWithParts();
  walkertest::StandIn owner;
  VornActor* machine = actor(owner);
  ASSERT_NE(machine, nullptr);
  int32_t mirror = 0;
  float rate = 0;
  Shape* shape = machine->tree->getGesture(2, treePartLegs, 0, 0, mirror, rate, 0, 0);
  ASSERT_NE(shape, nullptr);
  // Set by hand, since nothing is drawn here that would give the actor a current shape. The dump
  // must clear this pointer as well as the type's entry, or both would point at released memory.
  machine->currentShapes[VornActor::legs] = shape;
  manager.dumpALL();
  EXPECT_EQ(machine->tree->shapes[2 * 9], nullptr);
  EXPECT_EQ(machine->currentShapes[VornActor::legs], nullptr);
}

TEST_F(SpriteTreeShapes, DestroyedTypeDisownsItsShapes) {
  startWithParts();
  SpriteTree* type = tree();
  int32_t mirror = 0;
  float rate = 0;
  ASSERT_NE(type->getGesture(2, treePartLegs, 0, 0, mirror, rate, 0, 0), nullptr);
  EXPECT_EQ(manager.cachedShapes(), 1);
  // The cached shape was entered in this type's table, so removing the type must cut that tie
  // before a later dump tries to clear the entry.
  list.removeAppearance(type);
  worldTurn = 1;
  manager.dumpLRU(); // used this turn, but its type is gone
  EXPECT_EQ(manager.cachedShapes(), 0);
}

TEST_F(SpriteTreeShapes, PreloadFetchesOrTouchesOnce) {
  startWithParts();
  SpriteTree* type = tree();
  type->preloadGestures();
  // Gestures 2, 4 and 7: legs 9, torso and arms 17 rotations each.
  const int32_t perGesture = 9 + 3 * 17;
  EXPECT_EQ(manager.cachedShapes(), 3 * perGesture);
  EXPECT_EQ(type->preloaded, 1);
  manager.dumpALL();
  // The flag is still 1, so this call loads nothing even though the dump emptied the cache.
  type->preloadGestures();
  EXPECT_EQ(manager.cachedShapes(), 0);

  // With half the heap taken, the shapes are only read through.
  type->preloaded = 0;
  // Takes 16 bytes more than half of a 1 << 20 byte heap, just over the limit at which preloading
  // stops keeping shapes.
  void* half = manager.mallocShapeRAM((1 << 20) / 2 + 16);
  ASSERT_NE(half, nullptr);
  const int32_t reads = manager.readCount();
  type->preloadGestures();
  EXPECT_EQ(manager.cachedShapes(), 0);
  // The read count must not move either.
  EXPECT_EQ(manager.readCount(), reads);
  manager.freeShapeRAM(half);
}

} // namespace
