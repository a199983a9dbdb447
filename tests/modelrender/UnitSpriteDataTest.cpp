// The unit kinds' share of the sample data: both shape files hold a nested packet file per
// unit type whose packets are the type's shape tables (a shape per frame of their state,
// every one drawable) and nothing else; each type packet reads as Ovt with every key its kind
// reads, agreeing with the shapes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PacketFile.h"
#include "core/VarEzaFile.h"
#include "model/PaletteRules.h"
#include "model/SampleTypes.h"
#include "model/UnitSprites.h"
#include "modelrender/SpriteFileChecks.h"
#include "support/SampleData.h"

namespace {

using testsupport::Blending;
using testsupport::checkTable;
using testsupport::readCurrent;

// Serves as the colour check handed to checkTable. The second argument is ignored and
// forbiddenOpaque always gets false, so a colour passes exactly when forbiddenOpaque does not
// refuse it.
bool opaqueColour(uint8_t colour, bool) { return !forbiddenOpaque(colour, false); }

TEST(UnitSprites, ShapeFilesNestEveryUnitTypesTables) {
  const auto folder = testsupport::sampleDataFolder() / "data" / "sprites";
  for (const std::string suffix : {"90", ""}) {
    const std::string path = (folder / (sampleShapeFile + suffix + ".pak")).string();
    PacketFile file;
    ASSERT_EQ(file.open(path.c_str()), 0) << path;
    ASSERT_GE(file.getNumPackets(), static_cast<int32_t>(sampleTypePackets));
    for (const UnitType& type : unitTypes()) {
      // The low 24 bits of the type's id are its packet number, so an id of 0x05000012 seeks
      // packet 0x12, which is 18. The top byte is masked off and plays no part in the seek.
      ASSERT_EQ(file.seekPacket(static_cast<int32_t>(type.id & 0xFFFFFF)), 0) << type.name;
      PacketFile nested;
      // The nested file is read in place from the packet just sought, bounded by that packet's
      // size, so the seek has to come first.
      ASSERT_EQ(nested.open(&file, file.getPacketSize(), 50), 0) << path << " " << type.name;
      ASSERT_EQ(nested.getNumPackets(), unitShapeCount(type)) << type.name;
      const std::vector<UnitPacket> packets = unitPackets(type);
      // Walks the expected packets in step with k, which needs unitPackets to list them in
      // ascending packet order. With the order 5, 3 the entry for 3 would not be up yet at k = 3,
      // and its filled table would fail the check for emptiness.
      size_t next = 0;
      for (int32_t k = 0; k < nested.getNumPackets(); ++k) {
        std::vector<uint8_t> table = readCurrent(nested, k);
        // The size test comes first because next stands one past the end once the last expected
        // packet has been matched.
        if (next < packets.size() && packets[next].packet == k) {
          ASSERT_FALSE(table.empty()) << path << " " << type.name << " packet " << k;
          // The expected packet names its state by index, and that state's frame count is the
          // number of shapes the table must hold.
          const UnitState& state = type.states[static_cast<size_t>(packets[next].state)];
          checkTable(table, state.frames, Blending::plain, opaqueColour);
          ++next;
        } else {
          // A packet that no state claims has to read back empty, so a stray table is reported
          // here with its number.
          EXPECT_TRUE(table.empty()) << path << " " << type.name << " packet " << k;
        }
      }
      nested.close();
    }
  }
}

// Reads a state's keys and checks them against the type's record.
void expectState(VarEzaFile& ovt, const UnitState& state) {
  // Starting at 99 instead of 0 keeps a read that reports success but stores nothing from passing
  // as a genuine zero.
  uint8_t value = 99, rotations = 0;
  uint32_t frames = 0, base = 99;
  float rate = 0;
  // The caller must already have sought the state's block. A failed ASSERT leaves this helper
  // alone, not the test, so the caller's loop still goes on to its next step.
  ASSERT_EQ(ovt.readIdUChar("State", value), 0);
  EXPECT_EQ(value, state.value);
  ASSERT_EQ(ovt.readIdULong("NumFrames", frames), 0);
  EXPECT_EQ(frames, static_cast<uint32_t>(state.frames));
  ASSERT_EQ(ovt.readIdFloat("FrameRate", rate), 0);
  EXPECT_GT(rate, 0);
  ASSERT_EQ(ovt.readIdULong("BasePacketNumber", base), 0);
  EXPECT_EQ(base, static_cast<uint32_t>(state.base));
  ASSERT_EQ(ovt.readIdUChar("NumRotations", rotations), 0);
  EXPECT_EQ(rotations, state.rotations);
}

TEST(UnitSprites, TypePacketsReadAsOvtWithTheirKindsKeys) {
  const auto path = testsupport::sampleDataFolder() / "data" / "sprites" /
                    (std::string(sampleTypePackage) + ".pak");
  PacketFile file;
  ASSERT_EQ(file.open(path.string().c_str()), 0);
  for (const UnitType& type : unitTypes()) {
    SCOPED_TRACE(type.name);
    ASSERT_EQ(file.seekPacket(static_cast<int32_t>(type.id & 0xFFFFFF)), 0);
    VarEzaFile ovt;
    ASSERT_EQ(ovt.open(&file, file.getPacketSize()), 0);
    ASSERT_EQ(ovt.seekBlock("Main Info"), 0);
    const uint32_t kind = unitKind(type);
    // Kinds 5 and 9 share the layout of a States block followed by numbered state blocks. Kind 5
    // adds turret keys in the main block and kind 9 adds a Scaled key beside the count.
    if (kind == 5 || kind == 9) {
      if (kind == 5) {
        uint32_t parts = 0;
        float offset = -1;
        ASSERT_EQ(ovt.readIdULong("NumParts", parts), 0);
        EXPECT_EQ(parts, static_cast<uint32_t>(type.parts));
        ASSERT_EQ(ovt.readIdFloat("TurretOffset", offset), 0);
      }
      uint8_t count = 0, scaled = 9;
      ASSERT_EQ(ovt.seekBlock("States"), 0);
      ASSERT_EQ(ovt.readIdUChar("NumStates", count), 0);
      // The conditional binds loosest, so this reads as 3 or 4 states for kind 5 and exactly 6 for
      // kind 9. The cast prints the count as a number, since a uint8_t would be streamed as a
      // character.
      EXPECT_TRUE(kind == 5 ? count == 3 || count == 4 : count == 6) << int(count);
      // Scaled belongs to the States block, so it is read before the loop moves on to State0.
      if (kind == 9) {
        ASSERT_EQ(ovt.readIdUChar("Scaled", scaled), 0);
        EXPECT_EQ(scaled, type.scaled ? 1 : 0);
      }
      // Fatal because the loop below runs to the file's count while indexing the type's own
      // states.
      ASSERT_EQ(count, type.states.size());
      for (size_t s = 0; s < count; ++s) {
        ASSERT_EQ(ovt.seekBlock(("State" + std::to_string(s)).c_str()), 0) << s;
        expectState(ovt, type.states[s]);
      }
    } else if (kind == 6) {
      uint32_t symmetrical = 9;
      uint8_t header = 0;
      // This kind has a single block without a number and no State key is asked of it, so its keys
      // are read here and not through expectState.
      ASSERT_EQ(ovt.seekBlock("State"), 0);
      uint32_t frames = 0, base = 99;
      uint8_t rotations = 0;
      float rate = 0;
      ASSERT_EQ(ovt.readIdULong("NumFrames", frames), 0);
      EXPECT_EQ(frames, static_cast<uint32_t>(type.states[0].frames));
      ASSERT_EQ(ovt.readIdFloat("FrameRate", rate), 0);
      ASSERT_EQ(ovt.readIdULong("BasePacketNumber", base), 0);
      ASSERT_EQ(ovt.readIdUChar("NumRotations", rotations), 0);
      EXPECT_EQ(rotations, 31); // 32 a circle, stored less one
      ASSERT_EQ(ovt.readIdULong("Symmetrical", symmetrical), 0);
      EXPECT_EQ(symmetrical, 1u);
      ASSERT_EQ(ovt.readIdUChar("CheckForHeader", header), 0);
    } else {
      // Whatever is not 5, 6 or 9 must be 8, so a type of a new kind stops here until a branch is
      // written for it.
      ASSERT_EQ(kind, 8u);
      float distance = 0, velocity = -1;
      uint32_t count = 0;
      ASSERT_EQ(ovt.seekBlock("SpecialInfo"), 0);
      ASSERT_EQ(ovt.readIdFloat("jumpMaxDistance", distance), 0);
      ASSERT_EQ(ovt.seekBlock("Gestures"), 0);
      ASSERT_EQ(ovt.readIdULong("NumGestures", count), 0);
      ASSERT_EQ(count, type.states.size());
      for (size_t g = 0; g < count; ++g) {
        ASSERT_EQ(ovt.seekBlock(("Gestures" + std::to_string(g)).c_str()), 0) << g;
        expectState(ovt, type.states[g]);
        // Velocity sits in the same gesture block, so it is read after expectState and before the
        // next seek.
        ASSERT_EQ(ovt.readIdFloat("Velocity", velocity), 0);
        EXPECT_EQ(velocity, type.states[g].velocity);
      }
    }
    // Kinds 5, 8 and 9 must carry the four bounds. They are only required to be readable; their
    // values are not compared.
    if (kind != 6) {
      int32_t value = 0;
      ASSERT_EQ(ovt.seekBlock("Bounds"), 0);
      for (const char* key : {"UpperLeftX", "UpperLeftY", "LowerRightX", "LowerRightY"})
        EXPECT_EQ(ovt.readIdLong(key, value), 0) << key;
    }
    ovt.close();
  }
}

} // namespace
