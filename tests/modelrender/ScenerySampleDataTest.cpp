// The scenery of the sample data, read the way the game reads it: each type's Ovt text from the
// type package, then every shape its lookup can ask for (state or sub-state, angle, zoom) from
// the nested file of its packet in both shape files. Every asked-for table exists, holds the
// frames the text promises and passes the shape checks; "Bounds" cover the first picture.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PacketFile.h"
#include "core/VarEzaFile.h"
#include "draw/ShapeTable.h"
#include "model/PaletteRules.h"
#include "model/SampleTypes.h"
#include "modelrender/SpriteFileChecks.h"
#include "support/SampleData.h"

namespace {

using testsupport::Blending;
using testsupport::checkTable;
using testsupport::readCurrent;

// Follows a type id to its pictures and checks what it finds there. openType uses the low part of
// the id as a packet number, opens the text at that packet of the type package and opens the same
// packet of a shape file as a nested file. The tests then read block after block of the text,
// compute shape numbers from it and pass each table to checkTable with sceneryColour as the pixel
// rule. Reads by key depend on the block last sought, so the order of seeks and reads matters
// throughout.
std::string spritePath(const std::string& name) {
  return (testsupport::sampleDataFolder() / "data" / "sprites" / name).string();
}

// Blended shapes may draw the blend rows; every other pixel keeps to the allowed entries.
bool sceneryColour(uint8_t colour, bool blended) {
  // Blend rows pass only in blended shapes; in a plain shape the same values must satisfy the rule
  // for opaque pixels. That rule is asked without the water exception, so an entry such as 216
  // fails.
  if (blended &&
      (colour == glowRow || colour == brightenRow || colour == shadowRow || colour == fireGlowRow))
    return true;
  return !forbiddenOpaque(colour, false);
}

// The text is opened through types and nested through shapes. Members are destroyed in reverse
// order, so the two dependents go before the files they were opened on.
struct TypeFiles {
  PacketFile types, shapes, nested;
  VarEzaFile ovt;
};

// Opens the type's Ovt text and the nested file of its packet in one shape file.
void openType(TypeFiles& files, uint32_t id, const std::string& shapeFile) {
  // The low 24 bits are the packet and the top byte the kind of type: 0x02000005 would be packet 5
  // of kind 2. The tests check the kind themselves.
  const int32_t packet = static_cast<int32_t>(id & 0xFFFFFF);
  // A failed ASSERT leaves only this function, which is why callers wrap the call in
  // ASSERT_NO_FATAL_FAILURE to stop as well.
  ASSERT_EQ(files.types.open(spritePath(std::string(sampleTypePackage) + ".pak").c_str()), 0);
  ASSERT_EQ(files.types.seekPacket(packet), 0);
  // Opens the text at the packet just sought and with that packet's size, so the seek has to come
  // first.
  ASSERT_EQ(files.ovt.open(&files.types, files.types.getPacketSize()), 0);
  ASSERT_EQ(files.shapes.open(spritePath(shapeFile).c_str()), 0);
  // Both packages must number their packets alike, because one packet number serves for the text
  // and for the shapes.
  ASSERT_EQ(files.shapes.getNumPackets(), static_cast<int32_t>(sampleTypePackets));
  ASSERT_EQ(files.shapes.seekPacket(packet), 0);
  ASSERT_GT(files.shapes.getPacketSize(), 0) << shapeFile << " packet " << packet;
  ASSERT_EQ(files.nested.open(&files.shapes, files.shapes.getPacketSize(), 50), 0);
}

// Returns a value, so it can only use EXPECT: when the shape is not found the failure is recorded
// and the caller goes on with a default ShapeRef.
ShapeRef shapeOf(const std::vector<uint8_t>& table, int32_t n) {
  ShapeRef ref;
  EXPECT_TRUE(findShape(table.data(), table.size(), n, ref));
  return ref;
}

// The upper 16 bits hold the width less one: 47 there means 48 pixels.
int32_t canvasWidth(const ShapeRef& shape) { return static_cast<int32_t>(shape.bounds >> 16) + 1; }

// The type's "Bounds" hold the picture's drawn pixels.
void expectBoundsHold(VarEzaFile& ovt, const ShapeRef& shape) {
  // Moves the text to its "Bounds" block, so a caller that wants another block afterwards must
  // seek again. Bounds larger than the picture pass; a drawn pixel outside them fails.
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  ASSERT_EQ(ovt.seekBlock("Bounds"), 0);
  ASSERT_EQ(ovt.readIdLong("UpperLeftX", left), 0);
  ASSERT_EQ(ovt.readIdLong("UpperLeftY", top), 0);
  ASSERT_EQ(ovt.readIdLong("LowerRightX", right), 0);
  ASSERT_EQ(ovt.readIdLong("LowerRightY", bottom), 0);
  EXPECT_LE(left, shape.xmin);
  EXPECT_LE(top, shape.ymin);
  EXPECT_GE(right, shape.xmax);
  EXPECT_GE(bottom, shape.ymax);
}

// What a shape lookup needs from one state or sub-state. A clip with 0 frames has no pictures and
// is skipped by the lookup test.
struct Clip {
  std::string block;
  uint32_t frames = 0, base = 0;
  uint8_t rotations = 0, symmetrical = 0;
};

// Leaves the text positioned on the clip's block, and callers go on to read further keys such as
// "SubStates" or "Loop" from it. The state number only has to be present; its value is not
// compared.
Clip readClip(VarEzaFile& ovt, const std::string& block) {
  Clip clip;
  clip.block = block;
  float rate = 0;
  EXPECT_EQ(ovt.seekBlock(block.c_str()), 0) << block;
  int32_t state = -1;
  EXPECT_EQ(ovt.readIdLong("State", state), 0) << block;
  EXPECT_EQ(ovt.readIdULong("NumFrames", clip.frames), 0) << block;
  EXPECT_EQ(ovt.readIdFloat("FrameRate", rate), 0) << block;
  EXPECT_GT(rate, 0.0f) << block;
  EXPECT_EQ(ovt.readIdULong("BasePacketNumber", clip.base), 0) << block;
  EXPECT_EQ(ovt.readIdUChar("NumRotations", clip.rotations), 0) << block;
  EXPECT_EQ(ovt.readIdUChar("Symmetrical", clip.symmetrical), 0) << block;
  return clip;
}

// Angles the owner may face, in whole degrees as the appearances pass them.
constexpr int32_t facings[] = {-180, -135, -91, -45, -1, 0, 1, 44, 90, 134, 179, 180};

// The values the text must state for one type. scaled means a full-size and a half-size table for
// each rotation, delta means one shape more in a table than the clip has frames, and bounded asks
// for the "Bounds" check.
struct AnimatedCase {
  uint32_t id;
  bool scaled, delta, bounded;
  int32_t states, subStates;
};

// The lamp is the only entry with sub-states and with delta, so those branches of the test depend
// on it.
constexpr AnimatedCase animatedCases[] = {
    {coniferTreeType, false, false, false, 6, 0},   {broadleafTreeType, false, false, false, 6, 0},
    {treeBuildingType, false, false, true, 6, 0},   {bigExplosionType, true, false, false, 1, 0},
    {smallExplosionType, true, false, false, 1, 0}, {fireType, false, false, false, 3, 0},
    {smokeType, false, false, false, 1, 0},         {lampType, true, true, false, 2, 4},
    {boulderType, false, false, false, 1, 0},       {supplyCrateType, false, false, false, 1, 0}};

// Runs each type against both shape files: first the text's own figures, then the clips of its
// states and sub-states, and last every table those clips lead to for the sample angles.
TEST(SampleScenery, AnimatedTypesFindEveryShapeTheirStatesAskFor) {
  for (const AnimatedCase& c : animatedCases)
    for (const char* shapeFile : {"shapes90.pak", "shapes.pak"}) {
      SCOPED_TRACE(std::to_string(c.id & 0xFFFFFF) + " in " + shapeFile);
      ASSERT_EQ(c.id >> 24, 2u);
      TypeFiles files;
      ASSERT_NO_FATAL_FAILURE(openType(files, c.id, shapeFile));
      VarEzaFile& ovt = files.ovt;
      // The start values are ones the text should not hold, so a read that stored nothing cannot
      // pass for a real answer.
      int32_t delta = -1;
      uint8_t states = 0, scaled = 9;
      ASSERT_EQ(ovt.seekBlock("Main Info"), 0);
      ASSERT_EQ(ovt.readIdLong("delta", delta), 0);
      EXPECT_EQ(delta, c.delta ? 1 : 0);
      ASSERT_EQ(ovt.seekBlock("States"), 0);
      ASSERT_EQ(ovt.readIdUChar("NumStates", states), 0);
      ASSERT_EQ(ovt.readIdUChar("Scaled", scaled), 0);
      EXPECT_EQ(states, c.states);
      EXPECT_LE(states, 6);
      EXPECT_EQ(scaled, c.scaled ? 1 : 0);
      std::vector<Clip> clips;
      int32_t subStates = 0;
      for (int32_t s = 0; s < states; ++s) {
        clips.push_back(readClip(ovt, "State" + std::to_string(s)));
        uint8_t subs = 0;
        // Must follow readClip directly, while the state's block is current. The key may be
        // missing, and the first state with a count above 0 decides.
        if (ovt.readIdUChar("SubStates", subs) == 0 && subs > 0 && subStates == 0)
          subStates = subs;
      }
      EXPECT_EQ(subStates, c.subStates);
      for (int32_t sub = 0; sub < subStates; ++sub) {
        // Sub-states have blocks of their own, for the lamp "Sub0State0" to "Sub3State0". Their
        // clips join the list and go through the same lookup as the states.
        clips.push_back(readClip(ovt, "Sub" + std::to_string(sub) + "State0"));
        uint8_t loop = 9, number = 99;
        EXPECT_EQ(ovt.readIdUChar("Sub", number), 0);
        EXPECT_EQ(number, sub);
        EXPECT_EQ(ovt.readIdUChar("Loop", loop), 0);
        EXPECT_LE(loop, 1);
      }
      const int32_t count = files.nested.getNumPackets();
      for (const Clip& clip : clips) {
        if (clip.frames == 0)
          continue;
        for (int32_t angle : facings) {
          // The animated sprite's lookup: mirror or wrap negative angles, then the rotation.
          if (angle < 0)
            angle = clip.symmetrical ? -angle : angle + 360;
          const int32_t r = clip.rotations * angle / 360;
          for (int32_t zoomedOut = 0; zoomedOut <= (c.scaled ? 1 : 0); ++zoomedOut) {
            // Scaled types store pairs, full size before half size: base 10 and rotation 3 give
            // tables 16 and 17. Others have one table per rotation.
            const int32_t shape =
                static_cast<int32_t>(clip.base) + (c.scaled ? 2 * r + zoomedOut : r);
            ASSERT_LT(shape, count) << clip.block << " angle " << angle;
            std::vector<uint8_t> table = readCurrent(files.nested, shape);
            ASSERT_FALSE(table.empty()) << clip.block << " angle " << angle;
            // A delta type's table holds one shape beyond the clip's frames, so the expected count
            // grows by one.
            checkTable(table, static_cast<int32_t>(clip.frames) + (c.delta ? 1 : 0),
                       Blending::either, sceneryColour);
          }
          if (c.scaled) { // the type supplies its own half-size pictures
            const int32_t shape = static_cast<int32_t>(clip.base) + 2 * r;
            EXPECT_EQ(canvasWidth(shapeOf(readCurrent(files.nested, shape), 0)),
                      2 * canvasWidth(shapeOf(readCurrent(files.nested, shape + 1), 0)));
          }
        }
      }
      if (c.bounded) {
        // The first picture is the one at the base of State0, which was read first.
        std::vector<uint8_t> first = readCurrent(files.nested, static_cast<int32_t>(clips[0].base));
        expectBoundsHold(ovt, shapeOf(first, 0));
      }
    }
}

TEST(SampleScenery, HalfSizeFileHoldsHalfSizePicturesOfUnscaledTypes) {
  // The animated types in this list are unscaled: their half-size pictures come from the second
  // file, not from a neighbouring table.
  for (const uint32_t id : {coniferTreeType, fireType, smokeType, searchlightType}) {
    TypeFiles full, half;
    ASSERT_NO_FATAL_FAILURE(openType(full, id, "shapes90.pak"));
    ASSERT_NO_FATAL_FAILURE(openType(half, id, "shapes.pak"));
    // Equal counts let one shape number stand for the same picture in both files.
    ASSERT_EQ(full.nested.getNumPackets(), half.nested.getNumPackets());
    const ShapeRef big = shapeOf(readCurrent(full.nested, 0), 0);
    const ShapeRef small = shapeOf(readCurrent(half.nested, 0), 0);
    EXPECT_EQ(canvasWidth(big), 2 * canvasWidth(small)) << (id & 0xFFFFFF);
    // The canvas halves exactly, but drawn edges fall on whole pixels, so the drawn width is only
    // required to be smaller.
    EXPECT_LT(small.xmax - small.xmin, big.xmax - big.xmin) << (id & 0xFFFFFF);
  }
}

TEST(SampleScenery, RotatingTypeFindsAShapeForEveryAngle) {
  ASSERT_EQ(searchlightType >> 24, 6u);
  for (const char* shapeFile : {"shapes90.pak", "shapes.pak"}) {
    TypeFiles files;
    ASSERT_NO_FATAL_FAILURE(openType(files, searchlightType, shapeFile));
    uint32_t frames = 0, base = 99, symmetrical = 9;
    uint8_t rotations = 0, header = 0;
    float rate = 0;
    ASSERT_EQ(files.ovt.seekBlock("State"), 0);
    ASSERT_EQ(files.ovt.readIdULong("NumFrames", frames), 0);
    ASSERT_EQ(files.ovt.readIdFloat("FrameRate", rate), 0);
    ASSERT_EQ(files.ovt.readIdULong("BasePacketNumber", base), 0);
    ASSERT_EQ(files.ovt.readIdUChar("NumRotations", rotations), 0);
    // This kind of type stores the flag as an unsigned long, where the animated types use an
    // unsigned char; the read has to match.
    ASSERT_EQ(files.ovt.readIdULong("Symmetrical", symmetrical), 0);
    EXPECT_EQ(files.ovt.readIdUChar("CheckForHeader", header), 0);
    EXPECT_EQ(rotations, 15); // 16 a circle, stored as the count minus one
    EXPECT_EQ(symmetrical, 1u);
    for (int32_t angle = -180; angle <= 180; angle += 5) {
      int32_t a = angle < 0 ? (symmetrical ? -angle : angle + 360) : angle;
      // One is added back to the stored count, so 90 degrees gives 16 x 90 / 360 = 4. Mirroring
      // keeps angles within 0 to 180, so the highest rotation asked for is 8.
      const int32_t shape = static_cast<int32_t>(base) + (rotations + 1) * a / 360;
      ASSERT_LT(shape, files.nested.getNumPackets()) << angle;
      std::vector<uint8_t> table = readCurrent(files.nested, shape);
      ASSERT_FALSE(table.empty()) << angle;
      checkTable(table, static_cast<int32_t>(frames), Blending::either, sceneryColour);
    }
  }
}

// Checks a plain building and an animated one. Unlike the other kinds, each table holds both
// sizes, so either shape file must satisfy the same checks.
TEST(SampleScenery, BuildingsHoldTilesAndDamagePicturesAtBothSizes) {
  struct Case {
    uint32_t id;
    uint32_t damageFrames;
    bool animated;
  };
  for (const Case c : {Case{bunkerType, 4, false}, Case{towerType, 3, true}}) {
    ASSERT_EQ(c.id >> 24, 7u);
    for (const char* shapeFile : {"shapes90.pak", "shapes.pak"}) {
      SCOPED_TRACE(std::to_string(c.id & 0xFFFFFF) + " in " + shapeFile);
      TypeFiles files;
      ASSERT_NO_FATAL_FAILURE(openType(files, c.id, shapeFile));
      uint32_t damageFrames = 0;
      ASSERT_EQ(files.ovt.seekBlock("Main Info"), 0);
      ASSERT_EQ(files.ovt.readIdULong("NumFrames", damageFrames), 0);
      EXPECT_EQ(damageFrames, c.damageFrames);
      // The seek does two jobs: its result tells whether the type is animated, and it selects the
      // block for the count read next.
      EXPECT_EQ(files.ovt.seekBlock("AnimationInfo") == 0, c.animated);
      if (c.animated) {
        uint32_t animations = 0, frames = 0;
        float rate = 0;
        // Read before the loop, whose seeks move the text on to other blocks.
        ASSERT_EQ(files.ovt.readIdULong("NumAnimStates", animations), 0);
        for (uint32_t a = 0; a < animations; ++a) {
          ASSERT_EQ(files.ovt.seekBlock(("AnimState" + std::to_string(a)).c_str()), 0);
          EXPECT_EQ(files.ovt.readIdULong("numFrames", frames), 0);
          EXPECT_EQ(files.ovt.readIdFloat("frameRate", rate), 0);
        }
      }
      // Twelve packets come before the damage pictures: 16 in all for the bunker with 4 of them,
      // 15 for the tower with 3.
      ASSERT_EQ(files.nested.getNumPackets(), 12 + static_cast<int32_t>(damageFrames));
      for (int32_t shape = 0; shape < files.nested.getNumPackets(); ++shape) {
        std::vector<uint8_t> table = readCurrent(files.nested, shape);
        // Packets 10 and 11 hold no table but still count, which keeps the damage pictures
        // starting at 12.
        if (shape == 10 || shape == 11) {
          EXPECT_TRUE(table.empty());
          continue;
        }
        ASSERT_FALSE(table.empty()) << shape;
        // Frame 0 full size, frame 1 half size.
        checkTable(table, 2, Blending::plain, sceneryColour);
        EXPECT_EQ(canvasWidth(shapeOf(table, 0)), 2 * canvasWidth(shapeOf(table, 1)));
      }
      // Packet 12 is the first damage picture, and its frame 0, the full-size one, is what the
      // bounds must cover.
      expectBoundsHold(files.ovt, shapeOf(readCurrent(files.nested, 12), 0));
    }
  }
}

} // namespace
